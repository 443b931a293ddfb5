#include "tests/sim/sharp750_tables.h"

#include "tests/sim/sharp_register.h"

namespace sim {

namespace {

QByteArray hex(qint64 value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').right(digits);
}

QByteArray digits(qint64 value, int count)
{
    return QByteArray::number(value).rightJustified(count, '0').right(count);
}

} // namespace

Sharp750Tables::Sharp750Tables()
{
    // Departments (10), PLUs (17), mix and match (21), PLU menus (171) as a cleared RAC1A states
    // them.
    setFile({0x0A, 1, 99, {1, 1, 4, 5, 12}});
    setFile({0x11, 2, 3000, {2, 1, 4, 5, 12}});
    setFile({0x15, 3, 50, {1, 1, 4, 5, 5}});
    setFile({0xAB, 9, 50, {1, 90, 0, 0, 12}});
    setZCounters({});
    setSystemParameters(clearedSystemParameters());
}

void Sharp750Tables::setFile(const File& file)
{
    m_files[file.file] = file;
}

void Sharp750Tables::setZCounters(const std::array<int, 12>& counters)
{
    QByteArray record;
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
    m_perBlock[programCode] = perBlock;
    if (records.empty())
        m_records.erase(programCode);
    else
        m_records[programCode] = std::move(records);
}

QByteArray Sharp750Tables::clearedSystemParameters()
{
    // Every option bit clear, the record's fixed bytes, and "GLU, code entry compulsory".
    QByteArray record(120, '0');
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
    QByteArray text = "/HDR1/" + hex(file.file, 2) + hex(file.table, 2) + hex(file.records, 4) + "000000" + "01" + "01";
    for (int k = 0; k < 48; ++k)
        text += hex(k < int(file.fieldBytes.size()) ? file.fieldBytes[std::size_t(k)] : 0, 2);
    return text;
}

std::vector<QByteArray> Sharp750Tables::fileAllocBlocks() const
{
    std::vector<QByteArray> blocks;
    for (const auto& [number, file] : m_files)
        blocks.push_back(allocationEntry(file));
    return blocks;
}

std::vector<QByteArray> Sharp750Tables::tableBlocks(int programCode) const
{
    const auto found = m_records.find(programCode);
    if (found == m_records.end())
        return {};
    const std::vector<QByteArray>& records = found->second;
    const bool settingFile = programCode >= 192;
    File header;
    if (const auto file = m_files.find(programCode); file != m_files.end() && !settingFile)
        header = file->second;
    else
        header = {settingFile ? 0 : programCode, settingFile ? programCode : 0, int(records.size()), {}};
    std::vector<QByteArray> blocks{allocationEntry(header)};
    const int recordChars = int(records.front().size());
    int perBlock = std::max(1, kBlockChars / recordChars);
    if (const auto limit = m_perBlock.find(programCode); limit != m_perBlock.end() && limit->second > 0)
        perBlock = std::min(perBlock, limit->second);
    for (std::size_t first = 0; first < records.size(); first += std::size_t(perBlock)) {
        const std::size_t count = std::min(records.size() - first, std::size_t(perBlock));
        const bool last = first + count == records.size();
        QByteArray block = settingFile ? hex(qint64(first) * recordChars / 2, 4) + hex(qint64(count) * recordChars / 2, 2)
                                       : QByteArray("0000") + hex(qint64(count), 2);
        block += last ? "01" : "00";
        for (std::size_t i = first; i < first + count; ++i)
            block += records[i];
        blocks.push_back(block);
    }
    return blocks;
}

void Sharp750Tables::installInto(SharpRegisterResponder& reg) const
{
    reg.setFileAllocTable(fileAllocBlocks());
    for (const auto& [code, records] : m_records)
        reg.setTable(code, tableBlocks(code));
}

} // namespace sim
