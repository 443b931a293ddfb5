#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {
class Stopwatch;
}

namespace db {
class Database;
struct TableDef;
} // namespace db

// The yardstick of the benchmarks that store a table's rows: the same rows, values ready-made,
// inserted into a table of the same layout and indexes through a bare SQLite prepared-statement
// loop in one transaction.

// One cell of a row, in the form the bare loop binds: the form the layer stores.
struct BareCell
{
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
};
using BareRow = std::vector<BareCell>;

// Exits with SQLite's message unless `rc` is `expected` (SQLITE_OK unless given).
void bareCheck(int rc, sqlite3* handle, int expected = 0);
void bindBareCell(sqlite3_stmt* stmt, int position, const BareCell& cell);

// A bare connection to a database file, synchronous NORMAL as the layer opens it; closed when it
// goes.
class BareHandle
{
public:
    explicit BareHandle(const QString& file);
    ~BareHandle();
    BareHandle(const BareHandle&) = delete;
    BareHandle& operator=(const BareHandle&) = delete;
    sqlite3* get() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
};

// Moves what the write-ahead log of `database` holds into its file and empties the log, and
// keeps the database's own connection from doing so by itself (the bare connections never do).
// Run before every round of every side (bench::alternate's `beforeRound`): a checkpoint falls on
// whichever commit crosses the log's size, so two sides writing to one file would take it in
// turns, one round dear and the next cheap, and a side that writes a little more than the other
// would pay for it alone. Between rounds it is neither side's time.
void emptyWriteAheadLog(const db::Database& database);

// The rows of the table `table` of `database` in its primary order, cell by cell as the bare loop
// binds them.
std::vector<BareRow> bareRowsOf(db::Database& database, const QString& table);
// Inserts `rows` through the bare loop into the table `def` of `database`, made first (untimed)
// when it is not there, in one transaction timed by `watch` from the statement's preparing to the
// commit. Exits with a message on any SQLite error.
void bareTableInsert(db::Database& database, const db::TableDef& def, const std::vector<BareRow>& rows,
                     bench::Stopwatch& watch);
// Makes the table `def` in `database` and inserts `rows` through the bare loop, untimed.
void bareTableCreate(db::Database& database, const db::TableDef& def, const std::vector<BareRow>& rows);
// A table's rows replaced, as a program receive replaces them: in one transaction timed as
// bareTableInsert's, the rows the table `def` (bareTableCreate) holds deleted and `rows` inserted.
void bareTableReplace(db::Database& database, const db::TableDef& def, const std::vector<BareRow>& rows,
                      bench::Stopwatch& watch);
