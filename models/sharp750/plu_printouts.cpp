/*
 * Builds two printed PLU reports, a plain list with grand totals and a version grouped by
 * department. The grouped one inherits the columns and summary of the plain one and adds a header
 * and footer per department. Its group totals are kept in members that the print handlers share:
 * the header clears them, each detail line adds to them and the footer reads them, so they are
 * right only in that order. Department names are looked up while printing, with the number as
 * fallback.
 */
#include "models/sharp750/plu_printouts.h"

#include "core/model/polls/printout.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <cmath>

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kPluRowHeight = 13;
// Amounts are added up as whole numbers at this scale, so 12.34 counts as 123400 and long groups
// gather no binary rounding error. The footer divides by the same constant.
constexpr qint64 kPluAmountScale = 10000; // the group amounts keep four decimals
const QString kPluMoneyMask = QStringLiteral("$###,###,###.00");
const QString kPluQuantityMask = QStringLiteral("###,###,##0.###");
const QString kPluAmount = QStringLiteral("Amount");
const QString kPluQuantity = QStringLiteral("Quantity");
const QString kPluDeptNumber = QStringLiteral("Dept Number");

} // namespace

// --- PLU -----------------------------------------------------------------------------------------

TQrEcrRptSharp750PLU::TQrEcrRptSharp750PLU(tEcrRpt& owner) : TQrEcrRptSharp750PLU(owner, QStringLiteral("PLU Report")) {}

TQrEcrRptSharp750PLU::TQrEcrRptSharp750PLU(tEcrRpt& owner, const QString& title)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, title)
{
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("PLU NUM"), 0, 70);
    addColumn({}, QStringLiteral("Descriptor"), {}, QStringLiteral("Description"), 80, 150);
    addColumn({}, QStringLiteral("Quantity"), {}, kPluQuantity, 240, 90, kPluQuantityMask);
    addColumn({}, QStringLiteral("Amount"), {}, kPluAmount, 340, 120, kPluMoneyMask);
    addColumn({}, QStringLiteral("Level"), {}, QStringLiteral("Level"), 470, 50);
    addSummaryLabel({}, QStringLiteral("Totals:"), 0, 70);
    // The totals repeat the positions and widths of their columns, 240 and 90 here, 340 and 120
    // for the amount, so a column that is moved needs its total moved too.
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 240, 90,
                         kPluQuantityMask);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 340, 120, kPluMoneyMask);
}

// --- PLU by department -----------------------------------------------------------------------------

TQrEcrRptSharp750PLUByDept::TQrEcrRptSharp750PLUByDept(tEcrRpt& owner)
    : TQrEcrRptSharp750PLU(owner, QStringLiteral("PLU By Dept Report"))
{
    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Dept Number"), kPluRowHeight + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 2, 40, kPluRowHeight}, QStringLiteral("Dept:")).setBold();
    // The label starts empty and gets its text from the header's handler below, which keeps this
    // pointer.
    report::Item* department =
        &group.addLabel({45, 2, 200, kPluRowHeight}, {}).setName(QStringLiteral("lblDepartment")).setBold();
    Band& footer = Printout().addGroupFooter(group, kPluRowHeight + 6);
    footer.setName(QStringLiteral("qrbGroupFooter"));
    footer.addLabel({80, 2, 150, kPluRowHeight}, QStringLiteral("Group Totals:")).setBold();
    // The group's sums, to the cent (and the thousandth) however large.
    footer
        .addComputed({240, 2, 90, kPluRowHeight},
                     [this](const PrintContext&) { return QVariant(m_groupQuantity); })
        .setName(QStringLiteral("lblGroupQuantity"))
        .setMask(report::fixedMask(3))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    footer
        .addComputed(
            {340, 2, 120, kPluRowHeight},
            [this](const PrintContext&) { return QVariant(double(m_groupAmount) / double(kPluAmountScale)); })
        .setName(QStringLiteral("lblGroupAmount"))
        .setMask(report::currencyMask(2))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Clears the sums at the start of a run, so printing the same report again does not begin with
    // the last group of the run before.
    Printout().setBeforePrint([this] {
        m_groupAmount = 0;
        m_groupQuantity = 0;
    });
    // Runs ahead of the group's detail lines, which makes it the place to start the sums afresh.
    // Returning true prints the header for each group, even one whose lines are all skipped.
    group.setBeforePrint([this, department](const PrintContext& row) {
        m_groupAmount = 0;
        m_groupQuantity = 0;
        department->setText(DepartmentCaption(row.value(kPluDeptNumber)));
        return true;
    });
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
}

// No fields are named, because skipping is decided in Detail after the line has been added to its
// group.
QStringList TQrEcrRptSharp750PLUByDept::ZeroSkipFields() const
{
    return {};
}

// Marks the lookup as done, so the given table is used instead of searching for one. A null table
// makes the captions plain numbers. Only the pointer is kept, so the table has to outlive the
// printing.
void TQrEcrRptSharp750PLUByDept::SetDeptTable(db::Table* table)
{
    m_deptTbl = table;
    m_lookedUp = true;
}

QString TQrEcrRptSharp750PLUByDept::DepartmentCaption(const QVariant& deptNumber)
{
    // The search is made once per report object. The flag is set before the attempt, so a missing
    // or unopenable department table is not tried again for each group.
    if (!m_lookedUp) {
        m_lookedUp = true;
        if (tEcrPrg* departments = tEcr::FindPrgByClass(Owner().Owner(), "tEcrPrgSharp750Dept")) {
            try {
                m_deptTbl = &departments->OpenTable();
            } catch (const std::exception&) {
                m_deptTbl = nullptr;
            }
        }
    }
    try {
        // Falls through to the number when there is no table, no number or no matching department.
        // A null number gives an empty caption.
        if (m_deptTbl != nullptr && !deptNumber.isNull() && m_deptTbl->findKey({deptNumber}))
            return m_deptTbl->value(QStringLiteral("Descriptor")).toString();
    } catch (const std::exception&) {
        // A department table that cannot be read names no department: the number stands in.
    }
    return deptNumber.toString();
}

// The return value tells the band whether to print the line.
bool TQrEcrRptSharp750PLUByDept::Detail(const PrintContext& row)
{
    // Every line counts toward its group, printed or not.
    m_groupAmount += std::llround(row.number(kPluAmount) * double(kPluAmountScale));
    m_groupQuantity += row.number(kPluQuantity);
    // A line is dropped only when zero skipping is on and the line has no values. The sums are
    // already updated by then, so the footer does not depend on that setting.
    return !(RptZeroSkip && HasNoValues(row));
}

// --- Registration ------------------------------------------------------------------------------------

void registerSharp750PluPrintouts()
{
    registerPrintout<TQrEcrRptSharp750PLU>(QStringLiteral("TQrEcrRptSharp750PLU"));
    registerPrintout<TQrEcrRptSharp750PLUByDept>(QStringLiteral("TQrEcrRptSharp750PLUByDept"));
}
