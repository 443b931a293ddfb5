#pragma once

#include "models/sharp3300/settings_forms.h"

// "Srv Parameters" of the 770: the 3300's form over the 770's descriptors ("Item Print Disp
// Recap" has no control; "Serv/Trans reset with open GLU" is added on "920-981").
class TFrmEcrPrgSharp770Srv : public TFrmEcrPrgSharp3300Srv
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp770Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Preset" of the 770: the 750's preset form over the 770's options, on two pages; the two-way
// options are two-item lists over their logical fields. The timers and "Reorder KP" have no
// control: they keep what the register sent.
class TfrmEcrPrgSharp770Preset : public TfrmEcrPrgSharp750Preset
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp770Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                             ui::TableModel* Source = nullptr);
};

void registerSharp770SettingsForms();
