#pragma once

#include "models/sharp600/tecr_sharp600.h"

// A 600 (RAS1F) whose program list ends with the two graphic logos, as a 700's list holds them:
// the logos' tests run on it until the 700 lists them itself.
class tEcrSharp600LogoTest : public tEcrSharp600_1F
{
    KV_OBJECT(tEcrSharp600LogoTest, tEcrSharp600_1F)
public:
    std::vector<const TClass*> ProgramClasses() const override;
};

// Registers the 600's classes and the model above.
void registerSharp600LogoTestModel();
