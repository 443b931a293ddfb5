#pragma once

#include "bench/bare_table_insert.h"
#include "bench/side_by_side.h"
#include "platform/db/table_def.h"

#include <QString>

#include <vector>

class tEcrRpt;

namespace db {
class Database;
}

namespace bench {

// Imports the poll in `workFile` through `report`, as the end of a poll's receive does; a failure
// ends the benchmark with its reason.
void importPoll(tEcrRpt& report, const QString& workFile);

// The two sides of a report import benchmark, on a data folder where `report` has imported the
// poll in `workFile` once (the tables made, the machine's tables read): the report's import of
// the poll again, and the bare insert of the rows that first import stored, each round under a
// poll number of its own, into a copy of the report's table named `bareTable`, which grows round
// after round as the report's own does. Ends the benchmark unless the first import stored
// `records` rows.
class ReportImportSides
{
public:
    ReportImportSides(db::Database& data, tEcrRpt& report, const QString& workFile, int records,
                      const QString& importLabel, const QString& bareTable);
    ReportImportSides(const ReportImportSides&) = delete;
    ReportImportSides& operator=(const ReportImportSides&) = delete;

    Side& import() { return m_import; }
    Side& bare() { return m_bare; }

private:
    const db::TableDef m_bareDef; // the report's layout, named `bareTable`
    std::vector<BareRow> m_rows;
    int m_pollIdColumn = 0;
    int m_bareRounds = 0;
    Side m_import;
    Side m_bare;
};

} // namespace bench
