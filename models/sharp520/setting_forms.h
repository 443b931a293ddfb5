#pragma once

#include "models/common/counters_form.h"
#include "models/common/preset_form.h"
#include "models/sharp750/settings_forms.h"

// "SRV Parameters" of the 520 and 530: the 750's system-parameter form over the 520's
// descriptors, on the pages "901 - 909", "910 - 916" and "917 - 929". Every logical field a check
// box, every number a list whose items are the options; "Waste1" to "Waste4" have no control.
class TFrmEcrPrg520SrvFm : public TFrmEcrPrgSharp750Srv
{
    Q_OBJECT
public:
    TFrmEcrPrg520SrvFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Preset" of the 520 and 530 on three pages: the features 1 to 4 and 5 to 13 as check boxes,
// the slip lines, alarms, secret codes and periods as number edits on "Miscellaneous".
class TfrmEcrPrgSharp520Preset : public TFrmEcrPrgSharpPreset
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp520Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The kitchen printers and the chit, each on a page of its own: the printing switches, the kind
// of printer and the backing printer as lists of their numbers, the name.
class TFrmEcrPrgSharp520KP : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520KP(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    void FormActivate() override;
};

// "Z Counts" of the 520 and 530: the seven counters, read only.
class TFrmEcrPrgSharp520ZCounts : public TFrmEcrPrgSharpZCounts
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms under their class names for the programs' Maintain.
void registerSharp520Forms();
