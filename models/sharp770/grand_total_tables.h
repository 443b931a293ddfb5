#pragma once

#include "models/sharp770/tecr_prg_sharp770.h"

// The 770's grand totals: one record of four signed totals ("GT 1" to "GT 3" and the training
// total "GT 4"), received and shown, never sent. The common parent of the current and
// consolidated totals; itself in no program list and not registered.
class tEcrPrgSharp770GT : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770GT, tEcrPrgSharp770)
public:
    static constexpr int kTotals = 4;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Grand Totals, Current": the register's own totals.
class tEcrPrgSharp770GTCurnt : public tEcrPrgSharp770GT
{
    KV_OBJECT(tEcrPrgSharp770GTCurnt, tEcrPrgSharp770GT)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Grand Totals, Consolidated": the totals of an in-line system. A receive also completes this
// machine's newest consolidated transactions poll still waiting for them: its four grand-total
// rows ("Label" 1 to 4, "Function" 996 to 999) get the totals, once per receive, after the
// totals are stored (sharp750::CompleteConsolidatedPoll).
class tEcrPrgSharp770GTCnsldt : public tEcrPrgSharp770GT
{
    KV_OBJECT(tEcrPrgSharp770GTCnsldt, tEcrPrgSharp770GT)
public:
    static constexpr const char* kTransReportClass = "tEcrRptSharp770Trans";
    static constexpr qint32 kFirstGrandTotalFunction = 996;

    void AfterFileToTbl(const QString& workFile) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};
