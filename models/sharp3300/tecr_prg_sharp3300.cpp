#include "models/sharp3300/tecr_prg_sharp3300.h"

#include "models/common/keyboard_send_chain.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3300)

sharp::FramingPolicy tEcrPrgSharp3300::Policy()
{
    sharp::FramingPolicy policy;
    // The 992 is the base's own, whatever model the table is sent from.
    policy.sendBlockChars = kBlockChars;
    policy.requiresAllocationProgram = true;
    policy.conversionFailure = QStringLiteral("Got Exception Converting Data, Aborting");
    return policy;
}

sharp::FramingPolicy tEcrPrgSharp3300::Framing() const
{
    return Policy();
}

void tEcrPrgSharp3300::SendRunEnded()
{
    sharp::EndSendChain(*this);
}
