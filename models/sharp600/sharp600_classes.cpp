/*
 * Makes everything that belongs to the 600 known to the program in one call: machine classes,
 * programming tables, report classes and the forms that edit them. The shared 3300 classes go
 * first, then the 600's own machine, table and report classes, and last the forms, through one
 * helper per group. A static flag lets the work run once, so repeated calls add no second
 * registration. A new table needs its own line here, and its form a helper call, because the
 * tables refer to forms by name and the compiler does not notice a missing one.
 */
#include "models/sharp600/sharp600_classes.h"

#include "core/model/model_classes.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp600/capture_tables.h"
#include "models/sharp600/combo_meal_form.h"
#include "models/sharp600/combo_meal_table.h"
#include "models/sharp600/cond_form.h"
#include "models/sharp600/cond_table.h"
#include "models/sharp600/customer_form.h"
#include "models/sharp600/customer_tables.h"
#include "models/sharp600/dept_forms.h"
#include "models/sharp600/dept_tables.h"
#include "models/sharp600/file_alloc_table.h"
#include "models/sharp600/func_key_table.h"
#include "models/sharp600/graphic_logo_form.h"
#include "models/sharp600/graphic_logo_table.h"
#include "models/sharp600/grand_totals.h"
#include "models/sharp600/inline_preset_table.h"
#include "models/sharp600/key_table_forms.h"
#include "models/sharp600/key_tables.h"
#include "models/sharp600/number_table_forms.h"
#include "models/sharp600/number_tables.h"
#include "models/sharp600/preset_form.h"
#include "models/sharp600/preset_table.h"
#include "models/sharp600/keyboard_table.h"
#include "models/sharp600/plu_grid_form.h"
#include "models/sharp600/plu_table.h"
#include "models/sharp600/plu_forms.h"
#include "models/sharp600/record_forms.h"
#include "models/sharp600/report_classes.h"
#include "models/sharp600/server_form.h"
#include "models/sharp600/server_tables.h"
#include "models/sharp600/srv_forms.h"
#include "models/sharp600/srv_table.h"
#include "models/sharp600/tax_tables.h"
#include "models/sharp600/tecr_prg_sharp600.h"
#include "models/sharp600/tecr_rpt_sharp600.h"
#include "models/sharp600/tecr_sharp600.h"
#include "models/sharp600/text_forms.h"
#include "models/sharp600/text_tables.h"

// Safe to call from more than one start-up path, as the first call does all the work and the later
// ones return at the flag. The flag is local to the function and is not reset, so the
// registrations stand until the program ends.
void registerSharp600Classes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the first registration and not after the last, so a call that came back here from
    // one of the helpers below would return at once instead of registering everything a second
    // time.
    registered = true;
    // The 600 builds on this family: its two system option forms, for instance, derive from
    // TFrmEcrPrgSharp3300Srv. Calling it here spares the caller from having to register that
    // family first.
    registerSharp3300Classes();
    registerEcrClass<tEcrSharp600>();
    // Registering a class and offering it as a model are separate steps: of the three machine
    // classes registered here, this function offers only tEcrSharp600.
    tEcrSharp::OfferModel(tEcrSharp600::StaticClass(), 13);
    registerEcrClass<tEcrSharp600_1F>();
    registerEcrClass<tEcrSharp600_3B>();
    registerEcrPrgClass<tEcrPrgSharp600>();
    registerEcrRptClass<tEcrRptSharp600>();

    // The programming tables, each listed or not, so that stored machines holding them read back.
    // In the register's order: the classes still to come take their places among them.
    registerEcrPrgClass<tEcrPrgSharp600FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp600AutoKey>();
    registerEcrPrgClass<tEcrPrgSharp600CaptureJob>();
    registerEcrPrgClass<tEcrPrgSharp600CaptureKey>();
    registerEcrPrgClass<tEcrPrgSharp600DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp600GT>();
    registerEcrPrgClass<tEcrPrgSharp600GTCnsldt>();
    registerEcrPrgClass<tEcrPrgSharp600GTCurnt>();
    registerEcrPrgClass<tEcrPrgSharp600InlinePreset>();
    registerEcrPrgClass<tEcrPrgSharp600PLUMenu>();
    registerEcrPrgClass<tEcrPrgSharp600Preset>();
    registerEcrPrgClass<tEcrPrgSharp600ZCounts>();
    registerEcrPrgClass<tEcrPrgSharp600Srv>();
    registerEcrPrgClass<tEcrPrgSharp600Srv3B>();
    registerEcrPrgClass<tEcrPrgSharp600PLU>();
    registerEcrPrgClass<tEcrPrgSharp600PLUAppend>();
    registerEcrPrgClass<tEcrPrgSharp600PluCO>();
    registerEcrPrgClass<tEcrPrgSharp600PluSale>();
    registerEcrPrgClass<tEcrPrgSharp600DynUpc>();
    registerEcrPrgClass<tEcrPrgSharp600DynUPCSale>();
    registerEcrPrgClass<tEcrPrgSharp600Dept>();
    registerEcrPrgClass<tEcrPrgSharp600Dept3B>();
    registerEcrPrgClass<tEcrPrgSharp600DeptAppend>();
    registerEcrPrgClass<tEcrPrgSharp600DeptCO>();
    registerEcrPrgClass<tEcrPrgSharp600CondTbl>();
    registerEcrPrgClass<tEcrPrgSharp600ComboMealTbl>();
    registerEcrPrgClass<tEcrPrgSharp600Server>();
    // Derives from the class above and shares its table and layout, but registration goes by
    // class, so the line above does not cover it. The same holds for the other derived tables,
    // which need a line each.
    registerEcrPrgClass<tEcrPrgSharp600ServerAppend>();
    registerEcrPrgClass<tEcrPrgSharp600GraphicLogo1>();
    registerEcrPrgClass<tEcrPrgSharp600GraphicLogo2>();
    registerEcrPrgClass<tEcrPrgSharp600TaxTbl>();
    registerEcrPrgClass<tEcrPrgSharp600TaxQuantity>();
    registerEcrPrgClass<tEcrPrgSharp600KPMessage>();
    registerEcrPrgClass<tEcrPrgSharp600LogoText>();
    registerEcrPrgClass<tEcrPrgSharp600VPText>();
    registerEcrPrgClass<tEcrPrgSharp600GLUCode>();
    registerEcrPrgClass<tEcrPrgSharp600LnkPLUTbl>();
    registerEcrPrgClass<tEcrPrgSharp600MixandMtchTbl>();
    registerEcrPrgClass<tEcrPrgSharp600ScaleTbl>();
    registerEcrPrgClass<tEcrPrgSharp600Positive>();
    registerEcrPrgClass<tEcrPrgSharp600Negative>();
    registerEcrPrgClass<tEcrPrgSharp600Ssp>();
    registerEcrPrgClass<tEcrPrgSharp600Customer>();
    registerEcrPrgClass<tEcrPrgSharp600CustomerSls>();
    registerEcrPrgClass<tEcrPrgSharp600CustomerMaintDL>();

    // From here on come the forms and reports, each group behind its own helper. The server
    // table's spec, for example, holds just the text "TFrmEcrPrgSharp600Server", which has a form
    // behind it once registerSharp600ServerForms() has run.
    registerSharp600RecordForms();
    registerSharp600KeyTableForms();
    registerSharp600PresetForm();
    registerSharp600SrvForms();
    registerSharp600Keyboard();
    registerSharp600FuncKeys();
    registerSharp600DeptForms();
    registerSharp600CondForms();
    registerSharp600ServerForms();
    registerSharp600PluGrid();
    registerSharp600PluForms();
    registerSharp600ComboForm();
    registerSharp600GraphicLogoForm();
    registerSharp600TextForms();
    registerSharp600NumberTableForms();
    registerSharp600CustomerForms();
    registerSharp600Reports();
}
