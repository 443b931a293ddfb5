/*
 * Opens the 3300's keyboard screen with the 3301's own set of tables, and registers that form
 * under the 3301's name.
 */
#include "models/sharp3301/keyboard_screen_form.h"

TfrmEcrPrgSharp3301Keyboard::TfrmEcrPrgSharp3301Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TfrmEcrPrgSharp3300Keyboard(AOwner, Prg, Table, Source, sharp3301::kKeyboardScreenTables)
{
}

void registerSharp3301KeyboardForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp3301Keyboard>(QStringLiteral("TfrmEcrPrgSharp3301Keyboard"));
}
