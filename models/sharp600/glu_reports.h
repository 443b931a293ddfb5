#pragma once

#include "models/sharp600/tecr_rpt_sharp600.h"

// The 600's guest look-up reports, one row per register record numbered across the poll
// ("Rec Num"), on one table layout. Dates and times are as the register gives them, without
// leading zeros (3/5/2004, 9:05).

// "GLU": the open checks. A record is told by its data number: a check's header (date, time,
// machine, server), its total (amount in thousandths, quantity in tenths) or a PLU line (the
// 14-digit PLU, the quantity in tenths and the amount, unit price times that quantity to the
// cent); any other kind keeps its two codes only.
class tEcrRptSharp600Glu : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Glu, tEcrRptSharp600)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    SharpReportJob JobKind() const override { return SharpReportJob::Glu; }
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout made in the guard that shows "Report Undefined!  Call for assistance." when it
    // cannot be made.
    void Present(bool Print, qint32 PollId) override;
};

// "GLU Closed": one row per closed check: date, time, machine, server, table and check total.
class tEcrRptSharp600GluClsd : public tEcrRptSharp600Glu
{
    KV_OBJECT(tEcrRptSharp600GluClsd, tEcrRptSharp600Glu)
public:
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};
