/*
 * Registers the Sharp base classes and option forms once per process; the flag is set before the
 * work, so a nested call returns at once.
 */
#include "core/model/sharp/sharp_classes.h"

#include "core/model/model_classes.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/option_forms.h"
#include "core/model/sharp/tecr_sharp.h"

void registerSharpClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerModelClasses();
    registerEcrClass<tEcrSharp>();
    registerEcrPrgClass<tEcrPrgSharpFileAlloc>();
    registerSharpOptionForms();
}
