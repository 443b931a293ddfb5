#include "models/sharp600/glu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/check_records.h"
#include "models/common/report_presentation.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp600Glu)
KV_DEFINE_OBJECT(tEcrRptSharp600GluClsd)

using db::FieldKind;

namespace {

// A PLU line: the PLU in 14 digits at 10, the quantity in tenths (seven digits at 25) and the
// unit price in ten-thousandths (twelve digits at 31). The two share the character at 31, as
// the register's records have always been read; the quantity is kept in tenths and the amount
// is rounded half-even to the cent.
constexpr sharp::CheckItemLayout kGlu600Item{.pluAt = 10,
                                             .quantityAt = 25,
                                             .quantityDigits = 7,
                                             .priceAt = 31,
                                             .priceDigits = 12,
                                             .pluDigits = 14,
                                             .quantityPlaces = 1,
                                             .keptQuantityPlaces = 1,
                                             .pricePlaces = 4,
                                             .amountPlaces = 2};

void glu600Begin(const tEcrRptSharp600& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Rec Num"), report.RecordNumber(RecIndex));
    Table.setValue(QStringLiteral("GLU Code"), report.BcdNumFromBuf(Buf, Pos, 4, false));
}

// The check's date (its year first at `dateAt`), time, machine and server.
void glu600Check(const tEcrRptSharp600& report, db::Table& Table, const QByteArray& Buf, int dateAt, int timeAt,
                 int machineAt)
{
    Table.setValue(QStringLiteral("Date"), sharp::RegisterDateAt(report, Buf, dateAt));
    Table.setValue(QStringLiteral("Time"), sharp::RegisterTimeAt(report, Buf, timeAt));
    Table.setValue(QStringLiteral("Machine"), report.BcdNumFromBuf(Buf, machineAt, 6, false));
}

} // namespace

const db::TableDef& tEcrRptSharp600Glu::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::LongInt},
        {"GLU Code", FieldKind::LongInt},
        {"Data Num", FieldKind::LongInt},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 5},
        {"Server", FieldKind::LongInt},
        {"PLU Num", FieldKind::LongInt},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Check Num", FieldKind::LongInt},
        {"Table Num", FieldKind::LongInt},
        {"Machine", FieldKind::LongInt},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp600Glu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    glu600Begin(*this, Table, Buf, Pos, RecIndex);
    const qint64 kind = BcdNumFromBuf(Buf, Pos + 4, 4, false);
    Table.setValue(QStringLiteral("Data Num"), kind);
    if (kind == sharp::kCheckHeader) {
        glu600Check(*this, Table, Buf, Pos + 10, Pos + 18, Pos + 22);
        Table.setValue(QStringLiteral("Server"), BcdNumFromBuf(Buf, Pos + 34, 4, false));
    } else if (kind == sharp::kCheckTotal) {
        sharp::StoreCheckTotal(*this, Table, Buf, Pos + 8);
    } else if (kind == sharp::kCheckItem) {
        (void)sharp::StoreCheckItemSale(*this, Table, Buf, Pos, kGlu600Item);
    }
    Pos += size;
}

void tEcrRptSharp600Glu::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}

void tEcrRptSharp600GluClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    glu600Begin(*this, Table, Buf, Pos, RecIndex);
    glu600Check(*this, Table, Buf, Pos + 6, Pos + 14, Pos + 18);
    Table.setValue(QStringLiteral("Server"), BcdNumFromBuf(Buf, Pos + 30, 4, false));
    Table.setValue(QStringLiteral("Table Num"), BcdNumFromBuf(Buf, Pos + 34, 4, false));
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 278, 12, false), 3).toDouble(); });
    Pos += size;
}
