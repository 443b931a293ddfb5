#pragma once

#include "models/common/framing_policies.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// The base of the 600's programming tables (and of the 700's, which lists them). A table states
// its constants and record as every Sharp table of this generation does; the transfer is framed
// as the 770's, with the 600's allocation: 80 field widths a file, and a send header whose
// widths the table chooses (the fields its pattern names, all 80 for the combo meals, else
// fields 0 to 7, the others cleared so the record is sized as the register expects).
class tEcrPrgSharp600 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp600, tEcrPrgSharp750)
public:
    static constexpr int kAllocWidths = sharp::kEightyAllocWidths;
    static constexpr int kHeaderWidths = sharp::kEightyHeaderWidths;

    sharp::FramingPolicy Framing() const override; // Policy()
    // sharp::EightyWidthPolicy().
    static sharp::FramingPolicy Policy();
};
