/*
 * Declares the 600's reports to the rest of the program. One table holds the constants of each
 * report, another the column lists of those that can be consolidated, and the registration
 * function makes the report classes, their option forms and their printouts known. The tables
 * refer to classes by name as text, while registration uses the types themselves, so the two must
 * be kept in step by hand: the nineteen classes registered are the nineteen in the table. A new
 * report needs a row, a registration line and, if it is to be consolidated, an entry in the lists.
 */
#include "models/sharp600/report_classes.h"

#include "core/model/model_classes.h"
#include "models/common/poll_exports.h"
#include "models/common/report_family.h"
#include "models/sharp600/daily_cust_reports.h"
#include "models/sharp600/dept_reports.h"
#include "models/sharp600/glu_reports.h"
#include "models/sharp600/hourly_server_reports.h"
#include "models/sharp600/plu_reports.h"
#include "models/sharp600/report_option_forms.h"
#include "models/sharp600/report_printouts.h"
#include "models/sharp600/tlog_report.h"

namespace sharp600 {

namespace {

using sharp::kAllWidths;
using sharp::ReportConstants;

// The PLU/UPC and dynamic UPC reports choose their parameter string themselves, from the
// machine's allocation of the PLU file.
constexpr ReportConstants kFamily600[] = {
    {"tEcrRptSharp600CustSales1", "Customer Sales 1", 175, "85", false, "800000000000", 50, -1, -1,
     "tEcrRptSharp600CustSales1.DB", "TfrmEcrRptOptSharp600NoArea1NoZero", "TQrEcrRptSharp600CustomerSales"},
    {"tEcrRptSharp600CustSales", "Customer Sales 2", 175, "89", false, "800000000000", 50, -1, -1,
     "tEcrRptSharp600CustSales.DB", "TfrmEcrRptOptSharp600NoArea1NoZero", "TQrEcrRptSharp600CustomerSales"},
    {"tEcrRptSharp600Daily", "Daily Net", 113, "70", false, "010000000000", 22, -1, -1, "tEcrRptSharp600Daily.DB",
     "TfrmEcrRptOptSharp600NoArea1NoZero", "TQrEcrRptSharp750Daily", 121, "001000000000"},
    {"tEcrRptSharp600Dept", "Department", 1, "10", false, "", 28, 4, -1, "tEcrRptSharp600Dept.DB",
     "TfmEcrRptOptSharp600", "TQrEcrRptSharp750Dept"},
    {"tEcrRptSharp600DeptGrp", "Department Group", 1, "13", false, "", 28, 4, -1, "tEcrRptSharp600DeptGrp.DB",
     "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp600DeptGroup"},
    {"tEcrRptSharp600DeptMrkDwn", "Dept. Markdown", 2, "19", false, "", 16, 0, -1, "tEcrRptSharp600DptMdn.DB",
     "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp750DeptMrkDwn"},
    {"tEcrRptSharp600DynUpc", "Dynamic UPC", 50, "69", false, "", 0, kAllWidths, -1, "tEcrRptSharp600DynUPC.DB",
     "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600UPC"},
    {"tEcrRptSharp600DynUpcByDept", "Dynamic UPC By Dept", 50, "69", false, "", 0, kAllWidths, -1,
     "tEcrRptSharp600DynUpcByDept.DB", "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600UPCByDept"},
    {"tEcrRptSharp600Glu", "GLU", 145, "80", false, "800000000000", 118, -1, -1, "tEcrRptSharp600Glu.DB",
     "TfrmEcrRptOptSharp600NoArea2NoZero", "TQrEcrRptSharp600GLU", 0, "801000000000"},
    {"tEcrRptSharp600GluClsd", "GLU Closed", 146, "82", false, "800000000000", 292, -1, -1,
     "tEcrRptSharp600GluClsd.DB", "TfrmEcrRptOptSharp600NoArea2NoZero", "TQrEcrRptSharp600GLUClsd", 0,
     "801000000000"},
    {"tEcrRptSharp600Hourly", "Hourly", 97, "60", false, "", 24, -1, -1, "tEcrRptSharp600Hourly.DB",
     "TfrmEcrRptOptSharp600NoArea2", "TQrEcrRptSharp750Hourly"},
    {"tEcrRptSharp600HourlyGrp", "Hourly Group", 98, "", false, "", 20, -1, -1, "tEcrRptSharp600HlyGp.DB",
     "TfrmEcrRptOptSharp600NoArea2", "TQrEcrRptSharp750HourlyGrp"},
    {"tEcrRptSharp600KeyCapture", "Key Capture", 169, "", false, "800000000000", 60, -1, -1,
     "tEcrRptSharp600KeyCapture.DB", "TfrmEcrRptOptSharp600NoArea1_2NoZNoZero", "TQrEcrRptSharp600KeyCapture"},
    {"tEcrRptSharp600Plu", "PLU/UPC", 17, "20", false, "", 0, kAllWidths, -1, "tEcrRptSharp600Plu.DB",
     "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600PLU"},
    {"tEcrRptSharp600PluByDept", "PLU/UPC By Dept", 17, "20", false, "", 0, kAllWidths, -1,
     "tEcrRptSharp600PluByDept.DB", "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600PLUByDept"},
    {"tEcrRptSharp600PluStck", "PLU/UPC Stock", 17, "24", false, "140000000000", 30, 4, -1,
     "tEcrRptSharp600PluStck.DB", "TfrmEcrRptOptSharp600NoInlineNoArea2NoZ", "TQrEcrRptSharp600PLUstk"},
    {"tEcrRptSharp600Trans", "Transactions", 49, "30", false, "", 22, -1, -1, "tEcrRptSharp600Trans.DB",
     "TfmEcrRptOptSharp600", "TQrEcrRptSharp600Trans"},
    {"tEcrRptSharp600TLog", "T-LOG", 136, "5999", true, "", 66, -1, -1, "tEcrRptSharp600TLog.DB",
     "TfrmEcrRptOptSharp600TLog", "TQrEcrRptSharp750TLog"},
    {"tEcrRptSharp600Srvr", "Server", 82, "40", false, "", 22, -1, -1, "tEcrRptSharp600Srvr.DB",
     "TfrmEcrRptOptSharp600NoInlineNoZero", "TQrEcrRptSharp750Srvr"},
};

// Ties a report class, by its name, to the columns used when its data is consolidated.
struct NamedLists
{
    // Points at a string literal, so it needs no owner; the search compares it by content.
    const char* className;
    // Three lists in a fixed order: the columns that identify a row, the columns that hold its
    // amounts and counts, and all of these together. For "tEcrRptSharp600Srvr" that is three, two
    // and five names. A column added to one of the first two belongs in the third as well.
    ConsolidationLists lists;
};

const std::vector<NamedLists>& consolidationLists600()
{
    // Turns plain literals into the QStringList that each entry needs, so that the table below
    // stays readable.
    const auto list = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* name : names)
            out << QString::fromLatin1(name);
        return out;
    };
    // Filled at the first call and never changed afterwards. FindConsolidationLists hands out
    // pointers into this vector, so adding to it or sorting it later would leave callers with
    // dangling pointers. In the PLU/UPC entry the third list does not simply join the first two:
    // it puts "PLU NUM" before "Level", while the first list starts with "Level".
    static const std::vector<NamedLists> lists{
        {"tEcrRptSharp600Hourly",
         {list({"Period", "Hour"}), list({"Amount", "Quantity", "Guest Count"}),
          list({"Period", "Hour", "Amount", "Quantity", "Guest Count"})}},
        {"tEcrRptSharp600Plu",
         {list({"Level", "PLU NUM", "Type"}), list({"Amount", "Quantity", "Combo Amt", "Combo Qty", "Waste"}),
          list({"PLU NUM", "Level", "Type", "Amount", "Quantity", "Combo Amt", "Combo Qty", "Waste"})}},
        {"tEcrRptSharp600PluByDept",
         {list({"Dept", "PLU Num", "Level", "Type"}), list({"Amount", "Quantity", "Combo Amt", "Combo Qty", "Waste"}),
          list({"Dept", "PLU Num", "Level", "Type", "Amount", "Quantity", "Combo Amt", "Combo Qty", "Waste"})}},
        {"tEcrRptSharp600Srvr",
         {list({"Clerk", "Func No", "Desc"}), list({"Amount", "Quantity"}),
          list({"Clerk", "Func No", "Desc", "Amount", "Quantity"})}},
    };
    return lists;
}

} // namespace

// The span looks straight at the static table, so it stays valid for the whole run and callers
// need not copy it.
std::span<const ReportConstants> ReportFamily()
{
    return kFamily600;
}

// Walks the few entries in turn and returns the address of the matching lists, which the caller
// must not free. "tEcrRptSharp600Srvr" is found at the fourth entry; "tEcrRptSharp600Dept" matches
// none.
const ConsolidationLists* FindConsolidationLists(const QByteArray& className)
{
    // By exact class: the dynamic UPC report, a PLU/UPC report by descent, has none.
    for (const NamedLists& named : consolidationLists600())
        if (className == named.className)
            return &named.lists;
    // Null is an ordinary answer, meaning that the report has no lists, so callers must test for
    // it before use.
    return nullptr;
}

} // namespace sharp600

// To be called at start-up, before a report of this family is looked up by its class name.
void registerSharp600Reports()
{
    // The constants table holds only text, so these lines are what bring the real types in. Their
    // order differs from the table's, as the two are matched by name and not by position.
    registerEcrRptClass<tEcrRptSharp600CustSales>();
    registerEcrRptClass<tEcrRptSharp600CustSales1>();
    registerEcrRptClass<tEcrRptSharp600Daily>();
    registerEcrRptClass<tEcrRptSharp600Dept>();
    registerEcrRptClass<tEcrRptSharp600DeptGrp>();
    registerEcrRptClass<tEcrRptSharp600DeptMrkDwn>();
    registerEcrRptClass<tEcrRptSharp600DynUpc>();
    registerEcrRptClass<tEcrRptSharp600DynUpcByDept>();
    registerEcrRptClass<tEcrRptSharp600Glu>();
    registerEcrRptClass<tEcrRptSharp600GluClsd>();
    registerEcrRptClass<tEcrRptSharp600Hourly>();
    registerEcrRptClass<tEcrRptSharp600HourlyGrp>();
    registerEcrRptClass<tEcrRptSharp600KeyCapture>();
    registerEcrRptClass<tEcrRptSharp600Plu>();
    // The poll export's column traits are attached to this one type. The line names neither the
    // by-department and stock reports nor the dynamic UPC ones, so a report that needs such traits
    // must have its own call.
    pollexport::registerLayoutTraits<tEcrRptSharp600Plu>(sharp::PluNumExport({QStringLiteral("PLU/UPC")}));
    registerEcrRptClass<tEcrRptSharp600PluByDept>();
    registerEcrRptClass<tEcrRptSharp600PluStck>();
    registerEcrRptClass<tEcrRptSharp600Srvr>();
    registerEcrRptClass<tEcrRptSharp600TLog>();
    registerEcrRptClass<tEcrRptSharp600Trans>();
    // The rows of the constants table name their option forms and printouts as text too, so both
    // sets are registered along with the reports that use them.
    registerSharp600OptionForms();
    registerSharp600Printouts();
}
