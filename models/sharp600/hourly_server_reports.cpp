/*
 * Sets up the 600's reports of fixed records. The hourly, server and transactions reports only
 * give the shared report templates a spec that names the programs to look things up in. The hourly
 * group and key capture reports take one record per BufToRec call: check the span, fill the row,
 * advance Pos. Key capture also hands its printout the tables from which names are shown.
 */
#include "models/sharp600/hourly_server_reports.h"

#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/markdown_group_records.h"
#include "models/common/report_presentation.h"
#include "models/sharp600/report_printouts.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp600Hourly)
KV_DEFINE_OBJECT(tEcrRptSharp600HourlyGrp)
KV_DEFINE_OBJECT(tEcrRptSharp600Srvr)
KV_DEFINE_OBJECT(tEcrRptSharp600Trans)
KV_DEFINE_OBJECT(tEcrRptSharp600KeyCapture)

using db::FieldKind;

namespace {

// Filled by position, so the entries must follow the member order of TransSpec. Programs are named
// by class name in plain strings, which the compiler does not check: renaming a class means
// changing its string here. The closing 8 is the number of quantity digits.
constexpr sharp::TransSpec kTrans600Spec{
    "tEcrPrgSharp750FunctionText",
    {"tEcrPrgSharp600Srv", "tEcrPrgSharp600GTCnsldt", "tEcrPrgSharp600GTCurnt", 4, "tEcrPrgSharp600Srv3B",
     "InLineSystem", "Training GT", true},
    8};

constexpr sharp::HourlySalesSpec kHourly600Spec{"tEcrPrgSharp600Preset", "Hourly Rpt Type"};

constexpr sharp::ServerRunSpec kServer600Spec{"tEcrPrgSharp600Server", "tEcrPrgSharp750FunctionText", "Label"};

// Key capture entries by kind.
QString keyCaptureType(qint64 kind)
{
    if (kind == 0)
        return QStringLiteral("Inhibit");
    if (kind == 2)
        return QStringLiteral("Character");
    // Every kind other than 0 and 2 ends up here, so an unknown one still gets a type.
    return QStringLiteral("Numeric");
}

// A program's table of the report's machine, opened; nullptr when it has none or the table
// cannot be opened (the printout then shows "Undefined").
db::Table* keyCaptureNames(const tEcrRpt& report, const char* className)
{
    tEcrPrg* prg = tEcr::FindPrgByClass(report.Owner(), className);
    if (prg == nullptr)
        return nullptr;
    // Only exceptions derived from std::exception become nullptr; anything else passes on to the
    // caller.
    try {
        return &prg->OpenTable();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

// --- Hourly --------------------------------------------------------------------------------------

tEcrRptSharp600Hourly::tEcrRptSharp600Hourly() : HourlySalesReport(kHourly600Spec) {}

// --- Hourly group --------------------------------------------------------------------------------

tEcrRptSharp600HourlyGrp::tEcrRptSharp600HourlyGrp() : m_groups("tEcrPrgSharp750PLUHourlyGrp") {}

tEcrRptSharp600HourlyGrp::~tEcrRptSharp600HourlyGrp() = default;

const db::TableDef& tEcrRptSharp600HourlyGrp::tableDef() const
{
    return sharp::HourlyGroupTableDef();
}

void tEcrRptSharp600HourlyGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    // The last argument is the table of the held program, from which the group is named.
    sharp::DecodeHourlyGroupRecord(*this, Table, Buf, Pos, m_groups.table(*this));
    Pos += size;
}

// --- Server --------------------------------------------------------------------------------------

tEcrRptSharp600Srvr::tEcrRptSharp600Srvr() : ServerRunReport(kServer600Spec) {}

// --- Transactions --------------------------------------------------------------------------------

tEcrRptSharp600Trans::tEcrRptSharp600Trans() : TransReport(kTrans600Spec) {}

// --- Key capture ---------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp600KeyCapture::tableDef() const
{
    // One layout serves both kinds of record. A header fills "Table No", "Date", "Time", "CC No"
    // and "CLK No", an entry fills "Type" to "Code", and "Poll ID", "Index" and "Entry No" are set
    // for both. The other kind's columns are not set.
    static constexpr FieldSpec kFields[] = {
        {"Poll ID", FieldKind::LongInt, 0, true},
        {"Index", FieldKind::LongInt},
        {"Table No", FieldKind::Short},
        {"Entry No", FieldKind::Short},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 5},
        {"CC No", FieldKind::LongInt},
        {"CLK No", FieldKind::LongInt},
        {"Type", FieldKind::Alpha, 9},
        {"Length", FieldKind::LongInt},
        {"Text", FieldKind::Alpha, 15},
        {"SKSN", FieldKind::LongInt},
        {"Code", FieldKind::Number},
        {"ConsolNum", FieldKind::Number},
    };
    // Ordering by "Index" within a poll keeps the entries behind the header they belong to, as no
    // column links them.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll ID;Index", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp600KeyCapture::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    // Offsets count characters from the record's start. Pos is captured by reference, so it must
    // not move before the last read.
    const auto d = [&](int at, int digits) { return BcdNumFromBuf(Buf, Pos + at, digits, false); };
    Table.setValue(QStringLiteral("Poll ID"), PollId());
    const qint64 entry = d(4, 2);
    Table.setValue(QStringLiteral("Entry No"), entry);
    Table.setValue(QStringLiteral("Index"), RecordNumber(RecIndex));
    // Entry number 0 marks a header record; any other number is an entry of the transaction before
    // it.
    if (entry == 0) {
        Table.setValue(QStringLiteral("Table No"), d(0, 2));
        // The record holds year, month, day from offset 6: the digits 050307 give 03/07/2005.
        // Two-digit years all fall in 2000 to 2099.
        Table.setValue(QStringLiteral("Date"), QStringLiteral("%1/%2/%3")
                                                   .arg(d(8, 2), 2, 10, QLatin1Char('0'))
                                                   .arg(d(10, 2), 2, 10, QLatin1Char('0'))
                                                   .arg(2000 + d(6, 2)));
        // Only the minutes are padded: 0905 becomes 9:05.
        Table.setValue(QStringLiteral("Time"),
                       QStringLiteral("%1:%2").arg(d(12, 2)).arg(d(14, 2), 2, 10, QLatin1Char('0')));
        Table.setValue(QStringLiteral("CC No"), d(16, 4));
        Table.setValue(QStringLiteral("CLK No"), d(22, 4));
    } else {
        Table.setValue(QStringLiteral("Type"), keyCaptureType(d(6, 2)));
        Table.setValue(QStringLiteral("Length"), d(8, 2));
        // The 30 characters end at offset 40, where the key's number starts; the column keeps 15
        // letters.
        Table.setValue(QStringLiteral("Text"), TextFromBuf(Buf, Pos + 10, 30));
        Table.setValue(QStringLiteral("SKSN"), d(40, 4));
        // Fourteen digits overflow a 32-bit integer, but a double holds them exactly, being below
        // 2^53.
        Table.setValue(QStringLiteral("Code"), double(d(46, 14)));
    }
    Pos += size;
}

void tEcrRptSharp600KeyCapture::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId, [this](TQrEcrRpt& printout) {
        auto* capture = dynamic_cast<TQrEcrRptSharp600KeyCapture*>(&printout);
        // A printout of another class, or a report without an owner, is left without name tables.
        // The owner is tested first because the lookup starts from it.
        if (capture == nullptr || Owner() == nullptr)
            return;
        capture->SetServerTable(keyCaptureNames(*this, "tEcrPrgSharp600Server"));
        capture->SetCaptureKeyTable(keyCaptureNames(*this, "tEcrPrgSharp600CaptureKey"));
    });
}
