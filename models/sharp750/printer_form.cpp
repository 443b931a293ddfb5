/*
 * Builds the editor for one printer row by tying each control to a column of the table model, and
 * registers it by name. The choices come from the printer table class, so the form keeps no lists
 * of its own.
 */
#include "models/sharp750/printer_form.h"

#include "models/sharp750/printer_table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

TFrmEcrPrgSharp750Prntr::TFrmEcrPrgSharp750Prntr(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                 ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Printer Programming"));
    const ui::TableModel& model = *dtsToUse();
    // The cutter's column is text, which is why the check box is given the two words to store. The
    // tray feed takes whole numbers from 0 to 9.
    setFields({
        ui::comboField(QStringLiteral("Printer Type"), model.column(QStringLiteral("Printer Type")),
                       tEcrPrgSharp750Prntr::PrinterTypeItems()),
        ui::comboField(QStringLiteral("Printer Name"), model.column(QStringLiteral("Printer Name")),
                       tEcrPrgSharp750Prntr::PrinterNameItems()),
        ui::comboField(QStringLiteral("Paper Sheet"), model.column(QStringLiteral("Paper Sheet")),
                       tEcrPrgSharp750Prntr::PaperSheetItems()),
        ui::checkBoxField(QStringLiteral("Auto Cutter"), model.column(QStringLiteral("Auto Cutter")),
                          QStringLiteral("False"), QStringLiteral("True")),
        ui::numberField(QStringLiteral("Tray ST Feed#"), model.column(QStringLiteral("Tray ST Feed#")),
                        base::Decimal(0, 0), base::Decimal(9, 0)),
    });
}

// The name must equal the form name in the printer program's Spec().
void registerSharp750PrinterForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp750Prntr>(QStringLiteral("TFrmEcrPrgSharp750Prntr"));
}
