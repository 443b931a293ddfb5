/*
 * Turns a text fixture into the blocks of a register's report files, and table rows into text for
 * comparison. readReportFixture() first reads the whole file, collecting sections, options and
 * program rows, and frames the sections only at the end, when the family's sizes are settled. Each
 * section gives one header text and then its data blocks; workFileBlocks() wraps such texts for
 * the work file. pollRowsText() writes out the rows of a table, and expectedRowsPath() names the
 * file such text is kept in.
 */
#include "tests/sim/report_fixture.h"

#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace sim {

namespace {

// Fields in a file-allocation header; the 600's generation states 80.
constexpr int kAllocFields = 48;
constexpr int kMaxAllocFields = 80;
// How a family frames a report file: the characters of its allocation header (0: as many
// widths as the header states; field widths past it are not sent) and the record characters of
// a data block.
struct FixtureArithmetic
{
    int headerChars;
    int blockChars;
};
constexpr FixtureArithmetic kArithmetic750{0, 392};
// The header readReportFixture() builds has 24 characters before its widths, so 184 leaves room
// for 80 widths of two characters, and 56 for 16.
constexpr FixtureArithmetic kArithmetic3300{184, 992};
constexpr FixtureArithmetic kArithmetic450{56, 1000};
constexpr FixtureArithmetic kArithmetic550{56, 242};

// Gives 10 as "0A". Padding never cuts, so a value has to be within 0 to 255 to take just two
// characters.
QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

bool fail(QString* error, const QString& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

struct Section
{
    QByteArray header;
    std::vector<QByteArray> records;
};

// The data blocks of one file: whole records, as many as a block holds, the last one marked.
void appendDataBlocks(const std::vector<QByteArray>& records, std::vector<QByteArray>& blocks, int blockChars)
{
    if (records.empty())
        return;
    // The first record's length stands for all of them. A record longer than a block still gets
    // one to itself, as the count never falls below one.
    const std::size_t perBlock = std::max<std::size_t>(1, std::size_t(blockChars) / std::size_t(records.front().size()));
    for (std::size_t at = 0; at < records.size(); at += perBlock) {
        const std::size_t count = std::min(perBlock, records.size() - at);
        // Nine 50-character records at 392 a block make blocks of seven and two, which begin
        // "00000700" and "00000201".
        QByteArray text = "0000" + hex2(int(count)) + (at + count == records.size() ? "01" : "00");
        for (std::size_t i = at; i < at + count; ++i)
            text += records[i];
        blocks.push_back(text);
    }
}

// The number formats are fixed so that rows compare as text: money 1.5 gives "1.50", and 15
// significant digits show 0.1 + 0.2 as "0.3".
QString valueText(const db::FieldDef& def, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (def.kind) {
    case db::FieldKind::Money:
        return QString::number(value.toDouble(), 'f', 2);
    case db::FieldKind::Number:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

// Splits "@row A | B=1 | C=" into class A with B as "1" and C as an empty text. Only the first '='
// of a part divides it, so a value may hold more. A missing class, or a part without a name before
// its '=', gives nullopt, which the caller reports as a bad row.
std::optional<ReportFixture::ProgramRow> programRow(const QByteArray& line)
{
    const QList<QByteArray> parts = line.mid(int(qstrlen("@row"))).split('|');
    ReportFixture::ProgramRow row;
    row.programClass = parts.value(0).trimmed();
    if (row.programClass.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq <= 0)
            return std::nullopt;
        row.values.emplace_back(QString::fromLatin1(part.left(eq).trimmed()),
                                QString::fromLatin1(part.mid(eq + 1).trimmed()));
    }
    return row;
}

} // namespace

std::optional<ReportFixture> readReportFixture(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    ReportFixture fixture;
    std::vector<Section> sections;
    FixtureArithmetic arithmetic = kArithmetic750;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Runs of blanks become one space here, so the split below gives no empty words; values in
        // a @row line lose repeated spaces too.
        const QByteArray line = raw.simplified();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.split(' ');
        if (words[0] == "@header") {
            std::vector<int> widths(kMaxAllocFields, 0);
            // Grows with the highest field named: a width for field 50 gives 51 widths, those not
            // named being 0.
            int stated = kAllocFields;
            int firstBlock = 1;
            for (qsizetype i = 1; i < words.size(); ++i) {
                const QList<QByteArray> kv = words[i].split('=');
                // Tested ahead of the field number, since "first" would convert to 0 and pass for
                // field 0.
                if (kv.size() == 2 && kv[0] == "first") {
                    firstBlock = kv[1].toInt();
                    continue;
                }
                const int field = kv.value(0).toInt();
                if (kv.size() != 2 || field < 0 || field >= kMaxAllocFields) {
                    fail(error,
                         QStringLiteral("%1: bad field width %2").arg(path, QString::fromLatin1(words[i])));
                    return std::nullopt;
                }
                widths[std::size_t(field)] = kv.value(1).toInt();
                stated = std::max(stated, field + 1);
            }
            widths.resize(std::size_t(stated));
            QByteArray text = "/HDR1/" "01" "01" "0000" "000000" + hex2(firstBlock) + hex2(firstBlock);
            for (int width : widths)
                text += hex2(width);
            sections.push_back({text, {}});
        } else if (words[0] == "@data") {
            if (sections.empty()) {
                fail(error, QStringLiteral("%1: records before the first header").arg(path));
                return std::nullopt;
            }
            for (qsizetype i = 1; i < words.size(); ++i)
                sections.back().records.push_back(words[i]);
        } else if (words[0] == "@option") {
            const QList<QByteArray> kv = words.value(1).split('=');
            fixture.options.emplace_back(kv.value(0).toInt(), kv.value(1).toInt());
        } else if (words[0] == "@arithmetic") {
            const QByteArray family = words.value(1);
            if (family != "3300" && family != "450" && family != "550") {
                fail(error, QStringLiteral("%1: unknown arithmetic %2").arg(path, QString::fromLatin1(family)));
                return std::nullopt;
            }
            // The last such line wins and holds for the whole file, sections above it included;
            // without one the 750's sizes apply.
            arithmetic = family == "3300" ? kArithmetic3300 : family == "450" ? kArithmetic450 : kArithmetic550;
        } else if (words[0] == "@fractional") {
            fixture.fractional = words.value(1) == "true";
        } else if (words[0] == "@row") {
            std::optional<ReportFixture::ProgramRow> row = programRow(line);
            if (!row) {
                fail(error, QStringLiteral("%1: bad program row %2").arg(path, QString::fromLatin1(line)));
                return std::nullopt;
            }
            fixture.programRows.push_back(std::move(*row));
        } else {
            fail(error, QStringLiteral("%1: unknown line %2").arg(path, QString::fromLatin1(line)));
            return std::nullopt;
        }
    }
    for (const Section& section : sections) {
        // Where the family fixes the length, a 48-width header of 120 characters is filled with
        // '0' to 184 or cut to 56.
        fixture.blockTexts.push_back(arithmetic.headerChars == 0
                                         ? section.header
                                         : section.header.leftJustified(arithmetic.headerChars, '0', true));
        appendDataBlocks(section.records, fixture.blockTexts, arithmetic.blockChars);
        fixture.records += int(section.records.size());
    }
    return fixture;
}

QString pollRowsText(db::Table& rows)
{
    QString text;
    for (bool more = rows.first(); more; more = rows.next()) {
        QStringList fields;
        // Leaving out the id keeps the text independent of the number a poll was given.
        for (const db::FieldDef& def : rows.def().fields)
            if (!db::sameName(def.name, QStringLiteral("Poll Id")))
                fields << def.name + QLatin1Char('=') + valueText(def, rows.value(def.name));
        text += fields.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    }
    return text;
}

// Gives "a.rows" for "a.blocks": only the last six characters go, so the dot stays. A path with
// another ending just gets "rows" appended.
QString expectedRowsPath(const QString& blocksPath)
{
    QString path = blocksPath;
    if (path.endsWith(QLatin1String(".blocks")))
        path.chop(qsizetype(qstrlen("blocks")));
    return path + QStringLiteral("rows");
}

std::vector<QByteArray> workFileBlocks(const std::vector<QByteArray>& blockTexts)
{
    std::vector<QByteArray> blocks;
    blocks.reserve(blockTexts.size());
    // The escape and the "0" after it are separate literals because "\x020" would be read as a
    // single hex escape.
    for (const QByteArray& text : blockTexts)
        blocks.push_back("\x02" "0" + text + "00\r");
    return blocks;
}

} // namespace sim
