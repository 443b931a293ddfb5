#include "bench/bare_report_insert.h"

#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

void check(int rc, sqlite3* handle, int expected = SQLITE_OK)
{
    if (rc != expected) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(handle));
        std::exit(1);
    }
}

} // namespace

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double bareReportInsert(const QString& file, const QByteArray& table, const std::vector<BareReportRow>& rows)
{
    sqlite3* handle = nullptr;
    check(sqlite3_open(QFile::encodeName(file).constData(), &handle), handle);
    check(sqlite3_exec(handle, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr),
          handle);
    const QByteArray create = "CREATE TABLE \"" + table +
                              "\" (\"Poll Id\" INTEGER, \"Code\" TEXT, \"Description\" TEXT, \"Count\" REAL, "
                              "\"Amount\" REAL, \"Flag\" INTEGER, \"Read At\" TEXT); CREATE UNIQUE INDEX \"" +
                              table + "$primary\" ON \"" + table + "\" (\"Poll Id\", \"Code\")";
    check(sqlite3_exec(handle, create.constData(), nullptr, nullptr, nullptr), handle);
    const QByteArray insert = "INSERT INTO \"" + table +
                              "\" (\"Poll Id\", \"Code\", \"Description\", \"Count\", \"Amount\", \"Flag\", "
                              "\"Read At\") VALUES (?, ?, ?, ?, ?, ?, ?)";
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(handle, insert.constData(), -1, &stmt, nullptr), handle);

    const auto begin = std::chrono::steady_clock::now();
    check(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), handle);
    for (const BareReportRow& r : rows) {
        sqlite3_bind_int64(stmt, 1, r.pollId);
        sqlite3_bind_text(stmt, 2, r.code.constData(), int(r.code.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, r.description.constData(), int(r.description.size()), SQLITE_STATIC);
        sqlite3_bind_double(stmt, 4, r.count);
        sqlite3_bind_double(stmt, 5, r.amount);
        sqlite3_bind_int64(stmt, 6, r.flag);
        sqlite3_bind_text(stmt, 7, r.readAt.constData(), int(r.readAt.size()), SQLITE_STATIC);
        check(sqlite3_step(stmt), handle, SQLITE_DONE);
        sqlite3_reset(stmt);
    }
    check(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), handle);
    const double elapsed = seconds(std::chrono::steady_clock::now() - begin);
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return elapsed;
}
