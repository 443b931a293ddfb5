/*
 * Makes the 3300 family known to the program: its machines, programming tables, reports, printouts
 * and forms. One function does it all, first calling the 750's registration, then registering the
 * machine classes, then the tables with their forms and dialogs, and last the reports with what
 * prints and sets them up. Nothing is built here beyond the export traits of one report; the calls
 * hand over classes, and other code creates the objects. A new 3300 class of one of these kinds
 * needs its own line here or in one of the helpers called.
 */
#include "models/sharp3300/sharp3300_classes.h"

#include "core/model/model_classes.h"
#include "models/common/poll_exports.h"
#include "models/sharp3300/attribute_table.h"
#include "models/sharp3300/auto_key_table.h"
#include "models/sharp3300/combo_meal_form.h"
#include "models/sharp3300/combo_meal_table.h"
#include "models/sharp3300/cond_table.h"
#include "models/sharp3300/dept_forms.h"
#include "models/sharp3300/dept_table.h"
#include "models/sharp3300/direct_key_form.h"
#include "models/sharp3300/direct_key_table.h"
#include "models/sharp3300/employee_table.h"
#include "models/sharp3300/employee_time_report.h"
#include "models/sharp3300/file_alloc_table.h"
#include "models/sharp3300/func_key_dialogs.h"
#include "models/sharp3300/func_key_table.h"
#include "models/sharp3300/glu_table.h"
#include "models/sharp3300/key_size_form.h"
#include "models/sharp3300/key_size_table.h"
#include "models/sharp3300/keyboard_table.h"
#include "models/sharp3300/keyboard_screen_form.h"
#include "models/sharp3300/keyed_table_forms.h"
#include "models/sharp3300/plu_forms.h"
#include "models/sharp3300/plu_menu_table.h"
#include "models/sharp3300/plu_reports.h"
#include "models/sharp3300/plu_table.h"
#include "models/sharp3300/program_listings.h"
#include "models/sharp3300/recipe_form.h"
#include "models/sharp3300/recipe_table.h"
#include "models/sharp3300/report_classes.h"
#include "models/sharp3300/report_option_forms.h"
#include "models/sharp3300/report_printouts.h"
#include "models/sharp3300/setting_tables.h"
#include "models/sharp3300/settings_forms.h"
#include "models/sharp3300/srv_table.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp750/sharp750_classes.h"

// May be called more than once: the flag is set before any work, so a repeated or nested call
// returns without registering twice.
void registerSharp3300Classes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The 3300's forms and printouts derive from the 750's, and its transactions report prints
    // with a 750 printout, so the 750's set is brought in as well.
    registerSharp750Classes();
    registerEcrClass<tEcrSharp3300>();
    // Of the four machine classes only this one is also offered as a model here; the three below
    // are just registered.
    tEcrSharp::OfferModel(tEcrSharp3300::StaticClass(), 10);
    registerEcrClass<tEcrSharp33002A>();
    registerEcrClass<tEcrSharp33001E>();
    registerEcrClass<tEcrSharp33001F>();

    // The programming tables, each listed or not, so that stored machines holding them read back.
    registerEcrPrgClass<tEcrPrgSharp3300FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp3300Preset>();
    registerEcrPrgClass<tEcrPrgSharp3300SecretCode>();
    registerEcrPrgClass<tEcrPrgSharp3300Srv>();
    registerEcrPrgClass<tEcrPrgSharp3300Dept>();
    registerEcrPrgClass<tEcrPrgSharp3300DeptAppend>();
    registerEcrPrgClass<tEcrPrgSharp3300DeptCO>();
    registerEcrPrgClass<tEcrPrgSharp3300Employee>();
    registerEcrPrgClass<tEcrPrgSharp3300AutoKey>();
    registerEcrPrgClass<tEcrPrgSharp3300CondTbl>();
    registerEcrPrgClass<tEcrPrgSharp3300GLUCode>();
    registerEcrPrgClass<tEcrPrgSharp3300PLUMenu>();
    registerEcrPrgClass<tEcrPrgSharp3300RecipeTbl>();
    registerEcrPrgClass<tEcrPrgSharp3300PLU>();
    registerEcrPrgClass<tEcrPrgSharp3300PluAppend>();
    registerEcrPrgClass<tEcrPrgSharp3300PluCO>();
    registerEcrPrgClass<tEcrPrgSharp3300PLUSale>();
    // Registers the forms for the system parameters, "Preset" and "Secret Code"; the forms of
    // other tables come from the helpers that follow.
    registerSharp3300Forms();
    registerSharp3300PluForms();
    registerSharp3300DeptForms();
    registerSharp3300KeyedTableForms();

    registerSharp3300FuncKeyDialogs();

    registerEcrPrgClass<tEcrPrgSharp3300KeySizeTable>();
    registerSharp3300KeySizeForm();
    registerEcrPrgClass<tEcrPrgSharp3300Keyboard>();
    registerEcrPrgClass<tEcrPrgSharp3300AttributeTbl>();
    registerEcrPrgClass<tEcrPrgSharp3300ComboMealTbl>();
    registerSharp3300ComboForm();
    registerEcrPrgClass<tEcrPrgSharp3300DirectKey>();
    registerSharp3300DirectKeyForm();

    // The reports, their printouts and option forms.
    registerEcrRptClass<tEcrRptSharp3300Dept>();
    registerEcrRptClass<tEcrRptSharp3300DrvThru>();
    registerEcrRptClass<tEcrRptSharp3300EmplSls>();
    registerEcrRptClass<tEcrRptSharp3300EmplTim>();
    registerEcrRptClass<tEcrRptSharp3300Plu>();
    // The template argument ties these export traits to the PLU report; the by-department and
    // stock reports get none here.
    pollexport::registerLayoutTraits<tEcrRptSharp3300Plu>(sharp::PluNumExport({QStringLiteral("PLU")}));
    registerEcrRptClass<tEcrRptSharp3300PluByDept>();
    registerEcrRptClass<tEcrRptSharp3300PluStck>();
    registerEcrRptClass<tEcrRptSharp3300Trans>();
    // Brings seven printouts for the eight reports above, the transactions report having none of
    // its own.
    registerSharp3300Printouts();
    registerSharp3300OptionForms();
    registerSharp3300FuncKeys();
    registerSharp3300Listings();
    registerSharp3300RecipeForm();
    registerSharp3300KeyboardForm();
}
