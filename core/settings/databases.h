#pragma once

#include <QString>

#include <memory>
#include <utility>

#include <stdexcept>

class TObjectDatabase;
class TObjectFile;
namespace db {
class Database;
class TableDamaged;
struct TableDef;
}

// Where the program's data lives: the data alias, the one object database on it and the
// database of register program tables in its "Program Data" folder. Each is made on first use
// and lives until the program ends (or, for the object database, until its last user leaves).
namespace settings {

// Raised when the user cancels the choice of a register model while a machine or a script is
// being made; the lists that start those dialogs drop the new object without a message.
class EUserAbort : public std::runtime_error
{
public:
    EUserAbort() : std::runtime_error("User Abort") {}
};

// The folder of a database alias (aliases.ini); db::AliasNotFound when there is none.
QString GetAliasDirectory(const QString& alias);

// Writes the data alias into aliases.ini, on the default data folder, when it is missing (the
// first run on a machine the installer has not prepared). Returns the alias's folder.
QString EnsureDataAlias();

// The object database on the data alias, opened on first use. When it cannot be opened the user
// is told "Got Error: <message>.   Can not find DB.  Program will terminate.", the application
// is asked to quit, and nullptr is returned.
TObjectDatabase* OpenObjectDatabase();
// The open object database, or nullptr.
TObjectDatabase* ObjectDatabase();
// The units that hold an object file open on the object database count themselves in and out.
int& ObjectDatabaseUsers();
// Closes and frees the object database when no unit counts itself in any more.
void CloseObjectDatabase();

// The object database, opened when needed; EOdbDatabaseNotOpened when it cannot be opened.
TObjectDatabase& RequireObjectDatabase();
// Opens `file`, making its table first on a data folder that has none yet.
void OpenCreatingTable(TObjectFile& file);

// The object file a unit keeps open on the object database (machines, scripts, events): made,
// opened (its table made on the first run) and its unit counted in as a user.
template <class File, class... Args>
std::unique_ptr<File> OpenUnitObjectFile(Args&&... args)
{
    auto file = std::make_unique<File>(RequireObjectDatabase(), std::forward<Args>(args)...);
    OpenCreatingTable(*file);
    ++ObjectDatabaseUsers();
    return file;
}

// Frees a unit's object file, counts the unit out and closes the object database when it was
// the last user. Nothing when the file is not open.
template <class File>
void CloseUnitObjectFile(std::unique_ptr<File>& file)
{
    if (file == nullptr)
        return;
    file.reset();
    --ObjectDatabaseUsers();
    CloseObjectDatabase();
}

// Where the user is asked to report a damaged table: the settings file's [Support] "Contact",
// empty by default.
QString SupportContact();
// What the user reads about a damaged table: "The table <name> has been corrupted.  Please
// report this error to <contact>.", the second sentence only when a contact is set. A file that
// is no database at all is named by its path.
QString DamagedTableText(const db::TableDamaged& error);

// The text the user reads for a failure: a damaged table's in the words above, any other its own.
QString ErrorText(const std::exception& error);

// The data folder's database file is copied to "Backup" once a run, right before the first
// statement that writes to it (a restructure included) through `database`, one of the
// connections on it. Only a file that passes its quick check is copied, so the copy there stays
// the last sound one; a copy that cannot be made is logged and the write goes on.
void BackUpBeforeFirstWrite(db::Database& database);

// The check before the program opens a table of its own (db::ensureTable): a table that cannot
// be brought to `declared` raises db::RestructureFailed with the reason. When the check cut a
// field and kept the table's old rows in a backup table, the user is told once where they are:
// "The table <name> was changed to the present layout; its rows as they were are kept in the
// table <backup>." The message is shown from the event loop through ui::prompter(), so a poll or
// receive that opened the table, unattended maybe, goes on without waiting on the box.
void EnsureTable(db::Database& database, const db::TableDef& declared);

// The database of register program tables: "Program Data" in the data alias's folder. Failure
// is handled as for the object database.
db::Database* OpenProgDatabase();
// Frees it at the end of the program.
void CloseProgDatabase();

} // namespace settings
