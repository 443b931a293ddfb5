#pragma once

#include "models/sharp3300/report_printouts.h"

namespace db {
class Table;
}

// The printouts of the 770's closed drive-thru bills, open GLU checks and PLU reports (the 770's
// other reports print with the 750's printouts). Each has the 750 printouts' title band: the
// registers the poll covered and, on a consolidated poll, "CONSOLIDATION".

// A line per closed bill: car, amount and server, and the total amount.
class TQrEcrRptSharp770ClsdDrvThru : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp770ClsdDrvThru(tEcrRpt& owner);
};

// A line per check header (GLU, date, time, server, machine, table) and per check total (amount
// and quantity), other records none; the summary shows the totals of the check-total lines, each
// run counting afresh.
class TQrEcrRptSharp770GLU : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp770GLU(tEcrRpt& owner);

private:
    bool Detail(const report::PrintContext& row);

    double m_amountTotal = 0;
    double m_quantityTotal = 0;
};

// The PLU lines grouped by department as the 3300 prints them, each group headed by the
// department's name from the department table the report gives (its number when the table
// lacks it, or none is given).
class TQrEcrRptSharp770PLUByDept : public TQrEcrRptSharp3300PLUByDept
{
public:
    explicit TQrEcrRptSharp770PLUByDept(tEcrRpt& owner);

    void SetDeptTable(db::Table* table) { m_deptTbl = table; }

private:
    QString DepartmentName(const report::PrintContext& row) const;

    db::Table* m_deptTbl = nullptr;
};

// Registers the 770's printouts under their class names; the PLU report's is the 3300's.
void registerSharp770Printouts();
