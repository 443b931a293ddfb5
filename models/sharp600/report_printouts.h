#pragma once

#include "models/sharp750/report_printouts.h"

#include <memory>

namespace db {
class Table;
}

// The printouts of the 600's (and 700's) reports whose layout is not the 750's. Each prints one
// poll on the 750's printout frame (poll header, "Polled Register:", "CONSOLIDATION" on a
// consolidated poll); rows are left out by their record type and, while zero skip is set, by
// their zero values, row by row in their bands. The department group, GLU closed and
// transactions printouts serve the 520's reports of the same fields too. Look-up tables are the
// machine's own programs, found by class; none missing fails a print.

class TQrEcrRptSharp600CustomerSales : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600CustomerSales(tEcrRpt& owner);

private:
    double m_chargeTotal = 0;
};

// A captured transaction's header names its server ("Undefined" when the server table lacks
// it); each entry its capture key's text. A consolidated poll shows the capture names with their
// counts only.
class TQrEcrRptSharp600KeyCapture : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600KeyCapture(tEcrRpt& owner);

    void SetServerTable(db::Table* table) { m_tblDesc = table; }
    void SetCaptureKeyTable(db::Table* table) { m_tblFile = table; }

private:
    db::Table* m_tblDesc = nullptr;
    db::Table* m_tblFile = nullptr;
};

// The PLU/UPC rows. On a consolidated poll a row of a price level shows that level's price name
// from the machine's PLU table; the printout only reads, the stored rows stay as they are.
class TQrEcrRptSharp600PLU : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600PLU(tEcrRpt& owner);

    // Names each row stored without a description (a poll read without them) by the "Price Name
    // 1" of its PLU in the table of the machine's program `pluClass`. Without such a program, or
    // such a PLU in it, the row stays unnamed.
    void NameUndescribedRowsFrom(const char* pluClass) { m_undescribedClass = pluClass; }

private:
    QString Description(const report::PrintContext& row);
    QString UndescribedName(const QVariant& number);

    db::Table* m_tblDesc = nullptr;
    bool m_lookedUp = false;
    int m_errors = 0;
    const char* m_undescribedClass = nullptr;
    db::Table* m_tblUndescribed = nullptr;
    bool m_undescribedLookedUp = false;
};

// The printouts grouped by department ("Dept:"), each department closed by its subtotals of
// every row (the zero-skipped ones too), kept exactly in ten-thousandths and shown with two
// decimals.
class TQrEcrRptSharp600ByDeptPrintout : public TQrEcrRptSharp750RowRulePrintout
{
public:
    // Which of the two figures stands first, on every band alike: the 600 prints the amount
    // first, other families the quantity.
    enum class FigureOrder { AmountFirst, QuantityFirst };
    // Where a figure's column stands, in points from the left margin.
    struct FigureColumn
    {
        qreal x;
        qreal width;
    };

    TQrEcrRptSharp600ByDeptPrintout(tEcrRpt& owner, const QString& title, const char* namesClass,
                                    FigureOrder order = FigureOrder::AmountFirst);

    // The subtotal texts: quantity with two decimals, amount as money.
    static QString SubtotalQuantityText(qint64 tenThousandths);
    static QString SubtotalAmountText(qint64 tenThousandths);

protected:
    // Adds the row's figures to the department's subtotals.
    void AddToSubtotals(const report::PrintContext& row);
    QString Description(const report::PrintContext& row);
    // The columns of the quantities and the amounts, for the lines a printout adds under a row.
    const FigureColumn& QuantityColumn() const { return m_quantityColumn; }
    const FigureColumn& AmountColumn() const { return m_amountColumn; }

private:
    FigureColumn m_quantityColumn;
    FigureColumn m_amountColumn;
    const char* m_namesClass;
    db::Table* m_tblUPCDesc = nullptr;
    bool m_lookedUp = false;
    qint64 m_subQuantity = 0;
    qint64 m_subAmount = 0;
};

class TQrEcrRptSharp600PLUByDept : public TQrEcrRptSharp600ByDeptPrintout
{
public:
    explicit TQrEcrRptSharp600PLUByDept(tEcrRpt& owner);
};

class TQrEcrRptSharp600PLUstk : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600PLUstk(tEcrRpt& owner);
};

// The dynamic UPC rows with their waste, refund and coupon lines and the net sales line.
class TQrEcrRptSharp600UPC : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600UPC(tEcrRpt& owner);

private:
    db::Table* m_tblUPCDesc = nullptr;
    bool m_lookedUp = false;
};

class TQrEcrRptSharp600UPCByDept : public TQrEcrRptSharp600ByDeptPrintout
{
public:
    explicit TQrEcrRptSharp600UPCByDept(tEcrRpt& owner);
};

// The transactions. A grand-total row prints without a quantity; on a consolidated poll it
// shows the amount one stored poll has (sharp::ConsolidatedGrandTotal), read through a second
// cursor on the report's table.
class TQrEcrRptSharp600Trans : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600Trans(tEcrRpt& owner);
    ~TQrEcrRptSharp600Trans() override;

private:
    bool Detail(const report::PrintContext& row);

    std::unique_ptr<db::Table> m_transTable;
};

class TQrEcrRptSharp600DeptGroup : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600DeptGroup(tEcrRpt& owner);
};

class TQrEcrRptSharp600GLUClsd : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600GLUClsd(tEcrRpt& owner);
};

// Registers the ten printouts under their class names.
void registerSharp600Printouts();
