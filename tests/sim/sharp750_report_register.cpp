/*
 * Keeps a simulated register's tables in step with its report state. Setters change the held table
 * set and then install the whole set into the responder again, so a change reaches it only through
 * that last step. Between calls, a command hook remembers the last report code read and advances
 * the mapped Z counter when a resetting job follows. Grand-total records and server report blocks
 * are built as fixed-width text by static helpers that touch no object state.
 */
#include "tests/sim/sharp750_report_register.h"

#include "tests/sim/sharp_register.h"

namespace sim {

namespace {

// Code 4, signed amount 10 and signed quantity 6 characters; serverReport must keep to these
// widths, as its block split relies on them.
constexpr int kServerRecordChars = 20;
constexpr int kRunStart = 0x1001;
// The "InLine System" bit: bit 4 of the system parameters' byte written at character 4.
constexpr int kInLineChar = 4;

QByteArray hex(qint64 value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').right(digits);
}

// Packed digits whose last digit is the sign: C plus, D minus.
QByteArray signedDigits(qint64 value, int count)
{
    // The sign takes one of the count places: -1234 in 10 gives "000001234D". Larger values lose
    // their leading digits.
    return QByteArray::number(value < 0 ? -value : value).rightJustified(count - 1, '0').right(count - 1) +
           (value < 0 ? "D" : "C");
}

} // namespace

Sharp750ReportRegister::Sharp750ReportRegister(SharpRegisterResponder& reg, Sharp750Tables tables)
    : m_reg(reg), m_tables(std::move(tables))
{
    // The hook captures this, so the object must stay at one address and clear the hook when
    // destroyed.
    m_reg.setCommandHook([this](const SharpRegisterResponder::Command& command) {
        bool ok = false;
        if (command.cmd == "20") {
            const int code = command.params.value(0).toInt(&ok, 16);
            // An unparsable code replaces the previous one with -1, so a later reset is not
            // credited to an older report.
            m_lastReportCode = ok ? code : -1;
        } else if (command.cmd == "32" && command.sub.endsWith('1')) {
            const auto counter = m_resetCounters.find(m_lastReportCode);
            if (counter != m_resetCounters.end()) {
                ++m_counters[std::size_t(counter->second)];
                m_tables.setZCounters(m_counters);
                install();
            }
        }
    });
    install();
}

Sharp750ReportRegister::~Sharp750ReportRegister()
{
    m_reg.setCommandHook({});
}

void Sharp750ReportRegister::install()
{
    m_tables.installInto(m_reg);
}

void Sharp750ReportRegister::setZCounters(const std::array<int, 12>& counters)
{
    m_counters = counters;
    m_tables.setZCounters(counters);
    install();
}

void Sharp750ReportRegister::countResets(int reportCode, ZCounter counter)
{
    m_resetCounters[reportCode] = counter;
}

QByteArray Sharp750ReportRegister::grandTotalRecord(qint64 gt1, qint64 gt2, qint64 gt3)
{
    QByteArray record;
    // Each total takes 14 characters, so the record is 42 + 28 = 70. Unlike signedDigits, a
    // non-negative total ends in "0", not "C".
    for (const qint64 total : {gt1, gt2, gt3})
        record += QByteArray::number(total < 0 ? -total : total).rightJustified(13, '0').right(13) +
                  (total < 0 ? "D" : "0");
    return record + QByteArray(28, '0');
}

void Sharp750ReportRegister::setGrandTotals(bool consolidated, qint64 gt1, qint64 gt2, qint64 gt3)
{
    m_tables.setRecords(consolidated ? kConsolidatedGrandTotalsCode : kCurrentGrandTotalsCode,
                        {grandTotalRecord(gt1, gt2, gt3)});
    install();
}

void Sharp750ReportRegister::setInLine(bool inLine)
{
    // Starts from the cleared record on each call, so system parameters set earlier are not kept.
    QByteArray record = Sharp750Tables::clearedSystemParameters();
    if (inLine)
        record.replace(kInLineChar, 2, "10");
    m_tables.setSystemParameters(record);
    install();
}

Sharp750ReportRegister::ServerFunction Sharp750ReportRegister::runStart(qint64 amountCents, qint64 quantity)
{
    return {kRunStart, amountCents, quantity};
}

std::vector<QByteArray> Sharp750ReportRegister::serverReport(const std::vector<std::vector<ServerFunction>>& runs,
                                                             const std::vector<ServerFunction>& leading)
{
    std::vector<QByteArray> records;
    const auto add = [&records](const ServerFunction& f) {
        records.push_back(hex(f.code, 4) + signedDigits(f.amountCents, 10) + signedDigits(f.quantity, 6));
    };
    for (const ServerFunction& f : leading)
        add(f);
    for (const std::vector<ServerFunction>& run : runs)
        for (const ServerFunction& f : run)
            add(f);
    QByteArray header = "/HDR1/" "01" "01" + hex(qint64(records.size()), 4) + "000000" "01" "01";
    for (int field = 0; field < 48; ++field)
        header += hex(field == 0 ? 2 : field == 1 ? 5 : field == 2 ? 3 : 0, 2);
    std::vector<QByteArray> blocks{header};
    const std::size_t perBlock = std::size_t(Sharp750Tables::kBlockChars / kServerRecordChars);
    for (std::size_t at = 0; at < records.size(); at += perBlock) {
        const std::size_t count = std::min(perBlock, records.size() - at);
        // The last block carries "01", even when exactly full. With no records the loop never runs
        // and the header stands alone.
        QByteArray text = "0000" + hex(qint64(count), 2) + (at + count == records.size() ? "01" : "00");
        for (std::size_t i = at; i < at + count; ++i)
            text += records[i];
        blocks.push_back(text);
    }
    return blocks;
}

} // namespace sim
