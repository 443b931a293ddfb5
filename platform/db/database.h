#pragma once

#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {

namespace detail {
struct Connection;
}

// The tables of one folder, kept in one SQLite file in it. Table names are stored as given and
// matched without regard to case; a trailing ".DB" is dropped, so "AllPolls.DB" and "allpolls"
// are the table "AllPolls". Each table's definition (kinds, sizes, index flags) is kept inside
// the file, so `actualDef` gives back exactly what was created.
class Database
{
public:
    static constexpr const char* kDefaultFileName = "kervale.db";

    // Opens (creating when missing) the folder's database file. Throws db::TableDamaged for a
    // file that is not a database, db::TableLocked when another user holds it too long.
    explicit Database(const QString& folder, const QString& fileName = QString::fromLatin1(kDefaultFileName));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const;     // the folder
    QString filePath() const; // the database file in it

    // How long a write waits for another connection's lock before TableLocked (default 5 s).
    void setBusyTimeout(int milliseconds);

    bool tableExists(const QString& name) const;
    QStringList tableNames() const;
    void createTable(const TableDef& def); // TableExists when there is one of that name
    void deleteTable(const QString& name);
    void emptyTable(const QString& name);
    void renameTable(const QString& from, const QString& to);
    TableDef actualDef(const QString& name) const; // TableNotFound when missing

    bool inTransaction() const;

    // Runs `hook` once, before the first statement that writes to the file (a restructure
    // among them) runs on this connection: the place to copy the file as it was. Statements
    // the hook itself runs on this connection do not call it again.
    void setBeforeFirstWrite(std::function<void()> hook);
    // SQLite's quick check of the whole file: true when it finds nothing wrong.
    bool quickCheck() const;
    // Copies the file as it is now to `target` with SQLite's online backup, only when its quick
    // check passes: false, and nothing copied, when it does not. The copy is written beside
    // `target` and replaces it only once complete, so a copy that fails leaves the one before;
    // db::Error when it cannot be written.
    bool backupTo(const QString& target) const;

    // For Table, Query and the restructure code of this layer.
    const std::shared_ptr<detail::Connection>& connection() const { return m_connection; }

private:
    std::shared_ptr<detail::Connection> m_connection;
};

// A scoped transaction: commit() is explicit; whatever is not committed is rolled back when the
// object goes. Nested transactions are savepoints inside the outer one, so an inner rollback
// undoes only the inner work, and nothing is kept unless the outermost one commits.
class Transaction
{
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return !m_done; }

private:
    std::shared_ptr<detail::Connection> m_connection;
    int m_level = 0;
    bool m_done = false;
};

} // namespace db
