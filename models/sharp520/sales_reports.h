#pragma once

#include "models/common/oil_dept_report.h"
#include "models/common/sales_record_reports.h"
#include "models/common/trans_decoder.h"
#include "models/sharp520/tecr_rpt_sharp520.h"

#include <QStringList>

#include <optional>

// The 520's sales reports that both models list: department, "Department/Trans Z Out", daily
// net, hourly, transactions and servers. Their constants stand in the family's table; each class
// here gives its table and its record decoder.

// "Department": the 750's department record (the name as wide as field 4 of the header) with
// the register's "OIL" counter after it.
class tEcrRptSharp520Dept : public sharp::OilDeptReport<tEcrRptSharp520>
{
    KV_OBJECT(tEcrRptSharp520Dept, tEcrRptSharp520)
};

// "Department/Trans Z Out": resets the department and transaction totals. Its records are not
// read: a poll keeps its "AllPolls.DB" row and one row of its number, whatever blocks follow.
class tEcrRptSharp520DepartmentTransZ : public tEcrRptSharp520
{
    KV_OBJECT(tEcrRptSharp520DepartmentTransZ, tEcrRptSharp520)
public:
    // The register's reset of its departments and transactions: its polls hold no figures.
    bool Consolidates() const override { return false; }
    bool Previewable() const override { return false; }
    const db::TableDef& tableDef() const override;
    // Headers are read as headers; data blocks are passed over.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
};

// "Daily Net": the 750's daily record, the date with two-digit month and day (03/07/2009).
class tEcrRptSharp520Daily : public sharp::DailySalesReport<tEcrRptSharp520>
{
    KV_OBJECT(tEcrRptSharp520Daily, tEcrRptSharp520)
};

// "Hourly": the 750's hourly record, a period always half an hour (period 1 is 0:00).
class tEcrRptSharp520Hourly : public sharp::HourlySalesReport<tEcrRptSharp520>
{
    KV_OBJECT(tEcrRptSharp520Hourly, tEcrRptSharp520)
public:
    tEcrRptSharp520Hourly();

    std::optional<QStringList> SQLGroupList() const override;     // "Period", "Hour"
    std::optional<QStringList> SQLFieldsList() const override;    // the group fields, then the sums
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity", "Guest Count"
};

// "Transactions": the financial report every Sharp family sends, eight quantity digits, each
// function named from the 520's misc texts. Every poll opens with the four current grand totals
// ("Function" 996 to 999, "Label" 1 to 4). The rows are keyed by their "Function" (the record's
// number in the poll), so a register function whose code is 1 to 4 is kept beside the totals.
class tEcrRptSharp520Trans : public sharp::TransReport<tEcrRptSharp520>
{
    KV_OBJECT(tEcrRptSharp520Trans, tEcrRptSharp520)
public:
    tEcrRptSharp520Trans();

    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override;     // "Label", "Function", "Desc"
    std::optional<QStringList> SQLFieldsList() const override;    // the group fields, then the sums
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
};

// "Server": the 770's server runs (function 4097 opens the next server's), each server the
// "Server Code" of the 520's server table's row numbered as the run (the run number itself when
// the table has no such row), each function named from the 520's misc texts.
class tEcrRptSharp520Srvr : public sharp::ServerRunReport<tEcrRptSharp520>
{
    KV_OBJECT(tEcrRptSharp520Srvr, tEcrRptSharp520)
public:
    tEcrRptSharp520Srvr();

    std::optional<QStringList> SQLGroupList() const override;     // "Clerk", "Func No", "Desc"
    std::optional<QStringList> SQLFieldsList() const override;    // the group fields, then the sums
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
};
