#pragma once

#include <QString>

namespace db {
class Table;
}

// Files the register addresses by their records' places alone (department group texts, tare
// tables, logo lines, tax tables, function keys...): the table keeps a row's place as its number,
// so a send must carry the rows numbered first, first + 1, ... in key order, without a gap. A
// missing row would put every later one into the slot of the one before it.
namespace sharp {

// EFieldLayout, naming the first row out of place (and the number a gap before it leaves out),
// unless the rows of `Table` (in its order) hold `first`, `first` + 1, ... in `numberField`.
// `rows` is what the refusal calls them: "PLU groups", "Department Group rows".
void CheckRowsNumbered(db::Table& Table, const QString& numberField, const QString& rows, qint64 first = 1);

} // namespace sharp
