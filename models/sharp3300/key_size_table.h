#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

// "Key Size Table": how the register lays out its soft keys (3 x 8 or 4 x 8) and the size of its
// window, one register-RAM record. The table is keyed on "Key Size", so it holds at most one row
// for each layout.
class tEcrPrgSharp3300KeySizeTable : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300KeySizeTable, tEcrPrgSharp3300)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
