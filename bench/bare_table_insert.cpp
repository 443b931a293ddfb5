/*
 * Reads a table's rows through the database layer into cells that SQLite can bind as they are, and
 * writes such rows back with a bare prepared-statement loop. The three writing functions each open
 * a BareHandle of their own and go through bareTransaction, which prepares, deletes first if
 * asked, inserts and commits. Tables are made by the layer's createTable, never by SQL written
 * here, so the bare loop meets the layer's own columns and indexes.
 */
#include "bench/bare_table_insert.h"

#include "bench/side_by_side.h"
#include "platform/db/connection_p.h"
#include "platform/db/database.h"
#include "platform/db/field_value.h"
#include "platform/db/table.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

// The comparison is exact, so a step that should finish must pass SQLITE_DONE; even SQLITE_ROW
// would end the run. The message is read from the handle's latest error, so check before making
// another call on it.
void bareCheck(int rc, sqlite3* handle, int expected)
{
    if (rc != expected) {
        bench::fail(QString::asprintf("sqlite: %s", sqlite3_errmsg(handle)));
    }
}

// Positions count from 1. Text and blobs are bound without a copy, so the cell has to stay
// unchanged until the statement has been stepped.
void bindBareCell(sqlite3_stmt* stmt, int position, const BareCell& cell)
{
    switch (cell.kind) {
    case BareCell::Null:
        sqlite3_bind_null(stmt, position);
        break;
    case BareCell::Integer:
        sqlite3_bind_int64(stmt, position, cell.integer);
        break;
    case BareCell::Real:
        sqlite3_bind_double(stmt, position, cell.real);
        break;
    case BareCell::Text:
        sqlite3_bind_text(stmt, position, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_STATIC);
        break;
    case BareCell::Blob:
        sqlite3_bind_blob(stmt, position, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_STATIC);
        break;
    }
}

BareHandle::BareHandle(const QString& file)
{
    bareCheck(sqlite3_open(QFile::encodeName(file).constData(), &m_handle), m_handle);
    // This setting belongs to the connection and is not stored in the file, so each handle sets it
    // anew.
    bareCheck(sqlite3_exec(m_handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr), m_handle);
    // The log is moved into the file between rounds (emptyWriteAheadLog), never within one.
    sqlite3_wal_autocheckpoint(m_handle, 0);
}

BareHandle::~BareHandle()
{
    // SQLite refuses to close a connection that still has unfinalized statements, so whoever
    // prepares on this handle must finalize before it goes.
    sqlite3_close(m_handle);
}

void emptyWriteAheadLog(const db::Database& database)
{
    // The mark is kept per connection, so the layer's own connection has to be told separately
    // from the bare one.
    sqlite3_wal_autocheckpoint(database.connection()->handle, 0);
    const BareHandle handle(database.filePath());
    // TRUNCATE needs the log to itself: a transaction still open on another connection makes it
    // answer busy, which ends the run. Call this only between transactions.
    bareCheck(sqlite3_wal_checkpoint_v2(handle.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
              handle.get());
}

std::vector<BareRow> bareRowsOf(db::Database& database, const QString& name)
{
    std::vector<BareRow> rows;
    db::Table table(database, name);
    table.open();
    // An empty table gives an empty vector. Cells follow the field order, which is also the order
    // insertSql names the columns in when given the definition of the same table.
    for (bool more = table.first(); more; more = table.next()) {
        BareRow row;
        for (int f = 0; f < table.fieldCount(); ++f) {
            const QVariant v = table.field(f).value();
            BareCell cell;
            // A null value leaves the cell as constructed, with kind Null.
            if (!v.isNull()) {
                switch (table.field(f).def().kind) {
                case db::FieldKind::Money:
                case db::FieldKind::Number:
                    cell = {BareCell::Real, 0, v.toDouble(), {}};
                    break;
                case db::FieldKind::Alpha:
                case db::FieldKind::Memo:
                    cell = {BareCell::Text, 0, 0, v.toString().toUtf8()};
                    break;
                case db::FieldKind::Date:
                    cell = {BareCell::Text, 0, 0, db::dateToStorage(v.toDate()).toLatin1()};
                    break;
                case db::FieldKind::Time:
                    cell = {BareCell::Text, 0, 0, db::timeToStorage(v.toTime()).toLatin1()};
                    break;
                case db::FieldKind::Timestamp:
                    cell = {BareCell::Text, 0, 0, db::timestampToStorage(v.toDateTime()).toLatin1()};
                    break;
                case db::FieldKind::Binary:
                case db::FieldKind::Bytes:
                    cell = {BareCell::Blob, 0, 0, v.toByteArray()};
                    break;
                // The kinds not named above, LongInt and Short among them, are bound as whole
                // numbers.
                default:
                    cell = {BareCell::Integer, v.toLongLong(), 0, {}};
                    break;
                }
            }
            row.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// Fields A and B of table T give INSERT INTO "T" ("A","B") VALUES (?,?). The quotes are needed for
// names with spaces, such as "Poll Id". The three-argument arg() substitutes in a single pass, so
// a percent sign in a name is left alone.
QByteArray insertSql(const db::TableDef& def)
{
    QStringList columns, marks;
    for (const db::FieldDef& field : def.fields) {
        columns << u'"' + field.name + u'"';
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
        .arg(def.name, columns.join(u','), marks.join(u','))
        .toUtf8();
}

// The caller owns the statement and has to finalize it before the handle closes.
sqlite3_stmt* prepareBare(sqlite3* handle, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    bareCheck(sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr), handle);
    return stmt;
}

void insertRows(sqlite3* handle, sqlite3_stmt* stmt, const std::vector<BareRow>& rows)
{
    for (const BareRow& row : rows) {
        // A reset keeps the old bindings, so each row must bring a cell for every column; a
        // shorter one would repeat values of the row before it.
        for (std::size_t i = 0; i < row.size(); ++i)
            bindBareCell(stmt, int(i) + 1, row[i]);
        bareCheck(sqlite3_step(stmt), handle, SQLITE_DONE);
        sqlite3_reset(stmt);
    }
}

// One transaction of the bare loop, timed by `watch` from the statement's preparing (the product
// prepares its own on every import or save) to the commit: `before` runs inside it ahead of the
// inserts.
void bareTransaction(sqlite3* handle, const db::TableDef& def, const std::vector<BareRow>& rows,
                     bench::Stopwatch* watch, const char* before = nullptr)
{
    // A null watch runs the same transaction untimed, which is how bareTableCreate uses it.
    if (watch != nullptr)
        watch->start();
    sqlite3_stmt* stmt = prepareBare(handle, insertSql(def));
    bareCheck(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    if (before != nullptr)
        bareCheck(sqlite3_exec(handle, before, nullptr, nullptr, nullptr), handle);
    insertRows(handle, stmt, rows);
    bareCheck(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
    sqlite3_finalize(stmt);
    if (watch != nullptr)
        watch->stop();
}

} // namespace

void bareTableInsert(db::Database& database, const db::TableDef& def, const std::vector<BareRow>& rows,
                     bench::Stopwatch& watch)
{
    // Done ahead of the watch, so a first round that has to make the table is not charged for it.
    if (!database.tableExists(def.name))
        database.createTable(def);
    const BareHandle handle(database.filePath());
    bareTransaction(handle.get(), def, rows, &watch);
}

void bareTableCreate(db::Database& database, const db::TableDef& def, const std::vector<BareRow>& rows)
{
    database.createTable(def);
    const BareHandle handle(database.filePath());
    bareTransaction(handle.get(), def, rows, nullptr);
}

void bareTableReplace(db::Database& database, const db::TableDef& def, const std::vector<BareRow>& rows,
                      bench::Stopwatch& watch)
{
    // Nothing here makes the table; it must already exist, or preparing the insert fails.
    const BareHandle handle(database.filePath());
    // Without a WHERE clause SQLite can clear a table that has no triggers without visiting each
    // row.
    const QByteArray empty = "DELETE FROM \"" + def.name.toUtf8() + '"';
    bareTransaction(handle.get(), def, rows, &watch, empty.constData());
}
