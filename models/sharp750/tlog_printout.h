#pragma once

#include "models/sharp750/report_printouts.h"

#include <QString>

namespace db {
class Table;
}

// The T-LOG as a journal: for each transaction a header line (date, time, week, machine,
// consecutive number, clerk and employee with their names), then one line per entry in the
// layout of its kind, in the order received. Entries of a kind no layout names print nothing.
// The 770, 600 and 700 T-LOG reports print with it too.
//
// Made for the 750's T-LOG report (or a class derived from it) it looks up the machine's
// employee and server programs by model and tells the report which it uses; the employee's
// part of the header line shows only for that exact class on a register of the 7 or 3
// generation whose employee table holds the number.
class TQrEcrRptSharp750TLog : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp750TLog(tEcrRpt& owner);
    ~TQrEcrRptSharp750TLog() override;

    // Look-up tables of employee and clerk names; by default those found for the report.
    void SetEmployeeTable(db::Table* table) { m_tblEmpDesc = table; }
    void SetServerTable(db::Table* table) { m_tblSrvDesc = table; }

    // The "Rec Type" values each entry band prints for.
    static bool IsPluLine(qint64 kind);
    static bool IsJustAmount(qint64 kind);

private:
    bool HeaderLine(const report::PrintContext& row);

    db::Table* m_tblEmpDesc = nullptr;
    db::Table* m_tblSrvDesc = nullptr;
};

// Registers the printout under its class name.
void registerSharp750TLogPrintout();
