/*
 * Lays out four printed reports in their constructors: two stock lists, an hourly list and an
 * hourly list by group. The first three leave the printing of rows to their base classes, and the
 * hourly list gets its totals from SUM expressions. The grouped report keeps its own running
 * totals, shared by a chain of before-print callbacks: the report start clears everything, a group
 * header clears the group, each row adds to both levels, and the footer and summary turn the sums
 * into label text.
 */
#include "models/sharp750/stock_hourly_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_rpt.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <QTime>

#include <cmath>

using report::Band;
using report::PrintContext;

namespace {

constexpr qreal kShRowHeight = 13;
constexpr const char* kShMoneyMask = "$###,###,###.00";
// Three decimals, because the stock reports store counts that arrive in thousandths.
constexpr const char* kShStockMask = "###,###,###.000";
constexpr qint64 kShAmountScale = 10000; // the group amounts keep four decimals

// These are table column names as well as captions' neighbours: the columns, the zero-skip lists
// and the row lookups all use them, so they must match the table definitions.
const QString kShAmount = QStringLiteral("Amount");
const QString kShQuantity = QStringLiteral("Quantity");
const QString kShStock = QStringLiteral("Stock");

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

qint64 fixedAmount(double amount)
{
    // Summing whole ten-thousandths keeps the zero test in the group footer exact: 0.1 + 0.2 - 0.3
    // leaves a residue in doubles, but 1000 + 2000 - 3000 is 0. Rounding is to the nearest unit,
    // so 12.34567 becomes 123457.
    return std::llround(amount * double(kShAmountScale));
}

double fromFixed(qint64 amount)
{
    return double(amount) / double(kShAmountScale);
}

QString moneyText(double value)
{
    // Totals are written as ready-made label text, so they are formatted here instead of by the
    // mask the money columns use.
    return report::formatCurrency(value, 2, 18);
}

} // namespace

// --- Stock ---------------------------------------------------------------------------------------

TQrEcrRptSharp750PLUStck::TQrEcrRptSharp750PLUStck(tEcrRpt& owner)
    : TQrEcrRptSharp750Printout(owner, QStringLiteral("PLU Stock"))
{
    // The last two numbers are left edge and width, with 10 units between columns: 0 + 70 is
    // followed by 80, and 80 + 160 by 250.
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("Number"), 0, 70).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Name"), {}, QStringLiteral("Name"), 80, 160);
    addColumn({}, QStringLiteral("Stock"), {}, kShStock, 250, 120, latin(kShStockMask));
    addColumn({}, QStringLiteral("Minimum Stock"), {}, QStringLiteral("Min Stock"), 380, 120, latin(kShStockMask));
}

QStringList TQrEcrRptSharp750PLUStck::ZeroSkipFields() const
{
    // A poll over several registers stores a minimum stock of 0, so for its rows the stock alone
    // decides.
    return {kShStock, QStringLiteral("Min Stock")};
}

TQrEcrRptSharp750IngrdntStck::TQrEcrRptSharp750IngrdntStck(tEcrRpt& owner)
    : TQrEcrRptSharp750Printout(owner, QStringLiteral("Ingredient Stock"))
{
    addColumn({}, QStringLiteral("Number"), {}, QStringLiteral("Number"), 0, 70).setAlignment(Qt::AlignLeft);
    addColumn({}, QStringLiteral("Name"), {}, QStringLiteral("Name"), 80, 160);
    addColumn({}, QStringLiteral("Stock"), {}, kShStock, 250, 120, latin(kShStockMask));
}

QStringList TQrEcrRptSharp750IngrdntStck::ZeroSkipFields() const
{
    // The ingredient table has no minimum stock column, so none may be named here.
    return {kShStock};
}

// --- Hourly --------------------------------------------------------------------------------------

TQrEcrRptSharp750Hourly::TQrEcrRptSharp750Hourly(tEcrRpt& owner)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, QStringLiteral("Hourly Report"))
{
    addColumn({}, QStringLiteral("Period"), {}, QStringLiteral("Period"), 0, 50).setAlignment(Qt::AlignLeft);
    // The AP marker makes the hour run on a 12-hour clock, so 14:30 prints as 2:30 PM.
    addColumn({}, QStringLiteral("Hour"), {}, QStringLiteral("Hour"), 60, 70).setTimeFormat(QStringLiteral("h:mm AP"));
    addColumn({}, QStringLiteral("Quantity"), {}, kShQuantity, 140, 90, QStringLiteral("###,###,###"));
    addColumn({}, QStringLiteral("Amount"), {}, kShAmount, 240, 120, latin(kShMoneyMask));
    addColumn({}, QStringLiteral("Guest Count"), {}, QStringLiteral("Guest Count"), 370, 90, QStringLiteral("###,###,###"));
    addSummaryLabel({}, QStringLiteral("Total:"), 0, 60);
    // Each sum repeats the left edge and width of its column above, so moving a column means
    // moving its sum too.
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 140, 90,
                         QStringLiteral("###,###,###"));
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 240, 120, latin(kShMoneyMask));
    addSummaryExpression(QStringLiteral("qrSumGuests"), QStringLiteral("SUM(TheTable.Guest Count)"), 370, 90,
                         QStringLiteral("###,###,###"));
}

// --- Hourly group ----------------------------------------------------------------------------------

std::optional<QString> TQrEcrRptSharp750HourlyGrp::PeriodText(const QVariant& hourlyLabel)
{
    // Tested before the conversion, since empty text would fail it and give no value. The blank
    // lets Detail() overwrite the time that the previous row left in the label.
    if (hourlyLabel.isNull() || hourlyLabel.toString().isEmpty())
        return QStringLiteral(" ");
    bool ok = false;
    const qint64 period = hourlyLabel.toLongLong(&ok);
    // Text that is not a number is refused along with numbers outside the 48 half hours.
    if (!ok || period < 1 || period > 48)
        return std::nullopt;
    // Periods count from 1, so period 1 starts at minute 0. Period 28 gives 27 * 30 = 810 minutes,
    // which is hour 13 and minute 30, or " 1:30 PM".
    const int minutes = int(period - 1) * 30;
    const int hour = minutes / 60;
    // Hours 0 and 12 both leave remainder 0 and must read 12: period 1 is 12:00 AM and period 25
    // is 12:00 PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // The hour is padded with a blank and the minutes with a zero, so all times have the same
    // length.
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char(' '))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

TQrEcrRptSharp750HourlyGrp::TQrEcrRptSharp750HourlyGrp(tEcrRpt& owner)
    : TQrEcrRptSharp750RowRulePrintout(owner, QStringLiteral("Hourly Group"))
{
    // The height of 2 * 13 + 4 = 30 holds a line of captions and, one row height lower, the line
    // of values.
    Band& group = Printout().addGroupHeader(QStringLiteral("TheTable.Group Number"), 2 * kShRowHeight + 4);
    group.setName(QStringLiteral("QRGroup1"));
    group.addLabel({0, 0, 100, kShRowHeight}, QStringLiteral("Group Number")).setBold();
    group.addLabel({110, 0, 150, kShRowHeight}, QStringLiteral("Group Name")).setBold();
    group.addField({0, kShRowHeight, 100, kShRowHeight}, QStringLiteral("Group Number"))
        .setName(QStringLiteral("qrGroupNumber"));
    group.addField({110, kShRowHeight, 150, kShRowHeight}, QStringLiteral("Group Name"))
        .setName(QStringLiteral("qrGroupName"));
    Band& footer = Printout().addGroupFooter(group, kShRowHeight + 4);
    footer.setName(QStringLiteral("QRBand1"));
    // The footer labels start empty. The callback below keeps these plain pointers, so the items
    // must live as long as the report can print.
    report::Item* quantity =
        &footer.addLabel({200, 2, 80, kShRowHeight}, {}).setName(QStringLiteral("lblQty")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Item* amount =
        &footer.addLabel({290, 2, 110, kShRowHeight}, {}).setName(QStringLiteral("lblAmt")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Item* average =
        &footer.addLabel({410, 2, 110, kShRowHeight}, {}).setName(QStringLiteral("lblAvg")).setAlignment(Qt::AlignRight | Qt::AlignTop);

    addColumn({}, QStringLiteral("Hourly Label"), {}, QStringLiteral("Hourly Label"), 0, 70).setAlignment(Qt::AlignLeft);
    // Detail() finds this label by its name and fills it for each row.
    addDetailLabel(QStringLiteral("lblTime"), {}, 80, 70);
    addColumn({}, QStringLiteral("Quantity"), {}, kShQuantity, 200, 80, QStringLiteral("###,###,##0.00"));
    addColumn({}, QStringLiteral("Amount"), {}, kShAmount, 290, 110, latin(kShMoneyMask));
    ColumnHeaderBand().addLabel({410, 0, 110, kShRowHeight}, QStringLiteral("Average")).setBold().setAlignment(Qt::AlignRight | Qt::AlignTop);
    DetailBand()
        .addComputed({410, 0, 110, kShRowHeight},
                     [](const PrintContext& row) {
                         // The average has no column in the table. An amount of 45.00 over a
                         // quantity of 4 gives 11.25, and a quantity of 0 prints as zero instead
                         // of dividing.
                         const double q = row.number(kShQuantity);
                         return QVariant(q != 0 ? row.number(kShAmount) / q : 0.0);
                     })
        .setName(QStringLiteral("qrAverage"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setMask(latin(kShMoneyMask));
    addSummaryLabel({}, QStringLiteral("Total:"), 0, 60);
    report::Item* totalQuantity =
        &addSummaryLabel(QStringLiteral("lblTotalQty"), {}, 200, 80).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Item* totalAmount =
        &addSummaryLabel(QStringLiteral("lblTotalAmt"), {}, 290, 110).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Item* totalAverage =
        &addSummaryLabel(QStringLiteral("lblTotalAvg"), {}, 410, 110).setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Without this reset, printing the same object a second time would add to the totals of the
    // first run.
    Printout().setBeforePrint([this] {
        m_groupAmount = 0;
        m_groupQuantity = 0;
        m_totalAmount = 0;
        m_totalQuantity = 0;
    });
    // Only the group sums restart here, and the report totals carry on. Returning true lets the
    // header print.
    group.setBeforePrint([this](const PrintContext&) {
        m_groupAmount = 0;
        m_groupQuantity = 0;
        return true;
    });
    DetailBand().setBeforePrint([this](const PrintContext& row) { return Detail(row); });
    footer.setBeforePrint([this, quantity, amount, average](const PrintContext&) {
        // The test looks at the sums, not at single rows. Leaving the footer out loses nothing
        // from the report totals, which Detail() adds up separately.
        if (RptZeroSkip && m_groupQuantity == 0 && m_groupAmount == 0)
            return false;
        const double groupAmount = fromFixed(m_groupAmount);
        quantity->setText(report::formatFixed(m_groupQuantity, 2, 18));
        amount->setText(moneyText(groupAmount));
        // A group without quantity shows a plain "0" for its average, whereas the summary below
        // formats its zero as money.
        average->setText(m_groupQuantity == 0 ? QStringLiteral("0") : moneyText(groupAmount / m_groupQuantity));
        return true;
    });
    SummaryBand().setBeforePrint([this, totalQuantity, totalAmount, totalAverage](const PrintContext&) {
        const double sum = fromFixed(m_totalAmount);
        totalQuantity->setText(report::formatFixed(m_totalQuantity, 2, 18));
        totalAmount->setText(moneyText(sum));
        // The overall average is total amount over total quantity, not a mean of the group
        // averages.
        totalAverage->setText(moneyText(m_totalQuantity == 0 ? 0.0 : sum / m_totalQuantity));
        return true;
    });
}

bool TQrEcrRptSharp750HourlyGrp::Detail(const PrintContext& row)
{
    if (const std::optional<QString> time = PeriodText(row.value(QStringLiteral("Hourly Label"))))
        Item(QStringLiteral("lblTime")).setText(*time);
    // The answer is kept and returned only at the end, because leaving early would drop the row
    // from the sums.
    const bool prints = !(RptZeroSkip && HasNoValues(row));
    // Every row counts toward its group, printed or not.
    const qint64 amount = fixedAmount(row.number(kShAmount));
    const double quantity = row.number(kShQuantity);
    // Each amount has been rounded to four decimals before it is added, so the group sums add up
    // exactly to the report total.
    m_groupAmount += amount;
    m_groupQuantity += quantity;
    m_totalAmount += amount;
    m_totalQuantity += quantity;
    return prints;
}

void registerSharp750StockHourlyPrintouts()
{
    // The two stock names must equal what the stock reports return from GetRptFormClass(), or
    // their printouts are not found.
    registerPrintout<TQrEcrRptSharp750Hourly>(QStringLiteral("TQrEcrRptSharp750Hourly"));
    registerPrintout<TQrEcrRptSharp750HourlyGrp>(QStringLiteral("TQrEcrRptSharp750HourlyGrp"));
    registerPrintout<TQrEcrRptSharp750IngrdntStck>(QStringLiteral("TQrEcrRptSharp750IngrdntStck"));
    registerPrintout<TQrEcrRptSharp750PLUStck>(QStringLiteral("TQrEcrRptSharp750PLUStck"));
}
