#pragma once

#include "models/common/preset_form.h"

// "Preset" of the 600 on three pages: the prohibitions, print selections and zero-skips as check
// boxes, the two-way options as two-item lists over their logical fields, the timers and terms
// as number edits, the hourly memory as a list of its number. "Neg entry" has no control.
class TfrmEcrPrgSharp600Preset : public TFrmEcrPrgSharpPreset
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp600Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the form under its class name for the program's Maintain.
void registerSharp600PresetForm();
