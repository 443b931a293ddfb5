/*
 * Gives the tables derived from this base their block framing policy.
 */
#include "models/sharp3301/tecr_prg_sharp3301.h"

#include "models/common/framing_policies.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301)

sharp::FramingPolicy tEcrPrgSharp3301::Framing() const
{
    return sharp::Blocks992Policy();
}
