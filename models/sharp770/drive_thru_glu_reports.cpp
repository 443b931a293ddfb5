/*
 * Turns the records of the 770's guest-check polls into table rows, and describes the tables and
 * SQL field lists that go with them. The open reports hand a record to sharp::DecodeCheckRecord
 * with a small set of steps; the GLU report then adds machine and table if the decoder reports a
 * header. The closed GLU report runs the open one's decoding first and adds an item's sale
 * afterwards, while the closed drive-thru report reads its bill from fixed positions without the
 * shared decoder. Each BufToRec reads relative to Pos and leaves it at the start of the next
 * record.
 */
#include "models/sharp770/drive_thru_glu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/check_records.h"
#include "models/common/report_presentation.h"
#include "models/sharp770/report_family.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770DrvThru)
KV_DEFINE_OBJECT(tEcrRptSharp770DrvThruClsd)
KV_DEFINE_OBJECT(tEcrRptSharp770Glu)
KV_DEFINE_OBJECT(tEcrRptSharp770GluClsd)

using db::FieldKind;

namespace {

// Fields are looked up by these texts, so they have to match the column names in the table
// definitions letter for letter.
const QString kCk770RecNum = QStringLiteral("Rec Num");
const QString kCk770DataNum = QStringLiteral("Data Num");
const QString kCk770CarCode = QStringLiteral("Car Code");
const QString kCk770GluCode = QStringLiteral("GLU Code");
const QString kCk770Server = QStringLiteral("Server");
const QString kCk770Amount = QStringLiteral("Amount");
const QString kCk770Quantity = QStringLiteral("Quantity");
const QString kCk770PluNum = QStringLiteral("PLU Num");
const QString kCk770Date = QStringLiteral("Date");
const QString kCk770Time = QStringLiteral("Time");
const QString kCk770Machine = QStringLiteral("Machine");
const QString kCk770Table = QStringLiteral("Table");

// Positions in an open check's record.
constexpr int kCk770MachineAt = 26;
constexpr int kCk770TableAt = 58;
// An item of a closed GLU check.
constexpr sharp::CheckItemLayout kCk770Item{12, 20, 8, 28, 10};
// The open checks' steps; the closed GLU report adds its items' sale.
constexpr sharp::CheckSteps kCk770DriveThruSteps{"Car Code", 0, sharp::CheckDate::Register};
// Differs from the drive-thru steps only in the code column, which must also be the one tableDef
// declares.
constexpr sharp::CheckSteps kCk770GluSteps{"GLU Code", 0, sharp::CheckDate::Register};
// A closed drive-thru bill.
constexpr int kCk770BillServerAt = 30;
// The car code follows directly on the server's four digits: 30 + 4 = 34.
constexpr int kCk770BillCarAt = 34;
// Ten digits from here end at position 278, so a bill record has to be at least 279 long.
constexpr int kCk770BillAmountAt = 269;

} // namespace

// --- Drive thru ----------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770DrvThru::tableDef() const
{
    static const db::TableDef def = sharp::CheckTableDef({"Car Code"}, {}, "Poll Id;Rec Num");
    return def;
}

// The span of the whole record is checked before the first read, and Pos moves only after the
// decoder is done, because the decoder works from the record's start.
void tEcrRptSharp770DrvThru::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, GetPrgRecSize());
    sharp::DecodeCheckRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex), kCk770DriveThruSteps);
    Pos += GetPrgRecSize();
}

void tEcrRptSharp770DrvThru::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- Drive thru closed ---------------------------------------------------------------------------

std::optional<QStringList> tEcrRptSharp770DrvThruClsd::SQLGroupList() const
{
    // Repeats the columns of SQLFieldsList except the two summed ones, since SQL wants a selected
    // column either grouped or aggregated. A new column therefore goes into SQLFieldsList and into
    // either this list or the sum list.
    return QStringList{kCk770RecNum, QStringLiteral("Bill Code"), kCk770CarCode, kCk770DataNum, kCk770Server};
}

std::optional<QStringList> tEcrRptSharp770DrvThruClsd::SQLFieldsList() const
{
    return QStringList{
        kCk770RecNum,  QStringLiteral("Bill Code"), kCk770CarCode, kCk770DataNum, kCk770Server, kCk770Amount,
        kCk770Quantity};
}

std::optional<QStringList> tEcrRptSharp770DrvThruClsd::SQLSumFieldsList() const
{
    return QStringList{kCk770Amount, kCk770Quantity};
}

const db::TableDef& tEcrRptSharp770DrvThruClsd::tableDef() const
{
    static const db::TableDef def =
        sharp::CheckTableDef({"Bill Code", "Car Code"}, {}, "Poll Id;Rec Num;Bill Code;Car Code");
    return def;
}

// A closed bill is complete in one record, so there is no data number to branch on. The bill code
// is at 0 to 3, the server at 30 to 33, the car at 34 to 41 and the amount at 269 to 278, all
// counted from Pos.
void tEcrRptSharp770DrvThruClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, GetPrgRecSize());
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(kCk770RecNum, RecordNumber(RecIndex));
    StoreReportField(Table, QStringLiteral("Bill Code"), [&] { return BcdNumFromBuf(Buf, Pos, 4, false); });
    StoreReportField(Table, kCk770Server,
                     [&] { return BcdNumFromBuf(Buf, Pos + kCk770BillServerAt, 4, false); });
    StoreReportField(Table, kCk770CarCode,
                     [&] { return BcdNumFromBuf(Buf, Pos + kCk770BillCarAt, 8, false); });
    StoreReportField(Table, kCk770Amount, [&] {
        // The register sends the amount without a decimal point; the scale of 2 puts it in, so the
        // digits 0000012345 become 123.45.
        return base::Decimal(BcdNumFromBuf(Buf, Pos + kCk770BillAmountAt, 10, false), 2).toDouble();
    });
    // The lambdas above hold Pos by reference, so it may move only after the last of them has
    // read.
    Pos += GetPrgRecSize();
}

// --- GLU -----------------------------------------------------------------------------------------

std::optional<QStringList> tEcrRptSharp770Glu::SQLGroupList() const
{
    // Holds the nine columns of SQLFieldsList that are not summed; their order differs there,
    // which does not change the grouping.
    return QStringList{kCk770RecNum, kCk770DataNum, kCk770GluCode, kCk770Server, kCk770Date,
                       kCk770Time,   kCk770PluNum,  kCk770Machine, kCk770Table};
}

std::optional<QStringList> tEcrRptSharp770Glu::SQLFieldsList() const
{
    return QStringList{kCk770RecNum, kCk770GluCode, kCk770DataNum,  kCk770Date,    kCk770Time, kCk770Server,
                       kCk770PluNum, kCk770Amount,  kCk770Quantity, kCk770Machine, kCk770Table};
}

std::optional<QStringList> tEcrRptSharp770Glu::SQLSumFieldsList() const
{
    return QStringList{kCk770Amount, kCk770Quantity};
}

const db::TableDef& tEcrRptSharp770Glu::tableDef() const
{
    static constexpr FieldSpec kMore[] = {{"Machine", FieldKind::Number}, {"Table", FieldKind::Number}};
    static const db::TableDef def =
        sharp::CheckTableDef({"GLU Code"}, kMore, "Poll Id;Rec Num;GLU Code;Data Num");
    return def;
}

bool tEcrRptSharp770Glu::HeaderHasTable() const
{
    return true;
}

// The decoder's return value tells which kind of record was read. Only for a header are the
// machine (six digits at 26 to 31) and the table (four digits at 58 to 61) read, as the same
// positions in a totals or item record do not hold them.
void tEcrRptSharp770Glu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, GetPrgRecSize());
    if (sharp::DecodeCheckRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex), kCk770GluSteps) ==
        sharp::kCheckHeader) {
        StoreReportField(Table, kCk770Machine,
                         [&] { return double(BcdNumFromBuf(Buf, Pos + kCk770MachineAt, 6, false)); });
        // This is a virtual call: when the closed report runs this method, its override answers
        // false and "Table" is not stored.
        if (HeaderHasTable())
            StoreReportField(Table, kCk770Table,
                             [&] { return double(BcdNumFromBuf(Buf, Pos + kCk770TableAt, 4, false)); });
    }
    Pos += GetPrgRecSize();
}

void tEcrRptSharp770Glu::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- GLU closed ----------------------------------------------------------------------------------

bool tEcrRptSharp770GluClsd::HeaderHasTable() const
{
    return false;
}

void tEcrRptSharp770GluClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The inherited decoding moves Pos to the next record, so the start of this one is kept for
    // reading the item.
    const int at = Pos;
    tEcrRptSharp770Glu::BufToRec(Table, Buf, Pos, RecIndex);
    // The inherited method returns nothing, so the kind of record is read back from the row it has
    // just filled. Headers and totals are finished at this point, with Pos already moved on.
    if (Table.value(kCk770DataNum).toLongLong() != sharp::kCheckItem)
        return;
    sharp::StoreCheckItemSale(*this, Table, Buf, at, kCk770Item);
}
