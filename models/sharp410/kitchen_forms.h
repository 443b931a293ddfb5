#pragma once

#include "editing/record_forms.h"

// "Kitchen Printer Table": the two kitchen printers and the chit, each on a page of its own;
// the printer lists store the number of the item chosen.
class TfrmEcrPrgSharp410KP : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410KP(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "PBLU Code Format": the start, end and current automatic codes.
class TFrmEcrPrgSharp410PBLUCode : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410PBLUCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "PGM 2 Secret Code": the one code.
class TFrmEcrPrgSharp410PGM2Code : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410PGM2Code(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms by their class names.
void registerSharp410KitchenForms();
