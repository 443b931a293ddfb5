#pragma once

#include "models/sharp600/report_printouts.h"
#include "models/sharp750/report_printouts.h"

#include <QRectF>
#include <QString>

#include <memory>

namespace sharp {
class ProgramRows;
}

// The printouts of the 520's PLU/UPC and dynamic UPC reports, on the 750's printout frame (poll
// header, "Polled Register:", "CONSOLIDATION" on a consolidated poll). The by-department ones
// are the 600's department groups (subtotals of every row, zero-skipped ones too, kept in
// ten-thousandths) with the 520's waste lines. A printout only reads: the poll's rows stay as
// the import stored them.

// One landscape line per item and price level with its waste. On a consolidated poll (whose rows
// arrive without names) a level's line shows that level's price name from the item table; a
// search that fails shows "Error searching for PLU Description." at most twice a page. A dynamic
// UPC poll prints as "Dyn UPC Report".
class TQrEcrRptSharp520PLU : public TQrEcrRptSharp750Printout
{
public:
    explicit TQrEcrRptSharp520PLU(tEcrRpt& owner);
    ~TQrEcrRptSharp520PLU() override;

protected:
    QStringList ZeroSkipFields() const override; // "Quantity", "Amount", "Waste Qty"
    // A consolidated poll's dates, Z counter and second register text stand further right.
    void TitleBand1BeforePrint(bool consolidated) override;

private:
    QString Description(const report::PrintContext& row);

    // Where the second register text stands on a poll of one register.
    QRectF m_miscData2Place;

    // The names of the machine's PLU table (its dynamic UPC table for a dynamic UPC poll), read
    // on the first consolidated line.
    std::unique_ptr<sharp::ProgramRows> m_names;
    bool m_namesRead = false;
    int m_errorPage = 0;
    int m_errors = 0;
};

// "PLU/UPC By Dept": the department's name beside its number, and a waste line under each item.
class TQrEcrRptSharp520PLUByDept : public TQrEcrRptSharp600ByDeptPrintout
{
public:
    explicit TQrEcrRptSharp520PLUByDept(tEcrRpt& owner);
};

// "Dynamic UPC By Dept": a waste line and a "Net Sales" line under each item.
class TQrEcrRptSharp520UPCByDept : public TQrEcrRptSharp600ByDeptPrintout
{
public:
    explicit TQrEcrRptSharp520UPCByDept(tEcrRpt& owner);
};

// "PLU Stock": the 600's stock printout; the 520's table has no minimum stock, so zero skip
// leaves out the lines without stock.
class TQrEcrRptSharp520PLUstk : public TQrEcrRptSharp600PLUstk
{
public:
    using TQrEcrRptSharp600PLUstk::TQrEcrRptSharp600PLUstk;
};

// Registers the four printouts under their class names.
void registerSharp520PluPrintouts();
