// Fill Blanks with the register's defaults over 10,000 PLUs whose every field but the number is
// blank (rows read, blank fields found, defaults converted, rows posted with their stamp, in one
// transaction), against a bare SQLite loop that updates the same fields of the same rows with
// values ready-made; prints both rates and the ratio. Then the same for the 600's PLUs, whose
// Fill Blanks also gives each blank item its Type, names and kitchen-printer texts from its
// number; for 5,000 of the 450's PLUs, numbered by "PLU Code"; and for 10,000 of the 550's, also
// numbered by "PLU Code".
// Goal: Fill Blanks reaches at least 50 % of the bare loop's rows per second, in every case.

#include "bench/bare_report_insert.h"
#include "models/sharp600/plu_grid_form.h"
#include "models/sharp600/plu_table.h"
#include "models/sharp450/item_forms.h"
#include "models/sharp450/plu_table.h"
#include "models/sharp550/plu_forms.h"
#include "models/sharp550/plu_tables.h"
#include "models/common/date_stamps.h"
#include "models/common/plu_fill.h"
#include "models/sharp750/plu_table.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/field_value.h"
#include "platform/db/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRounds = 7;

using Defaults = std::vector<sharp::PluFillDefault>;

// A table of `rows` blank PLUs: the number and the dates, nothing else.
void blankPlus(db::Database& database, const QString& name, db::TableDef def, const QString& number, int rows)
{
    def.name = name;
    database.createTable(def);
    db::Table table(database, name);
    table.open();
    const QDateTime added(QDate(2024, 1, 1), QTime(8, 0));
    db::Transaction transaction(database);
    for (int i = 1; i <= rows; ++i) {
        table.append();
        table.setValue(number, i);
        table.setValue(QStringLiteral("DtModified"), added);
        table.setValue(QStringLiteral("DtAdded"), added);
        table.post();
    }
    transaction.commit();
}

void check(int rc, sqlite3* handle, int expected = SQLITE_OK)
{
    if (rc != expected) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(handle));
        std::exit(1);
    }
}

double fillBlanks(db::Database& database, const QString& name, const Defaults& defaults, const QString& number,
                  int rows)
{
    db::Table table(database, name);
    table.open();
    // The grid stamps every row it posts.
    table.hooks().beforePost = &sharp::DateStamps::StampModified;
    const auto begin = std::chrono::steady_clock::now();
    const int changed = sharp::FillPluBlanks(database, table, defaults, number);
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    if (changed != rows) {
        std::fprintf(stderr, "Fill Blanks changed %d rows\n", changed);
        std::exit(1);
    }
    return elapsed;
}

// The text a default made from the number gives PLU `number`; null for a plain value.
QByteArray numberedText(const sharp::PluFillDefault& fill, qint64 number)
{
    using Name = sharp::PluFillDefault::Name;
    switch (fill.name) {
    case Name::RegisterDefault:
        return sharp::RegisterPluName(number).toUtf8();
    case Name::ItemType:
        return sharp::ItemTypeOf(number).toUtf8();
    case Name::ItemName:
        return (QStringLiteral("PLU") + QString::number(number).rightJustified(4, u'0')).toUtf8();
    case Name::ShortName:
        return sharp::ShortPluName(number).toUtf8();
    default:
        return {};
    }
}

double bareUpdate(db::Database& database, const QString& name, Defaults defaults, const QString& number, int rows)
{
    // The numbers are there: the loop finds its rows by them.
    std::erase_if(defaults, [](const sharp::PluFillDefault& fill) {
        return fill.name == sharp::PluFillDefault::Name::NextNumber;
    });
    QStringList sets;
    for (const sharp::PluFillDefault& fill : defaults)
        sets << QStringLiteral("\"%1\" = ?").arg(fill.field);
    sets << QStringLiteral("\"DtModified\" = ?");
    const QByteArray update =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\" = ?").arg(name, sets.join(u','), number).toUtf8();
    // The values as the loop binds them: the name per row, the rest once.
    const QByteArray stamp = db::timestampToStorage(QDateTime(QDate(2024, 1, 2), QTime(9, 0))).toLatin1();

    sqlite3* handle = nullptr;
    check(sqlite3_open(QFile::encodeName(database.filePath()).constData(), &handle), handle);
    check(sqlite3_exec(handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr), handle);
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(handle, update.constData(), -1, &stmt, nullptr), handle);
    const auto begin = std::chrono::steady_clock::now();
    check(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    for (int i = 1; i <= rows; ++i) {
        int at = 1;
        for (const sharp::PluFillDefault& fill : defaults) {
            if (const QByteArray text = numberedText(fill, i); !text.isNull()) {
                sqlite3_bind_text(stmt, at++, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(stmt, at++, fill.value.toLongLong());
            }
        }
        sqlite3_bind_text(stmt, at++, stamp.constData(), int(stamp.size()), SQLITE_STATIC);
        sqlite3_bind_int64(stmt, at, i);
        check(sqlite3_step(stmt), handle, SQLITE_DONE);
        sqlite3_reset(stmt);
    }
    check(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return elapsed;
}

} // namespace

int main()
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const struct
    {
        const char* family;
        db::TableDef def;
        Defaults defaults;
        QString number;
        int rows;
    } cases[] = {
        {"750", tEcrPrgSharp750PLU().tableDef(), sharp::RegisterPluDefaults(), QStringLiteral("PLU Num"), 10000},
        {"600", tEcrPrgSharp600PLU().tableDef(), sharp600::RegisterPluDefaults(), QStringLiteral("PLU Num"), 10000},
        {"450", tEcrPrgSharp450PLU().tableDef(), sharp450::RegisterPluDefaults(), QStringLiteral("PLU Code"), 5000},
        {"550", tEcrPrgSharp550PLU().tableDef(), sharp550::RegisterPluDefaults(), QStringLiteral("PLU Code"), 10000},
    };
    db::Database database(folder.filePath(QStringLiteral("db")));
    for (const auto& c : cases) {
        double fill = 1e9;
        double bare = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            const QString fillName = QStringLiteral("PluFill%1_%2").arg(QLatin1String(c.family)).arg(round);
            const QString bareName = QStringLiteral("PluBare%1_%2").arg(QLatin1String(c.family)).arg(round);
            blankPlus(database, fillName, c.def, c.number, c.rows);
            blankPlus(database, bareName, c.def, c.number, c.rows);
            bare = std::min(bare, bareUpdate(database, bareName, c.defaults, c.number, c.rows));
            fill = std::min(fill, fillBlanks(database, fillName, c.defaults, c.number, c.rows));
        }
        const double fillRate = c.rows / fill;
        const double bareRate = c.rows / bare;
        std::printf("%s Fill Blanks:  %8.0f rows/s (%.3f s for %d blank PLUs)\n", c.family, fillRate, fill, c.rows);
        std::printf("%s bare update:  %8.0f rows/s (%.3f s)\n", c.family, bareRate, bare);
        std::printf("%s fill / bare:  %.0f %% (goal at least 50 %%)\n", c.family, 100.0 * fillRate / bareRate);
    }
    return 0;
}
