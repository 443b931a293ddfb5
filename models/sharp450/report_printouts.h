#pragma once

#include "models/sharp750/report_printouts.h"

#include <span>

// The printouts of the 450's daily, department and hourly reports, and the department printout
// the 450's, 410's and 420's "Department/Trans Z Out" reports print with: a title, four columns
// (quantity and amount masked as money and thousandths) and their sums. Rows with neither a
// quantity nor an amount are zero-skipped.

class TQrEcrRptSharp450Columns : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    // One column: its caption and the report table's field.
    struct Column
    {
        const char* caption;
        const char* field;
    };

    // `columns`: the two that name the row, then "Quantity" and "Amount" follow.
    TQrEcrRptSharp450Columns(tEcrRpt& owner, const QString& title, std::span<const Column, 2> columns);
};

class TQrEcrRptSharp450Daily : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp450Daily(tEcrRpt& owner);
};

class TQrEcrRptSharp450Department : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp450Department(tEcrRpt& owner);
};

class TQrEcrRptSharp450Hourly : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp450Hourly(tEcrRpt& owner);
};

// The Z-out reports' table holds one empty row a poll, which prints however zero skip is set.
class TQrEcrRptSharp410Department : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp410Department(tEcrRpt& owner);

protected:
    QStringList ZeroSkipFields() const override; // none for a "TransZ" report
};

// Registers the department printout the 450's "Department/Trans Z Out" and the 410's and 420's
// department reports print with; the 410 registers it through this, not the whole 450 family.
void registerSharp410DepartmentPrintout();
// Registers the printouts above under their class names.
void registerSharp450Printouts();
