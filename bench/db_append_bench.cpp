// Appends 100,000 rows of a typical report record through the database layer (Table::append,
// field values, post, one transaction) and the same rows through a bare SQLite prepared-statement
// loop, each into a fresh table of the same layout and index, the two taking turns; prints both
// rates and their ratio. Goal: the layer reaches at least 70 % of the bare loop, with five points
// of margin: the rounds of a busy machine spread the median over a few points.

#include "bench/bare_report_insert.h"
#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"
#include "platform/base/time_zone.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

const int kRows = bench::sized(100000, 300);

// One report row in the types the layer's setValue is given. The bare side's rows are derived from
// the same records, so both write the same data.
struct Record
{
    int pollId;
    QString code;
    QString description;
    double count;
    double amount;
    int flag;
    QDateTime stamp;
};

// The pair of poll id and code must be unique, as both tables index it so. Row 0 is (1,
// PLU000000), row 999 is (1, PLU000999), and row 1000 starts again at (2, PLU000000); the last of
// 100,000 is (100, PLU000999).
std::vector<Record> makeRecords()
{
    std::vector<Record> records;
    records.reserve(kRows);
    const QDateTime start(QDate(2007, 3, 5), QTime(14, 7, 9));
    for (int i = 0; i < kRows; ++i) {
        Record r;
        r.pollId = 1 + i / 1000;
        r.code = QStringLiteral("PLU%1").arg(i % 1000, 6, 10, QLatin1Char('0'));
        // The longest text at full size, "Item number 99999", has 17 characters and fits the
        // field's 20.
        r.description = QStringLiteral("Item number %1").arg(i);
        r.count = (i % 17) + 0.5;
        r.amount = (i % 1000) * 1.25;
        r.flag = i % 2;
        r.stamp = start.addSecs(i);
        records.push_back(std::move(r));
    }
    return records;
}

// The conversion to bytes happens once, ahead of all rounds, so its cost is never in the bare
// loop's time. The first stamp becomes "2007-03-05 14:07:09.000".
std::vector<BareReportRow> bareRows(const std::vector<Record>& records)
{
    std::vector<BareReportRow> rows;
    rows.reserve(records.size());
    for (const Record& r : records)
        rows.push_back({r.pollId, r.code.toUtf8(), r.description.toUtf8(), r.count, r.amount, r.flag,
                        r.stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1()});
    return rows;
}

// Columns, their order and the unique index mirror the SQL in bareReportInsert. Change one and the
// other has to follow, or the two sides no longer do the same work.
db::TableDef reportDef(const QString& name)
{
    using db::FieldKind;
    return db::TableDef{
        name,
        {{QStringLiteral("Poll Id"), FieldKind::LongInt, 0, true, {}},
         {QStringLiteral("Code"), FieldKind::Alpha, 16, false, {}},
         {QStringLiteral("Description"), FieldKind::Alpha, 20, false, {}},
         {QStringLiteral("Count"), FieldKind::Number, 0, false, {}},
         {QStringLiteral("Amount"), FieldKind::Money, 0, false, {}},
         {QStringLiteral("Flag"), FieldKind::Short, 0, false, {}},
         {QStringLiteral("Read At"), FieldKind::Timestamp, 0, false, {}}},
        {db::IndexDef{{}, {QStringLiteral("Poll Id"), QStringLiteral("Code")}, true, true, false, false}}};
}

void runLayer(db::Database& database, const std::vector<Record>& records, int round, bench::Stopwatch& watch)
{
    // A name for each round, LayerReport0, LayerReport1 and so on, gives every round an empty
    // table.
    const QString name = QStringLiteral("LayerReport%1").arg(round);
    database.createTable(reportDef(name));
    db::Table table(database, name);
    table.open();
    // The table is made and opened before this point, just as the bare side makes its own before
    // its watch starts.
    watch.start();
    db::Transaction transaction(database);
    for (const Record& r : records) {
        // Fields are set by name on every row, so finding them is part of what is measured.
        table.append();
        table.setValue(QStringLiteral("Poll Id"), r.pollId);
        table.setValue(QStringLiteral("Code"), r.code);
        table.setValue(QStringLiteral("Description"), r.description);
        table.setValue(QStringLiteral("Count"), r.count);
        table.setValue(QStringLiteral("Amount"), r.amount);
        table.setValue(QStringLiteral("Flag"), r.flag);
        table.setValue(QStringLiteral("Read At"), r.stamp);
        table.post();
    }
    // The commit is inside the timed stretch on both sides, since that is where the transaction is
    // made final.
    transaction.commit();
    watch.stop();
}

int measure()
{
    // As the program runs.
    base::KeepLocalTimeZone();
    QTemporaryDir folder;
    if (!folder.isValid())
        bench::fail(QStringLiteral("no temporary folder"));
    // Both lists are built once and captured by reference; they must outlive the rounds.
    const std::vector<Record> records = makeRecords();
    const std::vector<BareReportRow> rows = bareRows(records);
    // Declared after the folder, so the database is closed before its folder is deleted.
    db::Database database(folder.path());
    int bareRounds = 0;
    int layerRounds = 0;
    bench::Side bare(
        QStringLiteral("bare sqlite3 loop"), QStringLiteral("rows"), [&](bench::Stopwatch& watch) {
            // Writes to the same file as the layer, through a second connection. The counter gives
            // each round its own table, BareReport0 first, because the bare side cannot create a
            // name twice.
            bareReportInsert(database.filePath(), QStringLiteral("BareReport%1").arg(bareRounds++).toUtf8(),
                             rows, watch);
            return double(kRows);
        });
    bench::Side layer(QStringLiteral("db::Table append/post"), QStringLiteral("rows"),
                      [&](bench::Stopwatch& watch) {
                          runLayer(database, records, layerRounds++, watch);
                          return double(kRows);
                      });
    // The log is emptied before each round, so no side starts with pages the other left in it.
    bench::alternate({&bare, &layer}, bench::kLeastRounds, [&] { emptyWriteAheadLog(database); });
    std::printf("Appends of %d report rows a round, one transaction\n", kRows);
    bench::printSides({&layer, &bare});
    bench::printShare(layer, bare, 70, 5);
    return 0;
}

} // namespace

int main()
{
    return bench::run(measure);
}
