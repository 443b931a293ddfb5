#include "models/sharp770/markdown_hourly_stock_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/markdown_keys.h"
#include "models/common/report_presentation.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770DeptMrkDwn)
KV_DEFINE_OBJECT(tEcrRptSharp770HourlyGrp)
KV_DEFINE_OBJECT(tEcrRptSharp770IngrdntStck)

using db::FieldKind;

namespace {

constexpr int kMh7GroupNameChars = 16;
constexpr int kMh7HourlyChars = 20;
constexpr int kMh7StockChars = 28;

double mh7Hundredths(qint64 value)
{
    return base::Decimal(value, 2).toDouble();
}

} // namespace

// --- Department markdown -------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770DeptMrkDwn::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Markdown ID", FieldKind::LongInt},
        {"Department", FieldKind::LongInt},
        {"Markdown Desc", FieldKind::Alpha, 20},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Markdown ID;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    // The descriptor of field 4 after the values is not read, but the record spans it.
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    const qint32 id = sharp::MarkdownId(BlkNum());
    Table.setValue(QStringLiteral("Markdown ID"), id);
    if (const QString desc = sharp::MarkdownDesc(id); !desc.isEmpty())
        Table.setValue(QStringLiteral("Markdown Desc"), desc);
    StoreMarkdownFigures(*this, Table, Buf, Pos);
    Pos += size;
}

void tEcrRptSharp770DeptMrkDwn::StoreMarkdownFigures(const tEcrRptSharp& report, db::Table& Table,
                                                     const QByteArray& Buf, int Pos)
{
    StoreReportField(Table, QStringLiteral("Department"), [&] { return report.BcdNumFromBuf(Buf, Pos, 2, false); });
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return mh7Hundredths(report.BcdNumFromBuf(Buf, Pos + 2, 10, true)); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 12, 6, true)); });
}

void tEcrRptSharp770DeptMrkDwn::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId);
}

// --- Hourly group --------------------------------------------------------------------------------

tEcrRptSharp770HourlyGrp::tEcrRptSharp770HourlyGrp() : m_groups("tEcrPrgSharp750PLUHourlyGrp") {}

tEcrRptSharp770HourlyGrp::~tEcrRptSharp770HourlyGrp() = default;

const db::TableDef& tEcrRptSharp770HourlyGrp::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Group Number", FieldKind::Short},
        {"Hourly Label", FieldKind::LongInt},
        {"Group Name", FieldKind::Alpha, kMh7GroupNameChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Group Number;Hourly Label;Group Name", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770HourlyGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kMh7HourlyChars);
    DecodeGroupRecord(*this, Table, Buf, Pos, m_groups.table(*this));
    Pos += kMh7HourlyChars;
}

void tEcrRptSharp770HourlyGrp::DecodeGroupRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf,
                                                 int Pos, db::Table* groups)
{
    // The register carries the group in the header's first-block value of this report.
    const qint64 group = report.FirstBlk();
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Group Number"), group);
    StoreReportField(Table, QStringLiteral("Hourly Label"),
                     [&] { return report.BcdNumFromBuf(Buf, Pos, 2, false); });
    // A group the table lacks gets no name: the row the search stopped on is another group's.
    Table.setValue(QStringLiteral("Group Name"), sharp::LookUpText(groups, group, QStringLiteral("Text"))
                                                     .value_or(QString())
                                                     .left(kMh7GroupNameChars));
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return mh7Hundredths(report.BcdNumFromBuf(Buf, Pos + 2, 10, true)); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 12, 8, true)); });
}

// --- Ingredient stock ----------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770IngrdntStck::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, 20},
        {"Stock", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770IngrdntStck::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kMh7StockChars);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 4, false); });
    Table.setValue(QStringLiteral("Name"), TextFromBuf(Buf, Pos + 4, 16));
    StoreReportField(Table, QStringLiteral("Stock"),
                     [&] { return double(BcdNumFromBuf(Buf, Pos + 20, 8, true)); });
    Pos += kMh7StockChars;
}
