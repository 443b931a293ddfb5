/*
 * Defines the employee sales table and fills its open row from the 30 digits at the record's
 * start: number, quantity and amount, ten digits each and read without a sign. The caller supplies
 * the record number, opens the row and posts it.
 */
#include "models/common/employee_sales.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

namespace sharp {

const db::TableDef& EmployeeSalesTableDef()
{
    using db::FieldKind;
    static constexpr FieldSpec kSalesFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true}, {"Rec Num", FieldKind::LongInt},
        {"Number", FieldKind::LongInt},           {"Data Code", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, 20},           {"Date", FieldKind::Alpha, 10},
        {"Quantity", FieldKind::Number},          {"Amount", FieldKind::Money},
    };
    // Keyed by record rather than by employee, so one employee can have several rows in a poll.
    static constexpr IndexSpec kSalesIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kSalesFields, kSalesIndexes);
    return def;
}

void StoreEmployeeSales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                        qint32 recNum)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Rec Num"), recNum);
    StoreReportField(Table, QStringLiteral("Number"),
                     [&] { return report.BcdNumFromBuf(Buf, Pos, 10, false); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] {
        // Digits 75 are stored as 7.5.
        return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 10, 10, false), 1).toDouble();
    });
    StoreReportField(Table, QStringLiteral("Amount"), [&] {
        // Digits 12345 are stored as 12.345.
        return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 20, 10, false), 3).toDouble();
    });
}

} // namespace sharp
