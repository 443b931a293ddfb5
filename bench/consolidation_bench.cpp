// Consolidates 50 polls of a 2,000-row department report (the poll selection, the summing query,
// the descriptions from earlier polls, the temporary poll written and removed again), and runs a
// bare SQLite GROUP BY that sums the same rows of a table of the same layout; the rows are
// written once, and the two take turns on them. Prints both times and the consolidation's speed
// as a share of the bare GROUP BY's.
// Goal: the consolidation reaches at least 50 % of the bare GROUP BY.

#include "bench/side_by_side.h"
#include "core/model/form_registry.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/paths.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "shell/consolidation.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The number of polls is also the highest machine number, and the number of rows is also the
// number of groups the bare query must return; fills, ranges and checks all lean on these two.
const int kPolls = bench::sized(50, 3);
const int kRowsPerPoll = bench::sized(2000, 100);
// All polls bear this one day, so a date range that starts and ends on it takes them all in.
const QDate kDay(2026, 3, 5);

// A small report made for this measurement, with two columns to sum and one text to look up. Its
// class name is also written into each poll's index row, so the two must agree.
class tEcrRptBenchDept : public tEcrRpt
{
    KV_OBJECT(tEcrRptBenchDept, tEcrRpt)
public:
    QString GetRptName() const override { return QStringLiteral("Department"); }
    QString GetRptFormClass() const override { return QStringLiteral("TQrEcrRptBenchDept"); }
    // The definition is built on the first call and kept for the life of the program, so the
    // returned reference stays valid.
    const db::TableDef& tableDef() const override
    {
        static constexpr std::array<FieldSpec, 5> kFields{{
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"Department", db::FieldKind::LongInt},
            {"Description", db::FieldKind::Alpha, 20},
            {"Amount", db::FieldKind::Money},
            {"Quantity", db::FieldKind::Number},
        }};
        // The same key as the bare table's PRIMARY KEY, so both sides find and order their rows by
        // poll and department.
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Department", true}}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

KV_DEFINE_OBJECT(tEcrRptBenchDept)

double amountOf(int poll, int row)
{
    return double((poll * 7 + row * 13) % 100000) / 100.0;
}

// The polls, written as the import writes them; answers the first "Poll Id".
qint32 fillPolls()
{
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    tEcrRptBenchDept report;
    std::unique_ptr<db::Table> rows = OpenRptTable(report);
    // One transaction spans all the polls; a commit for each row would make the fill far slower.
    db::Transaction transaction(polls.Database());
    // Zero stands for "not yet known", which relies on the ids that are handed out not being zero.
    qint32 first = 0;
    for (int poll = 0; poll < kPolls; ++poll) {
        db::Table& index = polls.tblAllPolls();
        index.append();
        index.setValue(QStringLiteral("EcrRptClass"), QStringLiteral("tEcrRptBenchDept"));
        index.setValue(QStringLiteral("Report Name"), QStringLiteral("Department"));
        index.setValue(QStringLiteral("EcrClass"), QStringLiteral("NIL"));
        // Polls are a minute apart from 08:00, so poll 49 is read at 08:49. The date is given
        // separately, so it stays kDay whatever the number of polls.
        index.setValue(QStringLiteral("Poll Date"), QDateTime(kDay, QTime(8, 0).addSecs(poll * 60)));
        index.setValue(QStringLiteral("Poll Type"), QStringLiteral("Z"));
        index.setValue(QStringLiteral("Store Number"), 1);
        // Machines run from 1 to kPolls, one for each poll, which is the machine range
        // runConsolidation asks for.
        index.setValue(QStringLiteral("Machine Number"), poll + 1);
        index.post();
        // The id is never set here, so it can be read only once the index row is posted; the
        // report rows below need it as their key.
        const auto pollId = qint32(index.field(QStringLiteral("Poll Id")).asInteger());
        if (first == 0)
            first = pollId;
        for (int row = 0; row < kRowsPerPoll; ++row) {
            rows->append();
            rows->setValue(QStringLiteral("Poll Id"), pollId);
            rows->setValue(QStringLiteral("Department"), row + 1);
            rows->setValue(QStringLiteral("Description"), QStringLiteral("Department %1").arg(row + 1));
            rows->setValue(QStringLiteral("Amount"), amountOf(poll, row));
            // Quantities cycle from 1 to 9: row 8 gives 9 and row 9 gives 1 again.
            rows->setValue(QStringLiteral("Quantity"), double(row % 9 + 1));
            rows->post();
        }
    }
    transaction.commit();
    return first;
}

void runConsolidation(qint32 first, bench::Stopwatch& watch)
{
    tEcrRptBenchDept report;
    ConsolidationRanges ranges;
    // One day, one store and machines 1 to kPolls cover exactly what fillPolls wrote. The ranges
    // are set before the watch starts, so only the consolidation is timed.
    ranges.startDate = kDay;
    ranges.endDate = kDay;
    ranges.firstStore = 1;
    ranges.lastStore = 1;
    ranges.firstMachine = 1;
    ranges.lastMachine = kPolls;
    watch.start();
    const bool found = shell::ConsolidatePolls(report, first, ranges, nullptr);
    watch.stop();
    // A selection that matched nothing would pass for a very fast round, so it ends the run
    // instead.
    if (!found) {
        bench::fail(QStringLiteral("consolidation found no polls"));
    }
}

// Takes the three codes that mean success, so that one function serves both exec and step. Unlike
// bareCheck it does not tell a finished step from one that has a row.
void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        bench::fail(QString::asprintf("sqlite: %s", sqlite3_errmsg(db)));
    }
}

// The same rows in a bare table of the same layout.
void fillBare(sqlite3* db)
{
    // Poll ids are simply 1 to kPolls here, which lets runBare select them with a plain BETWEEN.
    check(
        sqlite3_exec(db,
                     "CREATE TABLE Dept (PollId INTEGER, Department INTEGER, Description TEXT, Amount REAL, "
                     "Quantity REAL, PRIMARY KEY (PollId, Department))",
                     nullptr, nullptr, nullptr),
        db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO Dept VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr), db);
    for (int poll = 0; poll < kPolls; ++poll) {
        for (int row = 0; row < kRowsPerPoll; ++row) {
            const QByteArray text = QByteArray("Department ") + QByteArray::number(row + 1);
            sqlite3_bind_int(insert, 1, poll + 1);
            sqlite3_bind_int(insert, 2, row + 1);
            // The text dies at the end of each turn while the statement keeps its binding, so
            // SQLite has to take a copy.
            sqlite3_bind_text(insert, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 4, amountOf(poll, row));
            sqlite3_bind_double(insert, 5, double(row % 9 + 1));
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

void runBare(sqlite3* db, bench::Stopwatch& watch)
{
    // Preparing the query is part of the timed stretch, as the consolidation's own queries fall
    // within its time.
    watch.start();
    sqlite3_stmt* sum = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "SELECT Department, SUM(Amount), SUM(Quantity) FROM Dept WHERE PollId BETWEEN ? AND ? "
              "GROUP BY Department ORDER BY Department",
              -1, &sum, nullptr),
          db);
    sqlite3_bind_int(sum, 1, 1);
    sqlite3_bind_int(sum, 2, kPolls);
    int groups = 0;
    double total = 0;
    // An error ends this loop just as the last row does; if it comes early, fewer groups have been
    // counted than the check below expects.
    while (sqlite3_step(sum) == SQLITE_ROW) {
        ++groups;
        total += sqlite3_column_double(sum, 1);
    }
    sqlite3_finalize(sum);
    watch.stop();
    // Each poll holds departments 1 to kRowsPerPoll, so grouping must give exactly that many rows,
    // whatever the number of polls. Checked after the watch has stopped.
    if (groups != kRowsPerPoll || total <= 0) {
        bench::fail(QString::asprintf("bare GROUP BY gave %d groups", groups));
    }
}

int measure()
{
    // As the program runs.
    base::KeepLocalTimeZone();
    registerModelClasses();
    // Registered before the first poll is written, since the polls name this class.
    registerEcrRptClass<tEcrRptBenchDept>();
    // The preview is not what is measured.
    registerForm(QStringLiteral("TQrEcrRptBenchDept"), [](const FormRequest&) { return true; });

    // Declared first so that it is destroyed last: the folder is deleted only after all that uses
    // it has gone.
    QTemporaryDir folder;
    const base::Paths paths(QDir(folder.path()).filePath(QStringLiteral("data")),
                            QDir(folder.path()).filePath(QStringLiteral("config")));
    // Has to be in force before fillPolls opens the data database, so that the polls land in the
    // temporary folder.
    base::ScopedPathsOverride override(paths);
    if (!paths.ensureFolders())
        return 1;
    const qint32 first = fillPolls();
    sqlite3* db = nullptr;
    check(sqlite3_open(QDir(folder.path()).filePath(QStringLiteral("bare.db")).toUtf8().constData(), &db),
          db);
    fillBare(db);

    // A round counts as one unit of work, a whole pass over the polls, so the share compares pass
    // with pass and not row with row.
    bench::Side bare(QStringLiteral("bare GROUP BY"), QStringLiteral("sums"), [&](bench::Stopwatch& watch) {
        runBare(db, watch);
        return 1.0;
    });
    bench::Side consolidation(QStringLiteral("consolidation"), QStringLiteral("sums"),
                              [&](bench::Stopwatch& watch) {
                                  runConsolidation(first, watch);
                                  return 1.0;
                              });
    bench::alternate({&bare, &consolidation});
    std::printf("Consolidation of %d polls of %d rows\n", kPolls, kRowsPerPoll);
    bench::printSideTimes({&consolidation, &bare});
    bench::printShare(consolidation, bare, 50);
    // Both databases are closed before the temporary folder, which holds their files, is removed
    // on return.
    sqlite3_close(db);
    CloseDataDatabase();
    return 0;
}

} // namespace

int main()
{
    return bench::run(measure);
}
