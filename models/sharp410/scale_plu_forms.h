#pragma once

#include "editing/record_forms.h"

class QLineEdit;

// "Scale Tare Preset": the nine tares of the table's one record.
class TFrmEcrPrgSharp410ScaleTare : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410ScaleTare(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Barcode Reader Table": the four settings, each a list of its choices; no export or import.
class TfrmEcrPrgSharp410BarcodeReader : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410BarcodeReader(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                    ui::TableModel* Source = nullptr);
};

// "Set PLU" of either ROM: the set's number, its PLU code and the ten tied codes, each code edit
// taking as many digits as the program's record holds (6, or 14 on an RCC2A).
class TFrmEcrPrgSharp410SetPLU : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410SetPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // "DBEdit1" (number), "DBEdit2" (PLU code), "DBEdit3" to "DBEdit12" (the tied codes).
    QLineEdit* edit(int number) const;
};

// "Slip Logo Text": the six lines of the table's one record.
class TFrmEcrPrgSharp410SlipText : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410SlipText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms by their class names.
void registerSharp410ScalePluForms();
