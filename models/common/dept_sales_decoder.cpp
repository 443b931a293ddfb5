/*
 * Decodes a department sales record into the open row of a report table and builds that table's
 * definition. Both work from the same kind of layout, so the field names written are the ones
 * defined. The fraction setting is kept between calls, which ties one decoder to one poll at a
 * time.
 */
#include "models/common/dept_sales_decoder.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

namespace sharp {

void DeptSalesDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                              qint32 recNum)
{
    // Also read when nothing is held yet, so a poll whose first decoded record is not number 1
    // still has a value for the quantity.
    if (recNum == 1 || !m_fractional.has_value())
        m_fractional = FractionalQuantity(report.Owner());
    const int width = m_layout.descriptorWidth != 0 ? m_layout.descriptorWidth : report.FieldLen(4);
    StoreReportField(Table, QString::fromLatin1(m_layout.numberField),
                     [&] { return report.BcdNumFromBuf(Buf, Pos, 2, false); });
    // A descriptor wider than the table's field keeps what the field holds.
    Table.setValue(QString::fromLatin1(m_layout.descriptorField),
                   report.TextFromBuf(Buf, Pos + 2, width).left(m_layout.descriptorChars));
    const int values = Pos + 2 + width;
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, values, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] {
        // Digits 1500 store 1.5 when fractions count and 1500 when they do not.
        return base::Decimal(report.BcdNumFromBuf(Buf, values + 10, 8, true), *m_fractional ? 3 : 0).toDouble();
    });
}

db::TableDef DeptSalesDecoder::TableDef(const DeptSalesLayout& layout)
{
    const FieldSpec fields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {layout.numberField, db::FieldKind::LongInt},
        {layout.descriptorField, db::FieldKind::Alpha, layout.descriptorChars},
        {"Amount", db::FieldKind::Money},
        {"Quantity", db::FieldKind::Number},
    };
    // Kept in a named local so that the pointer from constData() stays valid until buildTableDef
    // returns.
    const QByteArray key = QByteArray("Poll Id;") + layout.numberField;
    const IndexSpec indexes[] = {{"", key.constData(), true}};
    return buildTableDef(fields, indexes);
}

} // namespace sharp
