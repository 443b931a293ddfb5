/*
 * Keeps the tables of one folder in a single SQLite file and groups changes to them in
 * transactions. A Database holds a shared Connection and each Transaction takes the same one, so
 * the nesting depth, the rollback count and the AutoInc numbers kept there are common to both.
 * Creating, deleting or renaming a table changes the table and its stored definition inside one
 * Transaction; an exception on the way undoes both through the destructor. Transactions must be
 * committed innermost first.
 */
#include "platform/db/database.h"

#include "platform/db/connection_p.h"
#include "platform/db/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cstdio>

namespace db {

using detail::canonicalTableName;
using detail::quote;

namespace {

constexpr int kDefaultBusyTimeoutMs = 5000;

// Level 1 gives "kervale_1". Level 0 has no savepoint, because the outermost transaction uses
// BEGIN and COMMIT.
QString savepointName(int level)
{
    return QStringLiteral("kervale_%1").arg(level);
}

} // namespace

Database::Database(const QString& folder, const QString& fileName)
    : m_connection(std::make_shared<detail::Connection>())
{
    detail::Connection& c = *m_connection;
    c.folder = QDir(folder).absolutePath();
    c.filePath = QDir(c.folder).filePath(fileName);
    // SQLite creates a missing file but not a missing folder, so the folder has to be there before
    // the open.
    if (!QDir().mkpath(c.folder))
        throw Error(QStringLiteral("Cannot open file.\nFile: ") + c.filePath);

    const QByteArray path = QFile::encodeName(c.filePath);
    // Every use of the connection is on the one thread that runs the event loop: SQLite's own
    // lock around each call would only cost time on every bind and column read.
    const int rc = sqlite3_open_v2(path.constData(), &c.handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        c.raise(rc, {});
    sqlite3_extended_result_codes(c.handle, 1);
    // Set before the statements below, so that creating the definition table can already wait for
    // another connection's lock.
    sqlite3_busy_timeout(c.handle, kDefaultBusyTimeoutMs);
    // Every rollback of a whole transaction, whoever asked for it (savepoints count their own).
    sqlite3_rollback_hook(
        c.handle, [](void* connection) { ++static_cast<detail::Connection*>(connection)->rollbacks; }, &c);
    // WAL lets readers go on while one writer works; NORMAL sync is durable at each checkpoint
    // and keeps a report import from waiting on the disk for every transaction.
    c.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    c.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // With NOCASE on the key, names that differ only in the case of ASCII letters share one
    // definition row.
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (name TEXT PRIMARY KEY COLLATE NOCASE, "
                          "definition TEXT NOT NULL, autoinc INTEGER NOT NULL DEFAULT 0)")
               .arg(QLatin1String(detail::kMetaTable)));
}

Database::~Database()
{
    // Tables may keep the connection a while longer; the hook may reach this object.
    m_connection->beforeFirstWrite = nullptr;
}

QString Database::path() const
{
    return m_connection->folder;
}

QString Database::filePath() const
{
    return m_connection->filePath;
}

void Database::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_connection->handle, milliseconds);
}

bool Database::tableExists(const QString& name) const
{
    return m_connection->tableExists(name);
}

QStringList Database::tableNames() const
{
    // An unescaped "_" in LIKE matches any character. Escaped, the pattern hides "sqlite_sequence"
    // but would still list a table called "sqlitedata". The layer's own definition table is left
    // out by name.
    detail::Statement stmt = m_connection->prepare(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "AND name <> '%1' ORDER BY name COLLATE NOCASE")
            .arg(QLatin1String(detail::kMetaTable)));
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        names << detail::toQString(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    // The loop also ends on an error; raising it here keeps a partly read list from passing as the
    // whole.
    if (rc != SQLITE_DONE)
        m_connection->raise(rc, {});
    return names;
}

void Database::createTable(const TableDef& def)
{
    const QString name = canonicalTableName(def.name);
    if (name.isEmpty())
        throw Error(QStringLiteral("Invalid table name."));
    if (tableExists(name))
        throw TableExists(QStringLiteral("Table already exists.\nTable: ") + name);
    // The definition is kept under the canonical name, while the caller's own copy stays
    // unchanged.
    TableDef stored = def;
    stored.name = name;
    Transaction transaction(*this);
    m_connection->createTableAndIndexes(stored);
    transaction.commit();
}

void Database::deleteTable(const QString& name)
{
    if (!tableExists(name))
        throw TableNotFound(QStringLiteral("Table does not exist.\nTable: ") + name);
    Transaction transaction(*this);
    m_connection->exec(QStringLiteral("DROP TABLE ") + quote(canonicalTableName(name)), name);
    m_connection->removeDefinition(name);
    transaction.commit();
}

void Database::emptyTable(const QString& name)
{
    if (!tableExists(name))
        throw TableNotFound(QStringLiteral("Table does not exist.\nTable: ") + name);
    // A single statement is atomic in SQLite, so no Transaction is opened here. The stored
    // definition stays, since the table itself does.
    m_connection->exec(QStringLiteral("DELETE FROM ") + quote(canonicalTableName(name)), name);
}

void Database::renameTable(const QString& from, const QString& to)
{
    const TableDef old = actualDef(from);
    const QString newName = canonicalTableName(to);
    // A name that differs from the old one only in spelling finds the table itself, so that case
    // must not count as a clash.
    if (!sameName(old.name, newName) && tableExists(newName))
        throw TableExists(QStringLiteral("Table already exists.\nTable: ") + newName);
    Transaction transaction(*this);
    // Read before the old definition is removed and put back after the new one is written, so
    // AutoInc numbering goes on across the rename.
    const qint64 counter = m_connection->autoIncCounter(old.name);
    // SQLite carries indexes along when a table is renamed; dropping them first lets createIndexes
    // build the set afresh for the new name.
    m_connection->dropIndexes(old);
    if (sameName(old.name, newName)) {
        // Only the spelling changes; SQLite sees one name, so go round a temporary one.
        const QString temporary = old.name + QStringLiteral("__rename");
        m_connection->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quote(old.name), quote(temporary)));
        m_connection->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quote(temporary), quote(newName)));
    } else {
        m_connection->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quote(old.name), quote(newName)),
                           old.name);
    }
    m_connection->removeDefinition(old.name);
    TableDef renamed = old;
    renamed.name = newName;
    m_connection->createIndexes(renamed);
    m_connection->writeDefinition(renamed);
    m_connection->setAutoIncCounter(newName, counter);
    transaction.commit();
}

TableDef Database::actualDef(const QString& name) const
{
    std::optional<TableDef> def = m_connection->readDefinition(name);
    if (!def)
        throw TableNotFound(QStringLiteral("Table does not exist.\nTable: ") + name);
    return *def;
}

// Clearing firstWriteSeen gives a new hook its own first write, even when this connection has
// written before.
void Database::setBeforeFirstWrite(std::function<void()> hook)
{
    m_connection->beforeFirstWrite = std::move(hook);
    m_connection->firstWriteSeen = false;
}

bool Database::quickCheck() const
{
    detail::Connection& c = *m_connection;
    const detail::Statement stmt = c.prepare(QStringLiteral("PRAGMA quick_check"));
    // The check yields one row "ok" or rows that describe problems, so the first row settles the
    // answer.
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        return qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)), "ok") == 0;
    // Extended result codes are on, so the low byte is compared: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        return false;
    // Other codes, such as a lock held elsewhere, say nothing about the state of the file, so they
    // are raised instead of returned as false.
    c.raise(rc, {});
}

bool Database::backupTo(const QString& target) const
{
    if (!quickCheck())
        return false;
    const detail::Connection& c = *m_connection;
    const QString partial = target + QStringLiteral(".new");
    // A partial copy left by an interrupted run must go first, so that the backup starts from a
    // new file.
    QFile::remove(partial);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        throw Error(QStringLiteral("Cannot open file.\nFile: ") + target);

    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(partial).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", c.handle, "main");
        if (backup == nullptr) {
            // When the backup cannot start, SQLite leaves the error on the destination handle, not
            // on the source.
            rc = sqlite3_errcode(copy);
        } else {
            // -1 copies all pages in one step. The finish call is needed after a failed step too,
            // to free the backup object; its code counts only when the step reached SQLITE_DONE,
            // so an earlier error is not hidden.
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    // The text belongs to the handle, so it is taken before the close. A failed open can leave a
    // handle as well, which is why the close runs on both paths.
    const QString message = copy != nullptr ? detail::toQString(sqlite3_errmsg(copy)) : QString();
    sqlite3_close_v2(copy);
    if (rc != SQLITE_OK) {
        QFile::remove(partial);
        throw Error(QStringLiteral("Cannot write the copy of the data file.\nFile: %1\n%2").arg(partial, message));
    }
    // rename() replaces the old copy in one step: there is always one whole copy.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        throw Error(QStringLiteral("Cannot write the copy of the data file.\nFile: ") + target);
    }
    return true;
}

bool Database::inTransaction() const
{
    return m_connection->transactionDepth > 0;
}

Transaction::Transaction(Database& database) : m_connection(database.connection())
{
    // The level is the depth before this transaction. The outermost gets 0 and raises the depth to
    // 1; one nested in it gets 1, uses "kervale_1" and raises the depth to 2.
    m_level = m_connection->transactionDepth;
    if (m_level == 0) {
        // IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not
        // halfway through the work.
        m_connection->exec(QStringLiteral("BEGIN IMMEDIATE"));
        ++m_connection->transactionsBegun;
    } else {
        m_connection->exec(QStringLiteral("SAVEPOINT ") + savepointName(m_level));
    }
    // Raised only after the statement succeeded: a constructor that throws gets no destructor call
    // to lower it again.
    ++m_connection->transactionDepth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        rollback();
    } catch (const Error& error) {
        // A destructor cannot throw; the connection's own rollback on close covers the rest.
        qWarning("db: rollback failed: %s", error.what());
    }
}

void Transaction::commit()
{
    if (m_done)
        throw InvalidState(QStringLiteral("The transaction has already ended."));
    // With one nested transaction open the depth is 2, which is not 0 + 1, so the outer commit is
    // refused.
    if (m_connection->transactionDepth != m_level + 1)
        throw InvalidState(QStringLiteral("A nested transaction is still open."));
    if (m_level == 0) {
        // Stored before COMMIT, so the AutoInc numbers become durable together with the rows that
        // use them.
        m_connection->storeAutoIncNumbers();
        m_connection->exec(QStringLiteral("COMMIT"));
    } else
        m_connection->exec(QStringLiteral("RELEASE ") + savepointName(m_level));
    // Reached only when the statement succeeded. If COMMIT throws, the transaction still counts as
    // active and the destructor rolls it back.
    --m_connection->transactionDepth;
    m_done = true;
}

void Transaction::rollback()
{
    if (m_done)
        return;
    // Marked as ended before any SQL runs, so a failing rollback is not tried again by the
    // destructor.
    m_done = true;
    --m_connection->transactionDepth;
    if (m_level == 0) {
        // The numbers given go back with the rows; the next one is worked out afresh.
        m_connection->autoIncNumbers.clear();
        // SQLite may already have rolled back by itself after a serious error such as a full disk;
        // a ROLLBACK would then fail for want of a transaction.
        if (!sqlite3_get_autocommit(m_connection->handle))
            m_connection->exec(QStringLiteral("ROLLBACK"));
    } else {
        // SQLite's rollback hook does not fire for savepoints, so this one is counted by hand.
        // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE then removes it.
        ++m_connection->rollbacks;
        m_connection->exec(QStringLiteral("ROLLBACK TO ") + savepointName(m_level) + QStringLiteral("; RELEASE ") +
                           savepointName(m_level));
    }
}

} // namespace db
