#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

#include <QString>

// "Condiment Table": the 600's condiment tables (register file 20), each up to fifteen PLUs
// offered as condiments, the table that follows and a repeat count. A record is 216
// characters: the table number, fifteen PLU numbers of 14 digits (more than a long holds), the
// next table number and the repeat count.
class tEcrPrgSharp600CondTbl : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600CondTbl, tEcrPrgSharp600)
public:
    static constexpr int kPlus = 15;
    // "PLU 01" ... "PLU 15".
    static QString PluField(int n);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
