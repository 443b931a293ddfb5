#pragma once

#include "models/common/logo_lines.h"
#include "models/sharp450/tecr_prg_sharp450.h"

// "Graphic Logo 1": one of the register's two printed logos, 288 dots a line and up to 140
// lines, one row a line ("Line" from 1, its 36 bytes of dots in "Data", the leftmost dot the
// most significant bit of the first byte, a set bit black). The register's record is one
// character: a line is 96 of them, 22 "0", the 36 bytes in hex and "00". Lines go in their
// numbers' order, which must run 1, 2, 3 ... without a gap.
class tEcrPrgSharp450GraphicLogo1 : public sharp::LogoLinesTable<tEcrPrgSharp450>
{
    KV_OBJECT(tEcrPrgSharp450GraphicLogo1, tEcrPrgSharp450)
public:
    tEcrPrgSharp450GraphicLogo1();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Graphic Logo 2": the second logo, the same lines under its own code and table.
class tEcrPrgSharp450GraphicLogo2 : public tEcrPrgSharp450GraphicLogo1
{
    KV_OBJECT(tEcrPrgSharp450GraphicLogo2, tEcrPrgSharp450GraphicLogo1)
protected:
    const sharp::ProgramSpec& Spec() const override;
};
