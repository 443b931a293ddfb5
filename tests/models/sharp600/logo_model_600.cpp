/*
 * Builds a RAS1F whose program list is the base model's followed by the two graphic logo classes,
 * and registers it after the family's classes.
 */
#include "tests/models/sharp600/logo_model_600.h"

#include "core/model/model_classes.h"
#include "models/common/program_classes.h"
#include "models/sharp600/sharp600_classes.h"

KV_DEFINE_OBJECT(tEcrSharp600LogoTest)

std::vector<const TClass*> tEcrSharp600LogoTest::ProgramClasses() const
{
    std::vector<const TClass*> classes = tEcrSharp600_1F::ProgramClasses();
    const std::vector<const TClass*> logos =
        sharp::RegisteredClasses({"tEcrPrgSharp600GraphicLogo1", "tEcrPrgSharp600GraphicLogo2"});
    classes.insert(classes.end(), logos.begin(), logos.end());
    return classes;
}

void registerSharp600LogoTestModel()
{
    registerSharp600Classes();
    // The static's initializer runs once in a process, so repeated calls register the model a
    // single time.
    static const bool registered = [] {
        registerEcrClass<tEcrSharp600LogoTest>();
        return true;
    }();
    (void)registered;
}
