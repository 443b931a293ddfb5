#include "models/common/row_naming.h"

#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

namespace sharp {

namespace {

[[noreturn]] void refuseNamingRow(const db::Table& Table, const QStringList& keyFields, const char* reason)
{
    QStringList key;
    for (const QString& field : keyFields) {
        const QString value = Table.value(field).toString();
        key << field + u' ' + (value.isEmpty() ? QStringLiteral("\"\"") : value);
    }
    throw EFieldLayout(key.join(QStringLiteral(", ")) + QStringLiteral(": ") + QString::fromUtf8(reason));
}

} // namespace

void EncodeNamingRow(const db::Table& Table, const QStringList& keyFields, const std::function<void()>& write)
{
    try {
        write();
    } catch (const EValueOutOfRange& e) {
        refuseNamingRow(Table, keyFields, e.what());
    } catch (const EConvertError& e) {
        refuseNamingRow(Table, keyFields, e.what());
    }
}

} // namespace sharp
