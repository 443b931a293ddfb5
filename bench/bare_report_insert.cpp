/*
 * Times a bare SQLite insert loop: it opens a connection of its own, creates the table with its
 * unique index, and writes the rows through one prepared statement in one transaction. The watch
 * starts at one of two points, chosen by `timing`, and stops right after COMMIT, so finalizing and
 * closing are not counted.
 */
#include "bench/bare_report_insert.h"

#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"

#include <QFile>

#include <sqlite3.h>

void bareReportInsert(const QString& file, const QByteArray& table, const std::vector<BareReportRow>& rows,
                      bench::Stopwatch& watch, BareTiming timing)
{
    if (timing == BareTiming::FromOpen)
        watch.start();
    sqlite3* handle = nullptr;
    bareCheck(sqlite3_open(QFile::encodeName(file).constData(), &handle), handle);
    // The journal mode is kept in the database file, but synchronous belongs to the connection and
    // has to be set on each new one.
    bareCheck(sqlite3_exec(handle, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr,
                           nullptr),
              handle);
    // As BareHandle: the log is moved into the file between rounds, never within one. A database
    // made within the round is written as the product's own fresh connection writes it: the log
    // moves into the file whenever it grows past SQLite's mark, on either side.
    if (timing == BareTiming::FromPrepare)
        sqlite3_wal_autocheckpoint(handle, 0);
    // There is no IF NOT EXISTS: a name already in the file ends the run, so each call needs a
    // fresh one.
    const QByteArray create = "CREATE TABLE \"" + table +
                              "\" (\"Poll Id\" INTEGER, \"Code\" TEXT, \"Description\" TEXT, \"Count\" REAL, "
                              "\"Amount\" REAL, \"Flag\" INTEGER, \"Read At\" TEXT); CREATE UNIQUE INDEX \"" +
                              table + "$primary\" ON \"" + table + "\" (\"Poll Id\", \"Code\")";
    bareCheck(sqlite3_exec(handle, create.constData(), nullptr, nullptr, nullptr), handle);
    const QByteArray insert = "INSERT INTO \"" + table +
                              "\" (\"Poll Id\", \"Code\", \"Description\", \"Count\", \"Amount\", \"Flag\", "
                              "\"Read At\") VALUES (?, ?, ?, ?, ?, ?, ?)";
    if (timing == BareTiming::FromPrepare)
        watch.start();
    sqlite3_stmt* stmt = nullptr;
    bareCheck(sqlite3_prepare_v2(handle, insert.constData(), -1, &stmt, nullptr), handle);
    // IMMEDIATE takes the write lock here rather than at the first insert.
    bareCheck(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    for (const BareReportRow& r : rows) {
        sqlite3_bind_int64(stmt, 1, r.pollId);
        // SQLITE_STATIC makes no copy; the bytes belong to `rows`, which outlives the loop.
        sqlite3_bind_text(stmt, 2, r.code.constData(), int(r.code.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, r.description.constData(), int(r.description.size()), SQLITE_STATIC);
        sqlite3_bind_double(stmt, 4, r.count);
        sqlite3_bind_double(stmt, 5, r.amount);
        sqlite3_bind_int64(stmt, 6, r.flag);
        sqlite3_bind_text(stmt, 7, r.readAt.constData(), int(r.readAt.size()), SQLITE_STATIC);
        bareCheck(sqlite3_step(stmt), handle, SQLITE_DONE);
        // A stepped statement must be reset before it accepts new bindings.
        sqlite3_reset(stmt);
    }
    bareCheck(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
    watch.stop();
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
}
