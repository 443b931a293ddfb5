#include "models/sharp3301/closed_check_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/sharp3301/report_printouts.h"
#include "models/common/report_presentation.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3301DrvThruClsd)
KV_DEFINE_OBJECT(tEcrRptSharp3301GluClsd)

using db::FieldKind;

namespace {

constexpr int kCcRecordChars = sharp3301::ClosedCheckReport::kRecordChars;
constexpr int kCcBlockExtra = 13;
const QString kCcServer = QStringLiteral("Server");
const QString kCcAmount = QStringLiteral("Amount");

// Positions in a record.
constexpr int kCcYearAt = 4;
constexpr int kCcHourAt = 10;
constexpr int kCcServerAt = 26;
constexpr int kCcCodeAt = 30;
constexpr int kCcTotalAt = 266;

constexpr sharp3301::ClosedCheckKind kDriveThru{"Drive Thru Closed", 148, "87", "TQrEcrRptSharp3301DrvThruClsd",
                                                "Car Code"};
constexpr sharp3301::ClosedCheckKind kGlu{"Glu Closed", 146, "82", "TQrEcrRptSharp3301GluClsd", "Order Code"};

} // namespace

namespace sharp3301 {

QString ClosedCheckReport::GetRptName() const
{
    return QString::fromLatin1(m_kind.name);
}

qint32 ClosedCheckReport::GetRptCode() const
{
    return m_kind.code;
}

QByteArray ClosedCheckReport::GetRjeCode() const
{
    return QByteArray(m_kind.rje);
}

QByteArray ClosedCheckReport::GetCode3() const
{
    return QByteArrayLiteral("800000000000");
}

qint32 ClosedCheckReport::GetPrgRecSize() const
{
    return kCcRecordChars;
}

QString ClosedCheckReport::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3301NoArea2NoZero");
}

QString ClosedCheckReport::GetRptFormClass() const
{
    return QString::fromLatin1(m_kind.formClass);
}

qint32 ClosedCheckReport::GetBlkAdnlBytes() const
{
    return kCcBlockExtra;
}

const db::TableDef& ClosedCheckReport::tableDef() const
{
    static constexpr FieldSpec kCarFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true}, {"Rec Num", FieldKind::LongInt},
        {"IndexNumber", FieldKind::LongInt},      {"Car Code", FieldKind::LongInt},
        {"Date", FieldKind::Alpha, 10},           {"Time", FieldKind::Alpha, 5},
        {"Server", FieldKind::LongInt},           {"Amount", FieldKind::Money},
    };
    static constexpr FieldSpec kOrderFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true}, {"Rec Num", FieldKind::LongInt},
        {"IndexNumber", FieldKind::LongInt},      {"Order Code", FieldKind::LongInt},
        {"Date", FieldKind::Alpha, 10},           {"Time", FieldKind::Alpha, 5},
        {"Server", FieldKind::LongInt},           {"Amount", FieldKind::Money},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef carDef = buildTableDef(kCarFields, kIndexes);
    static const db::TableDef orderDef = buildTableDef(kOrderFields, kIndexes);
    return QLatin1String(m_kind.codeField) == QLatin1String("Order Code") ? orderDef : carDef;
}

void ClosedCheckReport::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kCcRecordChars);
    const auto number = [&](int at, int len) { return BcdNumFromBuf(Buf, Pos + at, len, false); };
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Rec Num"), RecordNumber(RecIndex));
    StoreReportField(Table, QStringLiteral("IndexNumber"), [&] { return number(0, 4); });
    StoreReportField(Table, QStringLiteral("Date"), [&] {
        return QStringLiteral("%1/%2/%3")
            .arg(number(kCcYearAt + 2, 2))
            .arg(number(kCcYearAt + 4, 2))
            .arg(2000 + number(kCcYearAt, 2));
    });
    StoreReportField(Table, QStringLiteral("Time"), [&] {
        return QStringLiteral("%1:%2").arg(number(kCcHourAt, 2)).arg(number(kCcHourAt + 2, 2), 2, 10, QLatin1Char('0'));
    });
    StoreReportField(Table, kCcServer, [&] { return number(kCcServerAt, 4); });
    StoreReportField(Table, QString::fromLatin1(m_kind.codeField), [&] { return number(kCcCodeAt, 8); });
    StoreReportField(Table, kCcAmount, [&] { return base::Decimal(number(kCcTotalAt, 10), 3).toDouble(); });
    Pos += kCcRecordChars;
}

void ClosedCheckReport::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId, [this](TQrEcrRpt& printout) {
        auto* checks = dynamic_cast<TQrEcrRptSharp3301ClosedChecks*>(&printout);
        if (checks == nullptr || Owner() == nullptr)
            return;
        tEcrPrg* servers = tEcr::FindPrgByClass(Owner(), "tEcrPrgSharp3301Server");
        checks->SetDescTable(servers != nullptr ? &servers->OpenTable() : nullptr);
    });
}

} // namespace sharp3301

// --- Drive thru closed -----------------------------------------------------------------------------

tEcrRptSharp3301DrvThruClsd::tEcrRptSharp3301DrvThruClsd() : ClosedCheckReport(kDriveThru) {}

QString tEcrRptSharp3301DrvThruClsd::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp3301DrvCld");
}

std::optional<QStringList> tEcrRptSharp3301DrvThruClsd::SQLGroupList() const
{
    return QStringList{kCcServer};
}

std::optional<QStringList> tEcrRptSharp3301DrvThruClsd::SQLFieldsList() const
{
    return QStringList{kCcServer, kCcAmount};
}

std::optional<QStringList> tEcrRptSharp3301DrvThruClsd::SQLSumFieldsList() const
{
    return QStringList{kCcAmount};
}

// --- GLU closed ------------------------------------------------------------------------------------

tEcrRptSharp3301GluClsd::tEcrRptSharp3301GluClsd() : ClosedCheckReport(kGlu) {}
