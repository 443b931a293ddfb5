/*
 * Holds the constants of the 550's reports in one table and hands them out as a span. A row ties a
 * report class to its title, register file number, job, record size, table file, option form and
 * printout. "PLU" and "PLU By Dept" ask for the same file and job and differ in table and
 * printout. The form and printout names are looked up as text, so renaming one means changing its
 * registration as well.
 */
#include "models/sharp550/report_family.h"

namespace sharp550 {

namespace {

using sharp::ReportConstants;

// Records of 0 characters: "Department And Transaction Z" only resets the register and keeps
// no rows.
constexpr ReportConstants kFamily550[] = {
    {"tEcrRptSharp550CashrTotal", "Cashier", 66, "50", false, "", 20, 15, -1, "tEcrRptSharp550CashrTotal.DB",
     "TfmEcrRptOptSharp550NoSkipOneItem", "TQrEcrRptSharp550Cashier"},
    {"tEcrRptSharp550Dept", "Department", 1, "10", false, "", 20, 4, -1, "tEcrRptSharp550Dept.DB",
     "TfmEcrRptOptSharp550NoZ", "TQrEcrRptSharp550Dept"},
    {"tEcrRptSharp550DeptTransZ", "Department And Transaction Z", 1, "00", false, "", 0, -1, -1,
     "tEcrRptSharp550DeptTransZ.DB", "TfmEcrRptOptSharp550NoX", "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp550DlyConTotal", "Daily Net Consolidation Totalizer", 121, "70", false, "", 22, -1, -1,
     "tEcrRptSharp550DlyConTotal.DB", "TfmEcrRptOptSharp550NoArea1", "TQrEcrRptSharp550Daily"},
    {"tEcrRptSharp550DlyTotal", "Daily Net Totalizer", 113, "70", false, "2100", 22, -1, -1,
     "tEcrRptSharp550DlyTotal.DB", "TfmEcrRptOptSharp550NoArea1", "TQrEcrRptSharp550Daily"},
    {"tEcrRptSharp550HrlyTotal", "Hourly Totalizer", 97, "60", false, "", 18, -1, -1,
     "tEcrRptSharp550HrlyTotal.DB", "TfmEcrRptOptSharp550NoArea2", "TQrEcrRptSharp550Hourly"},
    {"tEcrRptSharp550PLU", "PLU", 17, "20", false, "", 22, 4, -1, "tEcrRptSharp550PLU.DB",
     "TfmEcrRptOptSharp550NoArea2", "TQrEcrRptSharp550PLU"},
    {"tEcrRptSharp550PLUByDept", "PLU By Dept", 17, "20", false, "", 22, 4, -1, "tEcrRptSharp550PLUByDept.DB",
     "TfmEcrRptOptSharp550NoArea2", "TQrEcrRptSharp550PLUByDept"},
    {"tEcrRptSharp550TranactnTotal", "Transaction Totalizer", 33, "30", false, "", 20, -1, -1,
     "tEcrRptSharp550TranactnTotal.DB", "TfmEcrRptOptSharp550NoZ", "TQrEcrRptSharp550Trans"},
};

} // namespace

std::span<const sharp::ReportConstants> ReportFamily()
{
    // The span points into a constant array that lives as long as the program, and takes its
    // length from it, so a new row needs no count changed.
    return kFamily550;
}

} // namespace sharp550
