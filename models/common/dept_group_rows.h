#pragma once

#include <QByteArray>

class tEcrRptSharp;

namespace db {
class Table;
struct TableDef;
} // namespace db

// The "Department Group" report of the 600 and 520 alike: the department records added up into
// one row per department group and poll.
namespace sharp {

// "Poll Id", "Dept Group Num", "Index", "Dept Group Name", "Amount", "Quantity"; unique by poll,
// group and index.
const db::TableDef& DeptGroupTableDef();

// Adds the department record at Pos (its name as wide as field 4 of `report`'s header; the
// quantity in thousandths when `fractional`) to its group's row, which it opens (found, or new)
// in place of the row the block walk opened for the record. A department's group is its "Group"
// in `depts` (the department number itself when the table lacks it, or is nullptr); the group's
// name its "Desc" in `groups` ("DPT GR-" and the number when there is none).
void AddToDeptGroup(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex,
                    bool fractional, db::Table* depts, db::Table* groups);

} // namespace sharp
