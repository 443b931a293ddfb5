/*
 * Enters the 550 family in the program's registries, once in a run. The 750 family goes first,
 * then the 550 machines, their programming tables and reports, the placeholder 570 and 610, and
 * last the forms and printouts. Programs name their forms, and some printouts name program
 * classes, as plain strings, so a rename that misses one of them still compiles.
 */
#include "models/sharp550/sharp550_classes.h"

#include "core/model/model_classes.h"
#include "models/common/poll_exports.h"
#include "models/sharp550/cashier_tables.h"
#include "models/sharp550/counter_forms.h"
#include "models/sharp550/counter_tables.h"
#include "models/sharp550/dept_forms.h"
#include "models/sharp550/dept_tables.h"
#include "models/sharp550/financial_reports.h"
#include "models/sharp550/inline_forms.h"
#include "models/sharp550/inline_tables.h"
#include "models/sharp550/key_tables.h"
#include "models/sharp550/keyboard_form.h"
#include "models/sharp550/link_tables.h"
#include "models/sharp550/placeholder_models.h"
#include "models/sharp550/plu_forms.h"
#include "models/sharp550/plu_reports.h"
#include "models/sharp550/plu_tables.h"
#include "models/sharp550/report_option_forms.h"
#include "models/sharp550/report_printouts.h"
#include "models/sharp550/sales_reports.h"
#include "models/sharp550/small_forms.h"
#include "models/sharp550/small_tables.h"
#include "models/sharp550/tecr_prg_sharp550.h"
#include "models/sharp550/tecr_rpt_sharp550.h"
#include "models/sharp550/tecr_sharp550.h"
#include "models/sharp550/transaction_preset_forms.h"
#include "models/sharp550/transaction_presets.h"
#include "models/sharp750/sharp750_classes.h"

void registerSharp550Classes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work, so a call made while registration is still running returns at once. It
    // also means that a registration that throws is not taken up again by a later call.
    registered = true;
    // The 550 bases derive from the 750's, so those classes go in first. Start-up has already made
    // this call by then, so it has to bear being repeated.
    registerSharp750Classes();
    registerEcrClass<tEcrSharp550>();
    // Of the three 550 machines just this one is offered here in the model list; the RAC1E and
    // RAC1F are registered below without an offer.
    tEcrSharp::OfferModel(tEcrSharp550::StaticClass(), 6);
    registerEcrClass<tEcrSharp550RAC1E>();
    registerEcrClass<tEcrSharp550RAC1F>();

    // The programming tables, in the register's order: the classes still to come take their
    // places among them.
    registerEcrPrgClass<tEcrPrgSharp550AutoKey>();
    registerEcrPrgClass<tEcrPrgSharp550CshrAppend>();
    registerEcrPrgClass<tEcrPrgSharp550CshrPreset>();
    registerEcrPrgClass<tEcrPrgSharp550CurrentGT>();
    registerEcrPrgClass<tEcrPrgSharp550CurrentZ>();
    registerEcrPrgClass<tEcrPrgSharp550ConsolidationGT>();
    registerEcrPrgClass<tEcrPrgSharp550DateTime>();
    // TQrEcrRptSharp550PLUByDept names this class in kDeptPrgClass, the source of its department
    // names; rename both together.
    registerEcrPrgClass<tEcrPrgSharp550Dept>();
    registerEcrPrgClass<tEcrPrgSharp550DeptAppend>();
    registerEcrPrgClass<tEcrPrgSharp550DeptCO>();
    registerEcrPrgClass<tEcrPrgSharp550DeptRAC1F>();
    registerEcrPrgClass<tEcrPrgSharp550DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp550FreeKeyLayout>();
    registerEcrPrgClass<tEcrPrgSharp550InlineBroadcast>();
    registerEcrPrgClass<tEcrPrgSharp550InlinePreset>();
    registerEcrPrgClass<tEcrPrgSharp550Keyboard>();
    registerEcrPrgClass<tEcrPrgSharp550KPPreset>();
    registerEcrPrgClass<tEcrPrgSharp550LinkPLU>();
    registerEcrPrgClass<tEcrPrgSharp550Logo>();
    registerEcrPrgClass<tEcrPrgSharp550PGM2Code>();
    registerEcrPrgClass<tEcrPrgSharp550PLU>();
    registerEcrPrgClass<tEcrPrgSharp550PluAppend>();
    registerEcrPrgClass<tEcrPrgSharp550PluCO>();
    registerEcrPrgClass<tEcrPrgSharp550PLURAC1F>();
    registerEcrPrgClass<tEcrPrgSharp550PLULevel>();
    registerEcrPrgClass<tEcrPrgSharp550PLUSale>();
    // The hourly report asks for this class by the string in kPresetPrgClass and names its time
    // slots from it.
    registerEcrPrgClass<tEcrPrgSharp550Preset1>();
    registerEcrPrgClass<tEcrPrgSharp550ScaleTable>();
    registerEcrPrgClass<tEcrPrgSharp550SetPLU>();
    registerEcrPrgClass<tEcrPrgSharp550SModeOptions>();
    registerEcrPrgClass<tEcrPrgSharp550TransactnPrst>();
    registerEcrPrgClass<tEcrPrgSharp550TransText>();

    registerEcrRptClass<tEcrRptSharp550>();
    registerEcrRptClass<tEcrRptSharp550CashrTotal>();
    registerEcrRptClass<tEcrRptSharp550Dept>();
    registerEcrRptClass<tEcrRptSharp550DeptTransZ>();
    registerEcrRptClass<tEcrRptSharp550DlyConTotal>();
    registerEcrRptClass<tEcrRptSharp550DlyTotal>();
    registerEcrRptClass<tEcrRptSharp550HrlyTotal>();
    registerEcrRptClass<tEcrRptSharp550PLU>();
    // The only model "Food-Trak 2" writes its fixed lines for.
    pollexport::registerLayoutTraits<tEcrRptSharp550PLU>(
        sharp::PluNumExport({QStringLiteral("PLU")}, pollexport::FoodTrakLines::Fixed48));
    // Goes with the layout traits above: those are tied to the report class, this to the model's
    // name as text.
    pollexport::registerFixedLinesModel(QStringLiteral("Sharp 550"));
    registerEcrRptClass<tEcrRptSharp550PLUByDept>();
    registerEcrRptClass<tEcrRptSharp550TranactnTotal>();

    // The placeholders: the plain Sharp report is the 570's, and no other family registers it.
    registerEcrClass<tEcrSharp570>();
    tEcrSharp::OfferModel(tEcrSharp570::StaticClass(), 7);
    registerEcrRptClass<tEcrRptSharp>();
    registerEcrPrgClass<tEcrPrgSharp570PLU>();
    // Unlike the 570, which is registered with the plain Sharp report, the 610 brings a report
    // class of its own.
    registerEcrClass<tEcrSharp610>();
    tEcrSharp::OfferModel(tEcrSharp610::StaticClass(), 8);
    registerEcrRptClass<tEcrRptSharp610>();
    registerEcrPrgClass<tEcrPrgSharp610PLU>();

    // A new form has to be registered in one of these calls, under exactly the name its program's
    // spec gives.
    registerSharp550CounterForms();
    registerSharp550InlineForms();
    registerSharp550SmallForms();
    registerSharp550KeyboardForm();
    registerSharp550PluForms();
    registerSharp550DeptForms();
    registerSharp550CashierForm();
    registerSharp550TransPresetForms();
    registerSharp550OptionForms();
    registerSharp550Printouts();
}
