#pragma once

#include "models/sharp750/report_printouts.h"

// The printouts of the 3301's own reports; its other reports print with the 3300's and the
// 750's printouts.

// The time clock: the 750's employee-time printout (worked time from each opening punch to the
// closing punch after it, per employee and for the report, as hours:minutes, across midnight
// too) over the 3301's table, whose employee header rows carry the number of punches: a row
// with a "Data Count" is no punch and prints not.
class TQrEcrRptSharp3301EmplTim : public TQrEcrRptSharp750EmplTim
{
public:
    explicit TQrEcrRptSharp3301EmplTim(tEcrRpt& owner);

protected:
    bool Detail(const report::PrintContext& row) override;
};

// Closed checks, one line a check (code, check total, date, time, index number) in the order the
// register sent them, grouped by server: each group is headed by the server's number and name
// (from the server table the report gives; none: no name) and closed with its total, summed
// exactly in ten-thousandths; the report ends with the total of all checks.
class TQrEcrRptSharp3301ClosedChecks : public TQrEcrRptSharp750RowRulePrintout
{
public:
    void SetDescTable(db::Table* table) { m_tblDesc = table; }

protected:
    // `codeCaption` heads the column of `codeField` ("Car Code" or "Order Code").
    TQrEcrRptSharp3301ClosedChecks(tEcrRpt& owner, const QString& title, const QString& codeCaption,
                                   const QString& codeField);

private:
    db::Table* m_tblDesc = nullptr;
    qint64 m_groupTotal = 0; // ten-thousandths
};

// "Drive Thru Closed".
class TQrEcrRptSharp3301DrvThruClsd : public TQrEcrRptSharp3301ClosedChecks
{
public:
    explicit TQrEcrRptSharp3301DrvThruClsd(tEcrRpt& owner);
};

// "Glu Closed".
class TQrEcrRptSharp3301GluClsd : public TQrEcrRptSharp3301ClosedChecks
{
public:
    explicit TQrEcrRptSharp3301GluClsd(tEcrRpt& owner);
};

// Registers the printouts above under their class names.
void registerSharp3301Printouts();
