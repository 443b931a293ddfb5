#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Table;
}

namespace sharp {

// A refusal of the table's current row: its key fields (`keyFields`, "PLU Code 123, Type PLU";
// an empty value as "") before the reason, so the user knows which row to mend before the table
// can go.
QString RowRefusal(const db::Table& Table, const QStringList& keyFields, const QString& reason);

// Runs `write`, the encoding of the table's current row; a value it refuses, or a code it cannot
// write, is refused again (EFieldLayout) as RowRefusal names it.
void EncodeNamingRow(const db::Table& Table, const QStringList& keyFields,
                     const std::function<void()>& write);

} // namespace sharp
