#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The base of the 700's own programming tables (its keyboard and PLU tables; the other tables of
// its lists are the 600's). A table states its constants and record as every Sharp table of this
// generation does; the transfer is framed as the 600's: the 184-character header with the
// widths of fields 0 to 7 from the file-allocation row (all 80 for a table that states them all,
// field 20's at 64 for the tables that carry it), data blocks of whole records, and a send that
// needs the model's "File Allocations" row for the table.
class tEcrPrgSharp700 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp700, tEcrPrgSharp750)
public:
    sharp::FramingPolicy Framing() const override; // sharp::EightyWidthPolicy() keeping field 20
};
