#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

// "Kitchen Printer Table" of an RCC2A register: for each of its two kitchen printers what it
// prints, its model, its second printer and a twelve-letter name (padded with blanks), and what
// the chit prints. A number its digits cannot hold is refused.
class tEcrPrgSharp410KP : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410KP, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};

class tEcrPrgSharp420KP : public tEcrPrgSharp410KP
{
    KV_OBJECT(tEcrPrgSharp420KP, tEcrPrgSharp410KP)
};

// "PBLU Code Format" of either ROM: the start, end and current automatic PBLU codes, four digits
// each. A code of more digits is refused, never cut to its low four.
class tEcrPrgSharp410PBLUCode : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410PBLUCode, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420PBLUCode : public tEcrPrgSharp410PBLUCode
{
    KV_OBJECT(tEcrPrgSharp420PBLUCode, tEcrPrgSharp410PBLUCode)
};

// "PGM 2 Secret Code" of either ROM: the register's four-digit code, an empty one sent as 0000.
class tEcrPrgSharp410PGM2Code : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410PGM2Code, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420PGM2Code : public tEcrPrgSharp410PGM2Code
{
    KV_OBJECT(tEcrPrgSharp420PGM2Code, tEcrPrgSharp410PGM2Code)
};
