/*
 * Turns a failure to encode a row into a refusal that names the row. RowRefusal reads the key
 * fields from the table's current row after the writer has failed, so the writer must not move the
 * table.
 */
#include "models/common/row_naming.h"

#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

namespace sharp {

QString RowRefusal(const db::Table& Table, const QStringList& keyFields, const QString& reason)
{
    QStringList key;
    for (const QString& field : keyFields) {
        const QString value = Table.value(field).toString();
        key << field + u' ' + (value.isEmpty() ? QStringLiteral("\"\"") : value);
    }
    return key.join(QStringLiteral(", ")) + QStringLiteral(": ") + reason;
}

void EncodeNamingRow(const db::Table& Table, const QStringList& keyFields, const std::function<void()>& write)
{
    // Only the two kinds caught below are reworded; another exception passes through without the
    // row's name.
    try {
        write();
    } catch (const EValueOutOfRange& e) {
        throw EFieldLayout(RowRefusal(Table, keyFields, QString::fromUtf8(e.what())));
    } catch (const EConvertError& e) {
        throw EFieldLayout(RowRefusal(Table, keyFields, QString::fromUtf8(e.what())));
    }
}

} // namespace sharp
