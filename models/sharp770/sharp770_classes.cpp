/*
 * Makes the 770 known to the program in one pass at start-up: the 3300 family first, then the
 * model with its base table and report classes, the programming tables, the reports and last the
 * forms. Table specs name their forms as text, and the form registrations at the end give those
 * names their classes. A new 770 class has to be added here, or in one of the helpers called here,
 * to be found by name.
 */
#include "models/sharp770/sharp770_classes.h"

#include "core/model/model_classes.h"
#include "models/common/poll_exports.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp770/check_plu_printouts.h"
#include "models/sharp770/combo_ingredient_tables.h"
#include "models/sharp770/direct_key_form.h"
#include "models/sharp770/drive_thru_glu_reports.h"
#include "models/sharp770/employee_reports.h"
#include "models/sharp770/employee_time_printout.h"
#include "models/sharp770/file_alloc_table.h"
#include "models/sharp770/func_key_table.h"
#include "models/sharp770/grand_total_tables.h"
#include "models/sharp770/keyboard_table.h"
#include "models/sharp770/markdown_hourly_stock_reports.h"
#include "models/sharp770/plu_forms.h"
#include "models/sharp770/plu_sales_reports.h"
#include "models/sharp770/plu_table.h"
#include "models/sharp770/preset_table.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/server_report.h"
#include "models/sharp770/server_tables.h"
#include "models/sharp770/settings_forms.h"
#include "models/sharp770/small_tables.h"
#include "models/sharp770/srv_table.h"
#include "models/sharp770/staff_tables.h"
#include "models/sharp770/table_record_forms.h"
#include "models/sharp770/tecr_prg_sharp770.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"
#include "models/sharp770/tlog_report.h"
#include "models/sharp770/trans_report.h"

void registerSharp770Classes()
{
    // The flag is set before the work begins, so a nested call returns at once instead of
    // registering everything again. It has no lock: calls belong on one thread.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The 770's key-size and Srv tables derive from 3300 classes, so that family goes in first.
    // Calling it here keeps the order even when the caller has not done so.
    registerSharp3300Classes();
    registerEcrClass<tEcrSharp770>();
    tEcrSharp::OfferModel(tEcrSharp770::StaticClass(), 12);
    // The base of tables such as Server and Employee, registered ahead of them.
    registerEcrPrgClass<tEcrPrgSharp770>();
    registerEcrRptClass<tEcrRptSharp770>();

    // The programming tables, each listed or not, so that stored machines holding them read back.
    // In the register's order: the classes still to come take their places among them.
    registerEcrPrgClass<tEcrPrgSharp770ComboMealTbl>();
    registerEcrPrgClass<tEcrPrgSharp770Employee>();
    registerEcrPrgClass<tEcrPrgSharp770FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp770GTCnsldt>();
    registerEcrPrgClass<tEcrPrgSharp770GTCurnt>();
    registerEcrPrgClass<tEcrPrgSharp770Ingrdnt>();
    registerEcrPrgClass<tEcrPrgSharp770JobLocTbl>();
    registerEcrPrgClass<tEcrPrgSharp770LnkPLUTbl>();
    registerEcrPrgClass<tEcrPrgSharp770PLU>();
    registerEcrPrgClass<tEcrPrgSharp770PLUAppend>();
    registerEcrPrgClass<tEcrPrgSharp770PluCO>();
    registerEcrPrgClass<tEcrPrgSharp770PluSale>();
    registerEcrPrgClass<tEcrPrgSharp770Preset>();
    registerEcrPrgClass<tEcrPrgSharp770KeySizeTable>();
    registerEcrPrgClass<tEcrPrgSharp770Server>();
    // Shares the server table's name and layout but is a class of its own, so it needs its own
    // entry to read back from a stored machine.
    registerEcrPrgClass<tEcrPrgSharp770ServerAppend>();
    registerEcrPrgClass<tEcrPrgSharp770Srv>();
    registerEcrPrgClass<tEcrPrgSharp770ZCounts>();

    // These three register through their own functions, so look there, not in the list above, for
    // the function-key, keyboard and direct-key classes.
    registerSharp770FuncKeys();
    registerSharp770Keyboard();
    registerSharp770DirectKey();

    // The report classes, each listed or not, in the family's order.
    registerEcrRptClass<tEcrRptSharp770DeptMrkDwn>();
    registerEcrRptClass<tEcrRptSharp770DrvThru>();
    registerEcrRptClass<tEcrRptSharp770DrvThruClsd>();
    registerEcrRptClass<tEcrRptSharp770EmplSls>();
    registerEcrRptClass<tEcrRptSharp770EmplTim>();
    registerEcrRptClass<tEcrRptSharp770Glu>();
    registerEcrRptClass<tEcrRptSharp770GluClsd>();
    registerEcrRptClass<tEcrRptSharp770HourlyGrp>();
    registerEcrRptClass<tEcrRptSharp770IngrdntStck>();
    registerEcrRptClass<tEcrRptSharp770Plu>();
    // Attaches export traits to the PLU report, the one report class given them in this function,
    // directly after the class itself is registered.
    pollexport::registerLayoutTraits<tEcrRptSharp770Plu>(sharp::PluNumExport({QStringLiteral("PLU")}));
    registerEcrRptClass<tEcrRptSharp770PluByDept>();
    registerEcrRptClass<tEcrRptSharp770PluStck>();
    registerEcrRptClass<tEcrRptSharp770Srvr>();
    registerEcrRptClass<tEcrRptSharp770Trans>();
    registerEcrRptClass<tEcrRptSharp770TLog>();
    registerSharp770Printouts();
    registerSharp770EmplTimPrintout();

    // The helpers tie form names to form classes. The record-form helper, for instance, registers
    // "TFrmEcrPrgSharp770Server", which the specs of both Server and Server Append name as their
    // detail form.
    registerSharp770SettingsForms();
    registerSharp770PluForms();
    registerSharp770ReportForms();
    registerSharp770RecordForms();
}
