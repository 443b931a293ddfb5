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

// Creates `table` with the report layout and its unique ("Poll Id", "Code") index in the
// database file `file` (WAL, synchronous NORMAL, as the layer opens it) and inserts `rows` in one
// transaction, timed by `watch`. Exits with a message on any SQLite error.
void bareReportInsert(const QString& file, const QByteArray& table, const std::vector<BareReportRow>& rows,
                      bench::Stopwatch& watch);
