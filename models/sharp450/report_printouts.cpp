/*
 * Builds the printouts of the daily, department and hourly reports from one shared layout. The
 * base constructor lays out four columns and a summary line, and each derived class supplies its
 * title and the two columns that name a row. The register functions at the end enter the concrete
 * classes under their names as text, so a renamed class needs its string changed too.
 */
#include "models/sharp450/report_printouts.h"

#include "core/model/tecr_rpt.h"
#include "platform/report/report.h"

namespace {

constexpr const char* kPrint450MoneyMask = "$###,###,##0.00";
constexpr const char* kPrint450QuantityMask = "###,###,##0.000";

constexpr TQrEcrRptSharp450Columns::Column kDailyColumns[] = {{"Day", "Day"}, {"Date", "Date"}};
// Each pair is caption first, then field: the heading reads "Dept Num" while the value comes from
// the field "Department".
constexpr TQrEcrRptSharp450Columns::Column kDepartmentColumns[] = {{"Dept Num", "Department"},
                                                                  {"Descriptor", "Descriptor"}};
constexpr TQrEcrRptSharp450Columns::Column kHourlyColumns[] = {{"Hour", "Hour"}, {"Descriptor", "Descriptor"}};

} // namespace

TQrEcrRptSharp450Columns::TQrEcrRptSharp450Columns(tEcrRpt& owner, const QString& title,
                                                   std::span<const TQrEcrRptSharp450Columns::Column, 2> columns)
    : TQrEcrRptSharp750ZeroSkipPrintout(owner, title)
{
    const QString money = QString::fromLatin1(kPrint450MoneyMask);
    const QString quantity = QString::fromLatin1(kPrint450QuantityMask);
    // The two numbers are the left edge and the width, with a gap of 10 between columns: 0 + 70
    // ends at 70 and the next starts at 80, 80 + 150 ends at 230 and the next starts at 240. The
    // sums below repeat the 240 and 360 edges, so a moved column needs its sum moved with it.
    addColumn({}, QString::fromLatin1(columns[0].caption), {}, QString::fromLatin1(columns[0].field), 0, 70)
        .setAlignment(Qt::AlignLeft);
    addColumn({}, QString::fromLatin1(columns[1].caption), {}, QString::fromLatin1(columns[1].field), 80, 150);
    addColumn({}, QStringLiteral("Quantity"), {}, QStringLiteral("Quantity"), 240, 110, quantity);
    addColumn({}, QStringLiteral("Amount"), {}, QStringLiteral("Amount"), 360, 130, money);
    addSummaryLabel({}, QStringLiteral("Totals"), 80, 100);
    addSummaryExpression(QStringLiteral("qrSumQuantity"), QStringLiteral("SUM(TheTable.Quantity)"), 240, 110,
                         quantity);
    addSummaryExpression(QStringLiteral("qrSumAmount"), QStringLiteral("SUM(TheTable.Amount)"), 360, 130, money);
}

TQrEcrRptSharp450Daily::TQrEcrRptSharp450Daily(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("Daily"), kDailyColumns)
{
}

TQrEcrRptSharp450Department::TQrEcrRptSharp450Department(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("Department"), kDepartmentColumns)
{
}

TQrEcrRptSharp450Hourly::TQrEcrRptSharp450Hourly(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("Hourly"), kHourlyColumns)
{
}

TQrEcrRptSharp410Department::TQrEcrRptSharp410Department(tEcrRpt& owner)
    : TQrEcrRptSharp450Columns(owner, QStringLiteral("Department"), kDepartmentColumns)
{
}

QStringList TQrEcrRptSharp410Department::ZeroSkipFields() const
{
    // The report's class name decides, so tEcrRptSharp450DepartmentTransZ gets an empty list and
    // keeps its empty row. The match is case sensitive.
    if (Owner().ClassName().contains("TransZ"))
        return {};
    return TQrEcrRptSharp450Columns::ZeroSkipFields();
}

void registerSharp410DepartmentPrintout()
{
    registerPrintout<TQrEcrRptSharp410Department>(QStringLiteral("TQrEcrRptSharp410Department"));
}

void registerSharp450Printouts()
{
    registerPrintout<TQrEcrRptSharp450Daily>(QStringLiteral("TQrEcrRptSharp450Daily"));
    registerPrintout<TQrEcrRptSharp450Department>(QStringLiteral("TQrEcrRptSharp450Department"));
    registerPrintout<TQrEcrRptSharp450Hourly>(QStringLiteral("TQrEcrRptSharp450Hourly"));
    registerSharp410DepartmentPrintout();
}
