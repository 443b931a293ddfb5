#pragma once

#include "core/model/polls/printout.h"

#include <QString>
#include <QStringList>

namespace db {
class Table;
}
namespace report {
class Band;
class Item;
class PrintContext;
} // namespace report

// The printouts of the 750's daily, department, markdown, drive-thru, employee and GLU reports
// (the later families print the same reports with them). Each adds to the common poll header
// the registers the poll covered ("Polled Register:") and, on a consolidated poll, the mark
// "CONSOLIDATION"; then its columns, its detail rule and its totals.
//
// Zero skip: the daily, department, markdown and employee-sales printouts leave out rows whose
// "Quantity" and "Amount" are both zero. The drive-thru, GLU and employee-time printouts decide
// row by row in their detail band (a car's or a GLU's header line has no amount yet must print).
class TQrEcrRptSharp750Printout : public TQrEcrRpt
{
public:
    TQrEcrRptSharp750Printout(tEcrRpt& owner, const QString& title);

    report::Band& SummaryBand() { return *m_summary; }
    // The item `name` of any band; std::logic_error when the printout has none (a fault here).
    report::Item& Item(const QString& name) const;

protected:
    // A column: its caption in the column header and its data item in the detail band, at x
    // points from the left margin. Returns the detail item.
    report::Item& addColumn(const QString& captionName, const QString& caption, const QString& itemName,
                            const QString& field, qreal x, qreal width, const QString& mask = {});
    // A label of the detail band that band handlers show or hide.
    report::Item& addDetailLabel(const QString& name, const QString& text, qreal x, qreal width);
    report::Item& addSummaryLabel(const QString& name, const QString& text, qreal x, qreal width);
    report::Item& addSummaryExpression(const QString& name, const QString& expression, qreal x, qreal width,
                                       const QString& mask = {});
    // How the detail column at `x` and `width` is set across; `otherwise` where none stands there.
    Qt::Alignment columnAlignment(qreal x, qreal width, Qt::Alignment otherwise);
    // "Quantity" and "Amount" both zero or empty.
    static bool HasNoValues(const report::PrintContext& row);
    // The poll is a consolidation of several polls.
    static bool IsConsolidated(const report::PrintContext& row);

private:
    report::Band* m_summary = nullptr;
};

// Rows that have neither a quantity nor an amount are zero-skipped as a whole.
class TQrEcrRptSharp750ZeroSkipPrintout : public TQrEcrRptSharp750Printout
{
public:
    using TQrEcrRptSharp750Printout::TQrEcrRptSharp750Printout;

protected:
    QStringList ZeroSkipFields() const override; // "Quantity", "Amount"
};

// Rows are skipped by their detail band alone: the table filter keeps every row.
class TQrEcrRptSharp750RowRulePrintout : public TQrEcrRptSharp750Printout
{
public:
    using TQrEcrRptSharp750Printout::TQrEcrRptSharp750Printout;

protected:
    // None: no row is left out by the table filter.
    QStringList ZeroSkipFields() const override;
};

// The days in date order. The table keeps each day under its text ("3/7/2004"), in whose order
// the 10th comes before the 2nd; the printout goes by the date the text holds.
class TQrEcrRptSharp750Daily : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750Daily(tEcrRpt& owner);

protected:
    std::unique_ptr<report::DataSource> DetailRows(db::Table& rows) override;
};

// The department amounts with a running total of the printed rows.
class TQrEcrRptSharp750Dept : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750Dept(tEcrRpt& owner);

private:
    double m_amountTotal = 0;
};

// Each markdown row is named by the register's function text of its key (the amount keys are
// texts 9 to 17, the percent keys texts 0 to 8), or by the poll's own description on the
// registers that send one (600, 700); "Undefined" when the text is missing.
class TQrEcrRptSharp750DeptMrkDwn : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750DeptMrkDwn(tEcrRpt& owner);

    // The function text shown for a markdown key; replaces the machine's program table.
    void SetDescTable(db::Table* table) { m_tblDesc = table; }
    // The function-text number of a markdown key.
    static qint64 FunctionTextOf(qint64 markdownId);

private:
    QString Description(const report::PrintContext& row);

    db::Table* m_tblDesc = nullptr;
    bool m_lookedUp = false;
};

// Car header lines (kind 1) and check totals (kind 6).
class TQrEcrRptSharp750DrvThru : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp750DrvThru(tEcrRpt& owner);
};

// Car header lines, check totals and items (kind 200); a consolidated poll drops the car,
// date, time and PLU captions and totals by server.
class TQrEcrRptSharp750DrvThruClsd : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp750DrvThruClsd(tEcrRpt& owner);
};

class TQrEcrRptSharp750EmplSls : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750EmplSls(tEcrRpt& owner);
};

// Clock entries by employee: each closing entry (time out, break in) after an opening one
// (time in, break out) shows the time worked between them; each employee and the report end
// with their totals, as hours:minutes.
class TQrEcrRptSharp750EmplTim : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp750EmplTim(tEcrRpt& owner);

    // 245 minutes as "4:05".
    static QString HoursMinutes(qint64 minutes);

protected:
    // Whether `row` prints, counting the time worked up to it.
    virtual bool Detail(const report::PrintContext& row);

private:
    // Zero skip as it was when this print began.
    bool m_zeroSkip = false;
    qint64 m_employeeMinutes = 0;
    qint64 m_reportMinutes = 0;
    QString m_previousType;
    qint64 m_previousHours = 0;
    qint64 m_previousMinutes = 0;
};

// The 750's GLU closed report: header lines named with the server, items with the PLU's name,
// and the totals of the check-total lines.
class TQrEcrRptSharp750GLU : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp750GLU(tEcrRpt& owner);

    // Look-up tables of PLU and server names; by default the machine's programs.
    void SetPluTable(db::Table* table);
    void SetServerTable(db::Table* table);

private:
    bool Detail(const report::PrintContext& row);
    void lookUpTables(const report::PrintContext& row);

    db::Table* m_tblPLU = nullptr;
    db::Table* m_tblServer = nullptr;
    bool m_lookedUp = false;
    double m_amountTotal = 0;
    double m_quantityTotal = 0;
};

// The GLU printout of the 600, 700 and 520 families (and the 750's open GLU report).
class TQrEcrRptSharp600GLU : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp600GLU(tEcrRpt& owner);

private:
    bool Detail(const report::PrintContext& row);

    double m_amountTotal = 0;
    double m_quantityTotal = 0;
};

// Registers the nine printouts under their class names.
void registerSharp750Printouts();
