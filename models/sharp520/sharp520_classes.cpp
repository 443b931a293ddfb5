/*
 * Makes the 520 and 530 known to the program: their register, program and report classes, the
 * programming tables, the forms and the reports. One function runs the whole list, and runs it
 * once. Its order matters in places: the families the 520 builds on come first, a model is offered
 * after its class is registered, and the tables follow the register's own order. Forms of the 600
 * are registered here as well because the 520's tables use them.
 */
#include "models/sharp520/sharp520_classes.h"

#include "core/model/model_classes.h"
#include "models/common/fixed_option_forms.h"
#include "models/sharp520/counter_tables.h"
#include "models/sharp520/dept_tables.h"
#include "models/sharp520/dept_forms.h"
#include "models/sharp520/file_alloc_table.h"
#include "models/sharp520/key_forms.h"
#include "models/sharp520/keyboard_table.h"
#include "models/sharp520/link_tables.h"
#include "models/sharp520/plu_forms.h"
#include "models/sharp520/plu_tables.h"
#include "models/sharp520/record_tables.h"
#include "models/sharp520/report_classes.h"
#include "models/sharp520/setting_forms.h"
#include "models/sharp520/setting_tables.h"
#include "models/sharp520/srv_table.h"
#include "models/sharp520/stream_tables.h"
#include "models/sharp520/tecr_prg_sharp520.h"
#include "models/sharp520/tecr_rpt_sharp520.h"
#include "models/sharp520/tecr_sharp520.h"
#include "models/sharp600/cond_form.h"
#include "models/sharp600/dept_forms.h"
#include "models/sharp600/key_table_forms.h"
#include "models/sharp600/number_table_forms.h"
#include "models/sharp600/plu_forms.h"
#include "models/sharp600/record_forms.h"
#include "models/sharp600/server_form.h"
#include "models/sharp750/sharp750_classes.h"

void registerSharp520Classes()
{
    // Remembers across calls that the list has run, so a second call neither registers a class nor
    // offers a model again.
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call that came back here from one of the registrations
    // below would return at once instead of starting the list over.
    registered = true;
    // The 520's forms and classes derive from the 750's, TFrmEcrPrg520SrvFm from
    // TFrmEcrPrgSharp750Srv for one, so that family is put in place here too.
    registerSharp750Classes();
    // Its reports open the 410's forms of fixed choices.
    sharp::registerFixedOptionForms();
    // The grand totals show in the 600's form of five totals.
    registerSharp600RecordForms();
    registerEcrClass<tEcrSharp520>();
    // Takes the class registered on the line before. The number differs by model, 4 for the 520
    // and 5 for the 530.
    tEcrSharp::OfferModel(tEcrSharp520::StaticClass(), 4);
    registerEcrPrgClass<tEcrPrgSharp520>();
    registerEcrRptClass<tEcrRptSharp520>();
    // The 530 has register, program and report classes of its own, but tables such as
    // tEcrPrgSharp520Preset below serve both models.
    registerEcrClass<tEcrSharp530>();
    tEcrSharp::OfferModel(tEcrSharp530::StaticClass(), 5);
    registerEcrPrgClass<tEcrPrgSharp530>();
    registerEcrRptClass<tEcrRptSharp530>();

    // The programming tables, in the register's order: the classes still to come take their
    // places among them.
    registerEcrPrgClass<tEcrPrgSharp520FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp520GT>();
    registerEcrPrgClass<tEcrPrgSharp520GTCurnt>();
    registerEcrPrgClass<tEcrPrgSharp520KP>();
    registerEcrPrgClass<tEcrPrgSharp520Preset>();
    registerEcrPrgClass<tEcrPrgSharp520Srv>();
    registerEcrPrgClass<tEcrPrgSharp520ZCounts>();
    // A group with a registration function of its own, called at this point to keep its place
    // between the counters and the direct keys.
    registerSharp520Keyboards();
    registerEcrPrgClass<tEcrPrgSharp520DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp520AutoKey>();
    registerEcrPrgClass<tEcrPrgSharp520MsgText>();
    registerEcrPrgClass<tEcrPrgSharp520GraphicLogo1>();
    registerEcrPrgClass<tEcrPrgSharp520GraphicLogo2>();
    registerEcrPrgClass<tEcrPrgSharp520CondTbl>();
    registerEcrPrgClass<tEcrPrgSharp520BarcodeReader>();
    registerEcrPrgClass<tEcrPrgSharp520CATPreset>();
    registerEcrPrgClass<tEcrPrgSharp520LogoText>();
    registerEcrPrgClass<tEcrPrgSharp520CurrencyText>();
    registerEcrPrgClass<tEcrPrgSharp520TrainingText>();
    registerEcrPrgClass<tEcrPrgSharp520TrainingServer>();
    registerEcrPrgClass<tEcrPrgSharp520SlipText>();
    registerEcrPrgClass<tEcrPrgSharp520MiscText>();
    registerEcrPrgClass<tEcrPrgSharp520MixandMtchTbl>();
    registerEcrPrgClass<tEcrPrgSharp520PBLU>();
    registerEcrPrgClass<tEcrPrgSharp520PGM2>();
    registerEcrPrgClass<tEcrPrgSharp520Server>();
    registerEcrPrgClass<tEcrPrgSharp520ServerAppend>();
    registerEcrPrgClass<tEcrPrgSharp520TaxTbl>();
    registerEcrPrgClass<tEcrPrgSharp520GLUCode>();
    registerEcrPrgClass<tEcrPrgSharp520GLUClosed>();
    registerEcrPrgClass<tEcrPrgSharp520StackReport>();
    registerEcrPrgClass<tEcrPrgSharp520VPText>();

    registerEcrPrgClass<tEcrPrgSharp520PLU>();
    registerEcrPrgClass<tEcrPrgSharp520PLUAppend>();
    registerEcrPrgClass<tEcrPrgSharp520PluCO>();
    registerEcrPrgClass<tEcrPrgSharp520PluSale>();
    registerEcrPrgClass<tEcrPrgSharp520DynUpc>();
    registerEcrPrgClass<tEcrPrgSharp520DynUPCSale>();
    registerEcrPrgClass<tEcrPrgSharp520Dept>();
    registerEcrPrgClass<tEcrPrgSharp520DeptAppend>();
    registerEcrPrgClass<tEcrPrgSharp520DeptCO>();
    registerEcrPrgClass<tEcrPrgSharp520DeptGroup>();
    registerEcrPrgClass<tEcrPrgSharp520LnkPLUTbl>();
    registerEcrPrgClass<tEcrPrgSharp520SetPLUTbl>();
    registerEcrPrgClass<tEcrPrgSharp520Scale>();
    registerEcrPrgClass<tEcrPrgSharp520PLUGroup>();

    // Supplies the forms that specs of the tables above name, for instance "TFrmEcrPrgSharp520KP"
    // for the kitchen printer table.
    registerSharp520Forms();
    registerSharp520KeyForms();
    registerSharp520PluForms();
    registerSharp520DeptForms();
    // The 600's condiment, GLU and key forms and its key, condiment, server, PLU, department and
    // link PLU listings serve the 520's tables too.
    registerSharp600CondForms();
    registerSharp600KeyTableForms();
    registerSharp600NumberTableForms();
    registerSharp600ServerForms();
    registerSharp600PluForms();
    registerSharp600DeptForms();
    registerSharp520Reports();
}
