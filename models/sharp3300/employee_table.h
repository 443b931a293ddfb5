#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

// The 3300's employees, register file 91: employee code, sign-on code, server and manager
// codes, standard hours, seven job locations, a salary limit and the name. Reports and
// printouts name employees from this table by its class name; the 3301 derives a longer record.
class tEcrPrgSharp3300Employee : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300Employee, tEcrPrgSharp3300)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
