#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The 750's employees, register file 91: employee code, secret code, server and manager codes,
// standard hours, four job locations and the name. The secret code is the register's own
// per-employee code, programmed by the user: stored, shown and sent as it is. Reports name
// employees from this table by its class name; the 770 lists its listing.
class tEcrPrgSharp750Employee : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Employee, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
