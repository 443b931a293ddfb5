/*
 * Builds the two sides of a report import benchmark and checks what they rest on. The rows stored
 * by an earlier import are read back and counted, and the report's table definition is copied
 * under another name. From these come one round that imports the work file again and one that
 * inserts the rows held in memory. An import must have run before the constructor. A failed
 * import, a wrong row count or a missing Poll Id column ends the benchmark.
 */
#include "bench/report_import_sides.h"

#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/database.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

void importPoll(tEcrRpt& report, const QString& workFile)
{
    const ReportImportResult result = FileToTbl(report, workFile);
    // Progress lines count as a failure even when the result is ok, so a round that reported
    // anything yields no rate.
    if (!result.ok || !result.progress.isEmpty()) {
        bench::fail(QString::asprintf("%s: import failed: %s %s", qPrintable(report.GetRptName()),
                                      qPrintable(result.error), qPrintable(result.progress.join(u' '))));
    }
}

namespace {

std::vector<BareRow> storedRows(db::Database& data, const tEcrRpt& report, int records)
{
    std::vector<BareRow> rows = bareRowsOf(data, report.ReportTableDef().name);
    // The import's rounds answer `records` as their units without counting again, so this check is
    // what ties that number to rows really stored.
    if (rows.size() != std::size_t(records)) {
        bench::fail(QString::asprintf("%s: the import gave %zu rows, not %d", qPrintable(report.GetRptName()),
                                      rows.size(), records));
    }
    return rows;
}

db::TableDef named(db::TableDef def, const QString& name)
{
    def.name = name;
    return def;
}

} // namespace

// The rounds keep pointers: `report` and `data` must outlive this object, and the bare round
// reaches its rows through `this`.
ReportImportSides::ReportImportSides(db::Database& data, tEcrRpt& report, const QString& workFile, int records,
                                     const QString& importLabel, const QString& bareTable)
    : m_bareDef(named(report.ReportTableDef(), bareTable)),
      m_rows(storedRows(data, report, records)),
      m_import(importLabel, QStringLiteral("rows"),
               [report = &report, workFile, records](Stopwatch& watch) {
                   watch.start();
                   importPoll(*report, workFile);
                   watch.stop();
                   return double(records);
               }),
      m_bare(QStringLiteral("bare sqlite3 insert"), QStringLiteral("rows"),
             [this, data = &data](Stopwatch& watch) {
                 // Each round a poll of its own, as the import's rounds are.
                 for (BareRow& row : m_rows)
                     row[std::size_t(m_pollIdColumn)].integer = ++m_bareRounds;
                 bareTableInsert(*data, m_bareDef, m_rows, watch);
                 return double(m_rows.size());
             })
{
    // The field's position becomes the index into each BareRow, so the rows must hold their values
    // in the definition's order.
    const auto pollId = std::find_if(m_bareDef.fields.begin(), m_bareDef.fields.end(),
                                     [](const db::FieldDef& field) { return field.name == u"Poll Id"; });
    if (pollId == m_bareDef.fields.end()) {
        bench::fail(
            QString::asprintf("%s: the report's table has no Poll Id", qPrintable(report.GetRptName())));
    }
    m_pollIdColumn = int(pollId - m_bareDef.fields.begin());
    // Made before the rounds: a table made between them would have the import's statements
    // prepared again in its next round.
    data.createTable(m_bareDef);
}

} // namespace bench
