#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

// The registers' status tables: received (the link reads the first two around reports) and
// shown, never sent. Each is one setting record kept as one row.

// "Current GT": "GT 1" to "GT 3", "Train GT" and "Balance GT", thirteen digits of cents and a
// sign character each.
class tEcrPrgSharp410CurrentGT : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410CurrentGT, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420CurrentGT : public tEcrPrgSharp410CurrentGT
{
    KV_OBJECT(tEcrPrgSharp420CurrentGT, tEcrPrgSharp410CurrentGT)
};

// "Current Z Counters": the counters of the resetting reports, four digits each, which a Z poll
// is numbered from (the link reads them before a Z report).
class tEcrPrgSharp410CurrentZCount : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410CurrentZCount, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420CurrentZCount : public tEcrPrgSharp410CurrentZCount
{
    KV_OBJECT(tEcrPrgSharp420CurrentZCount, tEcrPrgSharp410CurrentZCount)
};

// "File Allocation" of an RCC2A register: how many departments, PLUs, PBLUs, cashiers and
// pick-up records its memory holds. An ordinary setting file to the link (asked for as any
// table), no allocation the send headers are built from.
class tEcrPrgSharp410FileAllocation : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410FileAllocation, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420FileAllocation : public tEcrPrgSharp410FileAllocation
{
    KV_OBJECT(tEcrPrgSharp420FileAllocation, tEcrPrgSharp410FileAllocation)
};
