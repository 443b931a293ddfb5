#include "models/sharp3300/sharp3300_classes.h"

#include "core/model/model_classes.h"
#include "models/sharp3300/file_alloc_table.h"
#include "models/sharp3300/func_key_dialogs.h"
#include "models/sharp3300/key_size_form.h"
#include "models/sharp3300/key_size_table.h"
#include "models/sharp3300/setting_tables.h"
#include "models/sharp3300/settings_forms.h"
#include "models/sharp3300/srv_table.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp750/sharp750_classes.h"

void registerSharp3300Classes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerSharp750Classes();
    registerEcrClass<tEcrSharp3300>();
    registerEcrClass<tEcrSharp33002A>();
    registerEcrClass<tEcrSharp33001E>();
    registerEcrClass<tEcrSharp33001F>();

    // The programming tables, each listed or not, so that stored machines holding them read back.
    registerEcrPrgClass<tEcrPrgSharp3300FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp3300Preset>();
    registerEcrPrgClass<tEcrPrgSharp3300SecretCode>();
    registerEcrPrgClass<tEcrPrgSharp3300Srv>();
    registerSharp3300Forms();

    registerSharp3300FuncKeyDialogs();

    registerEcrPrgClass<tEcrPrgSharp3300KeySizeTable>();
    registerSharp3300KeySizeForm();
}
