#include "models/common/framing_policies.h"

namespace sharp {

FramingPolicy Blocks992Policy()
{
    sharp::FramingPolicy policy;
    // The 992 is the base's own, whatever model the table is sent from.
    policy.sendBlockChars = kBlock992Chars;
    policy.requiresAllocationProgram = true;
    policy.conversionFailure = QStringLiteral("Got Exception Converting Data, Aborting");
    return policy;
}

FramingPolicy FourCharCountPolicy()
{
    sharp::FramingPolicy policy = Blocks992Policy();
    // A setting file's block states its byte offset in four characters and its byte count in
    // four, so the 156 keys of the keyboard go out in one block.
    policy.settingCountChars = 4;
    return policy;
}

FramingPolicy EightyWidthPolicy()
{
    sharp::FramingPolicy policy = FourCharCountPolicy();
    policy.allocWidths = kEightyAllocWidths;
    policy.headerWidths = kEightyHeaderWidths;
    policy.tableChoosesWidths = true;
    return policy;
}

} // namespace sharp
