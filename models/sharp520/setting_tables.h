#pragma once

#include "models/sharp520/tecr_prg_sharp520.h"

// "Preset" of the 520 and 530: the optional features (REG-mode operations, compulsory validation
// prints, report zero skips, PLU level and price shifting) as single bits of thirteen option
// bytes, then slip lines, drawer alarm, three secret codes, power saving and the like as decimal
// numbers; one setting record of 66 characters kept as one row. The three bytes that hold no
// feature go back as the register sent them; a number its digits cannot hold (a negative one
// among them) is refused, never cut.
class tEcrPrgSharp520Preset : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520Preset, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Kitchen Printer Table" of the 520 and 530: what each of the two kitchen printers and the chit
// print, the printer model, the backing printer and the name of each; one setting record of 66
// characters kept as one row.
class tEcrPrgSharp520KP : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520KP, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
