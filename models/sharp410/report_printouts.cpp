/*
 * Builds the 410's and 420's printouts on top of the 450's and 750's, and registers them by class
 * name so that a report can get its printout from a string. The constructors lay out bands,
 * columns and callbacks; the callbacks run later, while the report prints. The PLU printout sets
 * its columns for both price levels, and the version grouped by department adds a group whose
 * subtotals are gathered as rows print, shown in the footer and then cleared.
 */
#include "models/sharp410/report_printouts.h"

#include "core/model/tecr_rpt.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

namespace {

constexpr TQrEcrRptSharp450Columns::Column kPrint410DailyColumns[] = {{"Day", "Day"}, {"Date", "Date"}};
constexpr TQrEcrRptSharp450Columns::Column kPrint410HourlyColumns[] = {{"Hour", "Hour"}, {"Descriptor", "Descriptor"}};

constexpr const char* kPrint410Quantity = "###,###,##0.000";
constexpr const char* kPrint410Money = "$###,###,##0.00";

} // namespace

TQrEcrRptSharp410Daily::TQrEcrRptSharp410Daily(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("Daily"), kPrint410DailyColumns)
{
}

TQrEcrRptSharp410Hourly::TQrEcrRptSharp410Hourly(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("Hourly"), kPrint410HourlyColumns)
{
}

TQrEcrRptSharp410Cashier::TQrEcrRptSharp410Cashier(tEcrRpt& owner) : TQrEcrRptSharp450Cashier(owner)
{
    // Shared by the group's header and footer: a false result keeps the band from printing, so a
    // cashier with a blank name gets neither heading nor rule.
    const auto named = [](const report::PrintContext& row) {
        return !row.value(QStringLiteral("Cashier Name")).toString().isEmpty();
    };
    // The base constructor has to have added the cashier group already, since the first group
    // header is taken without a test for an empty list.
    report::Band& group = *Printout().groupHeaders().front();
    group.setBeforePrint(named);
    report::Band& footer = Printout().addGroupFooter(group, 4);
    footer.setName(QStringLiteral("qrFooterBand"));
    footer.addShape({0, 1, 480, 1}, report::ShapeKind::HorizontalLine);
    footer.setBeforePrint(named);
}

TQrEcrRptSharp410PLU::TQrEcrRptSharp410PLU(tEcrRpt& owner) : TQrEcrRptSharp410PLU(owner, QStringLiteral("PLU")) {}

TQrEcrRptSharp410PLU::TQrEcrRptSharp410PLU(tEcrRpt& owner, const QString& title)
    : TQrEcrRptSharp750Printout(owner, title)
{
    const QString quantity = QString::fromLatin1(kPrint410Quantity);
    const QString money = QString::fromLatin1(kPrint410Money);
    addColumn({}, QStringLiteral("PLU Num"), {}, QStringLiteral("PLU"), 0, 70).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Descriptor"), {}, QStringLiteral("Descriptor"), 75, 120);
    struct Level
    {
        const char* caption;
        const char* quantity;
        const char* amount;
        qreal x;
    };
    static constexpr Level kLevels[] = {{"Level 1", "Quantity", "Amount", 200}, {"Level 2", "L2Quantity", "L2Amount", 370}};
    // A level's count starts at x and is 75 wide, its amount starts at x + 80 and is 85 wide:
    // level 2 has them at 370 and 450. The sums take the same places, so they stand under their
    // columns.
    for (const Level& level : kLevels) {
        ColumnHeaderBand().addLabel({level.x, 0, 160, 12}, QString::fromLatin1(level.caption)).setAlignment(Qt::AlignHCenter);
        addColumn({}, QStringLiteral("Count"), {}, QString::fromLatin1(level.quantity), level.x, 75, quantity);
        addColumn({}, QStringLiteral("Amount"), {}, QString::fromLatin1(level.amount), level.x + 80, 85, money);
        addSummaryExpression({}, QStringLiteral("SUM(TheTable.%1)").arg(QString::fromLatin1(level.quantity)), level.x, 75,
                             quantity);
        addSummaryExpression({}, QStringLiteral("SUM(TheTable.%1)").arg(QString::fromLatin1(level.amount)), level.x + 80,
                             85, money);
    }
}

TQrEcrRptSharp410PLUByDept::TQrEcrRptSharp410PLUByDept(tEcrRpt& owner)
    : TQrEcrRptSharp410PLU(owner, QStringLiteral("PLU By Dept"))
{
    // Index k ties these lists and m_subtotals together: 0 and 2 are quantities, 1 and 3 amounts.
    // The places repeat those of the PLU columns (200, 200 + 80, 370, 370 + 80) and have to change
    // with them.
    static constexpr const char* kFields[] = {"Quantity", "Amount", "L2Quantity", "L2Amount"};
    static constexpr qreal kPlaces[] = {200, 280, 370, 450};
    report::Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Dept"), 14);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 1, 40, 12}, QStringLiteral("Dept:")).setBold();
    group.addField({45, 1, 60, 12}, QStringLiteral("Dept")).setBold();
    report::Band& footer = Printout().addGroupFooter(group, 14);
    footer.setName(QStringLiteral("QRBand1"));
    static constexpr const char* kNames[] = {"qlblSubQty", "qlblSubAmt", "qlblSubQtyL2", "qlblSubAmtL2"};
    for (std::size_t k = 0; k < m_subtotals.size(); ++k) {
        const bool money = k % 2 == 1;
        footer
            .addComputed({kPlaces[k], 1, money ? 85.0 : 75.0, 12},
                         [this, k, money](const report::PrintContext&) -> QVariant {
                             // Worked out when the footer prints, not in the constructor, so it
                             // reads the subtotals as they stand after the group's last row.
                             return money ? report::formatCurrency(m_subtotals[k], 2)
                                          : report::formatFixed(m_subtotals[k], 2);
                         })
            .setName(QString::fromLatin1(kNames[k]))
            // Under its column's heading, as the column's figures stand.
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // A group's subtotals are those of the rows it printed; they start again after its footer.
    DetailBand().setAfterPrint([this](const report::PrintContext& row) {
        // A blank value converts to 0 and leaves the subtotal as it was.
        for (std::size_t k = 0; k < m_subtotals.size(); ++k)
            m_subtotals[k] += row.value(QString::fromLatin1(kFields[k])).toDouble();
    });
    // Clearing before the footer had printed would show zeros; not clearing would carry one
    // department's figures into the next.
    footer.setAfterPrint([this](const report::PrintContext&) { m_subtotals.fill(0); });
    SummaryBand().addLabel({120, 1, 60, 12}, QStringLiteral("Totals:")).setBold();
}

void registerSharp410Printouts()
{
    // The department printout has its own function because its class is the 450's. The strings
    // below have to match the printout names in the report family's rows letter for letter.
    registerSharp410DepartmentPrintout();
    registerPrintout<TQrEcrRptSharp410Daily>(QStringLiteral("TQrEcrRptSharp410Daily"));
    registerPrintout<TQrEcrRptSharp410Hourly>(QStringLiteral("TQrEcrRptSharp410Hourly"));
    registerPrintout<TQrEcrRptSharp410Cashier>(QStringLiteral("TQrEcrRptSharp410Cashier"));
    registerPrintout<TQrEcrRptSharp410PBLU>(QStringLiteral("TQrEcrRptSharp410PBLU"));
    registerPrintout<TQrEcrRptSharp410PLU>(QStringLiteral("TQrEcrRptSharp410PLU"));
    registerPrintout<TQrEcrRptSharp410PLUByDept>(QStringLiteral("TQrEcrRptSharp410PLUByDept"));
    registerPrintout<TQrEcrRptSharp410Transaction>(QStringLiteral("TQrEcrRptSharp410Transaction"));
}
