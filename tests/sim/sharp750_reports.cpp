/*
 * Writes each report value as a fixed-width run of characters, joins these into records of equal
 * length, and packs whole records into blocks behind one header block. Both report functions
 * follow this path and keep no state between calls.
 */
#include "tests/sim/sharp750_reports.h"

#include <map>

namespace sim {

namespace {

constexpr int kBlockChars = 392;

QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// Unsigned packed digits.
QByteArray digits(qint64 value, int count)
{
    // Keeps the low digits when a value is too long: 12345 in four digits gives 2345.
    return QByteArray::number(value).rightJustified(count, '0').right(count);
}

// Packed digits whose last digit is the sign: C plus, D minus.
QByteArray signedDigits(qint64 value, int count)
{
    // The sign takes one of the `count` characters, so -1234 in 10 becomes 000001234D.
    return digits(value < 0 ? -value : value, count - 1) + (value < 0 ? "D" : "C");
}

QByteArray header(const std::map<int, int>& widths)
{
    QByteArray text = "/HDR1/" "01" "01" "0000" "000000" "01" "01";
    for (int field = 0; field < 48; ++field) {
        const auto found = widths.find(field);
        text += hex2(found == widths.end() ? 0 : found->second);
    }
    return text;
}

std::vector<QByteArray> blocks(const QByteArray& head, const std::vector<QByteArray>& records)
{
    std::vector<QByteArray> texts{head};
    // With no records the header stands alone; the division below also needs a first record.
    if (records.empty())
        return texts;
    // The first record's length stands for all: 36-character department records go ten to a block,
    // 22-character daily ones seventeen.
    const std::size_t perBlock = std::size_t(kBlockChars) / std::size_t(records.front().size());
    for (std::size_t at = 0; at < records.size(); at += perBlock) {
        const std::size_t count = std::min(perBlock, records.size() - at);
        QByteArray text = "0000" + hex2(int(count)) + (at + count == records.size() ? "01" : "00");
        for (std::size_t i = at; i < at + count; ++i)
            text += records[i];
        texts.push_back(text);
    }
    return texts;
}

} // namespace

std::vector<QByteArray> sharp750DeptReport(const std::vector<DeptValue>& departments)
{
    std::vector<QByteArray> records;
    for (const DeptValue& d : departments) {
        // Eight characters give at most 16 hex digits, so the padding count below can't go
        // negative.
        const QByteArray name = d.description.left(8).toHex().toUpper();
        records.push_back(digits(d.department, 2) + name + QByteArray(16 - name.size(), '0') +
                          signedDigits(d.amountCents, 10) + signedDigits(d.quantity, 8));
    }
    return blocks(header({{0, 1}, {4, 8}}), records);
}

std::vector<QByteArray> sharp750DailyReport(const std::vector<DailyValue>& days)
{
    std::vector<QByteArray> records;
    for (const DailyValue& d : days) {
        records.push_back(digits(d.date.year() % 100, 2) + digits(d.date.month(), 2) + digits(d.date.day(), 2) +
                          signedDigits(d.amountCents, 10) + signedDigits(d.quantity, 6));
    }
    return blocks(header({{0, 1}, {1, 1}, {2, 5}, {3, 3}}), records);
}

} // namespace sim
