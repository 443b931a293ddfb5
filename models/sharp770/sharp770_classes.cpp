#include "models/sharp770/sharp770_classes.h"

#include "core/model/model_classes.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp770/employee_reports.h"
#include "models/sharp770/employee_time_printout.h"
#include "models/sharp770/file_alloc_table.h"
#include "models/sharp770/grand_total_tables.h"
#include "models/sharp770/markdown_hourly_stock_reports.h"
#include "models/sharp770/preset_table.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/server_report.h"
#include "models/sharp770/server_tables.h"
#include "models/sharp770/settings_forms.h"
#include "models/sharp770/small_tables.h"
#include "models/sharp770/srv_table.h"
#include "models/sharp770/staff_tables.h"
#include "models/sharp770/tecr_prg_sharp770.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"
#include "models/sharp770/trans_report.h"

void registerSharp770Classes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerSharp3300Classes();
    registerEcrClass<tEcrSharp770>();
    registerEcrPrgClass<tEcrPrgSharp770>();
    registerEcrRptClass<tEcrRptSharp770>();

    // The programming tables, each listed or not, so that stored machines holding them read back.
    // In the register's order: the classes still to come take their places among them.
    registerEcrPrgClass<tEcrPrgSharp770Employee>();
    registerEcrPrgClass<tEcrPrgSharp770FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp770GTCnsldt>();
    registerEcrPrgClass<tEcrPrgSharp770GTCurnt>();
    registerEcrPrgClass<tEcrPrgSharp770JobLocTbl>();
    registerEcrPrgClass<tEcrPrgSharp770LnkPLUTbl>();
    registerEcrPrgClass<tEcrPrgSharp770Preset>();
    registerEcrPrgClass<tEcrPrgSharp770KeySizeTable>();
    registerEcrPrgClass<tEcrPrgSharp770Server>();
    registerEcrPrgClass<tEcrPrgSharp770ServerAppend>();
    registerEcrPrgClass<tEcrPrgSharp770Srv>();
    registerEcrPrgClass<tEcrPrgSharp770ZCounts>();

    // The report classes of the family built so far, in the family's order.
    registerEcrRptClass<tEcrRptSharp770DeptMrkDwn>();
    registerEcrRptClass<tEcrRptSharp770EmplSls>();
    registerEcrRptClass<tEcrRptSharp770EmplTim>();
    registerEcrRptClass<tEcrRptSharp770HourlyGrp>();
    registerEcrRptClass<tEcrRptSharp770IngrdntStck>();
    registerEcrRptClass<tEcrRptSharp770Srvr>();
    registerEcrRptClass<tEcrRptSharp770Trans>();
    registerSharp770EmplTimPrintout();

    registerSharp770SettingsForms();
    registerSharp770ReportForms();
}
