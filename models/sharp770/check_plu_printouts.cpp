/*
 * Lays out the 770's drive-thru, GLU and PLU-by-department printouts. Constructors place the items
 * once, while the callbacks they install run later, as a print reaches each band. In the GLU
 * printout the callbacks share two running totals: cleared before a run, raised by the detail rows
 * and shown by the summary. The department printout reuses the 3300's finished layout and swaps
 * one item of its group header. Registration ties each class to the name it is asked for by.
 */
#include "models/sharp770/check_plu_printouts.h"

#include "core/model/polls/all_polls.h"
#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kQr770RowHeight = 13;
const QString kQr770MoneyMask = QStringLiteral("$###,###,###.00");
const QString kQr770Amount = QStringLiteral("Amount");
const QString kQr770Quantity = QStringLiteral("Quantity");

// GLU records ("Data Num").
constexpr qint64 kQr770CheckHeader = 1;
// Of the values "Data Num" can hold, Detail prints just these two and drops a row with another
// one.
constexpr qint64 kQr770CheckTotal = 6;

} // namespace

// --- Drive thru closed -----------------------------------------------------------------------------

TQrEcrRptSharp770ClsdDrvThru::TQrEcrRptSharp770ClsdDrvThru(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Drive Thru Report"))
{
    addColumn({}, QStringLiteral("Car Num"), QStringLiteral("QRDBText1"), QStringLiteral("Car Code"), 0, 80)
        .setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Amount"), QStringLiteral("QRDBText2"), kQr770Amount, 90, 120, kQr770MoneyMask);
    addColumn({}, QStringLiteral("Server"), QStringLiteral("QRDBText3"), QStringLiteral("Server"), 220, 60);
    addSummaryLabel({}, QStringLiteral("Totals:"), 0, 80);
    // The report sums this column by expression, since this constructor installs no row callback
    // that could count by itself. The total sits at 90 with width 120, as the Amount column does,
    // so the figures line up.
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 90, 120,
                         QStringLiteral("$###,###.00"));
}

// --- GLU -------------------------------------------------------------------------------------------

TQrEcrRptSharp770GLU::TQrEcrRptSharp770GLU(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("GLU Report"))
{
    // Detail finds most of these items again by their "qr" names, so a rename here has to be made
    // there too. The numbers are left edge and width: Amount starts at 65 and is 90 wide, so it
    // ends at 155, 5 before Quantity at 160.
    addColumn({}, QStringLiteral("GLU Num"), QStringLiteral("qrGluCode"), QStringLiteral("GLU Code"), 0, 60);
    addColumn({}, QStringLiteral("Amount"), QStringLiteral("qrAmount"), kQr770Amount, 65, 90, kQr770MoneyMask);
    addColumn({}, QStringLiteral("Quantity"), QStringLiteral("qrQuantity"), kQr770Quantity, 160, 60,
              QStringLiteral("###,###.00"));
    addColumn({}, QStringLiteral("Date"), QStringLiteral("qrDate"), QStringLiteral("Date"), 225, 65);
    addColumn({}, QStringLiteral("Time"), QStringLiteral("qrTime"), QStringLiteral("Time"), 295, 40);
    addColumn({}, QStringLiteral("Server"), QStringLiteral("qrServer"), QStringLiteral("Server"), 340, 45);
    addColumn({}, QStringLiteral("Machine"), QStringLiteral("qrMachine"), QStringLiteral("Machine"), 390, 55);
    addColumn({}, QStringLiteral("Table"), QStringLiteral("qrTable"), QStringLiteral("Table"), 450, 45);
    // This label takes the same place as the GLU Num column (0, width 60). The two do not
    // overprint because Detail enables one and disables the other on each printed row.
    addDetailLabel(QStringLiteral("lblCheckTotal"), QStringLiteral("Check Total:"), 0, 60);
    addSummaryLabel({}, QStringLiteral("Total:"), 0, 60);
    // The summary callback keeps these two pointers, so the items have to live as long as the
    // printout does. Their text stays empty until the summary is about to print.
    report::Item* amountTotal = &addSummaryLabel(QStringLiteral("lblAmountTotal"), {}, 65, 90);
    report::Item* quantityTotal = &addSummaryLabel(QStringLiteral("lblQuantityTotal"), {}, 160, 60);

    // A print started from the preview runs the printout again: each run counts from nothing.
    Printout().setBeforePrint([this] {
        m_amountTotal = 0;
        m_quantityTotal = 0;
    });
    // The result of Detail decides whether the row prints.
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
    SummaryBand().setBeforePrint([this, amountTotal, quantityTotal](const PrintContext&) {
        amountTotal->setText(QStringLiteral("$") + report::formatGeneral(m_amountTotal));
        quantityTotal->setText(report::formatGeneral(m_quantityTotal));
        return true;
    });
}

// Chooses by record kind which items a row shows and adds check totals to the run's sums. Returns
// false for a row that is not to print.
bool TQrEcrRptSharp770GLU::Detail(const PrintContext& row)
{
    const qint64 kind = qint64(row.number(QStringLiteral("Data Num")));
    if (kind != kQr770CheckHeader && kind != kQr770CheckTotal)
        return false;
    // Items keep their enabled state from one row to the next, so both groups are set on each
    // printed row. Otherwise a check total after a header would still show the header's date and
    // time. Machine and Table are in neither group and stay as they are for both kinds.
    const bool header = kind == kQr770CheckHeader;
    for (const char* name : {"qrGluCode", "qrDate", "qrTime", "qrServer"})
        Item(QString::fromLatin1(name)).setEnabled(header);
    for (const char* name : {"qrAmount", "qrQuantity", "lblCheckTotal"})
        Item(QString::fromLatin1(name)).setEnabled(!header);
    // A header leaves here, so its amount and quantity never reach the totals and zero skip does
    // not apply to it.
    if (header)
        return true;
    // Counting comes before the zero-skip test, so a row left off the paper is still part of the
    // totals.
    m_amountTotal += row.number(kQr770Amount);
    m_quantityTotal += row.number(kQr770Quantity);
    return !(RptZeroSkip && HasNoValues(row));
}

// --- PLU by department -----------------------------------------------------------------------------

TQrEcrRptSharp770PLUByDept::TQrEcrRptSharp770PLUByDept(tEcrRpt& owner) : TQrEcrRptSharp3300PLUByDept(owner)
{
    // The group header names the department in place of the 3300's number.
    report::Item& number = Item(QStringLiteral("qrDepartment"));
    // The base constructor has already run, so the 3300's item exists by now. It is disabled, not
    // removed.
    number.setEnabled(false);
    Band* group = Printout().band(report::BandKind::GroupHeader);
    if (group == nullptr)
        throw std::logic_error("the PLU by department printout has no group header");
    // The name is worked out when a group header prints, not here, so SetDeptTable can still be
    // called after construction. The callback holds this object and must not outlive it.
    group->addComputed({45, 2, 150, kQr770RowHeight}, [this](const PrintContext& row) { return DepartmentName(row); })
        .setName(QStringLiteral("qrDeptName"))
        .setBold();
}

QString TQrEcrRptSharp770PLUByDept::DepartmentName(const PrintContext& row) const
{
    const QVariant department = row.value(QStringLiteral("Department"));
    const QString number = department.toString();
    // Without a table, or for a row without a department, there is nothing to look up. A null
    // department gives an empty text.
    if (m_deptTbl == nullptr || department.isNull())
        return number;
    try {
        // The search puts the table on the row it finds and the descriptor is read from there. The
        // caller's table is therefore left on another row, although this method is const.
        if (m_deptTbl->findKey({department}))
            return m_deptTbl->value(QStringLiteral("Descriptor")).toString();
    } catch (const std::exception&) {
        // A department table that cannot be read names nothing: the number stands alone.
    }
    return number;
}

// --- Registration ----------------------------------------------------------------------------------

void registerSharp770Printouts()
{
    registerPrintout<TQrEcrRptSharp770ClsdDrvThru>(QStringLiteral("TQrEcrRptSharp770ClsdDrvThru"));
    registerPrintout<TQrEcrRptSharp770GLU>(QStringLiteral("TQrEcrRptSharp770GLU"));
    // The 770's PLU printout is the 3300's: the same columns, title and zero skip.
    registerPrintout<TQrEcrRptSharp3300PLU>(QStringLiteral("TQrEcrRptSharp770PLU"));
    registerPrintout<TQrEcrRptSharp770PLUByDept>(QStringLiteral("TQrEcrRptSharp770PLUByDept"));
}
