/*
 * Decodes the records of five 520 reports into table rows. Each BufToRec takes the record size,
 * checks that the buffer holds at least that span, hands the record to a shared decoder and only
 * then moves Pos past it, so that repeated calls walk through a block. The department group and
 * hourly group reports first look up the program that names their rows and throw when it is
 * absent. The table definitions are shared layouts, and the closed checks inherit theirs from the
 * GLU report.
 */
#include "models/sharp520/registered_reports.h"

#include "models/common/dept_group_rows.h"
#include "models/common/glu_decoder.h"
#include "models/common/markdown_group_records.h"
#include "models/common/markdown_keys.h"
#include "models/common/report_presentation.h"
#include "platform/db/table.h"

#include <stdexcept>

KV_DEFINE_OBJECT(tEcrRptSharp520DeptGrp)
KV_DEFINE_OBJECT(tEcrRptSharp520DeptMrkDwn)
KV_DEFINE_OBJECT(tEcrRptSharp520Glu)
KV_DEFINE_OBJECT(tEcrRptSharp520GluClsd)
KV_DEFINE_OBJECT(tEcrRptSharp520HourlyGrp)

namespace {

// Programs are looked up by class name as text, which the compiler cannot check. The same constant
// serves the lookup and the error message, so the two agree.
constexpr const char* kHourlyGroups520Class = "tEcrPrgSharp750PLUHourlyGrp";
constexpr const char* kDeptGroups520Class = "tEcrPrgSharp750DeptGrp";

// A decoder that names its rows from a program the machine lacks stores nothing.
[[noreturn]] void missingProgram520(const tEcrRpt& report, const char* programClass)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the report's name
    // would be left as it stands.
    throw std::runtime_error(QStringLiteral("%1 names its rows from the program %2, which this machine does not have")
                                 .arg(report.RptName(), QString::fromLatin1(programClass))
                                 .toStdString());
}

} // namespace

// --- Department group ----------------------------------------------------------------------------

tEcrRptSharp520DeptGrp::tEcrRptSharp520DeptGrp() : m_depts("tEcrPrgSharp520Dept"), m_groups(kDeptGroups520Class) {}

tEcrRptSharp520DeptGrp::~tEcrRptSharp520DeptGrp() = default;

const db::TableDef& tEcrRptSharp520DeptGrp::tableDef() const
{
    return sharp::DeptGroupTableDef();
}

void tEcrRptSharp520DeptGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    // The lookup comes before the first write: when it finds nothing, the throw leaves Table and
    // Pos as they were.
    db::Table* groups = m_groups.table(*this);
    if (groups == nullptr)
        missingProgram520(*this, kDeptGroups520Class);
    sharp::AddToDeptGroup(*this, Table, Buf, Pos, RecIndex, Fractional(RecIndex), m_depts.table(*this), groups);
    Pos += size;
}

// --- Department markdown -------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp520DeptMrkDwn::tableDef() const
{
    return sharp::MarkdownTableDef();
}

void tEcrRptSharp520DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int size = GetPrgRecSize();
    // Asks for 18 characters even when the record is shorter, while Pos moves on by the record
    // size alone: with a size of 16 at Pos 0, the next record starts at 16.
    checkSpan(Buf, Pos, std::max(size, 18));
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    // Integer division: data block 2 gives key 1, and block 12 gives key 6, the first percent key.
    const qint32 id = BlkNum() / 2;
    Table.setValue(QStringLiteral("Markdown ID"), id);
    // A key without a description leaves the field unset instead of storing an empty text.
    if (const QString desc = sharp::MarkdownDesc(id, kKeysOfEachKind); !desc.isEmpty())
        Table.setValue(QStringLiteral("Markdown Desc"), desc);
    sharp::StoreMarkdownFigures(*this, Table, Buf, Pos);
    Pos += size;
}

void tEcrRptSharp520DeptMrkDwn::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- GLU -----------------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp520Glu::tableDef() const
{
    return sharp::GluTableDef();
}

void tEcrRptSharp520Glu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    sharp::DecodeGluRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    Pos += size;
}

void tEcrRptSharp520Glu::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}

// The decoder is all that this class replaces; the table layout and the printout call stay those
// of the open checks.
void tEcrRptSharp520GluClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    sharp::DecodeGluClosedRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    Pos += size;
}

// --- Hourly group --------------------------------------------------------------------------------

tEcrRptSharp520HourlyGrp::tEcrRptSharp520HourlyGrp() : m_groups(kHourlyGroups520Class) {}

tEcrRptSharp520HourlyGrp::~tEcrRptSharp520HourlyGrp() = default;

const db::TableDef& tEcrRptSharp520HourlyGrp::tableDef() const
{
    return sharp::HourlyGroupTableDef();
}

void tEcrRptSharp520HourlyGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    // Checked before decoding, as for the department groups, so no field is written for a record
    // whose group cannot be named.
    db::Table* groups = m_groups.table(*this);
    if (groups == nullptr)
        missingProgram520(*this, kHourlyGroups520Class);
    sharp::DecodeHourlyGroupRecord(*this, Table, Buf, Pos, groups);
    Pos += size;
}
