#pragma once

#include <QString>

#include <memory>

namespace db {
class Database;
class TTableBackup;
} // namespace db

// The text export and import of programming tables as the maintenance forms run them: the
// tables of the program database, the files in the data root's "Program Exports" folder.
namespace editing {

// "PLU Export" of the settings section "TecExport" (the Preferences option "PLU Export option
// for 1595 Import"); false when not set.
bool PluExportFor1595();

// The 1595 layout's files: the PLU file (its base holds "PLU" and none of "Link", "Grp" and
// "Sale") of a model whose mark the base holds. The family of such a model states its mark.
void registerLayout1595Model(const QString& modelMark);
bool IsLayout1595File(const QString& fileBase);

// A TTableBackup on `database` writing to and reading from "Program Exports", with the 1595
// setting read now and the 1595 files as stated.
std::unique_ptr<db::TTableBackup> ProgramTableBackup(db::Database& database);

// The table's name becomes the name of its text file, so a program set that could lead the file
// out of "Program Exports" is refused here too (the user is told); true when the name is safe.
bool checkTableName(const QString& tableName);

} // namespace editing
