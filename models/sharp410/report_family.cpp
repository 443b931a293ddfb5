/*
 * Holds the constant data that tells the 410's and 420's report classes apart, so that the classes
 * can share one base. A row starts with the class name and goes on with the report's title, its
 * poll constants, the record size, the table or tables for the records, and the names of the
 * options form and the printout. Rows stand in pairs, a 410 class followed by its 420 twin, and a
 * pair differs in the class name and, where the polls are kept apart, in the table. The array is
 * fixed at compile time and handed out as a read-only view.
 */
#include "models/sharp410/report_family.h"

namespace sharp410 {

namespace {

using sharp::ReportConstants;

// Both models' "Daily Net" and "Department" polls share a table (told apart by "Poll Id"); each
// "Cashier" poll goes to its class's own. "Department/Trans Z Out" keeps its row in the 450's
// table.
constexpr ReportConstants kFamily410[] = {
    {"tEcrRptSharp410Cashier", "Cashier", 82, "50", false, "", 20, -1, -1, "tEcrRptSharp410Cashier.DB",
     "TfmEcrRptOptSharp410NoZero2", "TQrEcrRptSharp410Cashier"},
    {"tEcrRptSharp420Cashier", "Cashier", 82, "50", false, "", 20, -1, -1, "tEcrRptSharp420Cashier.DB",
     "TfmEcrRptOptSharp410NoZero2", "TQrEcrRptSharp410Cashier"},
    {"tEcrRptSharp410Daily", "Daily Net", 113, "70", false, "0100", 22, -1, -1, "tEcrRptSharp410Dly.DB",
     "TfmEcrRptOptSharp410NoArea1", "TQrEcrRptSharp410Daily"},
    {"tEcrRptSharp420Daily", "Daily Net", 113, "70", false, "0100", 22, -1, -1, "tEcrRptSharp410Dly.DB",
     "TfmEcrRptOptSharp410NoArea1", "TQrEcrRptSharp410Daily"},
    {"tEcrRptSharp410Department", "Department", 1, "10", false, "", 52, -1, -1,
     "tEcrRptSharp410Dpt.DB;tEcrRptSharp450Dpt.DB", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp420Department", "Department", 1, "10", false, "", 52, -1, -1,
     "tEcrRptSharp410Dpt.DB;tEcrRptSharp450Dpt.DB", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp410Department2A", "Department", 1, "10", false, "", 52, -1, -1,
     "tEcrRptSharp410Dpt2A.DB;tEcrRptSharp450Dpt.DB", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp420Department2A", "Department", 1, "10", false, "", 52, -1, -1,
     "tEcrRptSharp410Dpt2A.DB;tEcrRptSharp450Dpt.DB", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Department"},
    // Its records are never read; the size only gives the block arithmetic a value.
    {"tEcrRptSharp410DepartmentTransZ", "Department/Trans Z Out", 1, "00", false, "", 1, -1, -1,
     "tEcrRptSharp450DptZ.DB;tEcrRptSharp450DptZ", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp420DepartmentTransZ", "Department/Trans Z Out", 1, "00", false, "", 1, -1, -1,
     "tEcrRptSharp450DptZ.DB;tEcrRptSharp450DptZ", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp410Hourly", "Hourly", 97, "60", false, "", 18, -1, -1, "tEcrRptSharp410Hourly.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410Hourly"},
    {"tEcrRptSharp420Hourly", "Hourly", 97, "60", false, "", 18, -1, -1, "tEcrRptSharp420Hourly.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410Hourly"},
    {"tEcrRptSharp410Hourly2A", "Hourly", 97, "60", false, "", 18, -1, -1, "tEcrRptSharp410Hourly2A.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410Hourly"},
    {"tEcrRptSharp420Hourly2A", "Hourly", 97, "60", false, "", 18, -1, -1, "tEcrRptSharp420Hourly2A.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410Hourly"},
    {"tEcrRptSharp410PBLU", "PBLU", 145, "80", false, "8000", 420, -1, -1, "tEcrRptSharp410PBLU.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410PBLU"},
    {"tEcrRptSharp420PBLU", "PBLU", 145, "80", false, "8000", 420, -1, -1, "tEcrRptSharp420PBLU.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410PBLU"},
    {"tEcrRptSharp410PBLU2A", "PBLU", 145, "80", false, "8000", 420, -1, -1, "tEcrRptSharp410PBLU2A.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410PBLU"},
    {"tEcrRptSharp420PBLU2A", "PBLU", 145, "80", false, "8000", 420, -1, -1, "tEcrRptSharp420PBLU2A.DB", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410PBLU"},
    {"tEcrRptSharp410PLU", "PLU", 17, "20", false, "", 74, -1, -1, "tEcrRptSharp410PLU.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLU"},
    {"tEcrRptSharp420PLU", "PLU", 17, "20", false, "", 74, -1, -1, "tEcrRptSharp420PLU.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLU"},
    {"tEcrRptSharp410PLU2A", "PLU/UPC", 17, "20", false, "", 82, -1, -1, "tEcrRptSharp410PLU2A.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLU"},
    {"tEcrRptSharp420PLU2A", "PLU/UPC", 17, "20", false, "", 82, -1, -1, "tEcrRptSharp420PLU2A.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLU"},
    {"tEcrRptSharp410PLUByDept", "PLU By Dept", 17, "20", false, "", 74, -1, -1, "tEcrRptSharp410PLUByDept.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLUByDept"},
    {"tEcrRptSharp420PLUByDept", "PLU By Dept", 17, "20", false, "", 74, -1, -1, "tEcrRptSharp420PLUByDept.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLUByDept"},
    {"tEcrRptSharp410PLUByDept2A", "PLU/UPC By Dept", 17, "20", false, "", 82, -1, -1, "tEcrRptSharp410PLUByDept2A.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLUByDept"},
    {"tEcrRptSharp420PLUByDept2A", "PLU/UPC By Dept", 17, "20", false, "", 82, -1, -1, "tEcrRptSharp420PLUByDept2A.DB", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLUByDept"},
    // 410 and 420 polls share the transaction table.
    {"tEcrRptSharp410Transaction", "Transaction", 49, "30", false, "", 20, -1, -1,
     "tEcrRptSharp410Tran.DB;tEcrRptSharp450Tran", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Transaction"},
    {"tEcrRptSharp420Transaction", "Transaction", 49, "30", false, "", 20, -1, -1,
     "tEcrRptSharp410Tran.DB;tEcrRptSharp450Tran", "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Transaction"},
};

} // namespace

// The names in a row are plain strings that the compiler does not check. The last one has to be a
// name under which a printout is registered: the 420 rows give the 410's printout classes, so
// tEcrRptSharp420PLU prints through TQrEcrRptSharp410PLU. The one before it names the options
// form, which both models share in the same way. A 2A row with longer records needs its own size,
// as PLU/UPC has with 82 against the 74 of PLU. PLU By Dept keeps the poll constants of PLU and
// changes the title, the table and the printout.
std::span<const ReportConstants> ReportFamily()
{
    // The array converts to a span that carries its own length, so a row added above is found
    // without a count to update. The span owns nothing, but the constexpr array lives as long as
    // the program, so a caller may keep the view.
    return kFamily410;
}

} // namespace sharp410
