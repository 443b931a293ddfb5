/*
 * Turns fixed-position register records into table rows, one record per call. Both decoders begin
 * with gluBegin for the poll, record number and GLU code and share gluCheck for the date, time and
 * machine; they differ in where those fields start and in what follows them. No length is tested
 * here, so Pos must already be known to leave a whole record in the buffer.
 */
#include "models/common/glu_decoder.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/check_records.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

using db::FieldKind;

namespace {

// A PLU line: the PLU in 14 digits at 10, the quantity in tenths (seven digits at 25) and the
// unit price in ten-thousandths (twelve digits at 31). The two share the character at 31, as
// the register's records have always been read; the quantity is kept in tenths and the amount
// is rounded half-even to the cent.
constexpr sharp::CheckItemLayout kGluItem{.pluAt = 10,
                                          .quantityAt = 25,
                                          .quantityDigits = 7,
                                          .priceAt = 31,
                                          .priceDigits = 12,
                                          .pluDigits = 14,
                                          .quantityPlaces = 1,
                                          .keptQuantityPlaces = 1,
                                          .pricePlaces = 4,
                                          .amountPlaces = 2};

// Writes the columns both record layouts share. The table's index pairs Rec Num with the poll, so
// the GLU code itself may repeat among a poll's rows.
void gluBegin(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Rec Num"), recNum);
    Table.setValue(QStringLiteral("GLU Code"), report.BcdNumFromBuf(Buf, Pos, 4, false));
}

// The check's date (its year first at `dateAt`), time, machine and server.
void gluCheck(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int dateAt, int timeAt,
              int machineAt)
{
    Table.setValue(QStringLiteral("Date"), sharp::RegisterDateAt(report, Buf, dateAt));
    Table.setValue(QStringLiteral("Time"), sharp::RegisterTimeAt(report, Buf, timeAt));
    // The server is not read here: each caller takes it from 12 characters past machineAt.
    Table.setValue(QStringLiteral("Machine"), report.BcdNumFromBuf(Buf, machineAt, 6, false));
}

} // namespace

namespace sharp {

const db::TableDef& GluTableDef()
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
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the call.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void DecodeGluRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum)
{
    gluBegin(report, Table, Buf, Pos, recNum);
    // The data number is the second four-digit code and decides how the rest of the record is
    // read. It is stored before the branches, so a record of another kind still leaves a row with
    // both codes.
    const qint64 kind = report.BcdNumFromBuf(Buf, Pos + 4, 4, false);
    Table.setValue(QStringLiteral("Data Num"), kind);
    if (kind == kCheckHeader) {
        gluCheck(report, Table, Buf, Pos + 10, Pos + 18, Pos + 22);
        Table.setValue(QStringLiteral("Server"), report.BcdNumFromBuf(Buf, Pos + 34, 4, false));
    } else if (kind == kCheckTotal) {
        // The total starts right after the two codes, hence offset 8, while a header's date starts
        // at 10.
        StoreCheckTotal(report, Table, Buf, Pos + 8);
    } else if (kind == kCheckItem) {
        (void)StoreCheckItemSale(report, Table, Buf, Pos, kGluItem);
    }
}

void DecodeGluClosedRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                           qint32 recNum)
{
    // There is no data number to branch on here. The date starts at offset 6, four characters
    // earlier than in an open check's header, and the time, machine and server move by the same
    // four. Data Num stays unwritten.
    gluBegin(report, Table, Buf, Pos, recNum);
    gluCheck(report, Table, Buf, Pos + 6, Pos + 14, Pos + 18);
    Table.setValue(QStringLiteral("Server"), report.BcdNumFromBuf(Buf, Pos + 30, 4, false));
    Table.setValue(QStringLiteral("Table Num"), report.BcdNumFromBuf(Buf, Pos + 34, 4, false));
    // The twelve digits count thousandths, so 12500 is stored as 12.5. They end at offset 289, so
    // the record needs at least 290 characters from Pos.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 278, 12, false), 3).toDouble(); });
}

} // namespace sharp
