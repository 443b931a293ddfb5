#include "models/sharp600/tecr_prg_sharp600.h"

#include "models/sharp770/tecr_prg_sharp770.h"

KV_DEFINE_OBJECT(tEcrPrgSharp600)

sharp::FramingPolicy tEcrPrgSharp600::Framing() const
{
    return Policy();
}

sharp::FramingPolicy tEcrPrgSharp600::Policy()
{
    sharp::FramingPolicy policy = tEcrPrgSharp770::Policy();
    policy.allocWidths = kAllocWidths;
    policy.headerWidths = kHeaderWidths;
    policy.tableChoosesWidths = true;
    return policy;
}
