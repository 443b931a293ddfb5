// The grid maintenance form of a 750 PLU table as a user feels it: opened offscreen and moved to
// its last row (the model made on the table, the form shown, Last pressed, the grid drawn), on
// 100,000 PLUs against the same on 1,000 PLUs, for how its cost grows with the table, and against
// a bare QTableView of the grid's size over the same model on 100,000 PLUs, shown, its columns
// fitted to the rows it shows (resizeColumnsToContents), moved to its last row and drawn, for the
// form's own cost over what any view of those rows costs. And its data
// path alone (the table opened, the model made on it, moved to its last row and a screen of rows
// read from it), on 100,000 PLUs against the same on 1,000, and on 100,000 against the bare
// queries that read what it reads by the same path: on one connection kept open and warm, as the
// program keeps its database, with its statements prepared once and kept, as the program's
// connection keeps them for the next table that runs them, a count of the table, its first row in
// index order (the table opens on it), the rows of the model's last page (the last
// `TableModel::kPage` rows, in index order backwards, every column) and the last row again by its
// row id (the form's cursor moved onto it). The data path's three sides take turns, then the
// two forms.
// Goals: the form on 100,000 PLUs within 1.5 times the form on 1,000 and within 1.5 times the bare
// view; the data path within twice the bare queries, and on 100,000 PLUs within 1.2 times itself
// on 1,000.

#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"
#include "editing/grid_form.h"
#include "models/sharp750/plu_table.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/navigator.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const int kRows = bench::sized(100000, 400);
const int kFewRows = bench::sized(1000, 100);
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

// The bare side, on a connection opened before the rounds and kept with its statements, as the
// program keeps its database: a round counts the rows, reads the first row (the table opens on
// it), the last page of rows in index order backwards (the model reads it to show the last
// screen) and the last row again by its row id (the form's cursor moved onto it), every column,
// each value in its own type.
class BareQueries
{
public:
    explicit BareQueries(db::Database& database) : m_handle(database.filePath())
    {
        const QString order = QStringLiteral("ORDER BY \"PLU Num\"%1, rowid%1 LIMIT %2");
        m_count = prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(kTable));
        m_first =
            prepare(QStringLiteral("SELECT rowid, * FROM \"%1\" ").arg(kTable) + order.arg(QString()).arg(1));
        m_lastPage = prepare(QStringLiteral("SELECT rowid, * FROM \"%1\" ").arg(kTable) +
                             order.arg(QStringLiteral(" DESC")).arg(ui::TableModel::kPage));
        m_byRowid = prepare(QStringLiteral("SELECT rowid, * FROM \"%1\" WHERE rowid = ?1").arg(kTable));
    }

    ~BareQueries()
    {
        for (sqlite3_stmt* stmt : {m_count, m_first, m_lastPage, m_byRowid})
            sqlite3_finalize(stmt);
    }

    BareQueries(const BareQueries&) = delete;
    BareQueries& operator=(const BareQueries&) = delete;

    void run(bench::Stopwatch& watch)
    {
        watch.start();
        bareCheck(sqlite3_step(m_count), m_handle.get(), SQLITE_ROW);
        const qint64 rows = sqlite3_column_int64(m_count, 0);
        sqlite3_reset(m_count);
        const qint64 first = readAll(m_first);
        const qint64 last = readAll(m_lastPage);
        sqlite3_bind_int64(m_byRowid, 1, m_lastRowid);
        const qint64 current = readAll(m_byRowid);
        watch.stop();
        if (rows != kRows || first != 1 || last != ui::TableModel::kPage || current != 1 || m_cells == 0) {
            bench::fail(QString::asprintf("the bare queries read %lld, %lld and %lld rows of %lld",
                                          static_cast<long long>(first), static_cast<long long>(last),
                                          static_cast<long long>(current), static_cast<long long>(rows)));
        }
    }

private:
    sqlite3_stmt* prepare(const QString& sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        bareCheck(sqlite3_prepare_v2(m_handle.get(), utf8.constData(), -1, &stmt, nullptr), m_handle.get());
        return stmt;
    }

    // The rows `reading` reads, each value taken in its own type, as anything that shows it must;
    // the first row's row id is kept, as a cursor keeps its row's.
    qint64 readAll(sqlite3_stmt* reading)
    {
        qint64 read = 0;
        while (sqlite3_step(reading) == SQLITE_ROW) {
            if (read == 0)
                m_lastRowid = sqlite3_column_int64(reading, 0);
            for (int c = 1; c < sqlite3_column_count(reading); ++c) {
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
        sqlite3_reset(reading);
        return read;
    }

    qint64 m_cells = 0;
    qint64 m_lastRowid = 0;
    BareHandle m_handle;
    sqlite3_stmt* m_count = nullptr;
    sqlite3_stmt* m_first = nullptr;
    sqlite3_stmt* m_lastPage = nullptr;
    sqlite3_stmt* m_byRowid = nullptr;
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
void modelToLastRow(db::Database& database, const QString& name, int rows, bench::Stopwatch& watch)
{
    watch.start();
    db::Table table(database, name);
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
    if (model.currentRow() != rows - 1 || table.value(QStringLiteral("PLU Num")).toInt() != rows ||
        cells == 0) {
        bench::fail(QString::asprintf("the model stands on row %d", model.currentRow()));
    }
}

// The rows a view shows whole or in part.
int rowsInView(const QTableView& view)
{
    const int last = view.rowAt(view.viewport()->height() - 1);
    return (last < 0 ? view.model()->rowCount() - 1 : last) - view.rowAt(0) + 1;
}

void gridToLastRow(db::Database& database, const QString& name, int rows, Stages& stages, int& shown,
                   bench::Stopwatch& watch)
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
        const auto formShown = std::chrono::steady_clock::now();
        form.DBNavigator()->last();
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        stages.model = std::min(stages.model, seconds(modelMade - begin));
        stages.form = std::min(stages.form, seconds(formShown - modelMade));
        stages.last = std::min(stages.last, seconds(end - formShown));
        shown = rowsInView(*form.DBGrid1());
        if (model.currentRow() != rows - 1 || table.value(QStringLiteral("PLU Num")).toInt() != rows) {
            bench::fail(QString::asprintf("the grid stands on row %d", model.currentRow()));
        }
        model.cancel();
    }
    watch.stop();
}

// The grid's size and its rows' height as the form shows it, which the bare view takes to show
// the same rows.
struct GridShape
{
    QSize size;
    int rowHeight = 0;
};

GridShape shownGrid(db::Database& database, const QString& name)
{
    db::Table table(database, name);
    table.open();
    ui::TableModel model(database, table);
    TFrmEcrPrgMntGrd form(nullptr, nullptr, table, &model);
    form.show();
    QApplication::processEvents();
    const GridShape shape{form.DBGrid1()->size(), form.DBGrid1()->verticalHeader()->defaultSectionSize()};
    model.cancel();
    return shape;
}

// The bare view's row numbers, as wide as its largest: Qt's own header measures the numbers of
// the first and the last hundred rows whenever the rows change, a third of the view's time spent
// on rows nobody sees, which the yardstick would otherwise lend the form.
class RowNumbers final : public QHeaderView
{
public:
    RowNumbers() : QHeaderView(Qt::Vertical)
    {
        // As the view's own header would be.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        const qsizetype digits = QString::number(std::max(count(), 1)).size();
        if (digits != m_digits) {
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.text = QString(digits, QLatin1Char('0'));
            m_hint = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
            m_digits = digits;
        }
        return m_hint;
    }

private:
    mutable qsizetype m_digits = 0;
    mutable QSize m_hint;
};

// The yardstick of the whole form: a bare view of the grid's shape over the same model, shown,
// its columns fitted to the rows it shows, moved to its last row and drawn.
void viewToLastRow(db::Database& database, const QString& name, int rows, const GridShape& shape, int& shown,
                   bench::Stopwatch& watch)
{
    watch.start();
    db::Table table(database, name);
    table.open();
    {
        ui::TableModel model(database, table);
        QTableView view;
        view.setVerticalHeader(new RowNumbers);
        view.verticalHeader()->setDefaultSectionSize(shape.rowHeight);
        // Fitted to the rows in view, as the grid fits its columns.
        view.horizontalHeader()->setResizeContentsPrecision(0);
        view.setModel(&model);
        view.resize(shape.size);
        view.show();
        view.resizeColumnsToContents();
        QApplication::processEvents();
        model.fetchAll();
        model.setCurrentRow(model.rowCount() - 1);
        view.setCurrentIndex(model.index(model.rowCount() - 1, 0));
        QApplication::processEvents();
        shown = rowsInView(view);
        if (model.currentRow() != rows - 1 || table.value(QStringLiteral("PLU Num")).toInt() != rows)
            bench::fail(QString::asprintf("the bare view stands on row %d", model.currentRow()));
    }
    watch.stop();
}

// The offscreen platform says on every form shown that it cannot size windows by their hints.
QtMessageHandler g_standardHandler = nullptr;

void quietOffscreenHints(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        g_standardHandler(type, context, message);
}

int measure(int argc, char** argv)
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
    // The rows the forms and the bare view show at their last rows.
    int gridRows = 0;
    int fewGridRows = 0;
    int viewRows = 0;
    const GridShape shape = shownGrid(database, kFewTable);
    bench::Side bare(QStringLiteral("bare count, first row, last page"), QStringLiteral("reads"),
                     [&](bench::Stopwatch& watch) {
                         queries.run(watch);
                         return 1.0;
                     });
    bench::Side model(QStringLiteral("model to last row, 100,000"), QStringLiteral("reads"),
                      [&](bench::Stopwatch& watch) {
                          modelToLastRow(database, kTable, kRows, watch);
                          return 1.0;
                      });
    bench::Side fewModel(QStringLiteral("model to last row, 1,000"), QStringLiteral("reads"),
                         [&](bench::Stopwatch& watch) {
                             modelToLastRow(database, kFewTable, kFewRows, watch);
                             return 1.0;
                         });
    bench::Side fewGrid(QStringLiteral("grid form to last row, 1,000"), QStringLiteral("forms"),
                        [&](bench::Stopwatch& watch) {
                            gridToLastRow(database, kFewTable, kFewRows, fewStages, fewGridRows, watch);
                            return 1.0;
                        });
    bench::Side grid(QStringLiteral("grid form to last row, 100,000"), QStringLiteral("forms"),
                     [&](bench::Stopwatch& watch) {
                         gridToLastRow(database, kTable, kRows, stages, gridRows, watch);
                         return 1.0;
                     });
    bench::Side view(QStringLiteral("bare view to last row, 100,000"), QStringLiteral("views"),
                     [&](bench::Stopwatch& watch) {
                         viewToLastRow(database, kTable, kRows, shape, viewRows, watch);
                         return 1.0;
                     });
    // The data path's sides by themselves, then the forms': a form's round takes fifty times a
    // data path's, whose sides would otherwise each run thousands of rounds between forms.
    bench::alternate({&bare, &model, &fewModel});
    bench::alternate({&fewGrid, &grid, &view});
    std::printf("The grid maintenance form on %d and on %d PLUs, moved to its last row\n", kFewRows, kRows);
    bench::printSideTimes({&bare, &model, &fewModel, &fewGrid, &grid, &view});
    const auto printStages = [](int rows, const Stages& best) {
        std::printf(
            "  the form's best stages on %d PLUs: table and model %.2f ms, form shown %.2f ms, to the last "
            "row %.2f ms\n",
            rows, best.model * 1000, best.form * 1000, best.last * 1000);
    };
    printStages(kFewRows, fewStages);
    printStages(kRows, stages);
    std::printf("  rows in view at the last row: the form %d (on 1,000 PLUs %d), the bare view %d\n",
                gridRows, fewGridRows, viewRows);
    bench::printTimes(grid, fewGrid, 1.5);
    bench::printTimes(grid, view, 1.5);
    bench::printTimes(model, bare, 2);
    bench::printTimes(model, fewModel, 1.2);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run([&] { return measure(argc, argv); });
}
