/*
 * Builds the text that puts the key values of a table's current row before a refusal's reason,
 * taking the fields from the caller or from the table's primary key.
 */
#include "core/model/sharp/row_naming.h"

#include "platform/db/table.h"
#include "platform/db/table_def.h"

namespace sharp {

QString RowRefusal(const db::Table& Table, const QStringList& keyFields, const QString& reason)
{
    if (keyFields.isEmpty())
        return reason;
    QStringList key;
    for (const QString& field : keyFields) {
        const QString value = Table.value(field).toString();
        // PLU Code 123 with an empty Type gives: PLU Code 123, Type "": reason.
        key << field + u' ' + (value.isEmpty() ? QStringLiteral("\"\"") : value);
    }
    return key.join(QStringLiteral(", ")) + QStringLiteral(": ") + reason;
}

QString RowRefusal(const db::Table& Table, const QString& reason)
{
    // The one row of a table needs no name.
    if (Table.recordCount() <= 1)
        return reason;
    const db::TableDef& def = Table.def();
    const int primary = def.primaryIndex();
    return RowRefusal(Table, primary < 0 ? QStringList() : def.indexes[std::size_t(primary)].fields, reason);
}

} // namespace sharp
