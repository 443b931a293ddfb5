/*
 * Gives the 3300 programming tables their block framing and, when a run of sends ends, closes the
 * owner's keyboard chain.
 */
#include "models/sharp3300/tecr_prg_sharp3300.h"

#include "models/common/framing_policies.h"
#include "models/common/keyboard_send_chain.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3300)

sharp::FramingPolicy tEcrPrgSharp3300::Policy()
{
    return sharp::Blocks992Policy();
}

sharp::FramingPolicy tEcrPrgSharp3300::Framing() const
{
    return Policy();
}

void tEcrPrgSharp3300::SendRunEnded()
{
    sharp::EndSendChain(*this);
}
