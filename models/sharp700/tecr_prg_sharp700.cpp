#include "models/sharp700/tecr_prg_sharp700.h"

#include "models/sharp600/tecr_prg_sharp600.h"

KV_DEFINE_OBJECT(tEcrPrgSharp700)

sharp::FramingPolicy tEcrPrgSharp700::Framing() const
{
    sharp::FramingPolicy policy = tEcrPrgSharp600::Policy();
    policy.keepsField20 = true;
    return policy;
}
