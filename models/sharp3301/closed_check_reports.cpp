/*
 * Decodes the 3301's closed checks into one table row each and prints them with server names.
 * ClosedCheckReport does the work for both kinds; a kind supplies only its report codes and the
 * name of the field that holds the check's code. That name selects the table definition in
 * tableDef and the target column in BufToRec, so the two must agree. Present prints the stored
 * rows and lends the printout the owner's server table.
 */
#include "models/sharp3301/closed_check_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/check_records.h"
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
const char* const kCcOrderCode = "Order Code";

// Positions in a record.
constexpr int kCcYearAt = 4;
// Offsets count characters from the start of the record, not of the block; BufToRec adds Pos to
// each of them.
constexpr int kCcHourAt = 10;
constexpr int kCcServerAt = 26;
constexpr int kCcCodeAt = 30;
constexpr int kCcTotalAt = 266;

constexpr const char* kCcCode3 = "800000000000";
constexpr const char* kCcOptionForm = "TfrmEcrRptOptSharp3301NoArea2NoZero";
constexpr sharp::ReportCodes kCcDriveThru{
    "Drive Thru Closed", 148, "87", kCcCode3, kCcRecordChars, kCcOptionForm, "TQrEcrRptSharp3301DrvThruClsd"};
// Shares the third code, the record length and the option form with the drive-thru entry; the
// name, the two other codes and the printout differ.
constexpr sharp::ReportCodes kCcGlu{
    "Glu Closed", 146, "82", kCcCode3, kCcRecordChars, kCcOptionForm, "TQrEcrRptSharp3301GluClsd"};

} // namespace

namespace sharp3301 {

// The field name is kept as a pointer, so it must outlive the report; both report classes pass
// string constants.
ClosedCheckReport::ClosedCheckReport(const sharp::ReportCodes& codes, const char* codeField)
    : CodedReport(codes), m_codeField(codeField)
{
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
    // Two definitions are needed because statics are shared by all reports of this class: a single
    // one built from m_codeField would keep the field name of whichever kind asked first.
    static const db::TableDef carDef = buildTableDef(kCarFields, kIndexes);
    static const db::TableDef orderDef = buildTableDef(kOrderFields, kIndexes);
    // Compares the text, not the pointers. Any name other than "Order Code" gets the car
    // definition.
    return QLatin1String(m_codeField) == QLatin1String(kCcOrderCode) ? orderDef : carDef;
}

void ClosedCheckReport::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Covers the full 484 characters before any field is read, since the total lies as far in as
    // 266 to 275.
    checkSpan(Buf, Pos, kCcRecordChars);
    // Captures Pos by reference, so Pos has to stay at the record's start until the last field is
    // stored.
    const auto number = [&](int at, int len) { return BcdNumFromBuf(Buf, Pos + at, len, false); };
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Rec Num"), RecordNumber(RecIndex));
    // Each decoding is passed as a lambda, so it runs under StoreReportField's control instead of
    // before the call.
    StoreReportField(Table, QStringLiteral("IndexNumber"), [&] { return number(0, 4); });
    StoreReportField(Table, QStringLiteral("Date"),
                     [&] { return sharp::RegisterDateAt(*this, Buf, Pos + kCcYearAt); });
    StoreReportField(Table, QStringLiteral("Time"),
                     [&] { return sharp::RegisterTimeAt(*this, Buf, Pos + kCcHourAt); });
    StoreReportField(Table, kCcServer, [&] { return number(kCcServerAt, 4); });
    StoreReportField(Table, QString::fromLatin1(m_codeField), [&] { return number(kCcCodeAt, 8); });
    StoreReportField(Table, kCcAmount, [&] { return base::Decimal(number(kCcTotalAt, 10), 3).toDouble(); });
    // Moves on by the whole record, not just past the last field read: a record at 0 leaves Pos at
    // 484, where the next one begins.
    Pos += kCcRecordChars;
}

void ClosedCheckReport::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId, [this](TQrEcrRpt& printout) {
        // The callback receives the general printout type; one of another type, or a report
        // without an owner, is left without server names.
        auto* checks = dynamic_cast<TQrEcrRptSharp3301ClosedChecks*>(&printout);
        if (checks == nullptr || Owner() == nullptr)
            return;
        tEcrPrg* servers = tEcr::FindPrgByClass(Owner(), "tEcrPrgSharp3301Server");
        // The printout gets a pointer to a table that the server program holds, or null when the
        // owner has no such program.
        checks->SetDescTable(servers != nullptr ? &servers->OpenTable() : nullptr);
    });
}

} // namespace sharp3301

// --- Drive thru closed -----------------------------------------------------------------------------

tEcrRptSharp3301DrvThruClsd::tEcrRptSharp3301DrvThruClsd() : ClosedCheckReport(kCcDriveThru, "Car Code") {}

QString tEcrRptSharp3301DrvThruClsd::GetTableName() const
{
    // Shorter than the class name; the stored rows are found under this spelling.
    return QStringLiteral("tEcrRptSharp3301DrvCld");
}

std::optional<QStringList> tEcrRptSharp3301DrvThruClsd::SQLGroupList() const
{
    return QStringList{kCcServer};
}

std::optional<QStringList> tEcrRptSharp3301DrvThruClsd::SQLFieldsList() const
{
    // Names just the grouped and the summed field, because any other column has no single value
    // for a group of checks.
    return QStringList{kCcServer, kCcAmount};
}

std::optional<QStringList> tEcrRptSharp3301DrvThruClsd::SQLSumFieldsList() const
{
    return QStringList{kCcAmount};
}

// --- GLU closed ------------------------------------------------------------------------------------

tEcrRptSharp3301GluClsd::tEcrRptSharp3301GluClsd() : ClosedCheckReport(kCcGlu, kCcOrderCode) {}
