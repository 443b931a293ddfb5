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

constexpr int kCcRecordChars = tEcrRptSharp3301DrvThruClsd::kRecordChars;
constexpr int kCcBlockExtra = 13;
const QByteArray kCcCode3 = QByteArrayLiteral("800000000000");
const QString kCcOptionForm = QStringLiteral("TfrmEcrRptOptSharp3301NoArea2NoZero");
const QString kCcServer = QStringLiteral("Server");
const QString kCcAmount = QStringLiteral("Amount");

// Positions in a record.
constexpr int kCcYearAt = 4;
constexpr int kCcHourAt = 10;
constexpr int kCcServerAt = 26;
constexpr int kCcCodeAt = 30;
constexpr int kCcTotalAt = 266;

// One closed check into the pending row; `codeField` is "Car Code" or "Order Code".
void storeClosedCheck(tEcrRptSharp3301& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex,
                      const QString& codeField)
{
    const auto number = [&](int at, int len) { return report.BcdNumFromBuf(Buf, Pos + at, len, false); };
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Rec Num"), report.RecordNumber(RecIndex));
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
    StoreReportField(Table, codeField, [&] { return number(kCcCodeAt, 8); });
    StoreReportField(Table, kCcAmount, [&] { return base::Decimal(number(kCcTotalAt, 10), 3).toDouble(); });
}

const db::TableDef& closedCheckTableDef(bool orders)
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
    return orders ? orderDef : carDef;
}

// The printout `formClass`, its servers named from the 3301's server table.
void presentClosedChecks(tEcrRpt& report, const QString& formClass, bool print, qint32 pollId)
{
    sharp::PresentPrintout(report, formClass, true, print, pollId, [&report](TQrEcrRpt& printout) {
        auto* checks = dynamic_cast<TQrEcrRptSharp3301ClosedChecks*>(&printout);
        if (checks == nullptr || report.Owner() == nullptr)
            return;
        tEcrPrg* servers = tEcr::FindPrgByClass(report.Owner(), "tEcrPrgSharp3301Server");
        checks->SetDescTable(servers != nullptr ? &servers->OpenTable() : nullptr);
    });
}

} // namespace

// --- Drive thru closed -----------------------------------------------------------------------------

QString tEcrRptSharp3301DrvThruClsd::GetRptName() const
{
    return QStringLiteral("Drive Thru Closed");
}

qint32 tEcrRptSharp3301DrvThruClsd::GetRptCode() const
{
    return 148;
}

QByteArray tEcrRptSharp3301DrvThruClsd::GetRjeCode() const
{
    return QByteArrayLiteral("87");
}

QByteArray tEcrRptSharp3301DrvThruClsd::GetCode3() const
{
    return kCcCode3;
}

qint32 tEcrRptSharp3301DrvThruClsd::GetPrgRecSize() const
{
    return kCcRecordChars;
}

QString tEcrRptSharp3301DrvThruClsd::GetOptFrmClass() const
{
    return kCcOptionForm;
}

QString tEcrRptSharp3301DrvThruClsd::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3301DrvThruClsd");
}

QString tEcrRptSharp3301DrvThruClsd::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp3301DrvCld");
}

qint32 tEcrRptSharp3301DrvThruClsd::GetBlkAdnlBytes() const
{
    return kCcBlockExtra;
}

const db::TableDef& tEcrRptSharp3301DrvThruClsd::tableDef() const
{
    return closedCheckTableDef(false);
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

void tEcrRptSharp3301DrvThruClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kCcRecordChars);
    storeClosedCheck(*this, Table, Buf, Pos, RecIndex, QStringLiteral("Car Code"));
    Pos += kCcRecordChars;
}

void tEcrRptSharp3301DrvThruClsd::Present(bool Print, qint32 PollId)
{
    presentClosedChecks(*this, QStringLiteral("TQrEcrRptSharp3301DrvThruClsd"), Print, PollId);
}

// --- GLU closed ------------------------------------------------------------------------------------

QString tEcrRptSharp3301GluClsd::GetRptName() const
{
    return QStringLiteral("Glu Closed");
}

qint32 tEcrRptSharp3301GluClsd::GetRptCode() const
{
    return 146;
}

QByteArray tEcrRptSharp3301GluClsd::GetRjeCode() const
{
    return QByteArrayLiteral("82");
}

QByteArray tEcrRptSharp3301GluClsd::GetCode3() const
{
    return kCcCode3;
}

qint32 tEcrRptSharp3301GluClsd::GetPrgRecSize() const
{
    return kCcRecordChars;
}

QString tEcrRptSharp3301GluClsd::GetOptFrmClass() const
{
    return kCcOptionForm;
}

QString tEcrRptSharp3301GluClsd::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3301GluClsd");
}

qint32 tEcrRptSharp3301GluClsd::GetBlkAdnlBytes() const
{
    return kCcBlockExtra;
}

const db::TableDef& tEcrRptSharp3301GluClsd::tableDef() const
{
    return closedCheckTableDef(true);
}

void tEcrRptSharp3301GluClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kCcRecordChars);
    storeClosedCheck(*this, Table, Buf, Pos, RecIndex, QStringLiteral("Order Code"));
    Pos += kCcRecordChars;
}

void tEcrRptSharp3301GluClsd::Present(bool Print, qint32 PollId)
{
    presentClosedChecks(*this, QStringLiteral("TQrEcrRptSharp3301GluClsd"), Print, PollId);
}
