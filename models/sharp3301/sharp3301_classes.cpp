/*
 * Registers everything the 3301 adds to the program: machine classes, programming tables, forms,
 * reports, printouts and option forms. One call does it all, starting with the 3300's classes,
 * from which several 3301 classes derive. Stored machines and reports refer to these classes by
 * name, so a class left out here cannot be created from its name. Nothing is built or loaded at
 * this point; the function only fills registries.
 */
#include "models/sharp3301/sharp3301_classes.h"

#include "core/model/model_classes.h"
#include "models/common/poll_exports.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3301/closed_check_reports.h"
#include "models/sharp3301/dept_tables.h"
#include "models/sharp3301/employee_table.h"
#include "models/sharp3301/employee_time_report.h"
#include "models/sharp3301/file_alloc_table.h"
#include "models/sharp3301/func_key_table.h"
#include "models/sharp3301/inline_preset_table.h"
#include "models/sharp3301/job_loc_table.h"
#include "models/sharp3301/keyboard_tables.h"
#include "models/sharp3301/keyboard_screen_form.h"
#include "models/sharp3301/plu_sale_form.h"
#include "models/sharp3301/renamed_3300_tables.h"
#include "models/sharp3301/report_classes.h"
#include "models/sharp3301/report_option_forms.h"
#include "models/sharp3301/report_printouts.h"
#include "models/sharp3301/renamed_750_tables.h"
#include "models/sharp3301/server_tables.h"
#include "models/sharp3301/plu_table.h"
#include "models/sharp3301/setting_tables.h"
#include "models/sharp3301/settings_forms.h"
#include "models/sharp3301/srv_table.h"
#include "models/sharp3301/staff_forms.h"
#include "models/sharp3301/tecr_sharp3301.h"

void registerSharp3301Classes()
{
    // Makes repeated calls harmless. The printout and option form functions called at the end have
    // no such guard of their own and rely on this one. It is a plain flag without a lock, so calls
    // belong on one thread.
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call that comes back here during registration returns
    // instead of starting over.
    registered = true;
    // The 3300's classes go in first because 3301 tables such as the preset and the secret code
    // build on them.
    registerSharp3300Classes();
    registerEcrClass<tEcrSharp3301>();
    // Offering a model is a separate step from registering its class. Only the plain 3301 is
    // offered here; the 1E and 2E classes below are registered without it.
    tEcrSharp::OfferModel(tEcrSharp3301::StaticClass(), 11);
    registerEcrClass<tEcrSharp3301_1E>();
    registerEcrClass<tEcrSharp3301_2E>();

    // The programming tables, each listed or not, so that stored machines holding them read back.
    registerEcrPrgClass<tEcrPrgSharp3301FileAlloc>();
    // This class adds nothing to the 3300's preset but its name, and still needs its own entry,
    // since the name is what a stored program is found by.
    registerEcrPrgClass<tEcrPrgSharp3301Preset>();
    registerEcrPrgClass<tEcrPrgSharp3301SecretCode>();
    registerEcrPrgClass<tEcrPrgSharp3301Srv>();
    registerEcrPrgClass<tEcrPrgSharp3301InlinePreset>();
    registerEcrPrgClass<tEcrPrgSharp3301JobLocTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301Server>();
    // Shares its table with the server program above but is a program of its own, so it is
    // registered separately.
    registerEcrPrgClass<tEcrPrgSharp3301ServerAppend>();
    registerEcrPrgClass<tEcrPrgSharp3301CurrencyTxt>();
    registerEcrPrgClass<tEcrPrgSharp3301DateTime>();
    registerEcrPrgClass<tEcrPrgSharp3301DeptGrp>();
    registerEcrPrgClass<tEcrPrgSharp3301FunctionText>();
    registerEcrPrgClass<tEcrPrgSharp3301GT>();
    registerEcrPrgClass<tEcrPrgSharp3301GTCnsldt>();
    registerEcrPrgClass<tEcrPrgSharp3301GTCurnt>();
    registerEcrPrgClass<tEcrPrgSharp3301Ingrdnt>();
    registerEcrPrgClass<tEcrPrgSharp3301LnkPLUTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301LogoText>();
    registerEcrPrgClass<tEcrPrgSharp3301Mngr>();
    registerEcrPrgClass<tEcrPrgSharp3301MixandMtchTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301PLUGrp>();
    registerEcrPrgClass<tEcrPrgSharp3301PLUHourlyGrp>();
    registerEcrPrgClass<tEcrPrgSharp3301Prntr>();
    registerEcrPrgClass<tEcrPrgSharp3301ScaleTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301Ssp>();
    registerEcrPrgClass<tEcrPrgSharp3301ZCounts>();
    registerEcrPrgClass<tEcrPrgSharp3301Employee>();
    registerEcrPrgClass<tEcrPrgSharp3301Dept>();
    registerEcrPrgClass<tEcrPrgSharp3301DeptAppend>();
    registerEcrPrgClass<tEcrPrgSharp3301DeptCO>();
    registerEcrPrgClass<tEcrPrgSharp3301AutoKey>();
    registerEcrPrgClass<tEcrPrgSharp3301CondTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301GLUCode>();
    registerEcrPrgClass<tEcrPrgSharp3301PLUMenu>();
    registerEcrPrgClass<tEcrPrgSharp3301RecipeTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301Keyboard>();
    registerEcrPrgClass<tEcrPrgSharp3301AttributeTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301ComboMealTbl>();
    registerEcrPrgClass<tEcrPrgSharp3301DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp3301KeySizeTable>();
    registerEcrPrgClass<tEcrPrgSharp3301PLU>();
    // The 2E tables have entries beside the plain ones; registering one does not cover the other.
    registerEcrPrgClass<tEcrPrgSharp3301PLU2E>();
    registerEcrPrgClass<tEcrPrgSharp3301PluAppend>();
    registerEcrPrgClass<tEcrPrgSharp3301PluCO>();
    registerEcrPrgClass<tEcrPrgSharp3301PLUSale>();
    registerEcrPrgClass<tEcrPrgSharp3301LnkPLUTbl2E>();
    // The forms follow the tables they edit. They are kept in registries of their own, by form
    // name, such as the name in the secret code program's spec, so a table registered without its
    // form has no screen to open under that name.
    registerSharp3301Forms();
    registerSharp3301PluSaleForm();
    registerSharp3301StaffForms();
    registerSharp3301FuncKeys();
    registerSharp3301KeyboardForm();

    // The reports, in the order the stream knows them.
    registerEcrRptClass<tEcrRptSharp3301Daily>();
    registerEcrRptClass<tEcrRptSharp3301Dept>();
    registerEcrRptClass<tEcrRptSharp3301DeptMrkDwn>();
    registerEcrRptClass<tEcrRptSharp3301DrvThru>();
    registerEcrRptClass<tEcrRptSharp3301DrvThruClsd>();
    registerEcrRptClass<tEcrRptSharp3301EmplSls>();
    registerEcrRptClass<tEcrRptSharp3301EmplTim>();
    registerEcrRptClass<tEcrRptSharp3301Glu>();
    registerEcrRptClass<tEcrRptSharp3301GluClsd>();
    registerEcrRptClass<tEcrRptSharp3301Hourly>();
    registerEcrRptClass<tEcrRptSharp3301HourlyGrp>();
    registerEcrRptClass<tEcrRptSharp3301IngrdntStck>();
    registerEcrRptClass<tEcrRptSharp3301Plu>();
    // Attaches the export layout to the PLU report's class, with "PLU" as the number column. It is
    // given for this class alone; the other reports get no layout here.
    pollexport::registerLayoutTraits<tEcrRptSharp3301Plu>(sharp::PluNumExport({QStringLiteral("PLU")}));
    registerEcrRptClass<tEcrRptSharp3301Plu2E>();
    registerEcrRptClass<tEcrRptSharp3301PluByDept>();
    registerEcrRptClass<tEcrRptSharp3301PluByDept2E>();
    registerEcrRptClass<tEcrRptSharp3301PluStck>();
    registerEcrRptClass<tEcrRptSharp3301Srvr>();
    registerEcrRptClass<tEcrRptSharp3301TLog>();
    registerEcrRptClass<tEcrRptSharp3301Trans>();
    // Printouts and option forms are looked up by name, apart from the report classes, so a new
    // report with its own layout or choices needs an entry in those functions as well as one
    // above.
    registerSharp3301Printouts();
    registerSharp3301OptionForms();
}
