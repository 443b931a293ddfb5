#include "models/sharp770/tecr_prg_sharp770.h"

#include "models/sharp3300/tecr_prg_sharp3300.h"

KV_DEFINE_OBJECT(tEcrPrgSharp770)

sharp::FramingPolicy tEcrPrgSharp770::Framing() const
{
    return Policy();
}

sharp::FramingPolicy tEcrPrgSharp770::Policy()
{
    sharp::FramingPolicy policy = tEcrPrgSharp3300::Policy();
    // A setting file's block states its byte offset in four characters and its byte count in
    // four, so the 156 keys of the keyboard go out in one block.
    policy.settingCountChars = 4;
    return policy;
}
