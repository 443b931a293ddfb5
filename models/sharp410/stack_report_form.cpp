/*
 * Gives the shared stack list form the report list of the program being edited and registers the
 * form under its class name.
 */
#include "models/sharp410/stack_report_form.h"

#include "editing/program_form.h"
#include "models/sharp410/stack_report_table.h"

namespace {

const sharp::StackListSpec& stackReports410Of(const tEcrPrg* Prg)
{
    // The list interface is no base of tEcrPrg, so it is looked for at run time; a null Prg also
    // ends at the 410's list.
    const auto* program = dynamic_cast<const sharp::StackListProgram*>(Prg);
    return program != nullptr ? program->StackList() : tEcrPrgSharp410StackReport::Reports410();
}

} // namespace

TFrmEcrPrgSharp410StackReport::TFrmEcrPrgSharp410StackReport(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : StackReportForm(AOwner, Prg, Table, Source, stackReports410Of(Prg))
{
}

void registerSharp410StackReportForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp410StackReport>(QStringLiteral("TFrmEcrPrgSharp410StackReport"));
}
