#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

// "Link PLU": up to five PLUs rung together with a PLU, four digits each.
class tEcrPrgSharp550LinkPLU : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550LinkPLU, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Set PLU": up to ten PLUs that make up a set PLU, four digits each.
class tEcrPrgSharp550SetPLU : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550SetPLU, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// The two tables below carry no number in their records: the register numbers them by their
// place, from 1 across the blocks, so a send whose rows are not numbered 1, 2, 3 ... is refused
// and no row reaches the register in another's place.

// "PLU Level Range": numbered code ranges, a start and an end of four digits.
class tEcrPrgSharp550PLULevel : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550PLULevel, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Scale Table": numbered tare weights of four digits.
class tEcrPrgSharp550ScaleTable : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550ScaleTable, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
