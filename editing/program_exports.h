#pragma once

#include <QString>

#include <functional>
#include <memory>

class tEcrPrg;
namespace db {
class Database;
class Table;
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

// Runs `import`, a text import of `file` into `table` (of the program `prg`, when given), and
// lets the program bring the rows to its own form (tEcrPrg::AfterImport), in one transaction: a
// failure of either leaves the rows as they were. A row the import adds, or whose values (its
// time stamps aside) it changes, is a change made now: its "DtModified" (and an added row's
// "DtAdded") becomes the time of the import, so that "Changes Only" sends it; a row left equal
// keeps its stamps. Answers what the user is told: "<file> imported: 1 row added, 2 rows changed,
// 17 rows left as they were."
QString importProgramRows(db::Database& database, tEcrPrg* prg, db::Table& table, const QString& file,
                          const std::function<void()>& import);

// The table's name becomes the name of its text file, so a program set that could lead the file
// out of "Program Exports" is refused here too (the user is told); true when the name is safe.
bool checkTableName(const QString& tableName);

} // namespace editing
