#pragma once

#include "models/sharp770/tecr_prg_sharp770.h"

// The 770's time-keeping tables. The model names the employee table in its employee field map,
// and the 770's reports name employees and job locations from both by their class names.

// "Employee": per employee its code, sign-on, server and manager codes, daily and weekly
// standard and overtime hours, seven job locations, the halo and the name. A code longer than
// its ten digits is refused, never sent as its low digits; the name is edited at the register's
// eight characters.
class tEcrPrgSharp770Employee : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770Employee, tEcrPrgSharp770)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Job Location Table": per job location its text, salary amount and two overtime rates in
// cents. A received block may hold up to 100 records; a sent block holds what fits.
class tEcrPrgSharp770JobLocTbl : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770JobLocTbl, tEcrPrgSharp770)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
