#pragma once

#include "models/sharp520/tecr_prg_sharp520.h"

// The 520's grand totals: one record of five signed totals ("GT 1" to "GT 3", "Training GT",
// "Balance GT"), received and shown, never sent; the table also keeps a machine number (its
// key) and a title the register does not send. The parent of the current totals; itself in no
// program list.
class tEcrPrgSharp520GT : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520GT, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Grand Totals, Current": the register's own totals, which the link reads around the
// transaction reports.
class tEcrPrgSharp520GTCurnt : public tEcrPrgSharp520GT
{
    KV_OBJECT(tEcrPrgSharp520GTCurnt, tEcrPrgSharp520GT)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Z Counters": the seven reset counters a Z poll of the 520 is numbered from, as the register
// held them before the report. Received and shown, never sent; the four characters after
// "General Z1" are the register's own and go back as they came.
class tEcrPrgSharp520ZCounts : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520ZCounts, tEcrPrgSharp520)
public:
    // A new table holds one row whose counters are all blank.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
