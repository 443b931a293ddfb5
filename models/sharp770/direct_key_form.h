#pragma once

#include "models/sharp750/direct_key_form.h"

// The detail form of a 770 direct key: its position, its type (unused, department, PLU, combo
// PLU), and the department or the ten levels. An unused key cannot be edited.
class TFrmEcrPrgSharp770DirectKey : public TFrmEcrPrgSharp750DirectKey
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp770DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The table class and its detail form, with their registries.
void registerSharp770DirectKey();
