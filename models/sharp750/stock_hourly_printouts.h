#pragma once

#include "models/sharp750/report_printouts.h"

#include <QString>
#include <QStringList>

#include <optional>

// The printouts of the 750's stock and hourly reports (the 770 prints its stock reports, the
// 600, 700 and 520 their hourly reports with them too).

// Zero skip leaves out PLUs with neither stock nor minimum stock.
class TQrEcrRptSharp750PLUStck : public TQrEcrRptSharp750Printout
{
public:
    explicit TQrEcrRptSharp750PLUStck(tEcrRpt& owner);

protected:
    QStringList ZeroSkipFields() const override; // "Stock", "Min Stock"
};

class TQrEcrRptSharp750IngrdntStck : public TQrEcrRptSharp750Printout
{
public:
    explicit TQrEcrRptSharp750IngrdntStck(tEcrRpt& owner);

protected:
    QStringList ZeroSkipFields() const override; // "Stock"
};

class TQrEcrRptSharp750Hourly : public TQrEcrRptSharp750ZeroSkipPrintout
{
public:
    explicit TQrEcrRptSharp750Hourly(tEcrRpt& owner);
};

// A group per hourly group, each half hour named by its time. Every row of a group counts
// toward the group's totals, printed or not; under zero skip a group whose totals are both zero
// prints no footer (its rows are skipped too).
class TQrEcrRptSharp750HourlyGrp : public TQrEcrRptSharp750RowRulePrintout
{
public:
    explicit TQrEcrRptSharp750HourlyGrp(tEcrRpt& owner);

    // "12:00 AM", "12:30 AM", " 1:00 AM" ... "11:30 PM" for half-hour periods 1 to 48; a
    // single blank for no period; none for a period outside the day.
    static std::optional<QString> PeriodText(const QVariant& hourlyLabel);

private:
    bool Detail(const report::PrintContext& row);

    qint64 m_groupAmount = 0; // ten-thousandths
    double m_groupQuantity = 0;
    qint64 m_totalAmount = 0; // ten-thousandths
    double m_totalQuantity = 0;
};

// Registers the four printouts under their class names.
void registerSharp750StockHourlyPrintouts();
