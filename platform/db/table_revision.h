#pragma once

#include <QString>

namespace db {

class Database;

// The revision of the form a table's owner writes its values in, kept beside the table's
// stored definition: the owner raises it when that form changes, so that rows written in an
// older form are rewritten once. 0 when none was ever set. SetTableRevision belongs in the
// owner's write transaction, with the rewritten rows; "Table is not a Paradox table type" for a
// table this layer did not create.
int TableRevision(const Database& database, const QString& table);
void SetTableRevision(const Database& database, const QString& table, int revision);

} // namespace db
