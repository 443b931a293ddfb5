#pragma once

#include "models/common/program_lookup.h"
#include "models/common/sales_record_reports.h"
#include "models/common/trans_decoder.h"
#include "models/sharp600/tecr_rpt_sharp600.h"

// The 600's reports of fixed records: hourly sales, hourly groups, servers, transactions and the
// key capture log. Each names its rows from the machine's own programs.

// "Hourly": the 750's hourly record; a period is a quarter of an hour, an hour or half an hour
// as the preset's "Hourly Rpt Type" is 1, 2 or anything else (half an hour also without a
// preset).
class tEcrRptSharp600Hourly : public sharp::HourlySalesReport<tEcrRptSharp600>
{
    KV_OBJECT(tEcrRptSharp600Hourly, tEcrRptSharp600)
public:
    tEcrRptSharp600Hourly();
};

// "Hourly Group" (registered, listed by no model): the 770's group records, the group the
// header's first-block value, named from the 750's PLU hourly groups.
class tEcrRptSharp600HourlyGrp : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600HourlyGrp, tEcrRptSharp600)
public:
    tEcrRptSharp600HourlyGrp();
    ~tEcrRptSharp600HourlyGrp() override;

    const db::TableDef& tableDef() const override; // sharp::HourlyGroupTableDef
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_groups;
};

// "Server": the 770's server runs (function 4097 opens the next server's), each server the
// "Server Code" of the 600's server table's row numbered as the run, each function named from
// the 750's function texts ("Undefined" when they lack it). Asked for as the stand-alone
// register's, whatever registers are chosen.
class tEcrRptSharp600Srvr : public sharp::ServerRunReport<tEcrRptSharp600>
{
    KV_OBJECT(tEcrRptSharp600Srvr, tEcrRptSharp600)
public:
    tEcrRptSharp600Srvr();
    bool AlwaysStandAlone() const override { return true; }
};

// "Transactions": the financial report every Sharp family sends, eight quantity digits, named
// from the 750's function texts. Every poll opens with four grand-total rows ("Function" 996 to
// 999, "Label" 1 to 4) from the 600's consolidated totals on an in-line system (the system
// parameters' in-line flag, under either ROM's name), else its current ones. A register
// function that repeats a label of the poll (one of 1 to 4 among them) is noted and left out.
// "Desc" keeps 24 letters, "Consolidated Training GT" whole.
class tEcrRptSharp600Trans : public sharp::TransReport<tEcrRptSharp600, 24>
{
    KV_OBJECT(tEcrRptSharp600Trans, tEcrRptSharp600)
public:
    tEcrRptSharp600Trans();
};

// "Key Capture": the register's key capture log, a header record per captured transaction
// (table, date as 03/07/2005, time, check and server) followed by its entries (kind, length,
// text, the key's number and the code entered). Printed with the servers' names and the capture
// keys' texts of the machine.
class tEcrRptSharp600KeyCapture : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600KeyCapture, tEcrRptSharp600)
public:
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;
    SharpReportRequest RequestKind() const override { return SharpReportRequest::KeyCapture; }
    bool ConsolidatesByCopy() const override { return true; } // the captured keys, in order
};
