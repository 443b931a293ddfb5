/*
 * Adapts 3300 and 750 reports to the 3301, mostly by naming option forms and the program classes
 * that supply names. Three reports do more: department markdown replaces the decoded description
 * with a programmed function text, hourly works out each period's clock time from the preset, and
 * GLU hands its printout the machine's PLU and server tables. Reports on the PLU file depend on
 * the ROM, either through a separate 2E class, through a list of both PLU classes, or by asking
 * the owning machine.
 */
#include "models/sharp3301/report_classes.h"

#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/markdown_keys.h"
#include "models/sharp3301/plu_table.h"
#include "models/common/report_presentation.h"
#include "models/sharp750/report_printouts.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <QTime>

KV_DEFINE_OBJECT(tEcrRptSharp3301Daily)
KV_DEFINE_OBJECT(tEcrRptSharp3301Dept)
KV_DEFINE_OBJECT(tEcrRptSharp3301DeptMrkDwn)
KV_DEFINE_OBJECT(tEcrRptSharp3301DrvThru)
KV_DEFINE_OBJECT(tEcrRptSharp3301EmplSls)
KV_DEFINE_OBJECT(tEcrRptSharp3301Glu)
KV_DEFINE_OBJECT(tEcrRptSharp3301Hourly)
KV_DEFINE_OBJECT(tEcrRptSharp3301HourlyGrp)
KV_DEFINE_OBJECT(tEcrRptSharp3301IngrdntStck)
KV_DEFINE_OBJECT(tEcrRptSharp3301Plu)
KV_DEFINE_OBJECT(tEcrRptSharp3301Plu2E)
KV_DEFINE_OBJECT(tEcrRptSharp3301PluByDept)
KV_DEFINE_OBJECT(tEcrRptSharp3301PluByDept2E)
KV_DEFINE_OBJECT(tEcrRptSharp3301PluStck)
KV_DEFINE_OBJECT(tEcrRptSharp3301Srvr)
KV_DEFINE_OBJECT(tEcrRptSharp3301TLog)
KV_DEFINE_OBJECT(tEcrRptSharp3301Trans)

namespace {

// The two PLU classes belong to different ROMs; reports that serve both are given the pair and
// look for whichever the machine has.
const QByteArray kRc3301Plu = QByteArrayLiteral("tEcrPrgSharp3301PLU");
const QByteArray kRc3301Plu2E = QByteArrayLiteral("tEcrPrgSharp3301PLU2E");
// This name and the server's are also passed on as raw pointers through constData(), so both
// arrays have to stay unmodified for as long as the program runs.
const QByteArray kRc3301FunctionText = QByteArrayLiteral("tEcrPrgSharp3301FunctionText");
const QByteArray kRc3301Server = QByteArrayLiteral("tEcrPrgSharp3301Server");

const QString kRc3301Form = QStringLiteral("TfmEcrRptOptSharp3301");
// The class names are plain literals because a constexpr object cannot read the QByteArray
// constants above; renaming the function-text class means changing both places.
constexpr sharp::TransSpec kRc3301Trans{
    "tEcrPrgSharp3301FunctionText",
    {"tEcrPrgSharp3301Srv", "tEcrPrgSharp3301GTCnsldt", "tEcrPrgSharp3301GTCurnt", 3},
    6};
const QString kRc3301NoArea2 = QStringLiteral("TfrmEcrRptOptSharp3301NoArea2");
const QString kRc3301NoArea2NoZNoZero = QStringLiteral("TfrmEcrRptOptSharp3301NoArea2NoZNoZero");

constexpr int kRcMinutesPerDay = 24 * 60;

// The table of the first of `classes` the machine of `report` has; nullptr for none.
db::Table* firstProgramTable(const tEcrRpt& report, std::initializer_list<QByteArray> classes)
{
    // The order of the list decides: the search stops at the first class found, and only that
    // program's table is opened.
    for (const QByteArray& name : classes)
        if (tEcrPrg* prg = tEcr::FindPrgByClass(report.Owner(), name))
            return &prg->OpenTable();
    return nullptr;
}

} // namespace

// --- Daily net, department -------------------------------------------------------------------------

QString tEcrRptSharp3301Daily::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3301NoArea1NoZero");
}

QString tEcrRptSharp3301Dept::GetOptFrmClass() const
{
    return kRc3301Form;
}

// --- Department markdown ---------------------------------------------------------------------------

tEcrRptSharp3301DeptMrkDwn::tEcrRptSharp3301DeptMrkDwn() : m_functionText(kRc3301FunctionText) {}

tEcrRptSharp3301DeptMrkDwn::~tEcrRptSharp3301DeptMrkDwn() = default;

QString tEcrRptSharp3301DeptMrkDwn::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3301NoZNoZero");
}

// Differs from the class name in the case of one letter, so naming the table after the class would
// not give this string.
QString tEcrRptSharp3301DeptMrkDwn::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp3301DeptMrkdwn");
}

// The two key ranges swap places in the text table: key 1 gives record 9 and key 9 gives 17, while
// key 10 gives record 0 and key 18 gives 8. Record 0 is therefore a real result, and only a
// negative value means that no text exists.
qint64 tEcrRptSharp3301DeptMrkDwn::FunctionTextRecord(qint64 markdownId)
{
    // The amount-off keys 1 to 9 are texts 9 to 17, the percent-off keys 10 to 18 texts 0 to 8.
    if (markdownId >= 1 && markdownId <= 9)
        return markdownId + 8;
    if (markdownId >= 10 && markdownId <= 18)
        return markdownId - 10;
    return -1;
}

void tEcrRptSharp3301DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    db::Table* texts = m_functionText.table(*this);
    // The 750's decoder stores the fallback name; a text the register has programmed replaces it.
    tEcrRptSharp750DeptMrkDwn::BufToRec(Table, Buf, Pos, RecIndex);
    // The markdown key comes from the number of the block being read, not from the record's own
    // characters.
    const qint64 record = FunctionTextRecord(sharp::MarkdownId(BlkNum()));
    if (record < 0)
        return;
    // A missing record and an empty text are treated alike: both leave the fallback name in place.
    const std::optional<QString> text = sharp::LookUpText(texts, record, QStringLiteral("Text"));
    if (text && !text->isEmpty())
        Table.setValue(QStringLiteral("Markdown Desc"), *text);
}

// --- Drive thru, employee sales, GLU ---------------------------------------------------------------

tEcrRptSharp3301DrvThru::tEcrRptSharp3301DrvThru() : tEcrRptSharp3300DrvThru({kRc3301Plu, kRc3301Plu2E}) {}

QString tEcrRptSharp3301DrvThru::GetOptFrmClass() const
{
    return QStringLiteral("TfmEcrRptOptSharp3301DrvThru");
}

QString tEcrRptSharp3301EmplSls::GetOptFrmClass() const
{
    return QStringLiteral("TfmEcrRptOptSharp3301EmpSales");
}

QByteArray tEcrRptSharp3301EmplSls::EmployeePrgClass() const
{
    return QByteArrayLiteral("tEcrPrgSharp3301Employee");
}

QString tEcrRptSharp3301Glu::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3301NoArea2NoZero");
}

// The callback gives the printout its name tables. It leaves a printout of another type untouched,
// and does nothing without an owning machine, since the tables are looked up among that machine's
// programs.
void tEcrRptSharp3301Glu::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, QStringLiteral("TQrEcrRptSharp750GLU"), true, Print, PollId,
                           [this](TQrEcrRpt& printout) {
                               auto* glu = dynamic_cast<TQrEcrRptSharp750GLU*>(&printout);
                               if (glu == nullptr || Owner() == nullptr)
                                   return;
                               // An RBE2E names its items from its own PLU program.
                               glu->SetPluTable(firstProgramTable(*this, {kRc3301Plu, kRc3301Plu2E}));
                               // The setter receives nullptr when the machine has no server
                               // program.
                               glu->SetServerTable(firstProgramTable(*this, {kRc3301Server}));
                           });
}

// --- Hourly ----------------------------------------------------------------------------------------

tEcrRptSharp3301Hourly::tEcrRptSharp3301Hourly() : m_preset("tEcrPrgSharp3301Preset") {}

tEcrRptSharp3301Hourly::~tEcrRptSharp3301Hourly() = default;

QString tEcrRptSharp3301Hourly::GetOptFrmClass() const
{
    return kRc3301NoArea2;
}

// Counts from the start time in steps of the memory type's length; period 1 is the start time
// itself. With start 1030 and type 1, period 3 is 630 + 2 * 15 = 660 minutes, or 11:00. With start
// 2330 and type 0, period 4 is 1410 + 90 = 1500 minutes, which wraps to 60, or 01:00.
std::optional<QTime> tEcrRptSharp3301Hourly::PeriodStart(qint64 period, qint64 startTime, qint64 memoryType)
{
    const qint64 startHours = startTime / 100;
    const qint64 startMinutes = startTime % 100;
    // Hours and minutes are checked apart because the HHMM form has gaps: 1075 is below 2359 yet
    // names no time.
    if (period < 1 || startTime < 0 || startHours > 23 || startMinutes > 59)
        return std::nullopt;
    // Any value but 1 and 2 means half hours, including the 0 used when there is no preset row.
    const qint64 step = memoryType == 1 ? 15 : memoryType == 2 ? 60 : 30;
    const qint64 minutes = (startHours * 60 + startMinutes + (period - 1) * step) % kRcMinutesPerDay;
    return QTime(int(minutes / 60), int(minutes % 60));
}

// Fields sit at fixed offsets from Pos: period at 0 (2 characters), amount at 2 (10), quantity at
// 12 (6) and guest count at 18 (6). Pos must stay at the record's start until all of them are
// read.
void tEcrRptSharp3301Hourly::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kRecordChars);
    // Zeros stand when the preset table is missing or has no row, which gives half-hour periods
    // from midnight.
    qint64 startTime = 0;
    qint64 memoryType = 0;
    if (db::Table* preset = m_preset.table(*this); preset != nullptr && preset->first()) {
        startTime = preset->field(QStringLiteral("Hourly Report Start Time")).asInteger();
        memoryType = preset->field(QStringLiteral("Hourly Rept Memory Type")).asInteger();
    }
    const qint64 period = BcdNumFromBuf(Buf, Pos, 2, false);
    Table.setValue(QStringLiteral("Period"), period);
    StoreReportField(Table, QStringLiteral("Hour"), [&] {
        const std::optional<QTime> start = PeriodStart(period, startTime, memoryType);
        // Thrown inside the callback so that only "Hour" is left empty; the period number and the
        // fields after it are still stored.
        if (!start)
            throw EConvertError(
                QStringLiteral("period %1 from %2 names no time of day").arg(period).arg(startTime));
        return *start;
    });
    // The amount is a signed whole number with two implied decimals: 12345 is stored as 123.45.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 2, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(BcdNumFromBuf(Buf, Pos + 12, 6, true)); });
    StoreReportField(Table, QStringLiteral("Guest Count"),
                     [&] { return double(BcdNumFromBuf(Buf, Pos + 18, 6, true)); });
    // Moves on by the whole record, so the next call starts at the next one.
    Pos += kRecordChars;
}

tEcrRptSharp3301HourlyGrp::tEcrRptSharp3301HourlyGrp()
    : tEcrRptSharp750HourlyGrp("tEcrPrgSharp3301PLUHourlyGrp")
{
}

QString tEcrRptSharp3301HourlyGrp::GetOptFrmClass() const
{
    return kRc3301NoArea2;
}

// Shorter than the class name, so the table has to be named here.
QString tEcrRptSharp3301HourlyGrp::GetTableName() const
{
    return QStringLiteral("tEcrRptSharp3301HrGp");
}

// --- Ingredient stock ------------------------------------------------------------------------------

QString tEcrRptSharp3301IngrdntStck::GetOptFrmClass() const
{
    return kRc3301NoArea2NoZNoZero;
}

// --- PLU -------------------------------------------------------------------------------------------

tEcrRptSharp3301Plu::tEcrRptSharp3301Plu() : tEcrRptSharp3301Plu(kRc3301Plu) {}

tEcrRptSharp3301Plu::tEcrRptSharp3301Plu(QByteArray pluClass) : tEcrRptSharp3300Plu(std::move(pluClass)) {}

QString tEcrRptSharp3301Plu::GetOptFrmClass() const
{
    return kRc3301Form;
}

// Only the PLU class differs from the RBE1E report; the option form and the decoder come from the
// parent.
tEcrRptSharp3301Plu2E::tEcrRptSharp3301Plu2E() : tEcrRptSharp3301Plu(kRc3301Plu2E) {}

tEcrRptSharp3301PluByDept::tEcrRptSharp3301PluByDept() : tEcrRptSharp3301PluByDept(kRc3301Plu) {}

tEcrRptSharp3301PluByDept::tEcrRptSharp3301PluByDept(QByteArray pluClass)
    : tEcrRptSharp3300PluByDept(std::move(pluClass))
{
}

QString tEcrRptSharp3301PluByDept::GetOptFrmClass() const
{
    return kRc3301Form;
}

// Uses the parent's protected constructor to swap the PLU class, as the PLU report does.
tEcrRptSharp3301PluByDept2E::tEcrRptSharp3301PluByDept2E() : tEcrRptSharp3301PluByDept(kRc3301Plu2E) {}

QByteArray tEcrRptSharp3301PluStck::GetRjeCode() const
{
    return QByteArrayLiteral("24");
}

QString tEcrRptSharp3301PluStck::GetOptFrmClass() const
{
    return kRc3301NoArea2NoZNoZero;
}

// --- Server, T-LOG, transactions -------------------------------------------------------------------

tEcrRptSharp3301Srvr::tEcrRptSharp3301Srvr()
    : tEcrRptSharp750Srvr(kRc3301Server.constData(), kRc3301FunctionText.constData())
{
}

QString tEcrRptSharp3301Srvr::GetOptFrmClass() const
{
    return QStringLiteral("TfmEcrRptOptSharp3301Srvr");
}

QString tEcrRptSharp3301TLog::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3301TLog");
}

// Asked of the owner at each call rather than fixed at construction, so one class serves both
// ROMs. Without an owner it answers the plain PLU class.
QByteArray tEcrRptSharp3301TLog::NamingPluClass() const
{
    return QByteArray(sharp3301::PluClassOf(Owner()));
}

tEcrRptSharp3301Trans::tEcrRptSharp3301Trans() : tEcrRptSharp3300Trans(kRc3301Trans) {}

QString tEcrRptSharp3301Trans::GetOptFrmClass() const
{
    return kRc3301Form;
}
