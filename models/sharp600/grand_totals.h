#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

// The 600's grand totals: one record of five signed totals ("GT 1" to "GT 3", "Training GT",
// "Balance GT"), received and shown, never sent; the table also keeps a machine number and a
// title the register does not send. The common parent of the current and consolidated totals;
// itself in no program list.
class tEcrPrgSharp600GT : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600GT, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Grand Totals, Current": the register's own totals.
class tEcrPrgSharp600GTCurnt : public tEcrPrgSharp600GT
{
    KV_OBJECT(tEcrPrgSharp600GTCurnt, tEcrPrgSharp600GT)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Grand Totals, Consolidated": the totals of an in-line system. A receive also completes this
// machine's newest transactions poll still waiting for them: its rows "Label" 1 to 4 get "GT 1"
// to "GT 3" and "Training GT", once per receive, after the totals are stored; never from the
// blank row a new table starts with (sharp750::CompleteConsolidatedPoll).
class tEcrPrgSharp600GTCnsldt : public tEcrPrgSharp600GT
{
    KV_OBJECT(tEcrPrgSharp600GTCnsldt, tEcrPrgSharp600GT)
public:
    static constexpr const char* kTransReportClass = "tEcrRptSharp600Trans";

    void AfterFileToTbl(const QString& workFile) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Z Counters": the eleven reset counters a Z poll of the 600 is numbered from, by their place
// in the record. Received and shown, never sent.
class tEcrPrgSharp600ZCounts : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600ZCounts, tEcrPrgSharp600)
public:
    // A new table holds one row whose counters are all blank.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
