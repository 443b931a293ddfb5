#include "models/sharp520/report_classes.h"

#include "core/model/model_classes.h"
#include "core/model/polls/export_traits.h"
#include "models/sharp520/plu_printouts.h"
#include "models/sharp520/plu_reports.h"
#include "models/sharp520/registered_reports.h"
#include "models/sharp520/report_option_form.h"
#include "models/sharp520/sales_reports.h"
#include "models/sharp600/report_option_forms.h"
#include "models/sharp600/report_printouts.h"

namespace sharp520 {

namespace {

using sharp::ReportConstants;

// Daily Net asks the stand-alone register's days unless option 7 names other registers.
constexpr ReportConstants kFamily520[] = {
    {"tEcrRptSharp520Daily", "Daily Net", 113, "70", false, "010000000000", 22, -1, -1, "tEcrRptSharp520Daily.DB",
     "TfmEcrRptOptSharp410NoArea1", "TQrEcrRptSharp750Daily", 0, "001000000000"},
    {"tEcrRptSharp520Dept", "Department", 1, "10", false, "", 28, 4, -1, "tEcrRptSharp520Dept.DB",
     "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp750Dept"},
    {"tEcrRptSharp520DepartmentTransZ", "Department/Trans Z Out", 1, "00", false, "", 1, -1, -1,
     "tEcrRptSharp520DptZ.DB;tEcrRptSharp450DptZ", "TfmEcrRptOptSharp410NoX", "TQrEcrRptSharp750Dept"},
    {"tEcrRptSharp520Hourly", "Hourly", 97, "60", false, "", 24, -1, -1, "tEcrRptSharp520Hourly.DB",
     "TfmEcrRptOptSharp410NoArea2", "TQrEcrRptSharp750Hourly"},
    {"tEcrRptSharp520Srvr", "Server", 66, "40", false, "", 22, -1, -1, "tEcrRptSharp520Srvr.DB",
     "TfmEcrRptOptSharp410NoZero2", "TQrEcrRptSharp750Srvr"},
    {"tEcrRptSharp520Trans", "Transactions", 49, "30", false, "", 22, -1, -1, "tEcrRptSharp520Trans.DB",
     "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp600Trans"},
    // Listed by no model. The markdown and hourly group polls go into the 600's tables, whose
    // definitions the 600's classes own.
    {"tEcrRptSharp520DeptGrp", "Department Group", 1, "13", false, "", 28, 4, -1, "tEcrRptSharp520DeptGrp.DB",
     "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp600DeptGroup"},
    {"tEcrRptSharp520DeptMrkDwn", "Dept. Markdown", 2, "19", false, "", 16, 0, -1, "tEcrRptSharp600DptMdn.DB",
     "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp750DeptMrkDwn"},
    {"tEcrRptSharp520Glu", "GLU", 145, "80", false, "800000000000", 118, -1, -1, "tEcrRptSharp520Glu.DB",
     "TfrmEcrRptOptSharp600NoArea2NoZero", "TQrEcrRptSharp600GLU", 0, "801000000000"},
    {"tEcrRptSharp520GluClsd", "GLU Closed", 146, "82", false, "800000000000", 292, -1, -1,
     "tEcrRptSharp520GluClsd.DB", "TfrmEcrRptOptSharp600NoArea2NoZero", "TQrEcrRptSharp600GLUClsd", 0,
     "801000000000"},
    {"tEcrRptSharp520HourlyGrp", "Hourly Group", 98, "", false, "", 20, -1, -1, "tEcrRptSharp600HlyGp.DB",
     "TfrmEcrRptOptSharp600NoArea2", "TQrEcrRptSharp750HourlyGrp"},
    // The PLU and dynamic UPC reports: records as long as the header's widths add up to; the
    // sales reports choose their request by the PLU file's layout (their GetCode3).
    {"tEcrRptSharp520DynUpc", "Dynamic UPC", 50, "69", false, "", 0, sharp::kAllWidths, -1,
     "tEcrRptSharp520DynUPC.DB", "TfmEcrRptOptSharp", "TQrEcrRptSharp520PLU"},
    {"tEcrRptSharp520DynUpcByDept", "Dynamic UPC By Dept", 50, "69", false, "", 0, sharp::kAllWidths, -1,
     "tEcrRptSharp520DynUpcByDept.DB", "TfmEcrRptOptSharp", "TQrEcrRptSharp520UPCByDept"},
    {"tEcrRptSharp520Plu", "PLU/UPC", 17, "20", false, "", 0, sharp::kAllWidths, -1, "tEcrRptSharp520Plu.DB",
     "TfmEcrRptOptSharp", "TQrEcrRptSharp520PLU"},
    {"tEcrRptSharp520PluByDept", "PLU/UPC By Dept", 17, "20", false, "", 0, sharp::kAllWidths, -1,
     "tEcrRptSharp520PluByDept.DB", "TfmEcrRptOptSharp", "TQrEcrRptSharp520PLUByDept"},
    {"tEcrRptSharp520PluStck", "PLU/UPC Stock", 17, "24", false, "140000000000", 0, sharp::kAllWidths, -1,
     "tEcrRptSharp520PluStck.DB", "TfmEcrRptOptSharp520NoZorArea2", "TQrEcrRptSharp520PLUstk"},
};

} // namespace

std::span<const ReportConstants> ReportFamily()
{
    return kFamily520;
}

} // namespace sharp520

void registerSharp520Reports()
{
    registerEcrRptClass<tEcrRptSharp520Daily>();
    registerEcrRptClass<tEcrRptSharp520Dept>();
    registerEcrRptClass<tEcrRptSharp520DepartmentTransZ>();
    registerEcrRptClass<tEcrRptSharp520DeptGrp>();
    registerEcrRptClass<tEcrRptSharp520DeptMrkDwn>();
    registerEcrRptClass<tEcrRptSharp520Glu>();
    registerEcrRptClass<tEcrRptSharp520GluClsd>();
    registerEcrRptClass<tEcrRptSharp520Hourly>();
    registerEcrRptClass<tEcrRptSharp520HourlyGrp>();
    registerEcrRptClass<tEcrRptSharp520Srvr>();
    registerEcrRptClass<tEcrRptSharp520Trans>();
    registerSharp520OptionForms();
    // The transactions and guest look-ups print with the 600's printouts, and the registered-only
    // reports ask with its option forms.
    registerSharp600Printouts();
    registerSharp600OptionForms();
    registerEcrRptClass<tEcrRptSharp520DynUpc>();
    registerEcrRptClass<tEcrRptSharp520DynUpcByDept>();
    registerEcrRptClass<tEcrRptSharp520Plu>();
    // A model DenView writes no fields for: its DenView export fails at the poll's first row.
    pollexport::registerLayoutTraits<tEcrRptSharp520Plu>({{QStringLiteral("PLU/UPC")}, {}, {}});
    registerEcrRptClass<tEcrRptSharp520PluByDept>();
    registerEcrRptClass<tEcrRptSharp520PluStck>();
    registerSharp520PluPrintouts();
}
