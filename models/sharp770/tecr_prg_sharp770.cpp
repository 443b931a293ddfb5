/*
 * Registers the class of the 770 table base and supplies its framing policy, with or without an
 * object.
 */
#include "models/sharp770/tecr_prg_sharp770.h"

#include "models/common/framing_policies.h"

KV_DEFINE_OBJECT(tEcrPrgSharp770)

sharp::FramingPolicy tEcrPrgSharp770::Framing() const
{
    return Policy();
}

sharp::FramingPolicy tEcrPrgSharp770::Policy()
{
    return sharp::FourCharCountPolicy();
}
