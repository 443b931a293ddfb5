#pragma once

#include "editing/record_forms.h"
#include "models/sharp750/direct_key_form.h"

// The detail form of a 600 direct key: its position, its type, and the department or the five
// levels. An unused key cannot be edited.
class TFrmEcrPrgSharp600DirectKey : public TFrmEcrPrgSharp750DirectKey
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Capture Job Preset": the job's number and its four prompts, each with its text, data entry
// type, lengths and print flag.
class TFrmEcrPrgSharp600CaptureJob : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600CaptureJob(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Capture Key Preset": the key's number, whether it begins or ends enforced data capture, its
// job, its text and print flag.
class TFrmEcrPrgSharp600CaptureKey : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600CaptureKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "PLU Menu": the menu's number and title and its fifteen entries, each a kind ("INHIBIT",
// "MENU", "PLU") and a number. A menu or PLU entry of number 0 is refused; an inhibited entry
// keeps no number.
class TFrmEcrPrgSharp600PLUMenuFm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600PLUMenuFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    bool CheckRow() override;
};

// The forms and listings of the 600's key tables, under their class names.
void registerSharp600KeyTableForms();
