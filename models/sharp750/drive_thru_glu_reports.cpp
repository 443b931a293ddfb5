#include "models/sharp750/drive_thru_glu_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/check_records.h"
#include "models/common/program_lookup.h"
#include "models/common/report_presentation.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750DrvThru)
KV_DEFINE_OBJECT(tEcrRptSharp750DrvThruClsd)
KV_DEFINE_OBJECT(tEcrRptSharp750Glu)
KV_DEFINE_OBJECT(tEcrRptSharp750GluClsd)

using db::FieldKind;

namespace {

const QByteArray kCkCode3 = QByteArrayLiteral("800000000000");
const QString kCkOptionForm = QStringLiteral("TfrmEcrRptOptSharp750NoArea2NoZero");

const QString kCkRecNum = QStringLiteral("Rec Num");
const QString kCkDataNum = QStringLiteral("Data Num");
const QString kCkCarCode = QStringLiteral("Car Code");
const QString kCkServer = QStringLiteral("Server");
const QString kCkAmount = QStringLiteral("Amount");
const QString kCkQuantity = QStringLiteral("Quantity");

// Positions in a record.
constexpr int kCkYearAt = 14;
constexpr int kCkTimeAt = 22;
constexpr int kCkServerAt = 38;
constexpr int kCkClosedCodeAt = 54;

// "9:05": hours without a leading zero, minutes with one.
QString checkClockText(qint64 hours, qint64 minutes)
{
    return QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace sharp750 {

QString CheckHeaderDate(const tEcrRptSharp& report, const QByteArray& Buf, int Pos)
{
    return QStringLiteral("%1/%2/%3")
        .arg(report.BcdNumFromBuf(Buf, Pos + kCkYearAt + 2, 2, false))
        .arg(report.BcdNumFromBuf(Buf, Pos + kCkYearAt + 4, 2, false))
        .arg(2000 + report.BcdNumFromBuf(Buf, Pos + kCkYearAt, 2, false));
}

QString CheckHeaderTime(const tEcrRptSharp& report, const QByteArray& Buf, int Pos)
{
    return checkClockText(report.BcdNumFromBuf(Buf, Pos + kCkTimeAt, 2, false),
                          report.BcdNumFromBuf(Buf, Pos + kCkTimeAt + 2, 2, false));
}

void StoreCheckTotal(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos)
{
    StoreReportField(Table, kCkAmount,
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 12, 10, false), 3).toDouble(); });
    StoreReportField(Table, kCkQuantity,
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 22, 10, false), 1).toDouble(); });
}

void StoreCheckItem(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, db::Table* plus)
{
    const qint64 plu = sharp::StoreCheckItemSale(report, Table, Buf, Pos, sharp::kCheckItem94);
    Table.setValue(QStringLiteral("PLU Desc"),
                   sharp::LookUpText(plus, plu, QStringLiteral("Price Name 1")).value_or(QStringLiteral("Undefined")));
}

} // namespace sharp750

// --- Drive thru ----------------------------------------------------------------------------------

QString tEcrRptSharp750DrvThru::GetRptName() const
{
    return QStringLiteral("Drive Thru");
}

qint32 tEcrRptSharp750DrvThru::GetRptCode() const
{
    return 147;
}

QByteArray tEcrRptSharp750DrvThru::GetRjeCode() const
{
    return QByteArrayLiteral("85");
}

QByteArray tEcrRptSharp750DrvThru::GetCode3() const
{
    return kCkCode3;
}

qint32 tEcrRptSharp750DrvThru::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750DrvThru::GetOptFrmClass() const
{
    return kCkOptionForm;
}

QString tEcrRptSharp750DrvThru::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750DrvThru");
}

const db::TableDef& tEcrRptSharp750DrvThru::tableDef() const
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
        {"PLU Desc", FieldKind::Alpha, 30},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp750DrvThru::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    const qint64 kind = sharp::BeginCheckRecord(*this, Table, Buf, Pos, RecIndex, kCkCarCode, 0);
    if (kind == sharp750::kCheckHeader)
        sharp::StoreCheckHeader(*this, Table, Buf, Pos, sharp::CheckDate::Register);
    else if (kind == sharp750::kCheckTotal)
        sharp750::StoreCheckTotal(*this, Table, Buf, Pos);
    Pos += kRecordChars;
}

void tEcrRptSharp750DrvThru::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- Drive thru closed ---------------------------------------------------------------------------

tEcrRptSharp750DrvThruClsd::tEcrRptSharp750DrvThruClsd() : m_plus("tEcrPrgSharp750PLU002") {}

tEcrRptSharp750DrvThruClsd::~tEcrRptSharp750DrvThruClsd() = default;

QString tEcrRptSharp750DrvThruClsd::GetRptName() const
{
    return QStringLiteral("Drive Thru Closed");
}

qint32 tEcrRptSharp750DrvThruClsd::GetRptCode() const
{
    return 148;
}

QByteArray tEcrRptSharp750DrvThruClsd::GetRjeCode() const
{
    return QByteArrayLiteral("87");
}

QString tEcrRptSharp750DrvThruClsd::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750DrvThruClsd");
}

QString tEcrRptSharp750DrvThruClsd::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp750DrvCld");
}

std::optional<QStringList> tEcrRptSharp750DrvThruClsd::SQLGroupList() const
{
    return QStringList{kCkServer, kCkDataNum, kCkRecNum};
}

std::optional<QStringList> tEcrRptSharp750DrvThruClsd::SQLSumFieldsList() const
{
    return QStringList{kCkAmount, kCkQuantity};
}

std::optional<QStringList> tEcrRptSharp750DrvThruClsd::SQLFieldsList() const
{
    return QStringList{kCkServer, kCkDataNum, kCkAmount, kCkQuantity, kCkRecNum};
}

void tEcrRptSharp750DrvThruClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* plus = m_plus.table(*this);
    // A car's header reaches its items within one poll only: a new import starts without one.
    if (RecordNumber(RecIndex) == 1) {
        m_car = 0;
        m_server = 0;
    }
    const qint64 kind = sharp::BeginCheckRecord(*this, Table, Buf, Pos, RecIndex, kCkCarCode, kCkClosedCodeAt);
    switch (kind) {
    case sharp750::kCheckHeader:
        sharp::StoreCheckHeader(*this, Table, Buf, Pos, sharp::CheckDate::Register);
        m_server = BcdNumFromBuf(Buf, Pos + kCkServerAt, 4, false);
        m_car = BcdNumFromBuf(Buf, Pos + kCkClosedCodeAt, 8, false);
        break;
    case sharp750::kCheckTotal:
        sharp750::StoreCheckTotal(*this, Table, Buf, Pos);
        break;
    case sharp750::kCheckItem:
        sharp750::StoreCheckItem(*this, Table, Buf, Pos, plus);
        break;
    default:
        Pos += kRecordChars;
        return;
    }
    Table.setValue(kCkServer, m_server);
    Table.setValue(kCkCarCode, m_car);
    Pos += kRecordChars;
}

// --- GLU -----------------------------------------------------------------------------------------

QString tEcrRptSharp750Glu::GetRptName() const
{
    return QStringLiteral("GLU");
}

qint32 tEcrRptSharp750Glu::GetRptCode() const
{
    return 145;
}

QByteArray tEcrRptSharp750Glu::GetRjeCode() const
{
    return QByteArrayLiteral("80");
}

QByteArray tEcrRptSharp750Glu::GetCode3() const
{
    return kCkCode3;
}

qint32 tEcrRptSharp750Glu::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750Glu::GetOptFrmClass() const
{
    return kCkOptionForm;
}

QString tEcrRptSharp750Glu::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp600GLU");
}

const db::TableDef& tEcrRptSharp750Glu::tableDef() const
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
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num;GLU Code;Data Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

int tEcrRptSharp750Glu::GluCodeAt() const
{
    return 0;
}

void tEcrRptSharp750Glu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    const qint64 kind = sharp::BeginCheckRecord(*this, Table, Buf, Pos, RecIndex, QStringLiteral("GLU Code"), GluCodeAt());
    if (kind == sharp750::kCheckHeader)
        sharp::StoreCheckHeader(*this, Table, Buf, Pos, sharp::CheckDate::Locale);
    else if (kind == sharp750::kCheckTotal)
        sharp750::StoreCheckTotal(*this, Table, Buf, Pos);
    else if (kind == sharp750::kCheckItem)
        sharp::StoreCheckItemSale(*this, Table, Buf, Pos, sharp::kCheckItem94);
    Pos += kRecordChars;
}

void tEcrRptSharp750Glu::Present(bool Print, qint32 PollId)
{
    // The open report names the 600's printout, yet both GLU reports print with the 750's.
    sharp::PresentPrintout(*this, QStringLiteral("TQrEcrRptSharp750GLU"), true, Print, PollId);
}

// --- GLU closed ----------------------------------------------------------------------------------

QString tEcrRptSharp750GluClsd::GetRptName() const
{
    return QStringLiteral("Glu Closed");
}

qint32 tEcrRptSharp750GluClsd::GetRptCode() const
{
    return 146;
}

QByteArray tEcrRptSharp750GluClsd::GetRjeCode() const
{
    return QByteArrayLiteral("82");
}

QString tEcrRptSharp750GluClsd::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750GLU");
}

int tEcrRptSharp750GluClsd::GluCodeAt() const
{
    return kCkClosedCodeAt;
}
