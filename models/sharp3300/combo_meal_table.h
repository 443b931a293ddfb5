#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

// "Combo Meal Table": each combo meal of the register, by table number: its title, up to nine
// PLUs with their prices, the condiment table that follows it, its kitchen printers and the
// attribute (colour) and text of its key. The header of a send carries the width of field 20.
//
// The third program of a keyboard send: while the owner's send chain is set, the departments
// follow (the append job).
class tEcrPrgSharp3300ComboMealTbl : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300ComboMealTbl, tEcrPrgSharp3300)
public:
    static constexpr int kPlus = 9;

    bool HdrIncludesField20() const override { return true; }
    // The next table of the owner's keyboard send chain (sharp::NextInSendChain).
    const TClass* NextPrgClass() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
