#pragma once

#include "models/sharp450/poll_printouts.h"
#include "models/sharp450/report_printouts.h"

#include <array>

// The printouts of the 410's and 420's daily net and hourly reports: the 450's columns (the
// day or the half hour, its text, quantity and amount, with their sums), zero-skipped rows
// those with neither a quantity nor an amount.
class TQrEcrRptSharp410Daily : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp410Daily(tEcrRpt& owner);
};

class TQrEcrRptSharp410Hourly : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp410Hourly(tEcrRpt& owner);
};

// The cashiers, each headed by its number and name, and closed by a ruled footer; a cashier
// without a name (a machine without a cashier table) prints its lines alone.
class TQrEcrRptSharp410Cashier : public TQrEcrRptSharp450Cashier
{
public:
    explicit TQrEcrRptSharp410Cashier(tEcrRpt& owner);
};

// The checks as the 450 prints them: each headed by its head row, its quantity lines showing
// their quantity and the others their amount.
class TQrEcrRptSharp410PBLU : public TQrEcrRptSharp450PBLU
{
public:
    using TQrEcrRptSharp450PBLU::TQrEcrRptSharp450PBLU;
};

// The PLUs with their counts and amounts at both price levels, and the sums of the four; a row
// whose four numbers are all zero is zero-skipped.
class TQrEcrRptSharp410PLU : public TQrEcrRptSharp750Printout
{
public:
    explicit TQrEcrRptSharp410PLU(tEcrRpt& owner);

protected:
    TQrEcrRptSharp410PLU(tEcrRpt& owner, const QString& title);
};

// The PLU printout grouped by department ("Dept:"), each group closed by the subtotals of its
// printed rows: quantities with two decimals, amounts as money.
class TQrEcrRptSharp410PLUByDept : public TQrEcrRptSharp410PLU
{
public:
    explicit TQrEcrRptSharp410PLUByDept(tEcrRpt& owner);

private:
    // Quantity, amount, level 2 quantity, level 2 amount of the group printing.
    std::array<double, 4> m_subtotals{};
};

// The financial totals as the 450 prints them: the four grand-total rows without a quantity, and
// on a consolidated poll with the amounts of the grand-total poll rather than their sums.
class TQrEcrRptSharp410Transaction : public TQrEcrRptSharp450Transaction
{
public:
    using TQrEcrRptSharp450Transaction::TQrEcrRptSharp450Transaction;
};

// Registers the printouts above, and the 450's department printout the 410's department
// reports print with, under their class names.
void registerSharp410Printouts();
