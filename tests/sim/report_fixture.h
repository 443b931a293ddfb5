#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// A report poll kept as a fixture file (tests/fixtures/<family>/reports/<class>[-<case>].blocks),
// as the block texts the simulated register sends for it. The file: "#" lines are notes;
// "@header [first=<n>] <field>=<bytes> ..." a file-allocation header with those field widths
// (and that first-block field, 1 unless given; 48 widths, or 80 when a field past 47 is given); "@data <record> <record> ..." records of the
// file the last header began; "@option <n>=<value>" an integer option of the report;
// "@fractional true|false" the machine's "Fractional Quantity"; "@arithmetic 3300" the blocks of
// a 3300 (headers of 184 characters, data blocks of up to 992), "@arithmetic 450" those of a
// 450 (headers of 56 characters, the first 16 widths, data blocks of up to 1000), "@arithmetic
// 550" those of a 550 (the 450's headers, data blocks of up to 242); "@row <program class> |
// <field>=<value> | ..." a row the PC's program table of that class holds for the poll (function
// texts, servers...).
//
// Each header's records go out as the register sends a table: as many whole records a block as
// fit in 392 characters (992 on a 3300, 1000 on a 450), the last block of each file marked.
namespace db {
class Table;
}

namespace sim {

struct ReportFixture
{
    struct ProgramRow
    {
        QByteArray programClass;
        std::vector<std::pair<QString, QString>> values; // field, value as text
    };

    std::vector<QByteArray> blockTexts; // each header, then the data blocks of its file
    int records = 0;
    std::vector<std::pair<int, int>> options;
    std::optional<bool> fractional;
    std::vector<ProgramRow> programRows;
};

// Nothing, and the reason in `error`, when the file cannot be read or holds a line of no kind
// above.
std::optional<ReportFixture> readReportFixture(const QString& path, QString* error = nullptr);

// The rows of `rows` (a report table, its range on one poll) as the fixture's .rows file holds
// them: a line per row in key order, "<field>=<value>" joined by " | ", "Poll Id" left out.
QString pollRowsText(db::Table& rows);
// The .rows file beside a .blocks file.
QString expectedRowsPath(const QString& blocksPath);

// The blocks as the work file of a read keeps them: each text framed as it came on the line.
std::vector<QByteArray> workFileBlocks(const std::vector<QByteArray>& blockTexts);

} // namespace sim
