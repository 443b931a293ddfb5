#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The base of the 770's own programming tables. A table states its constants and record as
// every Sharp table of this generation does (the 750 base's declarative layout); the transfer is
// framed by the 3300 policy, which is the 770's too: the owner's 184-character header with the
// widths of fields 0 to 6 (and of field 20 at 64 for the tables that carry it), up to 992
// characters of records a block, and a send that needs the owner's "File Allocations" program.
// The header's widths come from the whole allocation row of the table's code, so field 20 goes
// out as the register stated it; a table sized by those widths is not sent without its row.
// A setting file's data block heads its records with a byte offset of four characters and a
// byte count of four, where the 3300 has six and two.
class tEcrPrgSharp770 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp770, tEcrPrgSharp750)
public:
    sharp::FramingPolicy Framing() const override; // Policy()
    // sharp::FourCharCountPolicy(): the framing of every 770 table, those whose record the 770
    // takes from a 3300 class too.
    static sharp::FramingPolicy Policy();
};
