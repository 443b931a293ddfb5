#pragma once

#include "models/sharp450/report_printouts.h"

#include <memory>

namespace db {
class Table;
}

// The printouts of the 450's item and financial reports.

class TQrEcrRptSharp450PLU : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp450PLU(tEcrRpt& owner);
};

// The UPC/EAN lines with their price level.
class TQrEcrRptSharp450UPCEAN : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp450UPCEAN(tEcrRpt& owner);

protected:
    TQrEcrRptSharp450UPCEAN(tEcrRpt& owner, const QString& title,
                            std::span<const TQrEcrRptSharp450Columns::Column, 2> columns);
};

// The lines grouped by "Dept", each group headed "Dept:" and its number and closed with its
// quantity and amount subtotals (kept in ten-thousandths, written with two fixed decimals). Every
// line counts toward its group, printed or zero-skipped.
class TQrEcrRptSharp450PLUByDept : public TQrEcrRptSharp450Columns
{
public:
    explicit TQrEcrRptSharp450PLUByDept(tEcrRpt& owner);

    // The subtotal text of ten-thousandths: 123456789012 as "12345678.90".
    static QString SubtotalText(qint64 tenThousandths);

protected:
    QStringList ZeroSkipFields() const override; // none: the detail band decides
};

// As "PLU By Dept" for the UPC/EAN lines with their level; with zero skip on, a department whose
// lines are all zero prints no footer.
class TQrEcrRptSharp450UPCByDept : public TQrEcrRptSharp450UPCEAN
{
public:
    explicit TQrEcrRptSharp450UPCByDept(tEcrRpt& owner);

protected:
    QStringList ZeroSkipFields() const override; // none: the detail band decides
};

// The financial totals. The four grand-total rows carry no quantity; on a consolidated poll each
// shows the amount one stored poll has for it (not the sum of the polls), looked up in a second
// cursor on the report's table.
class TQrEcrRptSharp450Transaction : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp450Transaction(tEcrRpt& owner);
    ~TQrEcrRptSharp450Transaction() override;

private:
    bool Detail(const report::PrintContext& row);

    std::unique_ptr<db::Table> m_transTable;
};

// The totals grouped by cashier, each group headed with the cashier's number and name.
class TQrEcrRptSharp450Cashier : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp450Cashier(tEcrRpt& owner);
};

// The checks, each headed with its header row's values; the quantity lines 44 and 45 show their
// quantity, the other lines their amount.
class TQrEcrRptSharp450PBLU : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp450PBLU(tEcrRpt& owner);
};

// Registers the seven printouts under their class names.
void registerSharp450PollPrintouts();
