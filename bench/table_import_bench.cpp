// Imports a 750 PLU table of 20,000 rows from its text file (TTableBackup::ImportTable: lines read,
// values converted, BLOB bytes taken, rows posted in one transaction) and inserts the same rows,
// values ready-made, through a bare SQLite prepared-statement loop into a table of the same
// layout and indexes; prints both rates and the import's share of the bare rate.
// Goal: the import reaches at least 50 % of the bare insert.

#include "bench/bare_report_insert.h"
#include "models/sharp750/plu_table.h"
#include "platform/db/database.h"
#include "platform/db/field_value.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRows = 20000;
constexpr int kRounds = 5;
const QString kSource = QStringLiteral("PluSource");

db::TableDef pluDef(const QString& name)
{
    db::TableDef def = tEcrPrgSharp750PLU().tableDef();
    def.name = name;
    return def;
}

// A row as a receive leaves it: every register field set, the record kept.
void fillSource(db::Database& database)
{
    database.createTable(pluDef(kSource));
    db::Table table(database, kSource);
    table.open();
    const QDateTime received(QDate(2007, 3, 5), QTime(14, 7, 9));
    db::Transaction transaction(database);
    for (int i = 1; i <= kRows; ++i) {
        table.append();
        for (int f = 0; f < table.fieldCount(); ++f) {
            db::Field field = table.field(f);
            const QString name = field.name();
            switch (field.def().kind) {
            case db::FieldKind::Alpha:
                field.setValue(name == u"Price Name 1" ? QStringLiteral("ITEM %1").arg(i) : QString());
                break;
            case db::FieldKind::Money:
                field.setValue(double(i * 29 % 100000) / 100.0);
                break;
            case db::FieldKind::Number:
                field.setValue(double(i % 50));
                break;
            case db::FieldKind::Logical:
                field.setValue(i % 3 == 0);
                break;
            case db::FieldKind::Timestamp:
                // A receive stamps its rows as it decodes them, hundreds a second.
                field.setValue(name == u"DtDeleted" ? QVariant() : QVariant(received.addSecs(i / 500)));
                break;
            case db::FieldKind::Memo:
                field.setValue(QString::number(i).rightJustified(132, u'0'));
                break;
            default:
                field.setValue(name == u"PLU Num" ? i : 1 + i % 20);
                break;
            }
        }
        table.post();
    }
    transaction.commit();
}

// One cell of a row, in the form the bare loop binds.
struct Cell
{
    enum Kind { Null, Integer, Real, Text } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
};

std::vector<std::vector<Cell>> bareRows(db::Database& database)
{
    std::vector<std::vector<Cell>> rows;
    db::Table table(database, kSource);
    table.open();
    for (bool more = table.first(); more; more = table.next()) {
        std::vector<Cell> row;
        for (int f = 0; f < table.fieldCount(); ++f) {
            const QVariant v = table.field(f).value();
            Cell cell;
            if (!v.isNull()) {
                switch (table.field(f).def().kind) {
                case db::FieldKind::Money:
                case db::FieldKind::Number:
                    cell = {Cell::Real, 0, v.toDouble(), {}};
                    break;
                case db::FieldKind::Alpha:
                case db::FieldKind::Memo:
                    cell = {Cell::Text, 0, 0, v.toString().toUtf8()};
                    break;
                case db::FieldKind::Timestamp:
                    cell = {Cell::Text, 0, 0, db::timestampToStorage(v.toDateTime()).toLatin1()};
                    break;
                default:
                    cell = {Cell::Integer, v.toLongLong(), 0, {}};
                    break;
                }
            }
            row.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void check(int rc, sqlite3* handle, int expected = SQLITE_OK)
{
    if (rc != expected) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(handle));
        std::exit(1);
    }
}

double bareInsert(db::Database& database, const QString& name, const std::vector<std::vector<Cell>>& rows)
{
    const db::TableDef def = pluDef(name);
    database.createTable(def);
    QStringList columns, marks;
    for (const db::FieldDef& field : def.fields) {
        columns << u'"' + field.name + u'"';
        marks << QStringLiteral("?");
    }
    const QByteArray insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                  .arg(name, columns.join(u','), marks.join(u','))
                                  .toUtf8();
    sqlite3* handle = nullptr;
    check(sqlite3_open(QFile::encodeName(database.filePath()).constData(), &handle), handle);
    check(sqlite3_exec(handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr), handle);
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(handle, insert.constData(), -1, &stmt, nullptr), handle);

    const auto begin = std::chrono::steady_clock::now();
    check(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    for (const std::vector<Cell>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Cell& c = row[i];
            const int at = int(i) + 1;
            switch (c.kind) {
            case Cell::Null:
                sqlite3_bind_null(stmt, at);
                break;
            case Cell::Integer:
                sqlite3_bind_int64(stmt, at, c.integer);
                break;
            case Cell::Real:
                sqlite3_bind_double(stmt, at, c.real);
                break;
            case Cell::Text:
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

double textImport(db::Database& database, db::TTableBackup& backup, const QString& name)
{
    database.createTable(pluDef(name));
    const auto begin = std::chrono::steady_clock::now();
    backup.ImportTable(name, kSource);
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    db::Table table(database, name);
    table.open();
    if (table.recordCount() != kRows) {
        std::fprintf(stderr, "the import gave %lld rows\n", static_cast<long long>(table.recordCount()));
        std::exit(1);
    }
    return elapsed;
}

} // namespace

int main()
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    double import = 1e9;
    double bare = 1e9;
    {
        db::Database database(folder.filePath(QStringLiteral("db")));
        fillSource(database);
        db::TTableBackup backup(database);
        backup.SetWorkDir(folder.filePath(QStringLiteral("text")));
        backup.ExportTable(kSource, kSource);
        const std::vector<std::vector<Cell>> rows = bareRows(database);
        for (int round = 0; round < kRounds; ++round) {
            bare = std::min(bare, bareInsert(database, QStringLiteral("PluBare%1").arg(round), rows));
            import = std::min(import, textImport(database, backup, QStringLiteral("PluImport%1").arg(round)));
        }
    }
    const double importRate = kRows / import;
    const double bareRate = kRows / bare;
    std::printf("text import:  %8.0f rows/s (%.3f s for %d PLU lines)\n", importRate, import, kRows);
    std::printf("bare insert:  %8.0f rows/s (%.3f s)\n", bareRate, bare);
    std::printf("import / bare: %.0f %% (goal at least 50 %%)\n", 100.0 * importRate / bareRate);
    return 0;
}
