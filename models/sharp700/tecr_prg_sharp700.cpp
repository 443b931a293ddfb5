/*
 * Takes the eighty-width framing policy and changes one flag, so that field 20 is kept.
 */
#include "models/sharp700/tecr_prg_sharp700.h"

#include "models/common/framing_policies.h"

KV_DEFINE_OBJECT(tEcrPrgSharp700)

sharp::FramingPolicy tEcrPrgSharp700::Framing() const
{
    sharp::FramingPolicy policy = sharp::EightyWidthPolicy();
    policy.keepsField20 = true;
    return policy;
}
