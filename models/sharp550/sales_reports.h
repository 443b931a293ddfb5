#pragma once

#include "models/common/dept_sales_decoder.h"
#include "models/sharp550/tecr_rpt_sharp550.h"

#include <QByteArray>
#include <QString>

// The 550's department, daily and hourly reports, each record a total with its amount in
// hundredths and a signed count.

// "Department" (1, job "10"): each department's number, name (as wide as field 4 of the
// header) and totals.
class tEcrRptSharp550Dept : public sharp::DeptSalesReport<tEcrRptSharp550>
{
    KV_OBJECT(tEcrRptSharp550Dept, tEcrRptSharp550)
public:
    tEcrRptSharp550Dept();

    const db::TableDef& tableDef() const override;
};

// "Department And Transaction Z" (1, job "00"): resets the register's department and
// transaction totals. A poll keeps its "AllPolls.DB" row and no report row; headers are read as
// headers, data blocks passed over.
class tEcrRptSharp550DeptTransZ : public tEcrRptSharp550
{
    KV_OBJECT(tEcrRptSharp550DeptTransZ, tEcrRptSharp550)
public:
    // The register's reset of its departments and transactions: its polls hold no figures.
    bool Consolidates() const override { return false; }
    bool Previewable() const override { return false; }
    // The grand totals are read with the transactions it resets.
    bool NeedsGrandTotals() const override { return true; }
    const db::TableDef& tableDef() const override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
};

// "Daily Net Totalizer" (113, job "70", parameter "2100"): one record a day, numbered across the
// poll ("Rec Num"), its date written in the program's date format. A record that is no date
// keeps its totals with the date empty.
class tEcrRptSharp550DlyTotal : public tEcrRptSharp550
{
    KV_OBJECT(tEcrRptSharp550DlyTotal, tEcrRptSharp550)
public:
    static constexpr int kRecordChars = 22;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // "Date Label" of the year (within the century), month and day the record gives.
    virtual QString DateLabel(qint64 year, qint64 month, qint64 day) const;
};

// "Daily Net Consolidation Totalizer" (121, job "70"): the same records over the in-line
// registers, the date written as the register gives it (7/15/2003), unchecked.
class tEcrRptSharp550DlyConTotal : public tEcrRptSharp550DlyTotal
{
    KV_OBJECT(tEcrRptSharp550DlyConTotal, tEcrRptSharp550DlyTotal)
protected:
    QString DateLabel(qint64 year, qint64 month, qint64 day) const override;
};

// "Hourly Totalizer" (97, job "60"): one record a time slot ("Hour", the slot's number); the
// printout names the slots from the machine's preset.
class tEcrRptSharp550HrlyTotal : public tEcrRptSharp550
{
    KV_OBJECT(tEcrRptSharp550HrlyTotal, tEcrRptSharp550)
public:
    static constexpr int kRecordChars = 18;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout gets the machine's "Preset 1" to name the slots from. A presentation that
    // fails says "Report Undefined!  Call for assistance." and goes no further.
    void Present(bool Print, qint32 PollId) override;
};
