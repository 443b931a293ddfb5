#include "bench/bare_table_insert.h"

#include "bench/bare_report_insert.h"
#include "platform/db/database.h"
#include "platform/db/field_value.h"
#include "platform/db/table.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void check(int rc, sqlite3* handle, int expected = SQLITE_OK)
{
    if (rc != expected) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(handle));
        std::exit(1);
    }
}

} // namespace

std::vector<std::vector<BareCell>> bareRowsOf(db::Database& database, const QString& name)
{
    std::vector<std::vector<BareCell>> rows;
    db::Table table(database, name);
    table.open();
    for (bool more = table.first(); more; more = table.next()) {
        std::vector<BareCell> row;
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
                case db::FieldKind::Timestamp:
                    cell = {BareCell::Text, 0, 0, db::timestampToStorage(v.toDateTime()).toLatin1()};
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

double bareTableInsert(db::Database& database, const db::TableDef& def,
                       const std::vector<std::vector<BareCell>>& rows)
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
    sqlite3* handle = nullptr;
    check(sqlite3_open(QFile::encodeName(database.filePath()).constData(), &handle), handle);
    check(sqlite3_exec(handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr), handle);
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(handle, insert.constData(), -1, &stmt, nullptr), handle);

    const auto begin = std::chrono::steady_clock::now();
    check(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    for (const std::vector<BareCell>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const BareCell& c = row[i];
            const int at = int(i) + 1;
            switch (c.kind) {
            case BareCell::Null:
                sqlite3_bind_null(stmt, at);
                break;
            case BareCell::Integer:
                sqlite3_bind_int64(stmt, at, c.integer);
                break;
            case BareCell::Real:
                sqlite3_bind_double(stmt, at, c.real);
                break;
            case BareCell::Text:
                sqlite3_bind_text(stmt, at, c.text.constData(), int(c.text.size()), SQLITE_STATIC);
                break;
            }
        }
        check(sqlite3_step(stmt), handle, SQLITE_DONE);
        sqlite3_reset(stmt);
    }
    check(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return elapsed;
}
