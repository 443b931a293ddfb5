/*
 * Decodes the 770's employee sales and time-clock polls. For sales, RecordGivesRow picks the
 * records worth a row and a shared helper stores them, 40 characters at a time. For the time clock
 * the shared ClockReport does the decoding, driven by the layout given to the constructor, which
 * also names storeTimeSummary as the step for an employee's totals.
 */
#include "models/sharp770/employee_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/employee_sales.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770EmplSls)
KV_DEFINE_OBJECT(tEcrRptSharp770EmplTim)

using db::FieldKind;

namespace {

constexpr int kEm7SalesChars = 40;

// Positions in an employee-time summary.
constexpr int kEm7TotalTimeAt = 18;
// The summary's values lie back to back: 18 + 8 = 26 for the overtime and 26 + 8 = 34 for the
// cost.
constexpr int kEm7OverTimeAt = 26;
constexpr int kEm7CostAt = 34;

// The totals an employee's summary adds to the time-clock header.
void storeTimeSummary(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos)
{
    // "Total Time" is a text column, so the number is written out without its leading zeros:
    // 00000830 becomes "830". Eight digits always fit its ten characters.
    Table.setValue(QStringLiteral("Total Time"),
                   QString::number(report.BcdNumFromBuf(Buf, Pos + kEm7TotalTimeAt, 8, false)));
    StoreReportField(Table, QStringLiteral("OverTime"),
                     [&] { return report.BcdNumFromBuf(Buf, Pos + kEm7OverTimeAt, 8, false); });
    StoreReportField(Table, QStringLiteral("Total Cost"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + kEm7CostAt, 10, false)); });
}

// The summary's count, totals and cost; an event kind without a name leaves "DataType" null.
constexpr sharp::ClockRecordLayout kEm7Clock{
    "tEcrPrgSharp770Employee", "tEcrPrgSharp770JobLocTbl", "Data count", false, false, storeTimeSummary};

} // namespace

// --- Employee sales ------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770EmplSls::tableDef() const
{
    return sharp::EmployeeSalesTableDef();
}

bool tEcrRptSharp770EmplSls::RecordGivesRow(int RecIndex) const
{
    // Parity is taken from the number within the poll, not from RecIndex: of records 1 and 2 only
    // 2 gives a row, of 3 and 4 only 4.
    return RecordNumber(RecIndex) % 2 == 0;
}

void tEcrRptSharp770EmplSls::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kEm7SalesChars);
    sharp::StoreEmployeeSales(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    Pos += kEm7SalesChars;
}

// --- Employee time -------------------------------------------------------------------------------

tEcrRptSharp770EmplTim::tEcrRptSharp770EmplTim() : DecodedReport(kEm7Clock) {}

const db::TableDef& tEcrRptSharp770EmplTim::tableDef() const
{
    // These columns must keep the names that storeTimeSummary and kEm7Clock use.
    static constexpr FieldSpec kMore[] = {
        {"EditHrs", FieldKind::LongInt},      {"EditMin", FieldKind::LongInt},
        {"Total Time", FieldKind::Alpha, 10}, {"Total Cost", FieldKind::Money},
        {"OverTime", FieldKind::LongInt},     {"Data count", FieldKind::LongInt},
    };
    static const db::TableDef def = sharp::ClockTableDef(kMore);
    return def;
}
