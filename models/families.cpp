/*
 * Runs the registration function of each Sharp family included here, one after another, and then
 * the one for other makers' polls; it passes nothing between them and returns nothing, so a new
 * family needs both its include and its call in this list.
 */
#include "models/families.h"

#include "models/other_makers.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp770/sharp770_classes.h"

void registerSharpFamilies()
{
    registerSharp750Classes();
    registerSharp3300Classes();
    registerSharp3301Classes();
    registerSharp770Classes();
    registerSharp450Classes();
    registerSharp600Classes();
    registerSharp520Classes();
    registerSharp410Classes();
    registerSharp700Classes();
    registerSharp550Classes();
    registerOtherMakersPolls();
}
