/*
 * Defines the tables for department markdowns and hourly groups and decodes report records into
 * their current rows. Both decoders read packed decimal numbers at fixed offsets from Pos and
 * store them through StoreReportField, with amounts scaled from hundredths. The group's number
 * comes from the report object and its name from a lookup table, not from the record. Neither
 * decoder appends or posts the row.
 */
#include "models/common/markdown_group_records.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/program_lookup.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

using db::FieldKind;

namespace {

// Equals the size of "Group Name" in HourlyGroupTableDef, and the two must change together, since
// names are cut to this length before they are stored.
constexpr int kHourlyGroupNameChars = 16;

// The value is a whole number of hundredths: 12345 becomes 123.45.
double markdownHundredths(qint64 value)
{
    return base::Decimal(value, 2).toDouble();
}

} // namespace

namespace sharp {

const db::TableDef& MarkdownTableDef()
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
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void StoreMarkdownFigures(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos)
{
    // The department takes 2 positions, the amount 10 and the quantity 6, so Buf is read from Pos
    // up to Pos + 17. The poll, the markdown key and its description are not set here and remain
    // the caller's task.
    StoreReportField(Table, QStringLiteral("Department"), [&] { return report.BcdNumFromBuf(Buf, Pos, 2, false); });
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return markdownHundredths(report.BcdNumFromBuf(Buf, Pos + 2, 10, true)); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 12, 6, true)); });
}

const db::TableDef& HourlyGroupTableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Group Number", FieldKind::Short},
        {"Hourly Label", FieldKind::LongInt},
        {"Group Name", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Group Number;Hourly Label", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void DecodeHourlyGroupRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                             db::Table* groups)
{
    // The register carries the group in the header's first-block value of this report.
    const qint64 group = report.FirstBlk();
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    // The group is part of the table's key, so the report's header must have been read before its
    // records are decoded.
    Table.setValue(QStringLiteral("Group Number"), group);
    StoreReportField(Table, QStringLiteral("Hourly Label"),
                     [&] { return report.BcdNumFromBuf(Buf, Pos, 2, false); });
    // A group the table lacks gets no name: the row the search stopped on is another group's.
    Table.setValue(QStringLiteral("Group Name"), sharp::LookUpText(groups, group, QStringLiteral("Text"))
                                                     .value_or(QString())
                                                     .left(kHourlyGroupNameChars));
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return markdownHundredths(report.BcdNumFromBuf(Buf, Pos + 2, 10, true)); });
    // The quantity is 8 positions wide here against 6 in a markdown record, which makes this
    // record 20 long.
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 12, 8, true)); });
}

} // namespace sharp
