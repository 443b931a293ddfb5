/*
 * Makes the 450 known to the program by registering its model, programming tables, reports, forms,
 * printouts and exports. One function does it all, once per run, and starts with the 750's
 * classes, on which parts of the 450 are built. The general 450 classes go in ahead of the
 * concrete tables and reports, and the forms and printouts are handed to register functions of
 * their own. A new table or report of the 450 has to be added here as well as defined.
 */
#include "models/sharp450/sharp450_classes.h"

#include "core/model/model_classes.h"
#include "core/model/polls/export_traits.h"
#include "models/common/poll_exports.h"
#include "models/sharp450/counter_tables.h"
#include "models/sharp450/dept_forms.h"
#include "models/sharp450/dept_table.h"
#include "models/sharp450/file_alloc_table.h"
#include "models/sharp450/financial_reports.h"
#include "models/sharp450/func_key_table.h"
#include "models/sharp450/report_classes.h"
#include "models/sharp450/report_option_forms.h"
#include "models/sharp450/report_printouts.h"
#include "models/sharp450/item_forms.h"
#include "models/sharp450/item_reports.h"
#include "models/sharp450/plu_table.h"
#include "models/sharp450/poll_printouts.h"
#include "models/sharp450/program_listings.h"
#include "models/sharp450/graphic_logo_form.h"
#include "models/sharp450/graphic_logo_tables.h"
#include "models/sharp450/key_tables.h"
#include "models/sharp450/keyboard_form.h"
#include "models/sharp450/record_forms.h"
#include "models/sharp450/setting_tables.h"
#include "models/sharp450/small_tables.h"
#include "models/sharp450/srv_form.h"
#include "models/sharp450/stack_report_form.h"
#include "models/sharp450/tax_tables.h"
#include "models/sharp450/tecr_prg_sharp450.h"
#include "models/sharp450/tecr_rpt_sharp450.h"
#include "models/sharp450/tecr_sharp450.h"
#include "models/sharp450/text_stack_tables.h"
#include "models/sharp450/upc_table.h"
#include "models/sharp750/sharp750_classes.h"

// May be called more than once: each call after the first returns without registering anything, so
// a caller need not know whether another has been here before.
void registerSharp450Classes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call that comes back here from one of the registrations
    // below returns at once instead of registering everything again.
    registered = true;
    // The 450's printouts, for one, derive from a 750 printout, so the 750's own registrations are
    // put in place first.
    registerSharp750Classes();
    registerEcrClass<tEcrSharp450>();
    // The model is offered through its class object, after the class itself has been registered.
    tEcrSharp::OfferModel(tEcrSharp450::StaticClass(), 3);
    // The common bases of the 450's tables and reports, registered ahead of the classes that
    // derive from them, such as the Preset table below.
    registerEcrPrgClass<tEcrPrgSharp450>();
    registerEcrRptClass<tEcrRptSharp450>();

    // The programming tables, in the register's order: the classes still to come take their
    // places among them.
    registerEcrPrgClass<tEcrPrgSharp450CurrentGT>();
    registerEcrPrgClass<tEcrPrgSharp450CurrentZCount>();
    registerEcrPrgClass<tEcrPrgSharp450DateTime>();
    registerEcrPrgClass<tEcrPrgSharp450FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp450Preset>();
    registerEcrPrgClass<tEcrPrgSharp450SRVParameter>();

    // The reports, in the register's order: the classes still to come take their places among
    // them.
    registerEcrRptClass<tEcrRptSharp450Daily>();
    registerEcrRptClass<tEcrRptSharp450Department>();
    registerEcrRptClass<tEcrRptSharp450DepartmentTransZ>();
    registerEcrRptClass<tEcrRptSharp450Hourly>();
    registerSharp450OptionForms();
    // This also registers the department printout shared with the 410, so it needs no call of its
    // own here.
    registerSharp450Printouts();
    // The item tables: departments, PLUs and UPC/EAN codes with their senders and sale lists.
    registerEcrPrgClass<tEcrPrgSharp450Dept>();
    registerEcrPrgClass<tEcrPrgSharp450DeptAppend>();
    registerEcrPrgClass<tEcrPrgSharp450DeptCO>();
    registerEcrPrgClass<tEcrPrgSharp450PLU>();
    registerEcrPrgClass<tEcrPrgSharp450PLUAppend>();
    registerEcrPrgClass<tEcrPrgSharp450PluCO>();
    registerEcrPrgClass<tEcrPrgSharp450PLUSale>();
    registerEcrPrgClass<tEcrPrgSharp450UPCEAN>();
    registerEcrPrgClass<tEcrPrgSharp450UPCAppend>();
    registerEcrPrgClass<tEcrPrgSharp450UPCCO>();
    registerEcrPrgClass<tEcrPrgSharp450UPCSale>();
    registerEcrPrgClass<tEcrPrgSharp450UPCEANLink>();

    // The item reports.
    registerEcrRptClass<tEcrRptSharp450PLU>();
    registerEcrRptClass<tEcrRptSharp450PLUByDept>();
    registerEcrRptClass<tEcrRptSharp450UPCByDept>();
    registerEcrRptClass<tEcrRptSharp450UPCEAN>();
    // The PLU and UPC/EAN reports each get an export layout that differs only in the name of the
    // code field, "PLU" or "UPCEAN". The two by-department reports get none here.
    pollexport::registerLayoutTraits<tEcrRptSharp450PLU>(sharp::PluCodeExport({QStringLiteral("PLU")}));
    pollexport::registerLayoutTraits<tEcrRptSharp450UPCEAN>(sharp::PluCodeExport({QStringLiteral("UPCEAN")}));
    // Of the item reports here, only the PLU report is offered as an inventory source. The names
    // are plain text, so the compiler does not notice when a field is renamed.
    pollexport::registerInventorySource<tEcrRptSharp450PLU>(
        {QStringLiteral("tEcrRptSharp450Plu"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
         QStringLiteral("PLU")});
    registerEcrPrgClass<tEcrPrgSharp450AutoKey>();
    registerEcrPrgClass<tEcrPrgSharp450Cashier>();
    registerEcrPrgClass<tEcrPrgSharp450DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp450FreeKey>();
    registerEcrPrgClass<tEcrPrgSharp450GraphicLogo1>();
    registerEcrPrgClass<tEcrPrgSharp450GraphicLogo2>();
    registerEcrPrgClass<tEcrPrgSharp450LinkPLU>();
    registerEcrPrgClass<tEcrPrgSharp450LogoText>();
    registerEcrPrgClass<tEcrPrgSharp450MixMatch>();
    registerEcrPrgClass<tEcrPrgSharp450NonPLU>();
    registerEcrPrgClass<tEcrPrgSharp450PBLUCode>();
    registerEcrPrgClass<tEcrPrgSharp450PGM2Code>();
    registerEcrPrgClass<tEcrPrgSharp450ScaleTare>();
    registerEcrPrgClass<tEcrPrgSharp450SlipLogoText>();
    registerEcrPrgClass<tEcrPrgSharp450SlipVPText>();
    registerEcrPrgClass<tEcrPrgSharp450TaxQuantity>();
    registerEcrPrgClass<tEcrPrgSharp450TaxTable>();

    // The forms are tied to their tables by name: a table's Spec gives its form as text, as the
    // Preset table does with "TFrmEcrPrgSharp450Preset".
    registerSharp450RecordForms();
    registerSharp450GraphicLogoForm();
    registerSharp450Keyboard();
    registerSharp450ItemForms();
    registerSharp450DeptForms();
    registerSharp450SrvForm();

    // Function keys and their dialogs, transaction texts and the stack report.
    registerSharp450FunctionKeys();
    registerEcrPrgClass<tEcrPrgSharp450TransactionText>();
    registerEcrPrgClass<tEcrPrgSharp450StackReport>();
    registerSharp450StackReportForm();

    // The financial reports.
    registerEcrRptClass<tEcrRptSharp450Cashier>();
    registerEcrRptClass<tEcrRptSharp450PBLU>();
    registerEcrRptClass<tEcrRptSharp450Transaction>();
    registerSharp450PollPrintouts();
    registerSharp450Listings();
}
