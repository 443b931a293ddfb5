/*
 * Describes the 450's stack reports as a constant list and hands it to the common form, which does
 * the editing; the class here only supplies the list.
 */
#include "models/sharp450/stack_report_form.h"

#include "editing/program_form.h"

namespace {

// An entry without a third value takes no range; where it is given, it is the number of digits in
// the range's limits.
constexpr sharp::StackReportKind kStackReports450[] = {
    {"General", 0},
    {"UPC Zero Sales", 7},
    {"All UPC", 9},
    {"Department", 16},
    {"Department All Group", 19},
    {"PLU", 32, 6},
    {"PLU Zero Sales", 39, 6},
    {"PLU Category", 41, 6},
    {"Transaction", 48},
    {"CID", 49},
    {"All Cashier", 80},
    {"Hourly", 96, 4},
    {"Daily Net", 112},
    {"PBLU", 128, 4},
};

} // namespace

TFrmEcrPrgSharp450StackReport::TFrmEcrPrgSharp450StackReport(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : StackReportForm(AOwner, Prg, Table, Source, List())
{
}

// Static because the constructor calls it to make an argument for the base, before the object's
// base part exists.
const sharp::StackListSpec& TFrmEcrPrgSharp450StackReport::List()
{
    static constexpr sharp::StackListSpec kList{.memoryBytes = 70, .reports = kStackReports450};
    return kList;
}

void registerSharp450StackReportForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp450StackReport>(QStringLiteral("TFrmEcrPrgSharp450StackReport"));
}
