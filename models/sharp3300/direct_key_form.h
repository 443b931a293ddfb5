#pragma once

#include "models/sharp750/direct_key_form.h"

// The detail form of a 3300 direct key: its position and screen, its type (unused, department,
// PLU, combo PLU), and the department or the ten levels. An unused key cannot be edited.
class TFrmEcrPrgSharp3300DirectKey : public TFrmEcrPrgSharp750DirectKey
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp3300DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp3300DirectKeyForm();
