/*
 * Lays out the transaction and server reports as columns over their tables, then registers both
 * printouts by class name. The constructors do the whole layout; printing itself is left to the
 * shared base.
 */
#include "models/sharp750/trans_server_printouts.h"

#include "core/model/tecr_rpt.h"
#include "platform/report/report.h"

namespace {

constexpr const char* kTsMoneyMask = "$###,###,###.00";

} // namespace

TQrEcrRptSharp750Trans::TQrEcrRptSharp750Trans(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Transaction Report"))
{
    // The heading says Function, but the column prints the "Label" field; the item is named
    // qrLabel so that it can be found by name.
    addColumn({}, QStringLiteral("Function"), QStringLiteral("qrLabel"), QStringLiteral("Label"), 0, 60)
        .setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Description"), {}, QStringLiteral("Desc"), 70, 200);
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), 280, 100, QStringLiteral("###,###,###"));
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 390, 130, QString::fromLatin1(kTsMoneyMask));
}

TQrEcrRptSharp750Srvr::TQrEcrRptSharp750Srvr(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Server Report"))
{
    addColumn({}, QStringLiteral("Server No"), {}, QStringLiteral("Clerk"), 0, 70).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Func No"), {}, QStringLiteral("Func No"), 80, 60).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Desc"), {}, QStringLiteral("Desc"), 150, 120);
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), 280, 100, QStringLiteral("###,###,###"));
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 390, 130, QString::fromLatin1(kTsMoneyMask));
    // The totals use the same x, width and mask as the Quantity and Amount columns, so they stand
    // right under them; move a column and its total together.
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 280, 100,
                         QStringLiteral("###,###,###"));
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 390, 130,
                         QString::fromLatin1(kTsMoneyMask));
    // The sums are defined but the band is off, so no totals print unless it is enabled later.
    SummaryBand().setEnabled(false);
}

void registerSharp750TransPrintouts()
{
    registerPrintout<TQrEcrRptSharp750Srvr>(QStringLiteral("TQrEcrRptSharp750Srvr"));
    registerPrintout<TQrEcrRptSharp750Trans>(QStringLiteral("TQrEcrRptSharp750Trans"));
}
