#include "models/sharp410/sharp410_classes.h"

#include "core/model/model_classes.h"
#include "core/model/polls/export_traits.h"
#include "models/common/fixed_option_forms.h"
#include "models/sharp410/auto_key_table.h"
#include "models/sharp410/cashier_form.h"
#include "models/sharp410/cashier_table.h"
#include "models/sharp410/dept_forms.h"
#include "models/sharp410/dept_tables.h"
#include "models/sharp410/direct_key_table.h"
#include "models/sharp410/func_key_table.h"
#include "models/sharp410/link_forms.h"
#include "models/sharp410/link_tables.h"
#include "models/sharp410/graphic_logo.h"
#include "models/sharp410/keyboard_table.h"
#include "models/sharp410/kitchen_forms.h"
#include "models/sharp410/kitchen_tables.h"
#include "models/sharp410/plu_forms.h"
#include "models/sharp410/plu_sale_form.h"
#include "models/sharp410/plu_tables.h"
#include "models/sharp410/scale_plu_forms.h"
#include "models/sharp410/scale_plu_tables.h"
#include "models/sharp410/report_classes.h"
#include "models/sharp410/report_printouts.h"
#include "models/sharp410/setting_tables.h"
#include "models/sharp410/status_tables.h"
#include "models/sharp410/table_forms.h"
#include "models/sharp410/tecr_prg_sharp410.h"
#include "models/sharp410/tecr_rpt_sharp410.h"
#include "models/sharp410/tecr_sharp410.h"
#include "models/sharp410/text_forms.h"
#include "models/sharp410/text_tables.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp410/date_time_table.h"
#include "models/sharp410/stack_report_table.h"
#include "models/sharp410/tax_table.h"
#include "models/sharp410/transaction_report.h"

void registerSharp410Classes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerSharp750Classes();
    sharp::registerFixedOptionForms();
    registerEcrClass<tEcrSharp410>();
    tEcrSharp::OfferModel(tEcrSharp410::StaticClass(), 1);
    registerEcrClass<tEcrSharp4101A>();
    registerEcrClass<tEcrSharp4102A>();
    registerEcrClass<tEcrSharp420>();
    tEcrSharp::OfferModel(tEcrSharp420::StaticClass(), 2);
    registerEcrClass<tEcrSharp4201A>();
    registerEcrClass<tEcrSharp4202A>();
    // The "RCC2A" ROMs: the local server answers from their "2A" maps.
    pollexport::registerSecondMapsModel<tEcrSharp4102A>();
    pollexport::registerSecondMapsModel<tEcrSharp4202A>();
    registerEcrPrgClass<tEcrPrgSharp410>();
    registerEcrRptClass<tEcrRptSharp410>();
    registerSharp410Forms();

    // The programming tables, each 410 class with its 420 twin; the classes still to come take
    // their places in the lists by name.
    registerEcrPrgClass<tEcrPrgSharp410CurrentGT>();
    registerEcrPrgClass<tEcrPrgSharp420CurrentGT>();
    registerEcrPrgClass<tEcrPrgSharp410CurrentZCount>();
    registerEcrPrgClass<tEcrPrgSharp420CurrentZCount>();
    registerEcrPrgClass<tEcrPrgSharp410FileAllocation>();
    registerEcrPrgClass<tEcrPrgSharp420FileAllocation>();
    registerEcrPrgClass<tEcrPrgSharp410Preset>();
    registerEcrPrgClass<tEcrPrgSharp420Preset>();
    registerEcrPrgClass<tEcrPrgSharp410Preset2A>();
    registerEcrPrgClass<tEcrPrgSharp420Preset2A>();
    registerEcrPrgClass<tEcrPrgSharp410SRVParameter>();
    registerEcrPrgClass<tEcrPrgSharp420SRVParameter>();
    registerEcrPrgClass<tEcrPrgSharp410SRVParameter2A>();
    registerEcrPrgClass<tEcrPrgSharp420SRVParameter2A>();
    // The PLU tables, their sends and sale lists, and the sale-list forms.
    registerEcrPrgClass<tEcrPrgSharp410PLU>();
    registerEcrPrgClass<tEcrPrgSharp420PLU>();
    registerEcrPrgClass<tEcrPrgSharp410PLU2A>();
    registerEcrPrgClass<tEcrPrgSharp420PLU2A>();
    registerEcrPrgClass<tEcrPrgSharp410PLUAppend>();
    registerEcrPrgClass<tEcrPrgSharp420PLUAppend>();
    registerEcrPrgClass<tEcrPrgSharp410PLUAppend2A>();
    registerEcrPrgClass<tEcrPrgSharp420PLUAppend2A>();
    registerEcrPrgClass<tEcrPrgSharp410PluCO>();
    registerEcrPrgClass<tEcrPrgSharp420PLUCo>();
    registerEcrPrgClass<tEcrPrgSharp410PluCO2A>();
    registerEcrPrgClass<tEcrPrgSharp420PLUCo2A>();
    registerEcrPrgClass<tEcrPrgSharp410PLUSale>();
    registerEcrPrgClass<tEcrPrgSharp420PLUSale>();
    registerEcrPrgClass<tEcrPrgSharp410PLUSale2A>();
    registerEcrPrgClass<tEcrPrgSharp420PLUSale2A>();
    registerSharp410PluSaleForms();
    registerSharp410PluForms();
    // The departments and their forms.
    registerEcrPrgClass<tEcrPrgSharp410Dept>();
    registerEcrPrgClass<tEcrPrgSharp420Dept>();
    registerEcrPrgClass<tEcrPrgSharp410Dept2A>();
    registerEcrPrgClass<tEcrPrgSharp420Dept2A>();
    registerSharp410DeptForms();
    // The cashiers and their form.
    registerEcrPrgClass<tEcrPrgSharp410Cashier>();
    registerEcrPrgClass<tEcrPrgSharp420Cashier>();
    registerSharp410CashierForms();
    // The link PLU and mix-and-match tables and their forms.
    registerEcrPrgClass<tEcrPrgSharp410LinkPLU>();
    registerEcrPrgClass<tEcrPrgSharp420LinkPLU>();
    registerEcrPrgClass<tEcrPrgSharp410LinkPLU2A>();
    registerEcrPrgClass<tEcrPrgSharp420LinkPLU2A>();
    registerEcrPrgClass<tEcrPrgSharp410MixMatch>();
    registerEcrPrgClass<tEcrPrgSharp420MixMatch>();
    registerSharp410LinkForms();
    // The keyboard and its layout forms.
    registerSharp410Keyboards();
    // The graphic logos and their editor.
    registerSharp410GraphicLogos();
    // The currency descriptor, message and transaction texts and their forms.
    registerEcrPrgClass<tEcrPrgSharp410CurrencyDesc>();
    registerEcrPrgClass<tEcrPrgSharp420CurrencyDesc>();
    registerEcrPrgClass<tEcrPrgSharp410MsgText>();
    registerEcrPrgClass<tEcrPrgSharp420MsgText>();
    registerEcrPrgClass<tEcrPrgSharp410TransactionText>();
    registerEcrPrgClass<tEcrPrgSharp420TransactionText>();
    registerSharp410TextForms();
    // The direct keys, their record form and listing.
    registerSharp410DirectKeys();
    // The function keys, their list forms and key dialogs.
    registerSharp410FunctionKeys();
    // The auto keys, their record form and listing.
    registerSharp410AutoKeys();
    // The scale tares, barcode reader, set PLUs and slip logo text and their forms.
    registerEcrPrgClass<tEcrPrgSharp410ScaleTare>();
    registerEcrPrgClass<tEcrPrgSharp420ScaleTare>();
    registerEcrPrgClass<tEcrPrgSharp410BarcodeTable>();
    registerEcrPrgClass<tEcrPrgSharp420BarcodeTable>();
    registerEcrPrgClass<tEcrPrgSharp410SetPLU>();
    registerEcrPrgClass<tEcrPrgSharp420SetPLU>();
    registerEcrPrgClass<tEcrPrgSharp410SetPLU2A>();
    registerEcrPrgClass<tEcrPrgSharp420SetPLU2A>();
    registerEcrPrgClass<tEcrPrgSharp410SlipText>();
    registerEcrPrgClass<tEcrPrgSharp420SlipText>();
    registerSharp410ScalePluForms();
    // The kitchen printers, PBLU code format and PGM 2 secret code and their forms.
    registerEcrPrgClass<tEcrPrgSharp410KP>();
    registerEcrPrgClass<tEcrPrgSharp420KP>();
    registerEcrPrgClass<tEcrPrgSharp410PBLUCode>();
    registerEcrPrgClass<tEcrPrgSharp420PBLUCode>();
    registerEcrPrgClass<tEcrPrgSharp410PGM2Code>();
    registerEcrPrgClass<tEcrPrgSharp420PGM2Code>();
    registerSharp410KitchenForms();
    // The date and time, tax and stack report tables with their forms.
    registerSharp410DateTime();
    registerSharp410TaxTable();
    registerSharp410StackReport();
    // The reports, and their printouts (the department's is the 450's).
    registerSharp410Reports();
    registerSharp410TransactionReport();
    registerSharp410Printouts();
}
