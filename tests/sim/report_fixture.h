#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// A report poll kept as a fixture file (tests/fixtures/<family>/reports/<class>[-<case>].blocks),
// as the block texts the simulated register sends for it. The file: "#" lines are notes;
// "@header <field>=<bytes> ..." the file-allocation header with those field widths;
// "@data <record> <record> ..." a data block of those records (the last such block is marked the
// last); "@option <n>=<value>" an integer option of the report; "@fractional true|false" the
// machine's "Fractional Quantity".
namespace sim {

struct ReportFixture
{
    std::vector<QByteArray> blockTexts; // the header, then the data blocks
    int records = 0;
    std::vector<std::pair<int, int>> options;
    std::optional<bool> fractional;
};

// Nothing, and the reason in `error`, when the file cannot be read or holds a line of no kind
// above.
std::optional<ReportFixture> readReportFixture(const QString& path, QString* error = nullptr);

} // namespace sim
