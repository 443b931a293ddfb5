#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The base of the 450 programming tables. A table states its constants and record as every Sharp
// table of this generation does (the 750 base's declarative layout); this base frames its
// transfer with the 450 policy: a 56-character header stating 16 field widths, up to 1000
// characters of records a block (a table may state fewer records a block), setting files behind
// a 4-character byte address and a 4-character byte count, and a send that needs the owner's
// "File Allocations" row. Records that cannot be encoded stop the send with "Got Exception
// Converting Data, Aborting": nothing of the table is sent.
class tEcrPrgSharp450 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp450, tEcrPrgSharp750)
public:
    static constexpr int kBlockChars = 1000;
    static constexpr int kHeaderChars = 56;
    static constexpr int kAllocWidths = 16;

    sharp::FramingPolicy Framing() const override; // Policy()
    qint32 BlockChars() const override; // 1000
    // A new table starts empty: its rows are the register's, from the first receive. A table
    // whose new rows the register expects (the clock, the keyboard) states them itself.
    void InitNewTable(db::Table& Table) override;

    static sharp::FramingPolicy Policy();
};
