#include "models/sharp3301/keyboard_screen_form.h"

const KeyboardScreenTables& TfrmEcrPrgSharp3301Keyboard::Sharp3301Tables()
{
    static constexpr KeyboardScreenTables kTables{
        "tEcrPrgSharp3301KeySizeTable", "tEcrPrgSharp3301AttributeTbl", "tEcrPrgSharp3301DirectKey",
        "tEcrPrgSharp3301PLU",          "tEcrPrgSharp3301Dept",         "tEcrPrgSharp3301ComboMealTbl"};
    return kTables;
}

TfrmEcrPrgSharp3301Keyboard::TfrmEcrPrgSharp3301Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TfrmEcrPrgSharp3300Keyboard(AOwner, Prg, Table, Source, Sharp3301Tables())
{
}

void registerSharp3301KeyboardForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp3301Keyboard>(QStringLiteral("TfrmEcrPrgSharp3301Keyboard"));
}
