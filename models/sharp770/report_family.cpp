/*
 * Holds one row of constants for each of the 770's report classes, tied to the class by its name
 * as text. A misspelled name still compiles, so a class and its row must be renamed together. The
 * same applies to option forms: the server report's row names the form that the 770's dialog code
 * registers under exactly that text. Codes need not be unique, since the three PLU reports share
 * 17, so a row is identified by its class name. Some rows give two table files, separated by a
 * semicolon.
 */
#include "models/sharp770/report_family.h"

namespace sharp770 {

namespace {

using sharp::ReportConstants;

// The PLU reports send their parameter string only when the register's PLU file asks for it;
// the two classes decide that themselves.
constexpr ReportConstants kFamily[] = {
    {"tEcrRptSharp770DeptMrkDwn", "Dept. Markdown", 2, "", false, "", 18, 4, -1,
     "tEcrRptSharp770DptMdn.DB;tEcrRptSharp770DeptMrkdwn.DB", "TfrmEcrRptOptSharp750NoZNoZero",
     "TQrEcrRptSharp750DeptMrkDwn"},
    {"tEcrRptSharp770DrvThru", "Drive Thru", 147, "85", false, "800000000000", 94, -1, -1,
     "tEcrRptSharp770DrvThru.DB", "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp750DrvThru"},
    {"tEcrRptSharp770DrvThruClsd", "Drive Thru Closed", 148, "87", false, "800000000000", 480, -1, -1,
     "tEcrRptSharp770DrvCld.DB", "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp770ClsdDrvThru"},
    {"tEcrRptSharp770EmplSls", "Employee Sales", 92, "58", false, "800000000000", 40, -1, -1,
     "tEcrRptSharp770EmplSls.DB", "TfrmEcrRptOptSharp750NoArea1", "TQrEcrRptSharp750EmplSls"},
    {"tEcrRptSharp770EmplTim", "Employee Time", 93, "", false, "800000000000", 56, -1, -1,
     "tEcrRptSharp770EmplTim.DB", "TfrmEcrRptOptSharp3300EmplTime", "TQrEcrRptSharp770EmplTim"},
    {"tEcrRptSharp770Glu", "GLU", 145, "80", false, "800000000000", 94, -1, -1, "tEcrRptSharp770Glu.DB",
     "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp770GLU"},
    {"tEcrRptSharp770GluClsd", "GLU Closed", 146, "80", false, "800000000000", 160, -1, -1,
     "tEcrRptSharp770GluClsd.DB", "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp750GLU"},
    {"tEcrRptSharp770HourlyGrp", "Hourly Group", 98, "29", false, "", 20, -1, -1,
     "tEcrRptSharp770HlyGp.DB;tEcrRptSharp770HourlyGrp.DB", "TfrmEcrRptOptSharp750NoArea2",
     "TQrEcrRptSharp750HourlyGrp"},
    {"tEcrRptSharp770IngrdntStck", "Ingredient Stock", 23, "75", false, "140000000000", 28, -1, -1,
     "tEcrRptSharp770IgtStk.DB;tEcrRptSharp770IgtStk.DB", "TfrmEcrRptOptSharp750NoArea2NoZNoZero",
     "TQrEcrRptSharp750IngrdntStck"},
    {"tEcrRptSharp770Plu", "PLU", 17, "20", false, "010001000100", 24, 4, -1, "tEcrRptSharp770Plu.DB",
     "TfmEcrRptOptSharp750", "TQrEcrRptSharp770PLU"},
    {"tEcrRptSharp770PluByDept", "PLU By Dept", 17, "20", false, "010001000100", 24, 4, -1,
     "tEcrRptSharp770PluByDept.DB", "TfmEcrRptOptSharp750", "TQrEcrRptSharp770PLUByDept"},
    {"tEcrRptSharp770PluStck", "PLU Stock", 17, "", false, "140000000000", 0, 0, 4,
     "tEcrRptSharp770PluStck.DB", "TfrmEcrRptOptSharp750NoArea2NoZNoZero", "TQrEcrRptSharp750PLUStck"},
    {"tEcrRptSharp770Srvr", "Server", 82, "40", false, "", 22, -1, -1, "tEcrRptSharp770Srvr.DB",
     "TfmEcrRptOptSharp770Srvr", "TQrEcrRptSharp750Srvr"},
    {"tEcrRptSharp770Trans", "Transactions", 49, "30", false, "", 22, -1, -1, "tEcrRptSharp770Trans.DB",
     "TfmEcrRptOptSharp750", "TQrEcrRptSharp750Trans"},
    {"tEcrRptSharp770TLog", "T-LOG", 136, "5999", true, "", 52, -1, -1, "tEcrRptSharp770TLog.DB",
     "TfrmEcrRptOptSharp750TLog", "TQrEcrRptSharp750TLog"},
};

} // namespace

// The rows are compile-time constants, so this may be called even while other static objects are
// still being set up.
std::span<const sharp::ReportConstants> ReportFamily()
{
    // The span points at the array itself, which lives as long as the program, so callers may keep
    // it without copying. Its length comes from the array, and a new row needs no change here.
    return kFamily;
}

} // namespace sharp770
