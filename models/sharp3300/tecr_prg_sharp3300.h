#pragma once

#include "models/common/framing_policies.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// The base of the 3300 programming tables, of the 3301 tables derived from them and of the 3300
// tables the 770 lists. A table states its constants and record as every Sharp table of this
// generation does (the 750 base's declarative layout); this base frames its transfer with the
// 3300 policy: up to 992 characters of records a block, the owner's 184-character header, and a
// send that needs the owner's "File Allocations" program. Records that cannot be encoded stop
// the send with "Got Exception Converting Data, Aborting": nothing of the table is sent.
class tEcrPrgSharp3300 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp3300, tEcrPrgSharp750)
public:
    static constexpr int kBlockChars = sharp::kBlock992Chars;

    sharp::FramingPolicy Framing() const override;
    // A run of sends that ends here (failed, or with nothing to follow) ends the keyboard send
    // chain of the owner (sharp::EndSendChain): a table of the chain sent later on its own names no successor.
    void SendRunEnded() override;

    // The 3300 framing: sharp::Blocks992Policy().
    static sharp::FramingPolicy Policy();
};
