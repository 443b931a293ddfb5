// The grid maintenance form of a 750 PLU table as a user feels it: opened offscreen and moved to
// its last row (the model made on the table, the form shown, Last pressed, the grid drawn), on
// 100,000 PLUs against the same on 1,000 PLUs, for how its cost grows with the table. And its data
// path alone (the table opened, the model made on it, moved to its last row and a screen of rows
// read from it) on 100,000 PLUs, against the bare queries that read what it reads: on one
// connection kept open and warm, as the program keeps its database, a count of the table, its
// first page (the model is made on the table's first row) and the rows of the pages the model
// reads for the last screen (a page is `TableModel::kPage` rows), every column, in index order.
// The four take turns.
// Goals: the form on 100,000 PLUs within 1.5 times the form on 1,000; the data path within twice
// the bare queries.

#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"
#include "editing/grid_form.h"
#include "models/sharp750/plu_table.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/navigator.h"
#include "platform/ui/table_model.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRows = 100000;
constexpr int kFewRows = 1000;
// The rows a screen of the grid shows.
constexpr int kScreen = 40;
const QString kTable = QStringLiteral("Default.tEcrPrgSharp750PLU002");
const QString kFewTable = QStringLiteral("Default.tEcrPrgSharp750PLU003");

using bench::seconds;

void fill(db::Database& database, const QString& name, int rows)
{
    db::TableDef def = tEcrPrgSharp750PLU().tableDef();
    def.name = name;
    database.createTable(def);
    db::Table table(database, name);
    table.open();
    db::Transaction transaction(database);
    for (int i = 1; i <= rows; ++i) {
        table.append();
        table.setValue(QStringLiteral("PLU Num"), i);
        table.setValue(QStringLiteral("Price Name 1"), QStringLiteral("ITEM %1").arg(i));
        table.post();
    }
    transaction.commit();
}

// The rows the model reads to show the last screen: from the start of the page that holds the
// screen's first row to the end.
constexpr int screenPagesRows()
{
    constexpr int first = kRows - kScreen;
    return kRows - (first - first % ui::TableModel::kPage);
}

// The bare side, on a connection opened before the rounds and kept, as the program keeps its
// database: a round prepares its statements, counts the rows, reads the first page (the model is
// made on a table standing on its first row, which it shows) and the last screen's pages, every
// column, each value in its own type.
class BareQueries
{
public:
    explicit BareQueries(db::Database& database) : m_handle(database.filePath()) {}

    void run(bench::Stopwatch& watch)
    {
        static const QByteArray count = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(kTable).toUtf8();
        static const QByteArray firstPage = QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"PLU Num\" LIMIT %2")
                                                .arg(kTable)
                                                .arg(ui::TableModel::kPage)
                                                .toUtf8();
        static const QByteArray lastPages = QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"PLU Num\" DESC LIMIT %2")
                                                .arg(kTable)
                                                .arg(screenPagesRows())
                                                .toUtf8();
        watch.start();
        sqlite3_stmt* counting = prepare(count);
        bareCheck(sqlite3_step(counting), m_handle.get(), SQLITE_ROW);
        const qint64 rows = sqlite3_column_int64(counting, 0);
        sqlite3_finalize(counting);
        const qint64 first = readAll(firstPage);
        const qint64 last = readAll(lastPages);
        watch.stop();
        if (rows != kRows || first != ui::TableModel::kPage || last != screenPagesRows() || m_cells == 0) {
            std::fprintf(stderr, "the bare queries read %lld and %lld rows of %lld\n", static_cast<long long>(first),
                         static_cast<long long>(last), static_cast<long long>(rows));
            std::exit(1);
        }
    }

private:
    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        bareCheck(sqlite3_prepare_v2(m_handle.get(), sql.constData(), -1, &stmt, nullptr), m_handle.get());
        return stmt;
    }

    // The rows `sql` reads; each value taken in its own type, as anything that shows it must.
    qint64 readAll(const QByteArray& sql)
    {
        sqlite3_stmt* reading = prepare(sql);
        qint64 read = 0;
        while (sqlite3_step(reading) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(reading); ++c) {
                switch (sqlite3_column_type(reading, c)) {
                case SQLITE_INTEGER:
                    m_cells += sqlite3_column_int64(reading, c) != 0;
                    break;
                case SQLITE_FLOAT:
                    m_cells += sqlite3_column_double(reading, c) != 0;
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    m_cells += sqlite3_column_bytes(reading, c) > 0;
                    (void)sqlite3_column_blob(reading, c);
                    break;
                }
            }
            ++read;
        }
        sqlite3_finalize(reading);
        return read;
    }

    qint64 m_cells = 0;
    BareHandle m_handle;
};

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

void gridToLastRow(db::Database& database, const QString& name, int rows, Stages& stages, bench::Stopwatch& watch)
{
    watch.start();
    const auto begin = std::chrono::steady_clock::now();
    db::Table table(database, name);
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
        if (model.currentRow() != rows - 1 || table.value(QStringLiteral("PLU Num")).toInt() != rows) {
            std::fprintf(stderr, "the grid stands on row %d\n", model.currentRow());
            std::exit(1);
        }
        model.cancel();
    }
    watch.stop();
}

} // namespace

// The offscreen platform says on every form shown that it cannot size windows by their hints.
QtMessageHandler g_standardHandler = nullptr;

void quietOffscreenHints(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        g_standardHandler(type, context, message);
}

int main(int argc, char** argv)
{
    // As the program runs.
    base::KeepLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_standardHandler = qInstallMessageHandler(&quietOffscreenHints);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    db::Database database(folder.path());
    fill(database, kTable, kRows);
    fill(database, kFewTable, kFewRows);

    BareQueries queries(database);
    // A round to warm the connection: the schema read and the pages the queries touch.
    bench::Stopwatch warming(QByteArrayLiteral("warm-up"));
    queries.run(warming);
    Stages stages;
    Stages fewStages;
    bench::Side bare(QStringLiteral("bare count, first and last pages"), QStringLiteral("reads"),
                     [&](bench::Stopwatch& watch) {
                         queries.run(watch);
                         return 1.0;
                     });
    bench::Side model(QStringLiteral("model to last row"), QStringLiteral("reads"),
                      [&](bench::Stopwatch& watch) {
                          modelToLastRow(database, watch);
                          return 1.0;
                      });
    bench::Side fewGrid(QStringLiteral("grid form to last row, 1,000"), QStringLiteral("forms"),
                        [&](bench::Stopwatch& watch) {
                            gridToLastRow(database, kFewTable, kFewRows, fewStages, watch);
                            return 1.0;
                        });
    bench::Side grid(QStringLiteral("grid form to last row, 100,000"), QStringLiteral("forms"),
                     [&](bench::Stopwatch& watch) {
                         gridToLastRow(database, kTable, kRows, stages, watch);
                         return 1.0;
                     });
    bench::alternate({&bare, &model, &fewGrid, &grid});
    std::printf("The grid maintenance form on %d and on %d PLUs, moved to its last row\n", kFewRows, kRows);
    bench::printSideTimes({&bare, &model, &fewGrid, &grid});
    const auto printStages = [](int rows, const Stages& best) {
        std::printf("  the form's best stages on %d PLUs: table and model %.2f ms, form shown %.2f ms, to the last "
                    "row %.2f ms\n",
                    rows, best.model * 1000, best.form * 1000, best.last * 1000);
    };
    printStages(kFewRows, fewStages);
    printStages(kRows, stages);
    bench::printTimes(grid, fewGrid, 1.5);
    bench::printTimes(model, bare, 2);
    return 0;
}
