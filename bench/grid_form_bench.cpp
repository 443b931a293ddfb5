// Opens the grid maintenance form offscreen on a 750 PLU table of 100,000 rows and goes to its
// last row (the model made on the table, the form shown, Last pressed, the grid drawn), against
// a bare SQLite count of the same table and a read of its last page of rows in index order;
// the three take turns. Prints the times and two ratios against the bare queries, median and
// best: the data path alone (the table opened, the model made on it, moved to its last row and a
// screen of rows read from it) and the whole form.
// Goals: the data path within twice the bare queries, the whole form within six times.

#include "bench/side_by_side.h"
#include "editing/grid_form.h"
#include "models/sharp750/plu_table.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/navigator.h"
#include "platform/ui/table_model.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRows = 100000;
const QString kTable = QStringLiteral("Default.tEcrPrgSharp750PLU002");

using bench::seconds;

void fill(db::Database& database)
{
    db::TableDef def = tEcrPrgSharp750PLU().tableDef();
    def.name = kTable;
    database.createTable(def);
    db::Table table(database, kTable);
    table.open();
    db::Transaction transaction(database);
    for (int i = 1; i <= kRows; ++i) {
        table.append();
        table.setValue(QStringLiteral("PLU Num"), i);
        table.setValue(QStringLiteral("Price Name 1"), QStringLiteral("ITEM %1").arg(i));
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

// The count and the last page (as many rows as the grid's model reads at once), every column.
void bareQueries(db::Database& database, bench::Stopwatch& watch)
{
    sqlite3* handle = nullptr;
    check(sqlite3_open(QFile::encodeName(database.filePath()).constData(), &handle), handle);
    watch.start();
    sqlite3_stmt* count = nullptr;
    check(sqlite3_prepare_v2(handle,
                             QStringLiteral("SELECT count(*) FROM \"%1\"").arg(kTable).toUtf8().constData(),
                             -1, &count, nullptr),
          handle);
    check(sqlite3_step(count), handle, SQLITE_ROW);
    const qint64 rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    sqlite3_stmt* page = nullptr;
    check(sqlite3_prepare_v2(handle,
                             QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"PLU Num\" DESC LIMIT %2")
                                 .arg(kTable)
                                 .arg(ui::TableModel::kChunk)
                                 .toUtf8()
                                 .constData(),
                             -1, &page, nullptr),
          handle);
    qint64 read = 0;
    while (sqlite3_step(page) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(page); ++c)
            (void)sqlite3_column_value(page, c);
        ++read;
    }
    sqlite3_finalize(page);
    watch.stop();
    sqlite3_close(handle);
    if (rows != kRows || read != ui::TableModel::kChunk) {
        std::fprintf(stderr, "the bare queries read %lld rows of %lld\n", static_cast<long long>(read),
                     static_cast<long long>(rows));
        std::exit(1);
    }
}

// Where the form's time goes: the table and model, the form made and shown, the move to the end.
struct Stages
{
    double model = 1e9;
    double form = 1e9;
    double last = 1e9;
};

// What the grid needs of the model, without the grid: the rows counted, the last row made
// current and the screen of rows above it read.
void modelToLastRow(db::Database& database, bench::Stopwatch& watch)
{
    constexpr int kScreen = 40;
    watch.start();
    db::Table table(database, kTable);
    table.open();
    ui::TableModel model(database, table);
    model.fetchAll();
    model.setCurrentRow(model.rowCount() - 1);
    qint64 cells = 0;
    for (int row = model.rowCount() - kScreen; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            cells += model.data(model.index(row, column)).isValid() ? 1 : 0;
    }
    watch.stop();
    if (model.currentRow() != kRows - 1 || table.value(QStringLiteral("PLU Num")).toInt() != kRows ||
        cells == 0) {
        std::fprintf(stderr, "the model stands on row %d\n", model.currentRow());
        std::exit(1);
    }
}

void gridToLastRow(db::Database& database, Stages& stages, bench::Stopwatch& watch)
{
    watch.start();
    const auto begin = std::chrono::steady_clock::now();
    db::Table table(database, kTable);
    table.open();
    {
        ui::TableModel model(database, table);
        const auto modelMade = std::chrono::steady_clock::now();
        TFrmEcrPrgMntGrd form(nullptr, nullptr, table, &model);
        form.show();
        QApplication::processEvents();
        const auto shown = std::chrono::steady_clock::now();
        form.DBNavigator()->last();
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        stages.model = std::min(stages.model, seconds(modelMade - begin));
        stages.form = std::min(stages.form, seconds(shown - modelMade));
        stages.last = std::min(stages.last, seconds(end - shown));
        if (model.currentRow() != kRows - 1 || table.value(QStringLiteral("PLU Num")).toInt() != kRows) {
            std::fprintf(stderr, "the grid stands on row %d\n", model.currentRow());
            std::exit(1);
        }
        model.cancel();
    }
    watch.stop();
}

} // namespace

int main(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    db::Database database(folder.path());
    fill(database);

    Stages stages;
    bench::Side bare(QStringLiteral("bare count + last page"), QStringLiteral("reads"),
                     [&](bench::Stopwatch& watch) {
                         bareQueries(database, watch);
                         return 1.0;
                     });
    bench::Side model(QStringLiteral("model to last row"), QStringLiteral("reads"),
                      [&](bench::Stopwatch& watch) {
                          modelToLastRow(database, watch);
                          return 1.0;
                      });
    bench::Side grid(QStringLiteral("grid form to last row"), QStringLiteral("forms"),
                     [&](bench::Stopwatch& watch) {
                         gridToLastRow(database, stages, watch);
                         return 1.0;
                     });
    bench::alternate({&bare, &model, &grid});
    std::printf("The grid maintenance form on %d PLUs, moved to its last row\n", kRows);
    bench::printSideTimes({&bare, &model, &grid});
    std::printf(
        "  the form's best stages: table and model %.2f ms, form shown %.2f ms, to the last row %.2f ms\n",
        stages.model * 1000, stages.form * 1000, stages.last * 1000);
    bench::printTimes(model, bare, 2);
    bench::printTimes(grid, bare, 6);
    return 0;
}
