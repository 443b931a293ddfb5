#pragma once

#include "editing/record_forms.h"

class QLineEdit;

// "Cashier": one cashier. Leaving the number, code or drawer edit checks the three in that order
// and stops at the first out of range: the user is told and the field holds 0 to type again
// (the number 0 to 20, the code 0 to 9999, the drawer 0 to 2). OK checks the same.
class TfrmEcrPrgSharp410Cashier : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410Cashier(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // "DBEdit1" (number), "DBEdit2" (name), "DBEdit3" (code), "DBEdit4" (drawer).
    QLineEdit* edit(int number) const;

    // The checks; true when all passed.
    bool Validate();

protected:
    bool AcceptRow() override;
};

// Registers the form and the listing ("TFrmEcrPrgSharp410CashierQr") by their class names.
void registerSharp410CashierForms();
