#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

// The 600's tables of short numbered texts. Each table field is longer than the register keeps
// of it; an edit is as long as the register's field (GetFieldEditLength), and a receive keeps
// the rest of a longer text whose start comes back.

// "KP Message": a message, the remote printer that prints it ("KP No.") and its place on the
// printout ("Location": 0 top, 1 bottom); the register keeps 16 characters of the text.
class tEcrPrgSharp600KPMessage : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600KPMessage, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Logo Text": 30 characters a line.
class tEcrPrgSharp600LogoText : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600LogoText, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "VP Text": the register keeps 30 characters of a text.
class tEcrPrgSharp600VPText : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600VPText, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
