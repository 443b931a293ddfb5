#include "models/sharp770/drive_thru_glu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/sharp750/drive_thru_glu_reports.h"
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
constexpr int kCk770KindAt = 8;
constexpr int kCk770YearAt = 14;
constexpr int kCk770HourAt = 22;
constexpr int kCk770MachineAt = 26;
constexpr int kCk770ServerAt = 38;
constexpr int kCk770TableAt = 58;
// An item of a closed GLU check.
constexpr int kCk770ItemPluAt = 12;
constexpr int kCk770ItemQuantityAt = 20;
constexpr int kCk770ItemPriceAt = 28;
// A closed drive-thru bill.
constexpr int kCk770BillServerAt = 30;
constexpr int kCk770BillCarAt = 34;
constexpr int kCk770BillAmountAt = 269;

// "Poll Id", "Rec Num", the check code and "Data Num" of an open check's record; its data number.
qint64 ck770Begin(const tEcrRptSharp750& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex,
                  const QString& codeField)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(kCk770RecNum, report.RecordNumber(RecIndex));
    const qint64 kind = report.BcdNumFromBuf(Buf, Pos + kCk770KindAt, 4, false);
    Table.setValue(kCk770DataNum, kind);
    StoreReportField(Table, codeField, [&] { return report.BcdNumFromBuf(Buf, Pos, 8, false); });
    return kind;
}

// A check header's date ("3/5/2007"), time ("9:05") and server.
void ck770Header(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos)
{
    const auto d = [&](int at) { return report.BcdNumFromBuf(Buf, Pos + at, 2, false); };
    StoreReportField(Table, kCk770Date, [&] { return sharp770::RegisterDateText(d(kCk770YearAt + 2), d(kCk770YearAt + 4), d(kCk770YearAt)); });
    StoreReportField(Table, kCk770Time, [&] { return sharp770::RegisterTimeText(d(kCk770HourAt), d(kCk770HourAt + 2)); });
    StoreReportField(Table, kCk770Server, [&] { return report.BcdNumFromBuf(Buf, Pos + kCk770ServerAt, 4, false); });
}

} // namespace

// --- Drive thru ----------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770DrvThru::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::LongInt},
        {"Car Code", FieldKind::LongInt},
        {"Data Num", FieldKind::LongInt},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 5},
        {"Server", FieldKind::LongInt},
        {"PLU Num", FieldKind::LongInt},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770DrvThru::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, GetPrgRecSize());
    const qint64 kind = ck770Begin(*this, Table, Buf, Pos, RecIndex, kCk770CarCode);
    if (kind == sharp750::kCheckHeader)
        ck770Header(*this, Table, Buf, Pos);
    else if (kind == sharp750::kCheckTotal)
        sharp750::StoreCheckTotal(*this, Table, Buf, Pos);
    Pos += GetPrgRecSize();
}

void tEcrRptSharp770DrvThru::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- Drive thru closed ---------------------------------------------------------------------------

std::optional<QStringList> tEcrRptSharp770DrvThruClsd::SQLGroupList() const
{
    return QStringList{kCk770RecNum, QStringLiteral("Bill Code"), kCk770CarCode, kCk770DataNum, kCk770Server};
}

std::optional<QStringList> tEcrRptSharp770DrvThruClsd::SQLFieldsList() const
{
    return QStringList{kCk770RecNum, QStringLiteral("Bill Code"), kCk770CarCode, kCk770DataNum,
                       kCk770Server, kCk770Amount,                kCk770Quantity};
}

std::optional<QStringList> tEcrRptSharp770DrvThruClsd::SQLSumFieldsList() const
{
    return QStringList{kCk770Amount, kCk770Quantity};
}

const db::TableDef& tEcrRptSharp770DrvThruClsd::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::LongInt},
        {"Bill Code", FieldKind::LongInt},
        {"Car Code", FieldKind::LongInt},
        {"Data Num", FieldKind::LongInt},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 5},
        {"Server", FieldKind::LongInt},
        {"PLU Num", FieldKind::LongInt},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num;Bill Code;Car Code", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770DrvThruClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, GetPrgRecSize());
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(kCk770RecNum, RecordNumber(RecIndex));
    StoreReportField(Table, QStringLiteral("Bill Code"), [&] { return BcdNumFromBuf(Buf, Pos, 4, false); });
    StoreReportField(Table, kCk770Server, [&] { return BcdNumFromBuf(Buf, Pos + kCk770BillServerAt, 4, false); });
    StoreReportField(Table, kCk770CarCode, [&] { return BcdNumFromBuf(Buf, Pos + kCk770BillCarAt, 8, false); });
    StoreReportField(Table, kCk770Amount, [&] {
        return base::Decimal(BcdNumFromBuf(Buf, Pos + kCk770BillAmountAt, 10, false), 2).toDouble();
    });
    Pos += GetPrgRecSize();
}

// --- GLU -----------------------------------------------------------------------------------------

std::optional<QStringList> tEcrRptSharp770Glu::SQLGroupList() const
{
    return QStringList{kCk770RecNum, kCk770DataNum, kCk770GluCode, kCk770Server, kCk770Date,
                       kCk770Time,   kCk770PluNum,  kCk770Machine, kCk770Table};
}

std::optional<QStringList> tEcrRptSharp770Glu::SQLFieldsList() const
{
    return QStringList{kCk770RecNum, kCk770GluCode, kCk770DataNum, kCk770Date,     kCk770Time,   kCk770Server,
                       kCk770PluNum, kCk770Amount,  kCk770Quantity, kCk770Machine, kCk770Table};
}

std::optional<QStringList> tEcrRptSharp770Glu::SQLSumFieldsList() const
{
    return QStringList{kCk770Amount, kCk770Quantity};
}

const db::TableDef& tEcrRptSharp770Glu::tableDef() const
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
        {"Machine", FieldKind::Number},
        {"Table", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num;GLU Code;Data Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

bool tEcrRptSharp770Glu::HeaderHasTable() const
{
    return true;
}

void tEcrRptSharp770Glu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, GetPrgRecSize());
    const qint64 kind = ck770Begin(*this, Table, Buf, Pos, RecIndex, kCk770GluCode);
    if (kind == sharp750::kCheckHeader) {
        ck770Header(*this, Table, Buf, Pos);
        StoreReportField(Table, kCk770Machine,
                         [&] { return double(BcdNumFromBuf(Buf, Pos + kCk770MachineAt, 6, false)); });
        if (HeaderHasTable())
            StoreReportField(Table, kCk770Table, [&] { return double(BcdNumFromBuf(Buf, Pos + kCk770TableAt, 4, false)); });
    } else if (kind == sharp750::kCheckTotal) {
        sharp750::StoreCheckTotal(*this, Table, Buf, Pos);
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
    const int at = Pos;
    tEcrRptSharp770Glu::BufToRec(Table, Buf, Pos, RecIndex);
    if (Table.value(kCk770DataNum).toLongLong() != sharp750::kCheckItem)
        return;
    StoreReportField(Table, kCk770PluNum, [&] { return BcdNumFromBuf(Buf, at + kCk770ItemPluAt, 6, false); });
    // Hundredths of a unit on the register; the check counts whole units, halves to even.
    const qint64 quantity =
        base::Decimal(BcdNumFromBuf(Buf, at + kCk770ItemQuantityAt, 8, false), 2).rescale(0)->units();
    Table.setValue(kCk770Quantity, double(quantity));
    StoreReportField(Table, kCk770Amount, [&] {
        return base::Decimal(BcdNumFromBuf(Buf, at + kCk770ItemPriceAt, 10, false) * quantity, 3).toDouble();
    });
}
