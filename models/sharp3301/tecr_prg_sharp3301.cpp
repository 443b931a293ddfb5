#include "models/sharp3301/tecr_prg_sharp3301.h"

#include "models/sharp3300/tecr_prg_sharp3300.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301)

sharp::FramingPolicy tEcrPrgSharp3301::Framing() const
{
    return tEcrPrgSharp3300::Policy();
}
