#pragma once

#include "models/common/consolidated_totals.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// A grand-total program: one record of three grand totals, received and shown, never sent.
// The common parent of the current and consolidated totals; itself in no program list.
class tEcrPrgSharp750GT : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750GT, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750GTCurnt : public tEcrPrgSharp750GT
{
    KV_OBJECT(tEcrPrgSharp750GTCurnt, tEcrPrgSharp750GT)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The consolidated totals also complete this machine's newest consolidated transaction poll
// still waiting for them ("Misc Info 2" -13 among the last nine polls of the index): its three
// grand-total rows ("Function" 996 to 998) get the totals as their "Amount", and the mark is
// removed. That runs once per receive, after the received totals are committed, and in one
// transaction: a receive that fails completes nothing, and a poll is never left half done.
class tEcrPrgSharp750GTCnsldt : public tEcrPrgSharp750GT
{
    KV_OBJECT(tEcrPrgSharp750GTCnsldt, tEcrPrgSharp750GT)
public:
    // "Misc Info 2" of a consolidated transaction poll without its grand totals.
    static constexpr qint32 kAwaitingTotals = sharp::kAwaitingConsolidatedTotals;

    void AfterFileToTbl(const QString& workFile) override;

protected:
    const sharp::ProgramSpec& Spec() const override;

private:
    void completeConsolidatedPoll();
};
