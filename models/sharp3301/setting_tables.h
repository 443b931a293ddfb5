#pragma once

#include "models/sharp3300/setting_tables.h"

// "Preset" of the 3301: the 3300's table under the 3301's own name.
class tEcrPrgSharp3301Preset : public tEcrPrgSharp3300Preset
{
    KV_OBJECT(tEcrPrgSharp3301Preset, tEcrPrgSharp3300Preset)
};

// "Secret Code" of the 3301: the 3300's 95 job areas and seven CAT#2 jobs after them.
class tEcrPrgSharp3301SecretCode : public tEcrPrgSharp3300SecretCode
{
    KV_OBJECT(tEcrPrgSharp3301SecretCode, tEcrPrgSharp3300SecretCode)
public:
    std::span<const char* const> JobAreas() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};

namespace sharp3301 {
// The 102 job areas of the 3301, in the register's order.
std::span<const char* const> JobAreas();
} // namespace sharp3301
