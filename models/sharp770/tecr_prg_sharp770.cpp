#include "models/sharp770/tecr_prg_sharp770.h"

#include "models/sharp3300/tecr_prg_sharp3300.h"

KV_DEFINE_OBJECT(tEcrPrgSharp770)

sharp::FramingPolicy tEcrPrgSharp770::Framing() const
{
    return tEcrPrgSharp3300::Policy();
}
