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

void bareCheck(int rc, sqlite3* handle, int expected)
{
    if (rc != expected) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(handle));
        std::exit(1);
    }
}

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
    bareCheck(sqlite3_exec(m_handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr), m_handle);
    // The log is moved into the file between rounds (emptyWriteAheadLog), never within one.
    sqlite3_wal_autocheckpoint(m_handle, 0);
}

BareHandle::~BareHandle()
{
    sqlite3_close(m_handle);
}

void emptyWriteAheadLog(const db::Database& database)
{
    sqlite3_wal_autocheckpoint(database.connection()->handle, 0);
    const BareHandle handle(database.filePath());
    bareCheck(sqlite3_wal_checkpoint_v2(handle.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
              handle.get());
}

std::vector<BareRow> bareRowsOf(db::Database& database, const QString& name)
{
    std::vector<BareRow> rows;
    db::Table table(database, name);
    table.open();
    for (bool more = table.first(); more; more = table.next()) {
        BareRow row;
        for (int f = 0; f < table.fieldCount(); ++f) {
            const QVariant v = table.field(f).value();
            BareCell cell;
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

void bareTableInsert(db::Database& database, const db::TableDef& def, const std::vector<BareRow>& rows,
                     bench::Stopwatch& watch)
{
    database.createTable(def);
    QStringList columns, marks;
    for (const db::FieldDef& field : def.fields) {
        columns << u'"' + field.name + u'"';
        marks << QStringLiteral("?");
    }
    const QByteArray insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                  .arg(def.name, columns.join(u','), marks.join(u','))
                                  .toUtf8();
    const BareHandle handle(database.filePath());
    sqlite3_stmt* stmt = nullptr;
    bareCheck(sqlite3_prepare_v2(handle.get(), insert.constData(), -1, &stmt, nullptr), handle.get());

    watch.start();
    bareCheck(sqlite3_exec(handle.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle.get());
    for (const BareRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            bindBareCell(stmt, int(i) + 1, row[i]);
        bareCheck(sqlite3_step(stmt), handle.get(), SQLITE_DONE);
        sqlite3_reset(stmt);
    }
    bareCheck(sqlite3_exec(handle.get(), "COMMIT", nullptr, nullptr, nullptr), handle.get());
    watch.stop();
    sqlite3_finalize(stmt);
}
