#pragma once

#include "platform/db/table_def.h"

#include <QByteArray>

class tEcrRptSharp;
namespace db {
class Table;
}

// The department markdown and hourly group records of the 770, which the 600 and 520 read too.
namespace sharp {

// The department markdown table: "Poll Id", "Markdown ID", "Department", "Markdown Desc",
// "Amount" and "Quantity", keyed by the poll, the key and the department.
const db::TableDef& MarkdownTableDef();
// "Department", "Amount" and "Quantity" of the record at Pos, as every later family's
// markdown record begins.
void StoreMarkdownFigures(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos);

// The hourly group table of the 600 and 520: "Poll Id", "Group Number", "Hourly Label",
// "Group Name", "Amount" and "Quantity", keyed by the poll, the group and the label.
const db::TableDef& HourlyGroupTableDef();
// The record at Pos of the group `report`'s header names, the name from `groups` (the hourly
// groups' table; nullptr while the machine lacks it).
void DecodeHourlyGroupRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                             db::Table* groups);

} // namespace sharp
