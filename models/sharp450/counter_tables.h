#pragma once

#include "models/sharp450/tecr_prg_sharp450.h"

// "Current GT": the register's grand totals ("GT 1" to "GT 3", "Train GT"), thirteen digits of
// cents and a sign character each. Received (the link reads it before a transaction report) and
// shown, never sent.
class tEcrPrgSharp450CurrentGT : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450CurrentGT, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Current Z Counters": the counters of the resetting reports, four digits each, which a Z poll
// is numbered from (the link reads them before a Z report). Received and shown, never sent.
class tEcrPrgSharp450CurrentZCount : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450CurrentZCount, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Date And Time": the register's clock. A send gives the register the row's date and time when
// "Computer" is 1 (a four-digit year sent as its last two digits), else the PC's clock at the
// moment of sending. A receive leaves "Computer" blank, so the register's clock read back is not
// sent to it again.
class tEcrPrgSharp450DateTime : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450DateTime, tEcrPrgSharp450)
public:
    // A new table holds the PC's date and time (a four-digit year), sent as the PC's clock
    // ("Computer" 0).
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};
