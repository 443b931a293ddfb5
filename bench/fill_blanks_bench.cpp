// Fill Blanks with the register's defaults over PLUs whose every field but the number is blank
// (rows read, blank fields found, defaults converted, rows posted with their stamp, in one
// transaction), against a bare SQLite loop that does the same writes by the same path: in one
// transaction it walks the rows in the primary key's order, by its index as Fill Blanks walks
// them, reads each row's number and the fields Fill Blanks gives it, finding them blank, and
// updates those fields of that row by its row id, as Fill Blanks posts them. Where a field it
// fills is part of the key, Fill Blanks marks the rows to fill first, in one read in the key's
// order, then reads and posts each by its row id: the loop does the same. A value that is the
// same on every row (a default, the stamp) is bound once before the loop; a text that Fill
// Blanks makes from the number (a name, the 600's Type and kitchen-printer texts) the loop makes
// too, on every row, once for all the fields that take it. Before the rounds a Fill Blanks run
// is compared with a blank table: the loop writes exactly the fields it changed, and every text
// the loop makes is checked against what Fill Blanks stored. Each round runs on a fresh table of
// blank PLUs, the two taking turns. For 10,000 of the 750's PLUs; 10,000 of the 600's, whose
// Fill Blanks also gives each blank item its Type, names and kitchen-printer texts from its
// number (Type is part of the key: the rows are marked first); 5,000 of the 450's, numbered by
// "PLU Code"; and 10,000 of the 550's, also numbered by "PLU Code".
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
#include "platform/db/table_def.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
        bench::fail(QString::asprintf("%s Fill Blanks changed %d rows", family.name, changed));
    }
}

// One field a Fill Blanks run changed, as the bare loop sets it: a value bound once, or a text
// made from the PLU number on every row, as Fill Blanks has to make it.
struct BareSet
{
    QString column;
    sharp::PluFillDefault::Name made = sharp::PluFillDefault::Name::None;
    QByteArray prefix;
    BareCell constant;
};

// How the bare loop updates the rows a Fill Blanks run changed.
struct BareFill
{
    std::vector<BareSet> sets;
};

// The text `made` gives PLU `number`, written into `out` (at least 64 bytes); its length.
int madeText(char* out, const BareSet& set, long long number)
{
    using Name = sharp::PluFillDefault::Name;
    const auto cut = [out](int length, int most) { return std::min(length, most); };
    switch (set.made) {
    case Name::RegisterDefault: {
        const char* prefix = set.prefix.isEmpty() ? "PLU" : set.prefix.constData();
        return cut(std::snprintf(out, 64, "%s%05lld", prefix, number), 8);
    }
    case Name::AddNumber:
        return std::snprintf(out, 64, "%s%lld", set.prefix.constData(), number);
    case Name::PaddedNumber:
        return cut(std::snprintf(out, 64, "%05lld", number), 5);
    case Name::ItemType: {
        const char* type = number < 100000LL          ? "PLU"
                           : number < 1000000LL       ? "UPC_E"
                           : number < 100000000LL     ? "EAN_8"
                           : number < 1000000000000LL ? "UPC_A"
                           : number < 10000000000000LL ? "EAN_13"
                                                       : "PLU";
        return std::snprintf(out, 64, "%s", type);
    }
    case Name::ItemName:
        return std::snprintf(out, 64, "PLU%04lld", number);
    case Name::ShortName:
        return cut(std::snprintf(out, 64, "PL%05lld", number), 7);
    default:
        return 0;
    }
}

BareCell cellOf(sqlite3_stmt* stmt, int c)
{
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER:
        return {BareCell::Integer, sqlite3_column_int64(stmt, c), 0, {}};
    case SQLITE_FLOAT:
        return {BareCell::Real, 0, sqlite3_column_double(stmt, c), {}};
    case SQLITE_TEXT:
        return {BareCell::Text, 0, 0,
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), sqlite3_column_bytes(stmt, c))};
    case SQLITE_BLOB:
        return {BareCell::Blob, 0, 0,
                QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c))};
    default:
        return {};
    }
}

std::vector<BareRow> storedRows(const BareHandle& handle, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << u'"' + column + u'"';
    const QByteArray select =
        QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(quoted.join(u','), table).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    bareCheck(sqlite3_prepare_v2(handle.get(), select.constData(), -1, &stmt, nullptr), handle.get());
    std::vector<BareRow> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        BareRow row;
        for (int c = 0; c < int(columns.size()); ++c)
            row.push_back(cellOf(stmt, c));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

bool sameCell(const BareCell& a, const BareCell& b)
{
    return a.kind == b.kind && a.integer == b.integer && a.real == b.real && a.bytes == b.bytes;
}

[[noreturn]] void unlike(const Family& family, const QString& column, const char* what)
{
    bench::fail(QString::asprintf("%s bare update: field \"%s\" %s", family.name, qPrintable(column), what));
}

// Fills a table of blank PLUs once and compares it with a blank one: the fields any row changed,
// each a value of every row or a text made from the number (checked against what Fill Blanks
// stored in every row).
BareFill bareFillOf(db::Database& database, const Family& family)
{
    const QString blank = QStringLiteral("Blank%1").arg(QLatin1String(family.name));
    const QString filled = QStringLiteral("Filled%1").arg(QLatin1String(family.name));
    blankPlus(database, family, blank);
    blankPlus(database, family, filled);
    fillBlanks(database, family, filled, nullptr);
    QStringList all;
    for (const db::FieldDef& field : family.def.fields)
        all << field.name;
    const int number = int(all.indexOf(family.number));
    const BareHandle handle(database.filePath());
    const std::vector<BareRow> before = storedRows(handle, blank, all);
    const std::vector<BareRow> after = storedRows(handle, filled, all);
    BareFill bare;
    for (int c = 0; c < int(all.size()); ++c) {
        bool changed = false;
        for (std::size_t r = 0; r < after.size() && !changed; ++r)
            changed = !sameCell(before[r][std::size_t(c)], after[r][std::size_t(c)]);
        if (!changed)
            continue;
        BareSet set{all[c], sharp::PluFillDefault::Name::None, {}, after[0][std::size_t(c)]};
        for (const sharp::PluFillDefault& fill : family.defaults) {
            if (db::sameName(fill.field, all[c])) {
                set.made = fill.name;
                set.prefix = fill.value.toString().toUtf8();
            }
        }
        // The stamp: one moment, bound once.
        const bool stamp = family.def.fields[std::size_t(c)].kind == db::FieldKind::Timestamp;
        for (std::size_t r = 0; r < after.size(); ++r) {
            const BareCell& stored = after[r][std::size_t(c)];
            if (set.made == sharp::PluFillDefault::Name::None) {
                if (!stamp && !sameCell(stored, set.constant))
                    unlike(family, all[c], "differs from row to row");
                continue;
            }
            char text[64];
            const BareCell& plu = before[r][std::size_t(number)];
            const int length =
                madeText(text, set, plu.kind == BareCell::Real ? std::llround(plu.real) : plu.integer);
            if (stored.kind != BareCell::Text || stored.bytes != QByteArray(text, length))
                unlike(family, all[c], "is not the text made from the number");
        }
        if (set.made != sharp::PluFillDefault::Name::None)
            set.constant = {};
        bare.sets.push_back(std::move(set));
    }
    database.deleteTable(blank);
    database.deleteTable(filled);
    return bare;
}

// The primary index's order, as the program's cursor walks it: the index answers it, with no
// sort.
QString keyOrder(const db::TableDef& def)
{
    const db::IndexDef& key = def.indexes[std::size_t(def.primaryIndex())];
    QStringList terms;
    for (const QString& name : key.fields) {
        const db::FieldDef& field = *def.field(name);
        QString term = u'"' + field.name + u'"';
        if (key.caseInsensitive && db::isTextKind(field.kind))
            term += QStringLiteral(" COLLATE NOCASE");
        if (key.descending)
            term += QStringLiteral(" DESC");
        terms << term;
    }
    terms << QStringLiteral("rowid");
    return terms.join(u',');
}

// Whether Fill Blanks fills a field of the key, and so marks the rows before it fills them.
bool fillsTheKey(const Family& family)
{
    const db::IndexDef& key = family.def.indexes[std::size_t(family.def.primaryIndex())];
    for (const sharp::PluFillDefault& fill : family.defaults) {
        for (const QString& name : key.fields) {
            if (db::sameName(fill.field, name))
                return true;
        }
    }
    return false;
}

// Stops the run when `sql` would sort its rows rather than walk an index.
void checkWalksTheIndex(const BareHandle& handle, const Family& family, const QByteArray& sql)
{
    sqlite3_stmt* plan = nullptr;
    bareCheck(sqlite3_prepare_v2(handle.get(), ("EXPLAIN QUERY PLAN " + sql).constData(), -1, &plan, nullptr),
              handle.get());
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const char* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        if (detail != nullptr && std::strstr(detail, "TEMP B-TREE") != nullptr) {
            bench::fail(QString::asprintf("%s bare walk sorts: %s", family.name, detail));
        }
    }
    sqlite3_finalize(plan);
}

// The walk Fill Blanks makes: the rows in the key's order (or, when it fills a field of the key,
// the rows with a blank field to fill marked in that order, then each read by its row id), each
// row's number and the fields the fill gives read from it (those are blank here), the fields
// written by its row id. The values made from the number in the loop, the others bound once.
void bareUpdate(db::Database& database, const Family& family, const BareFill& fill, const QString& name,
                bench::Stopwatch& watch)
{
    QStringList sets;
    for (const BareSet& set : fill.sets)
        sets << QStringLiteral("\"%1\" = ?").arg(set.column);
    const QByteArray update =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?").arg(name, sets.join(u',')).toUtf8();
    // The fields the fill looks at: the number and those it fills, each found blank.
    QStringList read{QStringLiteral("rowid"), QStringLiteral("\"%1\"").arg(family.number)};
    for (const BareSet& set : fill.sets)
        read << QStringLiteral("\"%1\"").arg(set.column);
    const QByteArray walk = QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                .arg(read.join(u','), name, keyOrder(family.def))
                                .toUtf8();
    const QByteArray byRowid =
        QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = ?1").arg(read.join(u','), name).toUtf8();
    const BareHandle handle(database.filePath());
    checkWalksTheIndex(handle, family, walk);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* row = nullptr;
    bareCheck(sqlite3_prepare_v2(handle.get(), update.constData(), -1, &stmt, nullptr), handle.get());
    bareCheck(sqlite3_prepare_v2(handle.get(), walk.constData(), -1, &rows, nullptr), handle.get());
    bareCheck(sqlite3_prepare_v2(handle.get(), byRowid.constData(), -1, &row, nullptr), handle.get());
    // The constants once. A text made from the number is made once a row, however many fields
    // take it (as Fill Blanks makes it): `source` names the first field of the same text.
    const int setCount = int(fill.sets.size());
    std::vector<int> madeAt;
    std::vector<std::size_t> source;
    for (int s = 0; s < setCount; ++s) {
        const BareSet& set = fill.sets[std::size_t(s)];
        if (set.made == sharp::PluFillDefault::Name::None) {
            bindBareCell(stmt, s + 1, set.constant);
            continue;
        }
        std::size_t first = madeAt.size();
        for (std::size_t m = 0; m < madeAt.size(); ++m) {
            const BareSet& other = fill.sets[std::size_t(madeAt[m])];
            if (first == madeAt.size() && other.made == set.made && other.prefix == set.prefix)
                first = m;
        }
        madeAt.push_back(s);
        source.push_back(first);
    }
    std::vector<std::array<char, 64>> texts(madeAt.size());
    std::vector<int> lengths(madeAt.size());
    int updated = 0;
    int blanks = 0;
    // The row `from` stands on, filled.
    const auto fillRow = [&](sqlite3_stmt* from) {
        const long long number = std::llround(sqlite3_column_double(from, 1));
        for (int s = 0; s < setCount; ++s)
            blanks += sqlite3_column_type(from, s + 2) == SQLITE_NULL;
        for (std::size_t m = 0; m < madeAt.size(); ++m) {
            const std::size_t at = source[m];
            if (at == m)
                lengths[m] = madeText(texts[m].data(), fill.sets[std::size_t(madeAt[m])], number);
            sqlite3_bind_text(stmt, madeAt[m] + 1, texts[at].data(), lengths[at], SQLITE_STATIC);
        }
        sqlite3_bind_int64(stmt, setCount + 1, sqlite3_column_int64(from, 0));
        bareCheck(sqlite3_step(stmt), handle.get(), SQLITE_DONE);
        updated += sqlite3_changes(handle.get());
        sqlite3_reset(stmt);
    };
    const bool marksFirst = fillsTheKey(family);
    std::vector<sqlite3_int64> marked;
    watch.start();
    if (marksFirst) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int s = 0; s < setCount; ++s) {
                if (sqlite3_column_type(rows, s + 2) == SQLITE_NULL) {
                    marked.push_back(sqlite3_column_int64(rows, 0));
                    break;
                }
            }
        }
        sqlite3_reset(rows);
    }
    bareCheck(sqlite3_exec(handle.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle.get());
    if (marksFirst) {
        for (const sqlite3_int64 rowid : marked) {
            sqlite3_bind_int64(row, 1, rowid);
            bareCheck(sqlite3_step(row), handle.get(), SQLITE_ROW);
            fillRow(row);
            sqlite3_reset(row);
        }
    } else {
        while (sqlite3_step(rows) == SQLITE_ROW)
            fillRow(rows);
        sqlite3_reset(rows);
    }
    bareCheck(sqlite3_exec(handle.get(), "COMMIT", nullptr, nullptr, nullptr), handle.get());
    watch.stop();
    for (sqlite3_stmt* done : {stmt, rows, row})
        sqlite3_finalize(done);
    if (updated != family.rows || blanks == 0) {
        bench::fail(QString::asprintf("%s bare update: %d rows updated, %d blank fields", family.name,
                                      updated, blanks));
    }
}

void run(db::Database& database, const Family& family)
{
    const BareFill fill = bareFillOf(database, family);
    int round = 0;
    bench::Side bare(QStringLiteral("bare update"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
        const QString name = QStringLiteral("PluBare%1_%2").arg(QLatin1String(family.name)).arg(round);
        blankPlus(database, family, name);
        bareUpdate(database, family, fill, name, watch);
        database.deleteTable(name);
        return double(family.rows);
    });
    bench::Side filling(QStringLiteral("Fill Blanks"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
        const QString name = QStringLiteral("PluFill%1_%2").arg(QLatin1String(family.name)).arg(round++);
        blankPlus(database, family, name);
        fillBlanks(database, family, name, &watch);
        database.deleteTable(name);
        return double(family.rows);
    });
    bench::alternate({&bare, &filling}, bench::kLeastRounds, [&] { emptyWriteAheadLog(database); });
    std::printf("%s Fill Blanks: %d blank PLUs a round, %lld fields of each written\n", family.name,
                family.rows, static_cast<long long>(fill.sets.size()));
    bench::printSides({&filling, &bare});
    bench::printShare(filling, bare, 65);
    std::fflush(stdout);
}

int measure(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::fail(QStringLiteral("no temporary folder"));
    const bench::Cases cases(argc, argv);
    const Family families[] = {
        {"750", tEcrPrgSharp750PLU().tableDef(), sharp::RegisterPluDefaults(), QStringLiteral("PLU Num"),
         bench::sized(10000, 300)},
        {"600", tEcrPrgSharp600PLU().tableDef(), sharp600::RegisterPluDefaults(), QStringLiteral("PLU Num"),
         bench::sized(10000, 300)},
        {"450", tEcrPrgSharp450PLU().tableDef(), sharp450::RegisterPluDefaults(), QStringLiteral("PLU Code"),
         bench::sized(5000, 300)},
        {"550", tEcrPrgSharp550PLU().tableDef(), sharp550::RegisterPluDefaults(), QStringLiteral("PLU Code"),
         bench::sized(10000, 300)},
    };
    db::Database database(folder.filePath(QStringLiteral("db")));
    for (const Family& family : families)
        if (cases.wants(family.name))
            run(database, family);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
