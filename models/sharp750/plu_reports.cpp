/*
 * Decodes the polled PLU sales into table rows, and in a second report adds each PLU's department.
 * The base class BufToRec does all the reading and moves the buffer position past the record; the
 * department report calls it first and then asks for the department that the same look-up left in
 * m_levels, so that order has to stay. The level state and the name setting carry over from record
 * to record and are renewed at record number 1.
 */
#include "models/sharp750/plu_reports.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/table_fields.h"
#include "models/common/report_presentation.h"
#include "models/common/fractional_quantity.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Plu)
KV_DEFINE_OBJECT(tEcrRptSharp750PluByDept)

using db::FieldKind;

namespace {

// Option 8: set for the PLU reports.
constexpr int kPluReportOption = 8;
// The PLU names the report's allocation row gives more room than one name needs.
constexpr qint64 kOneNameWidth = 16;

constexpr sharp::ReportCodes kPlu750{"PLU", 17, "20", nullptr, 0, nullptr, "TQrEcrRptSharp750PLU"};
constexpr sharp::ReportCodes kPlu750ByDept{
    "PLU By Dept", 17, "20", nullptr, 0, nullptr, "TQrEcrRptSharp750PLUByDept"};

} // namespace

// --- PLU -----------------------------------------------------------------------------------------

tEcrRptSharp750Plu::tEcrRptSharp750Plu() : tEcrRptSharp750Plu(kPlu750) {}

tEcrRptSharp750Plu::tEcrRptSharp750Plu(const sharp::ReportCodes& codes)
    : CodedReport(codes), m_levels("tEcrPrgSharp750PLU002")
{
    SetIntOpt(kPluReportOption, 1);
}

tEcrRptSharp750Plu::~tEcrRptSharp750Plu() = default;

QByteArray tEcrRptSharp750Plu::GetCode3() const
{
    return sharp::PluReportCode3(*this);
}

qint32 tEcrRptSharp750Plu::GetPrgRecSize() const
{
    // The 24 bytes are the 6 of the PLU number ahead of the name-width field and the 18 of sales
    // values behind it, as BufToRec steps through them.
    return FieldLen(4) + 24;
}

const db::TableDef& tEcrRptSharp750Plu::tableDef() const
{
    return sharp::PluLevels::TableDef();
}

bool tEcrRptSharp750Plu::LevelNames() const
{
    // A machine whose allocations hold no row for the PLU table names every level as level 1.
    const std::optional<sharp::AllocEntry> row =
        tEcrPrgSharpFileAlloc::EntryOf(Owner(), QByteArrayLiteral("tEcrPrgSharp750FileAlloc"), kPluFileCode);
    // A width of exactly 16 still counts as one name; from 17 on the level names are used.
    return row.has_value() && row->fieldBytes[4] > kOneNameWidth;
}

void tEcrRptSharp750Plu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int width = FieldLen(4);
    checkSpan(Buf, Pos, width + 24);
    // The allocation row is looked up once a poll here rather than for each record.
    if (RecordNumber(RecIndex) == 1) {
        m_levels.Restart();
        m_levelNames = LevelNames();
    }
    m_levels.Store(*this, Table, BcdNumFromBuf(Buf, Pos, 6, false), m_levelNames);
    // With a width of 16 the values start at Pos + 22 and the next record at Pos + 40, which is
    // also what GetPrgRecSize gives (16 + 24). A change to one needs the other changed too.
    const int values = Pos + 6 + width;
    sharp::StorePluSales(*this, Table, Buf, values, sharp::FractionalQuantity(Owner()));
    Pos = values + 18;
}

// --- PLU by department -----------------------------------------------------------------------------

tEcrRptSharp750PluByDept::tEcrRptSharp750PluByDept() : tEcrRptSharp750Plu(kPlu750ByDept) {}

const db::TableDef& tEcrRptSharp750PluByDept::tableDef() const
{
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Dept Number;PLU NUM;Level", true}};
    static const db::TableDef def =
        sharp::PluLevels::TableDefByDept({"Dept Number", FieldKind::LongInt}, kIndexes);
    return def;
}

void tEcrRptSharp750PluByDept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    tEcrRptSharp750Plu::BufToRec(Table, Buf, Pos, RecIndex);
    Table.setValue(QStringLiteral("Dept Number"), FoundDepartment());
}

void tEcrRptSharp750PluByDept::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}
