/*
 * Hooks the 700 family into the class registry and the Sharp model list. A static flag makes
 * repeat calls return at once, and the 600 family goes first because the 700's lists name its
 * classes.
 */
#include "models/sharp700/sharp700_classes.h"

#include "core/model/model_classes.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp700/keyboard_table.h"
#include "models/sharp700/plu_report.h"
#include "models/sharp700/plu_tables.h"
#include "models/sharp700/tecr_prg_sharp700.h"
#include "models/sharp700/tecr_rpt_sharp700.h"
#include "models/sharp700/tecr_sharp700.h"

void registerSharp700Classes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work below, so a nested call would also return at once.
    registered = true;
    registerSharp600Classes();
    registerEcrClass<tEcrSharp700>();
    tEcrSharp::OfferModel(tEcrSharp700::StaticClass(), 14);
    registerEcrClass<tEcrSharp700_1F>();
    registerEcrClass<tEcrSharp700_3B>();
    registerEcrPrgClass<tEcrPrgSharp700>();
    registerEcrRptClass<tEcrRptSharp700>();

    registerSharp700Keyboard();
    // The tables and report no list names, so that stored machines holding them read back.
    registerSharp700PluTables();
    registerSharp700PluReport();
}
