#pragma once

#include "models/sharp750/report_printouts.h"

#include <QString>
#include <QStringList>

#include <map>

namespace db {
class Table;
}

// The printouts of the 3300's reports (the transactions report prints with the 750's). Each has
// the 750 printouts' title band: the registers the poll covered ("Polled Register:") and, on a
// consolidated poll, the mark "CONSOLIDATION".

// Departments; zero skip leaves out lines with neither quantity nor amount.
class TQrEcrRptSharp3300Dept : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp3300Dept(tEcrRpt& owner);
};

// A line per record by its kind: a car's header (car, date, time, server), an item (PLU and
// its name, amount, quantity) or a check total; other kinds print no line. Every item is in
// its check's total too, so the grand totals are half the sums of all rows.
class TQrEcrRptSharp3300DrvThru : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp3300DrvThru(tEcrRpt& owner);
};

// Employees named from the employee table the report gives (none: no names); zero skip leaves
// out lines with neither quantity nor amount.
class TQrEcrRptSharp3300EmplSls : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp3300EmplSls(tEcrRpt& owner);

    void SetDescTable(db::Table* table) { m_tblDesc = table; }

private:
    QString EmployeeName(const report::PrintContext& row) const;

    db::Table* m_tblDesc = nullptr;
};

// One line per PLU and level; zero skip leaves out lines without quantity and amount.
class TQrEcrRptSharp3300PLU : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp3300PLU(tEcrRpt& owner);

protected:
    TQrEcrRptSharp3300PLU(tEcrRpt& owner, const QString& title);
};

// The PLU lines grouped by department, each group closed with the totals of its printed lines.
// The sums are ten-thousandths, so a group adds up exactly; they belong to this printout alone.
class TQrEcrRptSharp3300PLUByDept : public TQrEcrRptSharp3300PLU
{
public:
    explicit TQrEcrRptSharp3300PLUByDept(tEcrRpt& owner);

private:
    qint64 m_groupQuantity = 0; // ten-thousandths
    qint64 m_groupAmount = 0;   // ten-thousandths
};

// Zero skip leaves out PLUs with neither stock nor minimum stock.
class TQrEcrRptSharp3300PLUStck : public TQrEcrRptSharp750Printout
{
public:
    explicit TQrEcrRptSharp3300PLUStck(tEcrRpt& owner);

protected:
    QStringList ZeroSkipFields() const override; // "Stock", "Min Stock"
};

// The time clock: a line per clock event, after each employee's first event the employee's
// worked time, and the report's total at the end (hours:minutes:seconds, 25:10:00). Worked
// time is counted in minutes from the stored hours and minutes (sharp3300::WorkedMinutes).
class TQrEcrRptSharp3300EmplTim : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp3300EmplTim(tEcrRpt& owner);

private:
    bool Detail(const report::PrintContext& row);
    // The worked minutes of the employee of `row` (counted over the poll's rows once a run).
    qint64 EmployeeMinutes(const report::PrintContext& row);

    std::map<qint64, qint64> m_minutes; // by employee number, for the poll being printed
    bool m_counted = false;
    qint64 m_totalMinutes = 0;
};

// Registers the seven printouts under their class names.
void registerSharp3300Printouts();
