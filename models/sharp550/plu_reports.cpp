/*
 * Reads the 550's PLU sales records from a polled buffer into report tables, one row per record.
 * The plain report stores number, name, amount and quantity; the by-department report runs the
 * same reading first and then looks up each PLU's department in the PLU program table. Present
 * hands the department table to the printout of the second report. The reading moves the caller's
 * position on by one record, so records are taken in order from the front.
 */
#include "models/sharp550/plu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "models/sharp550/report_printouts.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp550PLU)
KV_DEFINE_OBJECT(tEcrRptSharp550PLUByDept)

using db::FieldKind;

namespace {

// Sets both the width of the "Name" column and the cut made in BufToRec, so a name fits its
// column.
constexpr int kPluRpt550NameChars = 16;

} // namespace

const db::TableDef& tEcrRptSharp550PLU::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"PLU Num", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, kPluRpt550NameChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;PLU Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp550PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int chars = GetPrgRecSize();
    // Checks the whole record against the buffer before anything is read, so a short buffer is
    // caught here and not halfway through a row.
    checkSpan(Buf, Pos, chars);
    const int width = FieldLen(4);
    StoreReportField(Table, QStringLiteral("PLU Num"), [&] { return BcdNumFromBuf(Buf, Pos, 4, false); });
    Table.setValue(QStringLiteral("Name"), TextFromBuf(Buf, Pos + 4, width).left(kPluRpt550NameChars));
    // The name's width varies with the record, so what follows is counted from its end. With a
    // width of 16, the amount lies at Pos + 20 and the quantity at Pos + 30.
    const int values = Pos + 4 + width;
    // The amount is a whole number of hundredths: 12345 is stored as 123.45.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, values, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(BcdNumFromBuf(Buf, values + 10, 8, true)); });
    // Moves by the full record size, not by the widths read, so the next record is found even if
    // this one has room to spare.
    Pos += chars;
}

tEcrRptSharp550PLUByDept::tEcrRptSharp550PLUByDept() : m_plus(QByteArray(kPluPrgClass)) {}

tEcrRptSharp550PLUByDept::~tEcrRptSharp550PLUByDept() = default;

const db::TableDef& tEcrRptSharp550PLUByDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Department", FieldKind::LongInt},
        {"PLU Num", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, kPluRpt550NameChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Department;PLU Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp550PLUByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Must come first, as it stores the PLU number used below. It also moves Pos on, so this
    // method must not do so again.
    tEcrRptSharp550PLU::BufToRec(Table, Buf, Pos, RecIndex);
    const QVariant plu = Table.value(QStringLiteral("PLU Num"));
    // A row without a number is not looked up at all, and a PLU with no department found ends up
    // in department 0. "Department" is part of the index, so it is given a value in either case.
    const std::optional<qint64> dept =
        plu.isNull() ? std::nullopt
                     : sharp::IntegerOfKey(m_plus.table(*this), plu.toLongLong(), QStringLiteral("Dept Num"));
    Table.setValue(QStringLiteral("Department"), dept.value_or(0));
}

void tEcrRptSharp550PLUByDept::Present(bool Print, qint32 PollId)
{
    PresentWithProgram(Print, PollId, TQrEcrRptSharp550PLUByDept::kDeptPrgClass,
                       [](TQrEcrRpt& printout, db::Table* departments) {
                           // The cast gives null for a printout of another class, which is then
                           // left without the departments.
                           if (auto* byDept = dynamic_cast<TQrEcrRptSharp550PLUByDept*>(&printout))
                               byDept->SetDeptTable(departments);
                       });
}
