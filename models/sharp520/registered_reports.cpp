#include "models/sharp520/registered_reports.h"

#include "models/common/glu_decoder.h"
#include "models/common/markdown_keys.h"
#include "models/common/report_presentation.h"
#include "models/sharp600/dept_reports.h"
#include "models/sharp600/hourly_server_reports.h"
#include "models/sharp770/markdown_hourly_stock_reports.h"
#include "platform/db/table.h"

#include <stdexcept>

KV_DEFINE_OBJECT(tEcrRptSharp520DeptMrkDwn)
KV_DEFINE_OBJECT(tEcrRptSharp520Glu)
KV_DEFINE_OBJECT(tEcrRptSharp520GluClsd)
KV_DEFINE_OBJECT(tEcrRptSharp520HourlyGrp)

namespace {

constexpr const char* kHourlyGroups520Class = "tEcrPrgSharp750PLUHourlyGrp";

} // namespace

// --- Department markdown -------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp520DeptMrkDwn::tableDef() const
{
    return tEcrRptSharp600DeptMrkDwn::MarkdownTableDef();
}

void tEcrRptSharp520DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, std::max(size, 18));
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    const qint32 id = BlkNum() / 2;
    Table.setValue(QStringLiteral("Markdown ID"), id);
    if (const QString desc = sharp::MarkdownDesc(id, kKeysOfEachKind); !desc.isEmpty())
        Table.setValue(QStringLiteral("Markdown Desc"), desc);
    tEcrRptSharp770DeptMrkDwn::StoreMarkdownFigures(*this, Table, Buf, Pos);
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
    return tEcrRptSharp600HourlyGrp::GroupTableDef();
}

void tEcrRptSharp520HourlyGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    db::Table* groups = m_groups.table(*this);
    // Without the groups every row would carry whatever name the search left: none is stored.
    if (groups == nullptr)
        throw std::runtime_error(QStringLiteral("%1 names its groups from the program %2, which this machine does "
                                                "not have")
                                     .arg(RptName(), QString::fromLatin1(kHourlyGroups520Class))
                                     .toStdString());
    tEcrRptSharp770HourlyGrp::DecodeGroupRecord(*this, Table, Buf, Pos, groups);
    Pos += size;
}
