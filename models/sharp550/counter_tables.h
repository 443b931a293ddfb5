#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

// The 550's grand totals: one record of four signed totals ("GT 1" to "GT 3" and "Train GT", as
// the 770's four), received around the transaction reports and shown, never sent. The common
// parent of the current and consolidated totals; itself in no program list and not registered.
class tEcrPrgSharp550GTBase : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550GTBase, tEcrPrgSharp550)
public:
    static constexpr int kTotals = 4;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Current GT": the totals of a register on its own.
class tEcrPrgSharp550CurrentGT : public tEcrPrgSharp550GTBase
{
    KV_OBJECT(tEcrPrgSharp550CurrentGT, tEcrPrgSharp550GTBase)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Consolidation GT": the totals of an in-line system. A receive also completes this machine's
// newest consolidated "Transaction Totalizer" poll still waiting for them: its four grand-total
// rows ("Trans Label" 1 to 4) get the totals, once per receive, after the totals are stored.
class tEcrPrgSharp550ConsolidationGT : public tEcrPrgSharp550GTBase
{
    KV_OBJECT(tEcrPrgSharp550ConsolidationGT, tEcrPrgSharp550GTBase)
public:
    static constexpr const char* kTransReportClass = "tEcrRptSharp550TranactnTotal";

    void AfterFileToTbl(const QString& workFile) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Current Z Counter": the eight reset counters a Z poll of the 550 is numbered from, as the
// register held them before the report. Received and shown, never sent.
class tEcrPrgSharp550CurrentZ : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550CurrentZ, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
