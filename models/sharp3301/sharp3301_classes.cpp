#include "models/sharp3301/sharp3301_classes.h"

#include "core/model/model_classes.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3301/file_alloc_table.h"
#include "models/sharp3301/func_key_table.h"
#include "models/sharp3301/plu_table.h"
#include "models/sharp3301/setting_tables.h"
#include "models/sharp3301/settings_forms.h"
#include "models/sharp3301/srv_table.h"
#include "models/sharp3301/tecr_sharp3301.h"

void registerSharp3301Classes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerSharp3300Classes();
    registerEcrClass<tEcrSharp3301>();
    registerEcrClass<tEcrSharp3301_1E>();
    registerEcrClass<tEcrSharp3301_2E>();

    // The programming tables, each listed or not, so that stored machines holding them read back.
    registerEcrPrgClass<tEcrPrgSharp3301FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp3301Preset>();
    registerEcrPrgClass<tEcrPrgSharp3301SecretCode>();
    registerEcrPrgClass<tEcrPrgSharp3301Srv>();
    registerEcrPrgClass<tEcrPrgSharp3301PLU>();
    registerEcrPrgClass<tEcrPrgSharp3301PLU2E>();
    registerEcrPrgClass<tEcrPrgSharp3301PluAppend>();
    registerEcrPrgClass<tEcrPrgSharp3301PluCO>();
    registerEcrPrgClass<tEcrPrgSharp3301PLUSale>();
    registerEcrPrgClass<tEcrPrgSharp3301LnkPLUTbl2E>();
    registerSharp3301Forms();
    registerSharp3301FuncKeys();
}
