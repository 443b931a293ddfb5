/*
 * Frames the 600's table transfers by the shared eighty-width policy, with or without an object.
 */
#include "models/sharp600/tecr_prg_sharp600.h"

#include "models/common/framing_policies.h"

KV_DEFINE_OBJECT(tEcrPrgSharp600)

sharp::FramingPolicy tEcrPrgSharp600::Framing() const
{
    return Policy();
}

sharp::FramingPolicy tEcrPrgSharp600::Policy()
{
    return sharp::EightyWidthPolicy();
}
