#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace bench {
class Stopwatch;
}

// The yardstick the storage benchmarks measure against: the rows of a typical report record
// inserted through a bare sqlite3 prepared-statement loop, with their text ready-made as a
// hand-written importer would hold it.
struct BareReportRow
{
    qint64 pollId = 0;
    QByteArray code;
    QByteArray description;
    double count = 0;
    double amount = 0;
    qint64 flag = 0;
    QByteArray readAt;
};

// Where the timed stretch of bareReportInsert starts: at the statement's preparing, as a table
// the product has open prepares its insert; or at the database's opening, when the product's side
// too makes its database and tables within its time (an import into a fresh data folder), whose
// connection, like the product's fresh one, moves its log into the file as it grows.
enum class BareTiming { FromPrepare, FromOpen };

// Creates `table` with the report layout and its unique ("Poll Id", "Code") index in the
// database file `file` (WAL, synchronous NORMAL, as the layer opens it) and inserts `rows` in one
// transaction, timed by `watch` from `timing` to the commit. Exits with a message on
// any SQLite error.
void bareReportInsert(const QString& file, const QByteArray& table, const std::vector<BareReportRow>& rows,
                      bench::Stopwatch& watch, BareTiming timing = BareTiming::FromPrepare);
