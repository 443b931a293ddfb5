/*
 * Gives the 3300's department, drive-thru, employee-sales and transactions reports their codes,
 * table definitions, decoding and printing. The constants at the top carry the codes and the
 * printout class names. Where a report decodes its own records, BufToRec checks that a whole
 * record lies ahead, stores it and moves Pos past it, so the next call starts on the next record.
 * Present then passes the poll to the printout, and employee sales also lends it the employee
 * table. The other two reports leave their decoding to shared templates.
 */
#include "models/sharp3300/report_classes.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/check_records.h"
#include "models/common/employee_sales.h"
#include "models/common/report_presentation.h"
#include "models/sharp3300/report_printouts.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3300Dept)
KV_DEFINE_OBJECT(tEcrRptSharp3300DrvThru)
KV_DEFINE_OBJECT(tEcrRptSharp3300EmplSls)
KV_DEFINE_OBJECT(tEcrRptSharp3300Trans)

using db::FieldKind;

namespace {

constexpr const char* kRcCode3 = "800000000000";
constexpr int kRcDescriptionChars = 16;

constexpr sharp::DeptSalesLayout kRcDeptSales{"Description", kRcDescriptionChars};
// The record size is 0 here because GetPrgRecSize works it out from the descriptor's width.
constexpr sharp::ReportCodes kRcDept{"Department", 1, "10", nullptr, 0, nullptr, "TQrEcrRptSharp3300Dept"};
// The 94 must equal kRecordChars, the step BufToRec takes; the same holds for the 40 of the
// employee sales below.
constexpr sharp::ReportCodes kRcDriveThru{
    "Drive Thru", 147, "85", kRcCode3, 94, nullptr, "TQrEcrRptSharp3300DrvThru"};
constexpr sharp::ReportCodes kRcEmplSales{
    "Employee Sales",           92, nullptr, kRcCode3, 40, "TfmEcrRptOptSharp3300EmpSales",
    "TQrEcrRptSharp3300EmplSls"};
constexpr sharp::TransSpec kRcTransSpec{
    "tEcrPrgSharp750FunctionText",
    {"tEcrPrgSharp3300Srv", "tEcrPrgSharp750GTCnsldt", "tEcrPrgSharp750GTCurnt", 3},
    6};

// A car's items are named from the PLU table.
constexpr sharp::CheckSteps kRcDriveThruSteps{"Car Code", 0, sharp::CheckDate::Register, &sharp::kCheckItem94,
                                              true};

} // namespace

// --- Department ----------------------------------------------------------------------------------

tEcrRptSharp3300Dept::tEcrRptSharp3300Dept() : DecodedReport(kRcDeptSales, kRcDept) {}

// A descriptor of 16 characters gives records of 36.
qint32 tEcrRptSharp3300Dept::GetPrgRecSize() const
{
    return FieldLen(4) + 20;
}

const db::TableDef& tEcrRptSharp3300Dept::tableDef() const
{
    static const db::TableDef def = sharp::DeptSalesDecoder::TableDef(kRcDeptSales);
    return def;
}

// --- Drive thru ----------------------------------------------------------------------------------

tEcrRptSharp3300DrvThru::tEcrRptSharp3300DrvThru() : tEcrRptSharp3300DrvThru({"tEcrPrgSharp3300PLU"}) {}

// A derived model passes its own PLU programs here; the list is moved into m_plus, which looks the
// table up when a record is decoded.
tEcrRptSharp3300DrvThru::tEcrRptSharp3300DrvThru(std::vector<QByteArray> pluClasses)
    : CodedReport(kRcDriveThru), m_plus(std::move(pluClasses))
{
}

tEcrRptSharp3300DrvThru::~tEcrRptSharp3300DrvThru() = default;

const db::TableDef& tEcrRptSharp3300DrvThru::tableDef() const
{
    static constexpr FieldSpec kMore[] = {{"PLU Desc", FieldKind::Alpha, 30}};
    static const db::TableDef def = sharp::CheckTableDef({"Car Code"}, kMore, "Poll Id;Rec Num");
    return def;
}

void tEcrRptSharp3300DrvThru::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The check comes before the decoding so that a record cut short is never read past its end.
    checkSpan(Buf, Pos, kRecordChars);
    sharp::DecodeCheckRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex), kRcDriveThruSteps,
                             m_plus.table(*this));
    Pos += kRecordChars;
}

void tEcrRptSharp3300DrvThru::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- Employee sales ------------------------------------------------------------------------------

tEcrRptSharp3300EmplSls::tEcrRptSharp3300EmplSls() : CodedReport(kRcEmplSales) {}

const db::TableDef& tEcrRptSharp3300EmplSls::tableDef() const
{
    return sharp::EmployeeSalesTableDef();
}

// The numbers 2, 4 and 6 give rows, 1, 3 and 5 do not. The test uses the record's number in the
// poll, not its index in the buffer.
bool tEcrRptSharp3300EmplSls::RecordGivesRow(int RecIndex) const
{
    return RecordNumber(RecIndex) % 2 == 0;
}

void tEcrRptSharp3300EmplSls::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    sharp::StoreEmployeeSales(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    // Pos moves on whether or not the record gives a row; otherwise the next record would be read
    // from the wrong place.
    Pos += kRecordChars;
}

void tEcrRptSharp3300EmplSls::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId, [this](TQrEcrRpt& printout) {
        // The names are an extra: with another printout class or no owner the report prints
        // without them, and without an employee program the printout gets a null table and leaves
        // the names blank.
        auto* sales = dynamic_cast<TQrEcrRptSharp3300EmplSls*>(&printout);
        if (sales == nullptr || Owner() == nullptr)
            return;
        tEcrPrg* employees = tEcr::FindPrgByClass(Owner(), EmployeePrgClass());
        sales->SetDescTable(employees != nullptr ? &employees->OpenTable() : nullptr);
    });
}

// Virtual so that a derived model can name its own employee program; Present asks for it at each
// printing.
QByteArray tEcrRptSharp3300EmplSls::EmployeePrgClass() const
{
    return QByteArrayLiteral("tEcrPrgSharp3300Employee");
}

// --- Transactions --------------------------------------------------------------------------------

tEcrRptSharp3300Trans::tEcrRptSharp3300Trans() : tEcrRptSharp3300Trans(kRcTransSpec) {}

tEcrRptSharp3300Trans::tEcrRptSharp3300Trans(const sharp::TransSpec& spec)
    : TransReport(spec, sharp::kTransCodes)
{
}
