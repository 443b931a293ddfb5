/*
 * Runs the encoding of one row and rethrows an out of range value as a layout error that starts
 * with the row's key fields, such as "PLU 12: " before the message.
 */
#include "models/sharp450/row_naming.h"

#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

namespace sharp450 {

void EncodeNamingRow(const db::Table& Table, const QStringList& keyFields, const std::function<void()>& write)
{
    try {
        write();
    } catch (const EValueOutOfRange& e) {
        QStringList key;
        for (const QString& field : keyFields)
            key << field + u' ' + Table.value(field).toString();
        throw EFieldLayout(key.join(QStringLiteral(", ")) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

} // namespace sharp450
