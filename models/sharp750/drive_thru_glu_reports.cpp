/*
 * Turns the register's drive-thru and GLU check records into table rows, for the open and the
 * closed files. Each BufToRec checks that a whole record is left in the buffer, hands it to the
 * shared decoder with a set of steps, and moves the position on by 94 characters for the next
 * call. The closed drive-thru report also keeps the car and server of the last header between
 * calls, so its records must arrive in the register's order. The closed GLU report differs from
 * the open one only in its codes and in where the GLU number stands.
 */
#include "models/sharp750/drive_thru_glu_reports.h"

#include "core/model/table_fields.h"
#include "models/common/check_records.h"
#include "models/common/report_presentation.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750DrvThru)
KV_DEFINE_OBJECT(tEcrRptSharp750DrvThruClsd)
KV_DEFINE_OBJECT(tEcrRptSharp750Glu)
KV_DEFINE_OBJECT(tEcrRptSharp750GluClsd)

using db::FieldKind;

namespace {

constexpr const char* kCkCode3 = "800000000000";
constexpr const char* kCkOptionForm = "TfrmEcrRptOptSharp750NoArea2NoZero";
// Goes into all four code lines, the GLU ones too, though tEcrRptSharp750Glu checks and steps by
// its own kRecordChars, also 94. A new record length has to be set in both classes.
constexpr int kCkChars = tEcrRptSharp750DrvThru::kRecordChars;

constexpr sharp::ReportCodes kCkDriveThru{
    "Drive Thru", 147, "85", kCkCode3, kCkChars, kCkOptionForm, "TQrEcrRptSharp750DrvThru"};
constexpr sharp::ReportCodes kCkDriveThruClosed{
    "Drive Thru Closed", 148, "87", kCkCode3, kCkChars, kCkOptionForm, "TQrEcrRptSharp750DrvThruClsd"};
// The open report names the 600's printout, yet both GLU reports print with the 750's.
constexpr sharp::ReportCodes kCkGlu{
    "GLU", 145, "80", kCkCode3, kCkChars, kCkOptionForm, "TQrEcrRptSharp600GLU"};
constexpr sharp::ReportCodes kCkGluClosed{"Glu Closed",          146, "82", kCkCode3, kCkChars, kCkOptionForm,
                                          "TQrEcrRptSharp750GLU"};

// These names must match the columns of the table definition letter for letter; a misspelt one
// still compiles.
const QString kCkDataNum = QStringLiteral("Data Num");
const QString kCkCarCode = QStringLiteral("Car Code");
const QString kCkServer = QStringLiteral("Server");
const QString kCkAmount = QStringLiteral("Amount");
const QString kCkQuantity = QStringLiteral("Quantity");

// Positions in a record.
constexpr int kCkServerAt = 38;
// Shared by both closed reports, for the car number and the GLU number alike; the open reports
// read theirs from position 0.
constexpr int kCkClosedCodeAt = 54;

constexpr sharp::CheckSteps kCkOpenSteps{"Car Code", 0, sharp::CheckDate::Register};
constexpr sharp::CheckSteps kCkClosedSteps{"Car Code", kCkClosedCodeAt, sharp::CheckDate::Register,
                                           &sharp::kCheckItem94, true};

} // namespace

// --- Drive thru ----------------------------------------------------------------------------------

tEcrRptSharp750DrvThru::tEcrRptSharp750DrvThru() : tEcrRptSharp750DrvThru(kCkDriveThru) {}

tEcrRptSharp750DrvThru::tEcrRptSharp750DrvThru(const sharp::ReportCodes& codes) : CodedReport(codes) {}

const db::TableDef& tEcrRptSharp750DrvThru::tableDef() const
{
    // The closed report inherits this definition. The open one has the column as well, though it
    // hands the decoder no PLU table to name items from.
    static constexpr FieldSpec kMore[] = {{"PLU Desc", FieldKind::Alpha, 30}};
    static const db::TableDef def = sharp::CheckTableDef({"Car Code"}, kMore, "Poll Id;Rec Num");
    return def;
}

// The span check comes before anything is read, and Pos moves only after decoding, because the
// decoder takes it as the start of the record.
void tEcrRptSharp750DrvThru::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    sharp::DecodeCheckRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex), kCkOpenSteps);
    Pos += kRecordChars;
}

void tEcrRptSharp750DrvThru::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- Drive thru closed ---------------------------------------------------------------------------

tEcrRptSharp750DrvThruClsd::tEcrRptSharp750DrvThruClsd()
    : tEcrRptSharp750DrvThru(kCkDriveThruClosed), m_plus("tEcrPrgSharp750PLU002")
{
}

tEcrRptSharp750DrvThruClsd::~tEcrRptSharp750DrvThruClsd() = default;

// Shorter than the class name, ending in "DrvCld" and not "DrvThruClsd", so a table name derived
// from the class would miss the stored table.
QString tEcrRptSharp750DrvThruClsd::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp750DrvCld");
}

// With "Rec Num" among the grouping columns, the records of a poll stay apart: a group sums one
// record, not a whole check.
std::optional<QStringList> tEcrRptSharp750DrvThruClsd::SQLGroupList() const
{
    return QStringList{kCkServer, kCkDataNum, QStringLiteral("Rec Num")};
}

std::optional<QStringList> tEcrRptSharp750DrvThruClsd::SQLSumFieldsList() const
{
    return QStringList{kCkAmount, kCkQuantity};
}

std::optional<QStringList> tEcrRptSharp750DrvThruClsd::SQLFieldsList() const
{
    // Each column here is either grouped on or summed, as a GROUP BY query needs. A column added
    // here has to go into one of the other two lists as well.
    return QStringList{kCkServer, kCkDataNum, kCkAmount, kCkQuantity, QStringLiteral("Rec Num")};
}

// Example: record 5 is a header with server 3 and car 12. The check total in record 6 and the
// items in records 7 and 8 are then stored with server 3 and car 12, until the next header
// replaces both.
void tEcrRptSharp750DrvThruClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* plus = m_plus.table(*this);
    // A car's header reaches its items within one poll only: a new import starts without one.
    if (RecordNumber(RecIndex) == 1) {
        m_car = 0;
        m_server = 0;
    }
    const qint64 kind =
        sharp::DecodeCheckRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex), kCkClosedSteps, plus);
    // The members are updated before the row is filled below, so a header gets its own numbers and
    // not those of the car before it. The server is read from positions 38 to 41, the car from 54
    // to 61.
    if (kind == sharp::kCheckHeader) {
        m_server = BcdNumFromBuf(Buf, Pos + kCkServerAt, 4, false);
        m_car = BcdNumFromBuf(Buf, Pos + kCkClosedCodeAt, 8, false);
    }
    // Has to follow the decoding, so that the carried values replace what the decoder may have put
    // into these columns. A record of any other kind keeps the decoder's values.
    if (kind == sharp::kCheckHeader || kind == sharp::kCheckTotal || kind == sharp::kCheckItem) {
        Table.setValue(kCkServer, m_server);
        Table.setValue(kCkCarCode, m_car);
    }
    Pos += kRecordChars;
}

// --- GLU -----------------------------------------------------------------------------------------

tEcrRptSharp750Glu::tEcrRptSharp750Glu() : tEcrRptSharp750Glu(kCkGlu) {}

tEcrRptSharp750Glu::tEcrRptSharp750Glu(const sharp::ReportCodes& codes) : CodedReport(codes) {}

const db::TableDef& tEcrRptSharp750Glu::tableDef() const
{
    static const db::TableDef def =
        sharp::CheckTableDef({"GLU Code"}, {}, "Poll Id;Rec Num;GLU Code;Data Num");
    return def;
}

int tEcrRptSharp750Glu::GluCodeAt() const
{
    return 0;
}

void tEcrRptSharp750Glu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    // Built on each call because the position comes from the virtual GluCodeAt; this lets the
    // closed report use the same BufToRec. Dates follow CheckDate::Locale here, where the
    // drive-thru steps use CheckDate::Register.
    const sharp::CheckSteps steps{"GLU Code", GluCodeAt(), sharp::CheckDate::Locale, &sharp::kCheckItem94};
    sharp::DecodeCheckRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex), steps);
    Pos += kRecordChars;
}

void tEcrRptSharp750Glu::Present(bool Print, qint32 PollId)
{
    // The printout is named here and not taken from GetRptFormClass, so the one in kCkGlu does not
    // decide what this method prints.
    sharp::PresentPrintout(*this, QStringLiteral("TQrEcrRptSharp750GLU"), true, Print, PollId);
}

// --- GLU closed ----------------------------------------------------------------------------------

tEcrRptSharp750GluClsd::tEcrRptSharp750GluClsd() : tEcrRptSharp750Glu(kCkGluClosed) {}

int tEcrRptSharp750GluClsd::GluCodeAt() const
{
    return kCkClosedCodeAt;
}
