/*
 * Keeps a simulated register's files as hex-text records under their program codes, and turns them
 * into block texts and back. The record setters and accepted sends both end in setRecords;
 * tableBlocks and patternBlocks cut the held records into blocks, and installInto hands the
 * results to a responder. Codes from 192 up are setting files, which state 0 as their file and
 * their own code as the table. A send is checked in full before the store changes, so a refused
 * one leaves it as it was. Key lengths, block heads and parted or patterned handling must be set
 * before the sends and installs they are to affect.
 */
#include "tests/sim/sharp750_tables.h"

#include "tests/sim/sharp_register.h"

#include <algorithm>
#include <set>

namespace sim {

namespace {

QByteArray hex(qint64 value, int digits)
{
    // Longer values lose their high digits, so the result has exactly `digits` characters and
    // whatever follows it stays in position.
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').right(digits);
}

QByteArray digits(qint64 value, int count)
{
    // The same cut in decimal: PLU number 1234567 in six digits is stored as 234567.
    return QByteArray::number(value).rightJustified(count, '0').right(count);
}

// The widths in bytes of the PLU file's fields 0 to 6: field 1 the fixed part (less the PLU
// number), field 3 one price, field 4 one name, field 6 the stock section.
const std::vector<int> kPluFieldBytes = {3, 36, 0, 3, 16, 0, 8};
// Fields 0 to 2 in characters: 3 + 36 + 0 bytes at two hex digits each make 78, which is also
// where the price starts.
constexpr int kPluFixedChars = 78;
constexpr int kPluPriceChars = 6;
constexpr int kPluNameChars = 32;
constexpr int kDataHeadChars = 8; // byte offset 4, record count 2, last-block mark 2

bool allDigits(QByteArrayView text)
{
    // An empty text passes, so callers check the record length first.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

Sharp750Tables::Sharp750Tables(const Arithmetic& arithmetic) : m_arithmetic(arithmetic) {}

// Only the Z counters and system parameters get records here. The four files get an allocation
// entry alone, so tableBlocks returns nothing for them until records are set.
Sharp750Tables::Sharp750Tables() : Sharp750Tables(Arithmetic{})
{
    // Departments (10), PLUs (17), mix and match (21), PLU menus (171) as a cleared RAC1A states
    // them.
    setFile({0x0A, 1, 99, {1, 1, 4, 5, 12}});
    setFile({0x11, 2, 3000, {2, 1, 4, 5, 12}});
    setFile({0x15, 3, 50, {1, 1, 4, 5, 5}});
    setFile({0xAB, 9, 50, {1, 90, 0, 0, 12}});
    setZCounters({});
    setSystemParameters(clearedSystemParameters());
    // What names a record in the files the PC sends additions to or changes of.
    setKeyChars(kPluCode, 6);
    setKeyChars(0x0A, 2);   // departments
    setKeyChars(kDeptCode, 2);
    setKeyChars(0x16, 4);   // recipes
    setKeyChars(0x17, 4);   // ingredients
    setKeyChars(0x51, 4);   // servers
    setKeyChars(0x5B, 10);  // employees
}

QByteArray Sharp750Tables::deptRequestPattern()
{
    // Twelve digits of four bits cover the 48 fields of an entry. B is 1011, which by
    // patternBlocks' reading names fields 1, 3 and 4: the ones besides field 0 that setDepartments
    // gives a width.
    return QByteArray("B0") + QByteArray(10, '0');
}

// The widths add up to 1 + 12 + 0 + 3 + 16 = 32 bytes, the 64 characters deptRecord writes. Change
// one only together with the other.
void Sharp750Tables::setDepartments(const std::vector<Dept>& departments)
{
    // Field 0 the number, 1 the option bytes, 3 the price, 4 the descriptor.
    setFile({kDeptCode, 1, int(departments.size()), {1, 12, 0, 3, kDeptRecordChars / 4}});
    std::vector<QByteArray> records;
    for (const Dept& dept : departments)
        records.push_back(deptRecord(dept));
    setRecords(kDeptCode, std::move(records));
}

// Records that don't parse are left out, so the result can be shorter than the file.
std::vector<Sharp750Tables::Dept> Sharp750Tables::departments() const
{
    std::vector<Dept> departments;
    for (const QByteArray& record : records(kDeptCode))
        if (std::optional<Dept> dept = deptFromRecord(record))
            departments.push_back(*dept);
    return departments;
}

// The number lies at 0, zeros run to 26, the price lies at 26 and the name at 32. Department 5 at
// 199 cents starts with 05 and has 000199 just before its name.
QByteArray Sharp750Tables::deptRecord(const Dept& dept)
{
    QByteArray record = digits(dept.number, 2);
    record += QByteArray(26 - record.size(), '0');
    record += digits(dept.priceCents, 6);
    // Cut to 16 characters, the name gives at most 32 hex digits, so the padding count stays at
    // zero or more.
    const QByteArray name = dept.name.left(16).toHex().toUpper();
    return record + name + QByteArray(32 - name.size(), '0');
}

std::optional<Sharp750Tables::Dept> Sharp750Tables::deptFromRecord(QByteArrayView record)
{
    // The length test has to come first, because first() and sliced() need a view that reaches
    // that far.
    if (record.size() != kDeptRecordChars || !allDigits(record.first(2)) || !allDigits(record.sliced(26, 6)))
        return std::nullopt;
    Dept dept;
    dept.number = record.first(2).toInt();
    dept.priceCents = record.sliced(26, 6).toLongLong();
    dept.name = QByteArray::fromHex(record.sliced(32).toByteArray());
    // The zero padding decodes to NUL bytes, so the name ends at the first of them.
    if (const qsizetype end = dept.name.indexOf('\0'); end >= 0)
        dept.name.truncate(end);
    return dept;
}

void Sharp750Tables::setFile(const File& file)
{
    // Replaces the whole entry, widths and count included, and leaves the held records alone.
    m_files[file.file] = file;
}

void Sharp750Tables::setZCounters(const std::array<int, 12>& counters)
{
    QByteArray record;
    // Four digits each, so a counter of 10000 is stored as 0000; the twelve make one record of 48
    // characters.
    for (int counter : counters)
        record += digits(counter, 4);
    setRecords(kZCounterCode, {record});
}

void Sharp750Tables::setSystemParameters(const QByteArray& record)
{
    setRecords(kSystemParametersCode, {record});
}

void Sharp750Tables::setRecords(int programCode, std::vector<QByteArray> records, int perBlock)
{
    // A call without `perBlock` clears an earlier limit, which is why takeSend looks the limit up
    // and passes it on.
    m_perBlock[programCode] = perBlock;
    // An empty table is removed, not kept, so a code found in m_records has at least one record.
    // blocksOf and partedBlocks rely on this when they read the first one.
    if (records.empty())
        m_records.erase(programCode);
    else
        m_records[programCode] = std::move(records);
}

void Sharp750Tables::setPlus(const std::vector<Plu>& plus)
{
    // Entry and records are set together, so the count in the allocation table agrees with what is
    // served.
    setFile({kPluCode, 2, int(plus.size()), kPluFieldBytes});
    std::vector<QByteArray> records;
    records.reserve(plus.size());
    for (const Plu& plu : plus)
        records.push_back(pluRecord(plu));
    setRecords(kPluCode, std::move(records));
}

void Sharp750Tables::setPluStocks(const std::vector<qint64>& stocks)
{
    std::vector<QByteArray> held = records(kPluCode);
    // Writes characters 116 to 123: a stock of 25 becomes 00000250. The record keeps its length as
    // long as a stock has at most seven digits. Surplus stocks are ignored, and PLUs beyond the
    // end of the list keep what they had.
    for (std::size_t k = 0; k < held.size() && k < stocks.size(); ++k)
        held[k].replace(kPluRecordChars - 16, 8, QByteArray::number(stocks[k]).rightJustified(7, '0') + '0');
    setRecords(kPluCode, std::move(held));
}

std::vector<Sharp750Tables::Plu> Sharp750Tables::plus() const
{
    std::vector<Plu> plus;
    const auto found = m_records.find(kPluCode);
    if (found == m_records.end())
        return plus;
    for (const QByteArray& record : found->second) {
        if (std::optional<Plu> plu = pluFromRecord(record))
            plus.push_back(*plu);
    }
    return plus;
}

QByteArray Sharp750Tables::pluRecord(const Plu& plu)
{
    // Entry type 2 (open and preset), no taxes, every item enabled (the register keeps the
    // "not enabled" bits): the rest of the fixed part is zero.
    QByteArray record = digits(plu.number, 6) + digits(plu.department, 2) + "02";
    // Number, department and entry type take 10 characters, so 68 zeros follow and the price lands
    // at 78, the name at 84 and the stock at 116.
    record += QByteArray(kPluFixedChars - record.size(), '0');
    record += digits(plu.priceCents, kPluPriceChars);
    QByteArray name = plu.name.left(kPluNameChars / 2).toHex().toUpper();
    record += name + QByteArray(kPluNameChars - name.size(), '0');
    record += QByteArray(16, '0');
    return record;
}

std::optional<Sharp750Tables::Plu> Sharp750Tables::pluFromRecord(QByteArrayView record)
{
    // The slices below rely on this exact length. Only number, department and price are then
    // checked for digits; the other fields may hold whatever was sent.
    if (record.size() != kPluRecordChars)
        return std::nullopt;
    const QByteArrayView number = record.first(6);
    const QByteArrayView department = record.sliced(6, 2);
    const QByteArrayView price = record.sliced(kPluFixedChars, kPluPriceChars);
    if (!allDigits(number) || !allDigits(department) || !allDigits(price))
        return std::nullopt;
    Plu plu;
    plu.number = number.toLongLong();
    plu.department = department.toInt();
    plu.priceCents = price.toLongLong();
    plu.name =
        QByteArray::fromHex(record.sliced(kPluFixedChars + kPluPriceChars, kPluNameChars).toByteArray());
    if (const qsizetype end = plu.name.indexOf('\0'); end >= 0)
        plu.name.truncate(end);
    return plu;
}

std::optional<std::vector<QByteArray>>
Sharp750Tables::pluRecordsInSend(const std::vector<QByteArray>& blockTexts)
{
    std::vector<QByteArray> records;
    // The first block is the send header.
    for (std::size_t b = 1; b < blockTexts.size(); ++b) {
        const QByteArray& block = blockTexts[b];
        bool ok = false;
        // A block too short for its head leaves `ok` false and is refused below. The length must
        // also match the count exactly: 02 needs 8 + 2 * 132 = 272 characters.
        const int count = block.size() >= kDataHeadChars ? block.mid(4, 2).toInt(&ok, 16) : 0;
        if (!ok || block.size() != kDataHeadChars + qsizetype(count) * kPluRecordChars)
            return std::nullopt;
        for (int i = 0; i < count; ++i) {
            QByteArray record = block.mid(kDataHeadChars + qsizetype(i) * kPluRecordChars, kPluRecordChars);
            // Parsed just to validate it. The raw text is what is passed on, since it carries
            // fields that Plu lacks.
            if (!pluFromRecord(record))
                return std::nullopt;
            records.push_back(std::move(record));
        }
    }
    return records;
}

std::optional<std::vector<Sharp750Tables::Plu>>
Sharp750Tables::plusInSend(const std::vector<QByteArray>& blockTexts)
{
    const std::optional<std::vector<QByteArray>> records = pluRecordsInSend(blockTexts);
    if (!records)
        return std::nullopt;
    std::vector<Plu> plus;
    // pluRecordsInSend has already parsed each of these records, so the optional holds a value.
    for (const QByteArray& record : *records)
        plus.push_back(*pluFromRecord(record));
    return plus;
}

bool Sharp750Tables::takePluSend(const std::vector<QByteArray>& blockTexts, bool replace)
{
    std::optional<std::vector<QByteArray>> sent = pluRecordsInSend(blockTexts);
    if (!sent)
        return false;
    // The register keeps the whole record it was sent, not only the fields modelled here.
    std::vector<QByteArray> held;
    if (const auto found = m_records.find(kPluCode); found != m_records.end() && !replace)
        held = found->second;
    for (QByteArray& record : *sent) {
        // Searches `held` as it grows, so a PLU named twice in one send is stored once, with the
        // later record in the earlier one's place.
        const auto same = std::find_if(held.begin(), held.end(),
                                       [&](const QByteArray& r) { return r.left(6) == record.left(6); });
        if (same != held.end())
            *same = std::move(record);
        else
            held.push_back(std::move(record));
    }
    // A known entry keeps its table number and widths and just gets the new count.
    File file = m_files.count(kPluCode) ? m_files[kPluCode] : File{kPluCode, 2, 0, kPluFieldBytes};
    file.records = int(held.size());
    setFile(file);
    setRecords(kPluCode, std::move(held));
    return true;
}

bool Sharp750Tables::takeSend(const std::vector<QByteArray>& blockTexts, bool replace)
{
    // Ten characters are the least that hold both codes read below, the file at 6 and the table at
    // 8.
    if (blockTexts.empty() || !blockTexts[0].startsWith("/HDR1/") || blockTexts[0].size() < 10)
        return false;
    bool ok = false;
    int code = blockTexts[0].mid(6, 2).toInt(&ok, 16);
    if (!ok)
        return false;
    // A setting file names itself where a file's table number would be, and is sent whole.
    const bool settingFile = code == 0;
    if (settingFile) {
        code = blockTexts[0].mid(8, 2).toInt(&ok, 16);
        if (!ok || code < 192)
            return false;
        replace = true;
    }
    std::vector<QByteArray> sent;
    QByteArray settingBytes;
    // A setting-file block heads its bytes with their offset, count and last-block mark.
    const auto head = m_heads.find(code);
    // A file block counts records after a fixed four-character offset; a setting file's own head,
    // if set, goes before the model's usual one. The default widths of 4 and 2 give a head of 8
    // characters with the mark.
    const int countAt = !settingFile ? 4 : head != m_heads.end() ? head->second.offsetChars : m_arithmetic.settingOffsetChars;
    const int countChars = !settingFile ? 2 : head != m_heads.end() ? head->second.countChars : m_arithmetic.settingCountChars;
    const int headChars = countAt + countChars + 2;
    for (std::size_t b = 1; b < blockTexts.size(); ++b) {
        const QByteArray& block = blockTexts[b];
        const int count = block.size() >= headChars ? block.mid(countAt, countChars).toInt(&ok, 16) : 0;
        if (!ok || block.size() < headChars)
            return false;
        const QByteArray data = block.mid(headChars);
        if (settingFile) {
            // The count is in bytes of two characters: 3C is 60 and needs 120 characters of data.
            if (data.size() != 2 * qsizetype(count))
                return false;
            settingBytes += data;
            continue;
        }
        // No record length is stated, so it follows from the data: 128 characters with a count of
        // 2 give two records of 64. A remainder means count and data disagree, and a count of zero
        // must come without data.
        if (count == 0 ? !data.isEmpty() : data.isEmpty() || data.size() % count != 0)
            return false;
        for (int i = 0; i < count; ++i)
            sent.push_back(data.mid(qsizetype(i) * (data.size() / count), data.size() / count));
    }
    if (settingFile) {
        // The register's setting records are as long as the ones it holds.
        qsizetype size = settingBytes.size();
        // A stream is held as two-character records, so this cuts a sent one back into single
        // bytes. With nothing held, the whole send becomes one record, and if it has no bytes
        // either, the size of 0 is refused below before the division.
        if (const auto held = m_records.find(code); held != m_records.end() && !held->second.empty())
            size = held->second.front().size();
        if (size <= 0 || settingBytes.size() % size != 0)
            return false;
        for (qsizetype at = 0; at < settingBytes.size(); at += size)
            sent.push_back(settingBytes.mid(at, size));
    }
    // Patterned files branch off here because their records may lack fields and have to be merged
    // field by field, not swapped whole.
    if (m_patterned.count(code) != 0)
        return takePatternedSend(code, blockTexts[0], std::move(sent), replace);
    std::vector<QByteArray> held;
    if (const auto found = m_records.find(code); found != m_records.end() && !replace)
        held = found->second;
    if (m_parted.count(code) != 0) {
        // The part the header names replaces what the register held of it.
        const QByteArray part = blockTexts[0].mid(20, 2);
        std::erase_if(held, [&](const QByteArray& r) { return r.left(2) == part; });
        // Sent records don't carry their part number, so it is put in front: record ABCD of part
        // 02 is held as 02ABCD.
        for (QByteArray& record : sent)
            held.push_back(part + record);
        // partedBlocks takes each run of equal prefixes as one part, so the records of a part must
        // lie together. The sort has to be stable to keep the sent order within a part.
        std::stable_sort(held.begin(), held.end(),
                         [](const QByteArray& a, const QByteArray& b) { return a.left(2) < b.left(2); });
        setRecords(code, std::move(held));
        return true;
    }
    const auto keyFound = m_keyChars.find(code);
    const int keyChars = keyFound == m_keyChars.end() ? 0 : keyFound->second;
    for (QByteArray& record : sent) {
        // An adding send may leave out the fields at the end of the record (the 450's UPC/EAN
        // append sends none of fields 8 and 9): the register keeps them clear.
        if (!replace && !held.empty() && record.size() < held.front().size())
            record = record.leftJustified(held.front().size(), '0');
        // Without a key length each record is appended. Comparing zero characters would instead
        // match the first held record every time and overwrite it.
        const auto same = keyChars <= 0 ? held.end() : std::find_if(held.begin(), held.end(), [&](const QByteArray& r) {
            return r.left(keyChars) == record.left(keyChars);
        });
        if (same != held.end())
            *same = std::move(record);
        else
            held.push_back(std::move(record));
    }
    // A file without an entry needs no update, as fileOf counts its records when asked.
    if (const auto file = m_files.find(code); file != m_files.end())
        file->second.records = int(held.size());
    const auto perBlock = m_perBlock.find(code);
    setRecords(code, std::move(held), perBlock == m_perBlock.end() ? 0 : perBlock->second);
    return true;
}

void Sharp750Tables::setStream(int programCode, const QByteArray& text)
{
    // Held as one-byte records: blocks then carry as many characters as a block holds, their
    // offsets count bytes, and a send is taken back byte by byte.
    std::vector<QByteArray> bytes;
    // A single character left over at the end is dropped: A1B2C is held as A1 and B2.
    for (qsizetype at = 0; at + 1 < text.size(); at += 2)
        bytes.push_back(text.mid(at, 2));
    setRecords(programCode, std::move(bytes));
}

QByteArray Sharp750Tables::stream(int programCode) const
{
    QByteArray text;
    for (const QByteArray& byte : records(programCode))
        text += byte;
    return text;
}

void Sharp750Tables::takeSendsOf(SharpRegisterResponder& reg)
{
    // An accepted send installs all tables again, not just the one sent, because the allocation
    // entry's record count may change with it. After a refused send nothing is installed.
    reg.setTableSentHook([this, &reg](const std::vector<QByteArray>& blockTexts, bool replace) {
        if (takeSend(blockTexts, replace))
            installInto(reg);
    });
}

std::vector<QByteArray> Sharp750Tables::records(int programCode) const
{
    const auto found = m_records.find(programCode);
    return found == m_records.end() ? std::vector<QByteArray>{} : found->second;
}

QByteArray Sharp750Tables::clearedSystemParameters()
{
    // Every option bit clear, the record's fixed bytes, and "GLU, code entry compulsory".
    QByteArray record(120, '0');
    // Positions count characters, not bytes, so 18 is the start of byte 9. Two characters replace
    // two, which keeps the record at 120.
    auto put = [&record](int at, const char* text) { record.replace(at, 2, text); };
    put(18, "05");
    put(38, "04");
    put(72, "50");
    put(92, "14");
    put(94, "30");
    put(112, "01");
    return record;
}

QByteArray Sharp750Tables::allocationEntry(const File& file) const
{
    // These fixed parts take 24 characters, with the part number's place at 20; partedBlocks,
    // takeSend and takePatternedSend depend on both positions. File 0x0A with table 1 and 99
    // records begins /HDR1/0A010063.
    QByteArray text = "/HDR1/" + hex(file.file, 2) + hex(file.table, 2) + hex(file.records, 4) + "000000" + "01" + "01";
    // Fields without a stated width are written as 00. With 48 widths the entry reaches 24 + 96 =
    // 120 characters, so the padding below matters only for a longer header.
    for (int k = 0; k < m_arithmetic.widths; ++k)
        text += hex(k < int(file.fieldBytes.size()) ? file.fieldBytes[std::size_t(k)] : 0, 2);
    return text.leftJustified(m_arithmetic.headerChars, '0');
}

Sharp750Tables::File Sharp750Tables::fileOf(int programCode) const
{
    if (const auto file = m_files.find(programCode); file != m_files.end())
        return file->second;
    // A file known only by its records gets table 0, the count held now and no widths, which
    // allocationEntry writes as zeros.
    const auto held = m_records.find(programCode);
    return {programCode, 0, held == m_records.end() ? 0 : int(held->second.size()), {}};
}

std::vector<QByteArray> Sharp750Tables::fileAllocBlocks() const
{
    // Every file the register holds has its entry, whether or not a test stated its widths.
    std::set<int> files;
    // A code can be in both maps; the set gives it one entry and puts the files in ascending
    // order.
    for (const auto& [number, file] : m_files)
        files.insert(number);
    for (const auto& [code, records] : m_records)
        if (code < 192)
            files.insert(code);
    std::vector<QByteArray> blocks;
    for (int number : files)
        blocks.push_back(allocationEntry(fileOf(number)));
    return blocks;
}

std::vector<QByteArray> Sharp750Tables::tableBlocks(int programCode) const
{
    const auto found = m_records.find(programCode);
    if (found == m_records.end())
        return {};
    const std::vector<QByteArray>& records = found->second;
    const bool settingFile = programCode >= 192;
    // File 0 with the code in the table's place is the form by which takeSend recognises a setting
    // file.
    const File header = settingFile ? File{0, programCode, int(records.size()), {}} : fileOf(programCode);
    if (m_parted.count(programCode) != 0)
        return partedBlocks(programCode, header);
    return blocksOf(programCode, header, records);
}

std::vector<std::pair<int, int>> Sharp750Tables::fieldSpans(int programCode) const
{
    std::vector<std::pair<int, int>> spans;
    int at = 0;
    for (int bytes : fileOf(programCode).fieldBytes) {
        // A field of zero width keeps its place in the list, so index k stays field k. Widths 1,
        // 12, 0, 3, 16 give (0, 2), (2, 24), (26, 0), (26, 6), (32, 32).
        spans.emplace_back(at, 2 * bytes);
        at += 2 * bytes;
    }
    return spans;
}

std::vector<QByteArray> Sharp750Tables::patternBlocks(int programCode, const QByteArray& pattern) const
{
    const auto found = m_records.find(programCode);
    if (found == m_records.end() || found->second.empty())
        return {};
    // Field 0, and field 4c + b + 1 where bit 8 >> b of digit c is set; no pattern: every field.
    File header = fileOf(programCode);
    const std::vector<std::pair<int, int>> spans = fieldSpans(programCode);
    std::vector<bool> named(spans.size(), pattern.isEmpty());
    // No digit can name field 0, since the first bit stands for field 1, so it is added here.
    if (!named.empty())
        named[0] = true;
    // In pattern 50 the 5 is 0101, so b is 1 and 3, and fields 2 and 4 are named. Bits past the
    // last field are ignored, and a character that isn't a hex digit counts as 0.
    for (int c = 0; c < pattern.size(); ++c) {
        const int digit = QByteArray(1, pattern.at(c)).toInt(nullptr, 16);
        for (int b = 0; b < 4; ++b)
            if (std::size_t field = std::size_t(4 * c + b + 1); field < named.size() && (digit & (8 >> b)) != 0)
                named[field] = true;
    }
    // Changes the header's copy, not the stored entry. The widths must describe the shortened
    // records, or a receiver would split them at the wrong places.
    for (std::size_t k = 0; k < named.size(); ++k)
        if (!named[k])
            header.fieldBytes[k] = 0;
    std::vector<QByteArray> records;
    records.reserve(found->second.size());
    for (const QByteArray& whole : found->second) {
        QByteArray record;
        for (std::size_t k = 0; k < spans.size(); ++k)
            if (named[k])
                record += whole.mid(spans[k].first, spans[k].second);
        records.push_back(record);
    }
    return blocksOf(programCode, header, records);
}

bool Sharp750Tables::takePatternedSend(int programCode, const QByteArray& header, std::vector<QByteArray> sent,
                                       bool replace)
{
    const std::vector<std::pair<int, int>> spans = fieldSpans(programCode);
    // The last field's end is the length of a whole record, needed below to start a new one from
    // zeros.
    const int wholeChars = spans.empty() ? 0 : spans.back().first + spans.back().second;
    // The widths the header states, from character 24.
    std::vector<int> sentChars;
    // Stops where the header has no full pair of characters left, so a shorter header just states
    // fewer fields.
    for (int k = 0; k < m_arithmetic.widths && 26 + 2 * k <= header.size(); ++k)
        sentChars.push_back(2 * header.mid(24 + 2 * k, 2).toInt(nullptr, 16));
    int sentRecordChars = 0;
    for (std::size_t k = 0; k < sentChars.size(); ++k) {
        if (sentChars[k] == 0)
            continue;
        // A width of 0 means the field wasn't sent. Any other must equal the file's, as the field
        // is later written over a span of exactly that length.
        if (k >= spans.size() || sentChars[k] != spans[k].second)
            return false;
        sentRecordChars += sentChars[k];
    }
    const auto keyFound = m_keyChars.find(programCode);
    const int keyChars = keyFound == m_keyChars.end() ? 0 : keyFound->second;
    // Two copies are needed: `held` becomes the new file and starts empty for a replacing send,
    // while `before` still supplies the fields the send leaves out. A replacing send thus drops
    // the records it doesn't name but keeps the unsent fields of those it does.
    std::vector<QByteArray> before = records(programCode);
    std::vector<QByteArray> held = replace ? std::vector<QByteArray>{} : before;
    for (const QByteArray& record : sent) {
        // Refusing halfway through has no effect on the store, as only local copies have changed
        // so far.
        if (record.size() != sentRecordChars)
            return false;
        // The key is compared with the start of the sent record, so a send must include the fields
        // that hold it. Without a key length nothing matches and each record is added.
        auto same = [&](const QByteArray& r) { return keyChars > 0 && r.left(keyChars) == record.left(keyChars); };
        const auto inHeld = std::find_if(held.begin(), held.end(), same);
        const auto inBefore = std::find_if(before.begin(), before.end(), same);
        QByteArray whole = inBefore != before.end() ? *inBefore : QByteArray(wholeChars, '0');
        int at = 0;
        for (std::size_t k = 0; k < sentChars.size(); ++k) {
            if (sentChars[k] == 0)
                continue;
            // Moves a field from its packed place to its place in the whole record. With the
            // department widths and only fields 0 and 3 sent, a record has 8 characters, and its
            // characters 2 to 7 go to 26 to 31.
            whole.replace(spans[k].first, spans[k].second, record.mid(at, sentChars[k]));
            at += sentChars[k];
        }
        if (inHeld != held.end())
            *inHeld = whole;
        else
            held.push_back(whole);
    }
    if (const auto file = m_files.find(programCode); file != m_files.end())
        file->second.records = int(held.size());
    setRecords(programCode, std::move(held));
    return true;
}

std::vector<QByteArray> Sharp750Tables::blocksOf(int programCode, const File& header,
                                                 const std::vector<QByteArray>& records) const
{
    const bool settingFile = programCode >= 192;
    std::vector<QByteArray> blocks{allocationEntry(header)};
    // Needs at least one record, and takes the first one's length for all of them.
    const int recordChars = int(records.front().size());
    // PLU records go 392 / 132 = 2 to a block. A record longer than a block still gets one of its
    // own, since a step of 0 would never end the loop below.
    int perBlock = std::max(1, m_arithmetic.blockChars / recordChars);
    const auto head = m_heads.find(programCode);
    const int offsetChars = head != m_heads.end() ? head->second.offsetChars : m_arithmetic.settingOffsetChars;
    const int countChars = head != m_heads.end() ? head->second.countChars : m_arithmetic.settingCountChars;
    // A setting-file block counts its bytes in its count's characters.
    if (settingFile)
        perBlock = std::min(perBlock, std::max(1, int(((qint64(1) << (4 * countChars)) - 1) * 2 / recordChars)));
    // The limit given to setRecords can lower the number but not raise it above what fits.
    if (const auto limit = m_perBlock.find(programCode); limit != m_perBlock.end() && limit->second > 0)
        perBlock = std::min(perBlock, limit->second);
    for (std::size_t first = 0; first < records.size(); first += std::size_t(perBlock)) {
        const std::size_t count = std::min(records.size() - first, std::size_t(perBlock));
        const bool last = first + count == records.size();
        // Offset and count are halved because two characters make a byte. With the default head, a
        // 632-character stream goes out as 196 and 120 bytes, and its second block starts with
        // 00C4, 78 and 01. A file's block counts records and leaves its offset at zero.
        QByteArray block = settingFile ? hex(qint64(first) * recordChars / 2, offsetChars) +
                                             hex(qint64(count) * recordChars / 2, countChars)
                                       : QByteArray("0000") + hex(qint64(count), 2);
        block += last ? "01" : "00";
        for (std::size_t i = first; i < first + count; ++i)
            block += records[i];
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<QByteArray> Sharp750Tables::partedBlocks(int programCode, const File& header) const
{
    const std::vector<QByteArray>& records = m_records.at(programCode);
    // The two part characters exist only in the store and aren't sent, so they don't count towards
    // the block.
    const int recordChars = int(records.front().size()) - 2;
    const int perBlock = std::max(1, m_arithmetic.blockChars / recordChars);
    std::vector<QByteArray> blocks;
    for (std::size_t first = 0; first < records.size();) {
        const QByteArray part = records[first].left(2);
        std::size_t end = first;
        while (end < records.size() && records[end].left(2) == part)
            ++end;
        // Each part's header carries its number at 20, where takeSend reads it. The record count
        // stays that of the whole file.
        blocks.push_back(allocationEntry(header).replace(20, 2, part));
        for (std::size_t at = first; at < end; at += std::size_t(perBlock)) {
            const std::size_t count = std::min(end - at, std::size_t(perBlock));
            // Compared with the end of all records, not of this part, so only the very last block
            // is marked.
            QByteArray block = QByteArray("0000") + hex(qint64(count), 2) + (at + count == records.size() ? "01" : "00");
            for (std::size_t i = at; i < at + count; ++i)
                block += records[i].mid(2);
            blocks.push_back(block);
        }
        first = end;
    }
    return blocks;
}

void Sharp750Tables::installInto(SharpRegisterResponder& reg) const
{
    reg.setFileAllocTable(fileAllocBlocks());
    if (m_arithmetic.departmentsByPattern)
        reg.setRequestPattern(kDeptCode, deptRequestPattern());
    // These blocks are made from the records held now. Later changes to the store reach `reg` only
    // through another install, as takeSendsOf does after each accepted send.
    for (const auto& [code, records] : m_records)
        reg.setTable(code, tableBlocks(code));
    // Answered from what is held at the time of the request: this must outlive `reg`.
    for (int code : m_patterned)
        reg.setPatternAnswer(code, [this, code](const QByteArray& pattern) { return patternBlocks(code, pattern); });
}

} // namespace sim
