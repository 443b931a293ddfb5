#pragma once

#include <QString>

namespace db {

class Database;
struct TableDef;

// The table check that runs before a table is opened: creates the table when it is missing;
// when its stored definition differs from `declared`, restructures it and keeps the rows. New
// fields get their defaults (a new AutoInc field numbers the rows), a wider Alpha keeps its
// text, values of convertible kinds are converted. When a field would be lost (dropped, an
// unconvertible kind, a narrower size), the table is first copied, rows and all, to the table
// backupTableName() gives. Everything runs in one transaction: when any step fails, the table,
// its rows and its definition stay as they were and no backup is left.
// Returns an empty text on success, else the error text to show. A damaged file raises
// TableDamaged instead: no restructure is tried on it. When `backupTable` is given it receives
// the name of the backup table this check made, empty when it made none, so that the caller can
// tell the user where the old rows are.
QString ensureTable(Database& database, const TableDef& declared, QString* backupTable = nullptr);

// "<table>_backup_<n>" with the smallest n from 1 that no table has.
QString backupTableName(const Database& database, const QString& table);

} // namespace db
