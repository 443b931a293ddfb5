// Fill Blanks with the register's defaults over PLUs whose every field but the number is blank
// (rows read, blank fields found, defaults converted, rows posted with their stamp, in one
// transaction), against a bare SQLite loop that updates the same fields of the same rows, found
// by rowid, to the same values ready-made (the values a Fill Blanks run stored, as stored);
// each round on a fresh table of blank PLUs, the two taking turns. For 10,000 of the 750's PLUs;
// 10,000 of the 600's, whose Fill Blanks also gives each blank item its Type, names and
// kitchen-printer texts from its number (and, as Type is part of the key, visits the rows it
// marked); 5,000 of the 450's, numbered by "PLU Code"; and 10,000 of the 550's, also numbered
// by "PLU Code".
// Goal: Fill Blanks reaches at least 65 % of the bare loop's rows per second, in every case.
//
//   fill_blanks_bench [family ...]

#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"
#include "models/common/date_stamps.h"
#include "models/common/plu_fill.h"
#include "models/sharp450/item_forms.h"
#include "models/sharp450/plu_table.h"
#include "models/sharp550/plu_forms.h"
#include "models/sharp550/plu_tables.h"
#include "models/sharp600/plu_grid_form.h"
#include "models/sharp600/plu_table.h"
#include "models/sharp750/plu_table.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Defaults = std::vector<sharp::PluFillDefault>;

struct Family
{
    const char* name;
    db::TableDef def;
    Defaults defaults;
    QString number;
    int rows;
};

// A table of `rows` blank PLUs: the number and the dates, nothing else.
void blankPlus(db::Database& database, const Family& family, const QString& name)
{
    db::TableDef def = family.def;
    def.name = name;
    database.createTable(def);
    db::Table table(database, name);
    table.open();
    const QDateTime added(QDate(2024, 1, 1), QTime(8, 0));
    db::Transaction transaction(database);
    for (int i = 1; i <= family.rows; ++i) {
        table.append();
        table.setValue(family.number, i);
        table.setValue(QStringLiteral("DtModified"), added);
        table.setValue(QStringLiteral("DtAdded"), added);
        table.post();
    }
    transaction.commit();
}

void fillBlanks(db::Database& database, const Family& family, const QString& name, bench::Stopwatch* watch)
{
    db::Table table(database, name);
    table.open();
    // The grid stamps every row it posts.
    table.hooks().beforePost = &sharp::DateStamps::StampModified;
    if (watch != nullptr)
        watch->start();
    const int changed = sharp::FillPluBlanks(database, table, family.defaults, family.number);
    if (watch != nullptr)
        watch->stop();
    if (changed != family.rows) {
        std::fprintf(stderr, "%s Fill Blanks changed %d rows\n", family.name, changed);
        std::exit(1);
    }
}

// What a Fill Blanks run wrote: the columns it changed and, by rowid, their stored values.
struct Filled
{
    QStringList columns;
    std::vector<qint64> rowids;
    std::vector<BareRow> values;
};

std::vector<std::pair<qint64, BareRow>> storedRows(const BareHandle& handle, const QString& table,
                                                   const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << u'"' + column + u'"';
    const QByteArray select =
        QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid").arg(quoted.join(u','), table).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    bareCheck(sqlite3_prepare_v2(handle.get(), select.constData(), -1, &stmt, nullptr), handle.get());
    std::vector<std::pair<qint64, BareRow>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        BareRow row;
        for (int c = 1; c <= int(columns.size()); ++c) {
            BareCell cell;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                cell = {BareCell::Integer, sqlite3_column_int64(stmt, c), 0, {}};
                break;
            case SQLITE_FLOAT:
                cell = {BareCell::Real, 0, sqlite3_column_double(stmt, c), {}};
                break;
            case SQLITE_TEXT:
                cell = {BareCell::Text, 0, 0,
                        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                   sqlite3_column_bytes(stmt, c))};
                break;
            case SQLITE_BLOB:
                cell = {BareCell::Blob, 0, 0,
                        QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                   sqlite3_column_bytes(stmt, c))};
                break;
            default:
                break;
            }
            row.push_back(std::move(cell));
        }
        rows.emplace_back(sqlite3_column_int64(stmt, 0), std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

bool sameCell(const BareCell& a, const BareCell& b)
{
    return a.kind == b.kind && a.integer == b.integer && a.real == b.real && a.bytes == b.bytes;
}

// Fills a table of blank PLUs once and compares it with a blank one: the columns any row changed.
Filled filledOnce(db::Database& database, const Family& family)
{
    const QString blank = QStringLiteral("Blank%1").arg(QLatin1String(family.name));
    const QString filled = QStringLiteral("Filled%1").arg(QLatin1String(family.name));
    blankPlus(database, family, blank);
    blankPlus(database, family, filled);
    fillBlanks(database, family, filled, nullptr);
    QStringList all;
    for (const db::FieldDef& field : family.def.fields)
        all << field.name;
    const BareHandle handle(database.filePath());
    const auto before = storedRows(handle, blank, all);
    const auto after = storedRows(handle, filled, all);
    std::vector<int> changed;
    for (int c = 0; c < int(all.size()); ++c) {
        for (std::size_t r = 0; r < after.size(); ++r) {
            if (!sameCell(before[r].second[std::size_t(c)], after[r].second[std::size_t(c)])) {
                changed.push_back(c);
                break;
            }
        }
    }
    Filled result;
    for (int c : changed)
        result.columns << all[c];
    for (const auto& [rowid, row] : after) {
        result.rowids.push_back(rowid);
        BareRow values;
        for (int c : changed)
            values.push_back(row[std::size_t(c)]);
        result.values.push_back(std::move(values));
    }
    database.deleteTable(blank);
    database.deleteTable(filled);
    return result;
}

void bareUpdate(db::Database& database, const Filled& filled, const QString& name, bench::Stopwatch& watch)
{
    QStringList sets;
    for (const QString& column : filled.columns)
        sets << QStringLiteral("\"%1\" = ?").arg(column);
    const QByteArray update =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?").arg(name, sets.join(u',')).toUtf8();
    const BareHandle handle(database.filePath());
    sqlite3_stmt* stmt = nullptr;
    bareCheck(sqlite3_prepare_v2(handle.get(), update.constData(), -1, &stmt, nullptr), handle.get());
    watch.start();
    bareCheck(sqlite3_exec(handle.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle.get());
    for (std::size_t r = 0; r < filled.rowids.size(); ++r) {
        const BareRow& values = filled.values[r];
        for (std::size_t c = 0; c < values.size(); ++c)
            bindBareCell(stmt, int(c) + 1, values[c]);
        sqlite3_bind_int64(stmt, int(values.size()) + 1, filled.rowids[r]);
        bareCheck(sqlite3_step(stmt), handle.get(), SQLITE_DONE);
        if (sqlite3_changes(handle.get()) != 1) {
            std::fprintf(stderr, "no row %lld\n", static_cast<long long>(filled.rowids[r]));
            std::exit(1);
        }
        sqlite3_reset(stmt);
    }
    bareCheck(sqlite3_exec(handle.get(), "COMMIT", nullptr, nullptr, nullptr), handle.get());
    watch.stop();
    sqlite3_finalize(stmt);
}

void run(db::Database& database, const Family& family)
{
    const Filled filled = filledOnce(database, family);
    int round = 0;
    bench::Side bare(QStringLiteral("bare update"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
        const QString name = QStringLiteral("PluBare%1_%2").arg(QLatin1String(family.name)).arg(round);
        blankPlus(database, family, name);
        bareUpdate(database, filled, name, watch);
        database.deleteTable(name);
        return double(family.rows);
    });
    bench::Side fill(QStringLiteral("Fill Blanks"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
        const QString name = QStringLiteral("PluFill%1_%2").arg(QLatin1String(family.name)).arg(round++);
        blankPlus(database, family, name);
        fillBlanks(database, family, name, &watch);
        database.deleteTable(name);
        return double(family.rows);
    });
    bench::alternate({&bare, &fill});
    std::printf("%s Fill Blanks: %d blank PLUs a round, %lld fields of each written\n", family.name,
                family.rows, static_cast<long long>(filled.columns.size()));
    bench::printSides({&fill, &bare});
    bench::printShare(fill, bare, 65);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const bench::Cases cases(argc, argv);
    const Family families[] = {
        {"750", tEcrPrgSharp750PLU().tableDef(), sharp::RegisterPluDefaults(), QStringLiteral("PLU Num"),
         10000},
        {"600", tEcrPrgSharp600PLU().tableDef(), sharp600::RegisterPluDefaults(), QStringLiteral("PLU Num"),
         10000},
        {"450", tEcrPrgSharp450PLU().tableDef(), sharp450::RegisterPluDefaults(), QStringLiteral("PLU Code"),
         5000},
        {"550", tEcrPrgSharp550PLU().tableDef(), sharp550::RegisterPluDefaults(), QStringLiteral("PLU Code"),
         10000},
    };
    db::Database database(folder.filePath(QStringLiteral("db")));
    for (const Family& family : families)
        if (cases.wants(family.name))
            run(database, family);
    return 0;
}
