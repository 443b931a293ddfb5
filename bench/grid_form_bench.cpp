// Opens the grid maintenance form offscreen on a 750 PLU table of 100,000 rows and goes to its
// last row (the model made on the table, the form shown, Last pressed, the grid drawn), against
// a bare SQLite count of the same table and a read of its last page of rows in index order;
// prints the times and two ratios against the bare queries: the data path alone (the table
// opened, the model made on it, moved to its last row and a screen of rows read from it) and the
// whole form.
// Goals: the data path within twice the bare queries, the whole form within six times.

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
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRows = 100000;
constexpr int kRounds = 5;
const QString kTable = QStringLiteral("Default.tEcrPrgSharp750PLU002");

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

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
double bareQueries(db::Database& database)
{
    sqlite3* handle = nullptr;
    check(sqlite3_open(QFile::encodeName(database.filePath()).constData(), &handle), handle);
    const auto begin = std::chrono::steady_clock::now();
    sqlite3_stmt* count = nullptr;
    check(sqlite3_prepare_v2(handle, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(kTable).toUtf8().constData(), -1,
                             &count, nullptr),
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
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    sqlite3_close(handle);
    if (rows != kRows || read != ui::TableModel::kChunk) {
        std::fprintf(stderr, "the bare queries read %lld rows of %lld\n", static_cast<long long>(read),
                     static_cast<long long>(rows));
        std::exit(1);
    }
    return elapsed;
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
double modelToLastRow(db::Database& database)
{
    constexpr int kScreen = 40;
    const auto begin = std::chrono::steady_clock::now();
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
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    if (model.currentRow() != kRows - 1 || table.value(QStringLiteral("PLU Num")).toInt() != kRows || cells == 0) {
        std::fprintf(stderr, "the model stands on row %d\n", model.currentRow());
        std::exit(1);
    }
    return elapsed;
}

double gridToLastRow(db::Database& database, Stages& stages)
{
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
    return seconds(std::chrono::steady_clock::now() - begin);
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

    double bare = 1e9;
    double model = 1e9;
    double grid = 1e9;
    Stages stages;
    for (int round = 0; round < kRounds; ++round) {
        bare = std::min(bare, bareQueries(database));
        model = std::min(model, modelToLastRow(database));
        grid = std::min(grid, gridToLastRow(database, stages));
    }
    std::printf("bare count + last page: %8.2f ms\n", bare * 1000);
    std::printf("model to last row:      %8.2f ms\n", model * 1000);
    std::printf("grid form to last row:  %8.2f ms (table and model %.2f, form shown %.2f, to the last row %.2f)\n",
                grid * 1000, stages.model * 1000, stages.form * 1000, stages.last * 1000);
    std::printf("data path / bare: %.2fx (goal: at most 2x)\n", model / bare);
    std::printf("whole form / bare: %.2fx (goal: at most 6x)\n", grid / bare);
    return 0;
}
