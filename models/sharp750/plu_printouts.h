#pragma once

#include "models/sharp750/report_printouts.h"

#include <QString>
#include <QStringList>

namespace db {
class Table;
}

// The printouts of the 750's PLU reports.

// One line per PLU and level; zero skip leaves out lines without quantity and amount.
class TQrEcrRptSharp750PLU : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750PLU(tEcrRpt& owner);

protected:
    TQrEcrRptSharp750PLU(tEcrRpt& owner, const QString& title);
};

// The PLU lines grouped by department, each group headed with the department's name (its
// number when the machine's department table lacks it) and closed with its totals. Every line
// counts toward its group, printed or zero-skipped. The totals belong to this printout alone.
class TQrEcrRptSharp750PLUByDept : public TQrEcrRptSharp750PLU
{
public:
    explicit TQrEcrRptSharp750PLUByDept(tEcrRpt& owner);

    // The department names; by default the machine's department table, looked up on the first
    // group.
    void SetDeptTable(db::Table* table);

    // The caption of a group: the department's "Descriptor", else its number.
    QString DepartmentCaption(const QVariant& deptNumber);

protected:
    // None: the detail band skips lines itself, after counting them.
    QStringList ZeroSkipFields() const override;

private:
    bool Detail(const report::PrintContext& row);

    db::Table* m_deptTbl = nullptr;
    bool m_lookedUp = false;
    qint64 m_groupAmount = 0; // ten-thousandths
    double m_groupQuantity = 0;
};

// Registers the two printouts under their class names.
void registerSharp750PluPrintouts();
