#pragma once

#include <QStringList>

#include <functional>

namespace db {
class Table;
}

namespace sharp {

// Runs `write`, the encoding of the table's current row; a value it refuses, or a code it cannot
// write, is refused again with the row's key fields (`keyFields`, "PLU Code 123, Type PLU")
// before the reason, so the user knows which row to mend before the table can go.
void EncodeNamingRow(const db::Table& Table, const QStringList& keyFields,
                     const std::function<void()>& write);

} // namespace sharp
