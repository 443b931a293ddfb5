/*
 * Turns polled department records into report rows, either added up by department group or stored
 * under a markdown key. Each BufToRec here checks that the record lies within the buffer, stores
 * it through shared helpers and moves Pos on by one record, so the next call starts at the
 * following one.
 */
#include "models/sharp600/dept_reports.h"

#include "core/model/polls/report_import.h"
#include "models/common/dept_group_rows.h"
#include "models/common/fractional_quantity.h"
#include "models/common/markdown_group_records.h"
#include "models/common/markdown_keys.h"
#include "models/common/report_presentation.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp600Dept)
KV_DEFINE_OBJECT(tEcrRptSharp600DeptGrp)
KV_DEFINE_OBJECT(tEcrRptSharp600DeptMrkDwn)

// --- Department group ----------------------------------------------------------------------------

tEcrRptSharp600DeptGrp::tEcrRptSharp600DeptGrp()
    : m_depts("tEcrPrgSharp600Dept"), m_groups("tEcrPrgSharp750DeptGrp")
{
}

tEcrRptSharp600DeptGrp::~tEcrRptSharp600DeptGrp() = default;

const db::TableDef& tEcrRptSharp600DeptGrp::tableDef() const
{
    return sharp::DeptGroupTableDef();
}

void tEcrRptSharp600DeptGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    sharp::AddToDeptGroup(*this, Table, Buf, Pos, RecIndex, Fractional(RecIndex), m_depts.table(*this),
                          m_groups.table(*this));
    Pos += size;
}

// --- Department markdown -------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp600DeptMrkDwn::tableDef() const
{
    return sharp::MarkdownTableDef();
}

void tEcrRptSharp600DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int size = GetPrgRecSize();
    // The check covers at least 18 characters even when the record size is smaller, while Pos
    // still moves by the record size.
    checkSpan(Buf, Pos, std::max(size, 18));
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    // Data block 2 gives key 1 and block 12 gives key 6, the first percent key.
    const qint32 id = BlkNum() / 2;
    Table.setValue(QStringLiteral("Markdown ID"), id);
    // With no name for the key the column is left unset.
    if (const QString desc = sharp::MarkdownDesc(id, kKeysOfEachKind); !desc.isEmpty())
        Table.setValue(QStringLiteral("Markdown Desc"), desc);
    sharp::StoreMarkdownFigures(*this, Table, Buf, Pos);
    Pos += size;
}

void tEcrRptSharp600DeptMrkDwn::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}
