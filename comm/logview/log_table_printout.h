#pragma once

#include <memory>

namespace db {
class Table;
}
namespace report {
class Report;
struct Document;
} // namespace report

// The printout of the communication log: "Log Table" with the print date, time and page in its
// title, then one line per session (letter, portrait).
class TQrLogTable
{
public:
    // Reads the rows of `table` (open on "CommLog.DB") from its first row, in its current index.
    // The table must outlive the printout.
    explicit TQrLogTable(db::Table& table);
    ~TQrLogTable();
    TQrLogTable(const TQrLogTable&) = delete;
    TQrLogTable& operator=(const TQrLogTable&) = delete;

    report::Report& Report() const;
    // Lays the pages out (the table's cursor ends past its last row).
    report::Document Layout();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
