#pragma once

#include "core/model/tecr_fnct.h"

#include <QString>
#include <QStringList>

namespace db {
class Table;
}

namespace sharp {

// A refusal of the table's current row: its key fields (`keyFields`, "PLU Code 123, Type PLU";
// an empty value as "") before the reason, so the user knows which row to mend before the table
// can go.
QString RowRefusal(const db::Table& Table, const QStringList& keyFields, const QString& reason);
// The same naming the row by the fields of its table's primary key; the reason alone in a table
// without one, or of one row (a settings record), whose row needs no name.
QString RowRefusal(const db::Table& Table, const QString& reason);

// Runs `write`, the encoding of the table's current row; a value it refuses, or a code it cannot
// write, is refused again (EFieldLayout) as RowRefusal names it. A refusal that names its row
// already (an EFieldLayout) passes unchanged, so an encoder that names its rows otherwise than by
// the table's key keeps its own words.
template <class Write>
void EncodeNamingRow(const db::Table& Table, const QStringList& keyFields, Write&& write)
{
    try {
        write();
    } catch (const EValueOutOfRange& e) {
        throw EFieldLayout(RowRefusal(Table, keyFields, QString::fromUtf8(e.what())));
    } catch (const EConvertError& e) {
        throw EFieldLayout(RowRefusal(Table, keyFields, QString::fromUtf8(e.what())));
    }
}
// The same naming the row by its table's primary key: what every record encoder of a send runs
// in, so that no refusal of a value leaves the user to search the table for it.
template <class Write> void EncodeNamingRow(const db::Table& Table, Write&& write)
{
    try {
        write();
    } catch (const EValueOutOfRange& e) {
        throw EFieldLayout(RowRefusal(Table, QString::fromUtf8(e.what())));
    } catch (const EConvertError& e) {
        throw EFieldLayout(RowRefusal(Table, QString::fromUtf8(e.what())));
    }
}

} // namespace sharp
