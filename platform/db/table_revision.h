#pragma once

#include <QString>

namespace db {

class Database;
class Table;

// The table level of the tables the system was built on. SQLite has no such thing, so a
// restructure to a level changes no row: the level is kept in the table's stored definition,
// where the installer's upgrade leaves it and a later check can read it.
//
// `table` must be open, and the caller must hold a write transaction on its database (that is
// how this layer opens a table exclusively); the table is closed, given the option, and opened
// again. Errors: "Table must be open to complete restructure operation", "Table must be opened
// exclusively to complete restructure operation", "Table is not a Paradox table type" (a table
// this layer did not create). Only the option "LEVEL" is known.
void RestructureTable(Table& table, const QString& option, const QString& value);
void SetTableLevel(Table& table, int level);

// The level kept for `table`; 0 when none was ever set.
int TableLevel(const Database& database, const QString& table);

// The revision of the form a table's owner writes its values in, kept beside the definition as
// the level is: the owner raises it when that form changes, so that rows written in an older
// form are rewritten once. 0 when none was ever set. SetTableRevision belongs in the owner's
// write transaction, with the rewritten rows; "Table is not a Paradox table type" for a table
// this layer did not create.
int TableRevision(const Database& database, const QString& table);
void SetTableRevision(const Database& database, const QString& table, int revision);

} // namespace db
