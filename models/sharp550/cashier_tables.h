#pragma once

#include "editing/record_forms.h"
#include "models/sharp550/tecr_prg_sharp550.h"

// "Cashier" of the 550, file 65: each cashier's number, drawer (0 to 3), code, stand-alone flag,
// IRC and name of 8 characters, a record of 28 characters.
class tEcrPrgSharp550CshrPreset : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550CshrPreset, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Cashier Append": every cashier, for the register to add to its file or change.
class tEcrPrgSharp550CshrAppend : public tEcrPrgSharp550CshrPreset
{
    KV_OBJECT(tEcrPrgSharp550CshrAppend, tEcrPrgSharp550CshrPreset)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // the cashier program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Cashier": one cashier with every field.
class TFrmEcrPrgSharp550CashierFm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550CashierFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the cashier form by its class name.
void registerSharp550CashierForm();
