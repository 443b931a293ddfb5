/*
 * Lays out the closed check printouts and adapts the 750's employee time printout to the 3301's
 * rows. For closed checks the constructor sets up columns, a server group and its footer, then
 * hangs callbacks on the bands. These share one running total: it is zeroed before printing,
 * raised by each detail row with an amount, read by the footer and zeroed again after it. The two
 * concrete check reports differ only in title and code column.
 */
#include "models/sharp3301/report_printouts.h"

#include "platform/db/table.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <cmath>
#include <optional>

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kRp3301RowHeight = 13;
constexpr qint64 kRp3301SumScale = 10000; // group totals keep four decimals

// The server's name in `servers`; none for a server the table lacks, or without a table.
std::optional<QString> serverName(db::Table* servers, const QVariant& number)
{
    // Without a table or a server number there is nothing to look up, so the caller prints an
    // empty name.
    if (servers == nullptr || !number.isValid() || number.isNull())
        return std::nullopt;
    // The value read below depends on findKey having moved the table to the matching row. A lookup
    // that throws a standard exception costs only the name, and printing goes on.
    try {
        if (!servers->findKey({number}))
            return std::nullopt;
        return servers->value(QStringLiteral("Server Name")).toString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// --- Closed checks -----------------------------------------------------------------------------------

TQrEcrRptSharp3301ClosedChecks::TQrEcrRptSharp3301ClosedChecks(tEcrRpt& owner, const QString& title,
                                                               const QString& codeCaption, const QString& codeField)
    : TQrEcrRptSharp750RowRulePrintout(owner, title)
{
    addColumn({}, codeCaption, QStringLiteral("qrCode"), codeField, 0, 80);
    addColumn({}, QStringLiteral("Check Total"), QStringLiteral("qrAmount"), QStringLiteral("Amount"), 85, 110,
              QStringLiteral("$###,###,###.00"));
    addColumn({}, QStringLiteral("Date"), QStringLiteral("qrDate"), QStringLiteral("Date"), 200, 70);
    addColumn({}, QStringLiteral("Time"), QStringLiteral("qrTime"), QStringLiteral("Time"), 275, 50);
    addColumn({}, QStringLiteral("Index Number"), QStringLiteral("qrIndexNumber"), QStringLiteral("IndexNumber"), 330,
              80);

    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Server"), kRp3301RowHeight + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 2, 50, kRp3301RowHeight}, QStringLiteral("Server")).setBold();
    group.addField({55, 2, 60, kRp3301RowHeight}, QStringLiteral("Server")).setName(QStringLiteral("qrServer"));
    // The pointer is kept because the text is known only when a group starts; the callback below
    // captures it by value, as this local is gone by then.
    report::Item* name = &group.addLabel({120, 2, 150, kRp3301RowHeight}, {}).setName(QStringLiteral("lblServerName"));
    Band& footer = Printout().addGroupFooter(group, kRp3301RowHeight + 6);
    footer.setName(QStringLiteral("GroupFooter"));
    footer.addLabel({0, 2, 50, kRp3301RowHeight}, QStringLiteral("Total:")).setBold();
    // The server's total, to the cent however large.
    footer
        .addComputed(
            {85, 2, 110, kRp3301RowHeight},
            [this](const PrintContext&) { return QVariant(double(m_groupTotal) / double(kRp3301SumScale)); })
        .setName(QStringLiteral("lblGroupTotal"))
        .setMask(report::currencyMask(2))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    addSummaryLabel({}, QStringLiteral("Total:"), 0, 50);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 85, 110,
                         QStringLiteral("$###,###.00"));

    // Clears what an earlier run may have left, for instance one stopped in the middle of a group.
    Printout().setBeforePrint([this] { m_groupTotal = 0; });
    // Runs as each server's group is headed. An unknown server sets an empty text, which also
    // wipes the name of the server before it.
    group.setBeforePrint([this, name](const PrintContext& row) {
        name->setText(serverName(m_tblDesc, row.value(QStringLiteral("Server"))).value_or(QString()));
        return true;
    });
    // Amounts are rounded to whole ten-thousandths before adding, so binary fractions do not build
    // up: 12.34 and 0.05 become 123400 and 500, and the footer divides 123900 back to 12.39. A row
    // with a null amount still prints but adds nothing.
    DetailBand().setBeforePrint([this](const PrintContext& row) {
        if (!row.isNull(QStringLiteral("Amount")))
            m_groupTotal += std::llround(row.number(QStringLiteral("Amount")) * double(kRp3301SumScale));
        return true;
    });
    // The reset must wait until the footer has printed, because its computed field reads the total
    // while printing.
    footer.setAfterPrint([this](const PrintContext&) { m_groupTotal = 0; });
}

TQrEcrRptSharp3301DrvThruClsd::TQrEcrRptSharp3301DrvThruClsd(tEcrRpt& owner)
    : TQrEcrRptSharp3301ClosedChecks(owner, QStringLiteral("Drive Thru Report"), QStringLiteral("Car Number"),
                                     QStringLiteral("Car Code"))
{
}

TQrEcrRptSharp3301GluClsd::TQrEcrRptSharp3301GluClsd(tEcrRpt& owner)
    : TQrEcrRptSharp3301ClosedChecks(owner, QStringLiteral("GLU Closed Report"), QStringLiteral("Order Number"),
                                     QStringLiteral("Order Code"))
{
}

// --- Employee time -----------------------------------------------------------------------------------

TQrEcrRptSharp3301EmplTim::TQrEcrRptSharp3301EmplTim(tEcrRpt& owner) : TQrEcrRptSharp750EmplTim(owner) {}

// Header rows are stopped before the 750's code sees them, so they cannot be taken for a punch.
// The job time label is emptied so that no earlier text stays in it.
bool TQrEcrRptSharp3301EmplTim::Detail(const PrintContext& row)
{
    if (!row.isNull(QStringLiteral("Data Count"))) {
        Item(QStringLiteral("lblJobTime")).setText({});
        return false;
    }
    return TQrEcrRptSharp750EmplTim::Detail(row);
}

void registerSharp3301Printouts()
{
    registerPrintout<TQrEcrRptSharp3301DrvThruClsd>(QStringLiteral("TQrEcrRptSharp3301DrvThruClsd"));
    registerPrintout<TQrEcrRptSharp3301GluClsd>(QStringLiteral("TQrEcrRptSharp3301GluClsd"));
    registerPrintout<TQrEcrRptSharp3301EmplTim>(QStringLiteral("TQrEcrRptSharp3301EmplTim"));
}
