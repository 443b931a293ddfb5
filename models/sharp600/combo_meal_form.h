#pragma once

#include "models/sharp3300/combo_meal_form.h"

// "Combo Meal" of the 600: one combo meal's title, table number, condiment table, entry and type,
// kitchen-printer text and printers, output options, attribute, CVM character and key-data
// entry, and its nine PLUs with their two prices. The four two-way options are lists over their
// logical fields; the PLUs take all 14 digits the register holds.
class TFrmEcrPrgSharp600Combo : public TFrmEcrPrgSharp3300Combo
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QComboBox* cbCondType() const;
};

// Registers the form above by its class name; the table prints with the 3300's combo listing.
void registerSharp600ComboForm();
