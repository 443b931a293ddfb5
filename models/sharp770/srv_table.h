#pragma once

#include "models/sharp3300/srv_table.h"

// "Srv Parameters" of the 770: the 3300's record with the 770's differences, stated as a delta
// on the 3300's descriptors, so the codec (and its combined codes) and the form are the 3300's.
// "Item Print Disp Recap" stays a column of the table but is no longer the register's: a
// receive leaves it blank and a send carries the register's own bit. Bit 5 at 76 and bit 1 at
// 96 are always sent set; at 112, bit 0 is "ServTransResetOpenGLU" where the 3300 sends 1.
// The class sits on the 3300 table it repeats, framed as every 770 table is: the setting
// file's block head states its byte count in four characters.
class tEcrPrgSharp770Srv : public tEcrPrgSharp3300Srv
{
    KV_OBJECT(tEcrPrgSharp770Srv, tEcrPrgSharp3300Srv)
public:
    static std::span<const Setting> Settings();
    static std::span<const sharp::FormEntry> FormEntries();
    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp770::Policy()

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
