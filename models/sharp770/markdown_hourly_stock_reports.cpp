/*
 * Turns the data of three reports into table rows, one record for each call of BufToRec(). Each
 * version first checks that the whole record lies in the buffer, then stores its fields, and last
 * moves Pos past the record so that the next call starts at the next one. Markdown figures and
 * hourly records are decoded by shared helpers, the ingredient stock directly here.
 */
#include "models/sharp770/markdown_hourly_stock_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/common/markdown_group_records.h"
#include "models/common/markdown_keys.h"
#include "models/common/report_presentation.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770DeptMrkDwn)
KV_DEFINE_OBJECT(tEcrRptSharp770HourlyGrp)
KV_DEFINE_OBJECT(tEcrRptSharp770IngrdntStck)

using db::FieldKind;

namespace {

constexpr int kMh7GroupNameChars = 16;
constexpr int kMh7HourlyChars = 20;
constexpr int kMh7StockChars = 28;

} // namespace

// --- Department markdown -------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp770DeptMrkDwn::tableDef() const
{
    return sharp::MarkdownTableDef();
}

void tEcrRptSharp770DeptMrkDwn::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    // The descriptor of field 4 after the values is not read, but the record spans it.
    const qint32 size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    const qint32 id = sharp::MarkdownId(BlkNum());
    Table.setValue(QStringLiteral("Markdown ID"), id);
    // The column is set only when the id has a description; without the test an empty text would
    // be stored in place of leaving the field unset.
    if (const QString desc = sharp::MarkdownDesc(id); !desc.isEmpty())
        Table.setValue(QStringLiteral("Markdown Desc"), desc);
    sharp::StoreMarkdownFigures(*this, Table, Buf, Pos);
    // Pos moves by the full record size and not by what was decoded, which also carries it over
    // the unread descriptor.
    Pos += size;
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
    // The name is part of the unique key, so within a poll a second row for the same group and
    // hour is possible only under another name.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Group Number;Hourly Label;Group Name", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770HourlyGrp::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kMh7HourlyChars);
    // The held group table goes along because the record itself does not supply the name; the
    // helper takes it from there.
    sharp::DecodeHourlyGroupRecord(*this, Table, Buf, Pos, m_groups.table(*this));
    Pos += kMh7HourlyChars;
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
    // One row an ingredient number in each poll; the same number may come again under another poll
    // id.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770IngrdntStck::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    // The 28 characters are the number in 0 to 3, the name in 4 to 19 and the stock in 20 to 27. A
    // change to one width moves the offsets after it and the record length.
    checkSpan(Buf, Pos, kMh7StockChars);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 4, false); });
    Table.setValue(QStringLiteral("Name"), TextFromBuf(Buf, Pos + 4, 16));
    // The stock is stored as the whole number received, with no decimal places applied, unlike the
    // PLU stock report, which scales by three.
    StoreReportField(Table, QStringLiteral("Stock"),
                     [&] { return double(BcdNumFromBuf(Buf, Pos + 20, 8, true)); });
    Pos += kMh7StockChars;
}
