#pragma once

#include "editing/grid_form.h"
#include "editing/record_forms.h"

class QLineEdit;

// "Currency Descriptor Text": the five currency symbols of the register's one record; no export
// or import.
class TFrmEcrPrgSharp410CurrencyDesc : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410CurrencyDesc(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // "DBEdit1" ("Domestic") to "DBEdit5" ("Foreign4").
    QLineEdit* edit(int number) const;
};

// "Transaction Text": the generic grid, whose search checks the value typed first: a label
// (the second "Search By" choice) must read as a number, a "Number" as an integer. A value that
// does not is refused with its message, the focus back on the value, and nothing is sought.
class TfrmEcrPrgSharp410TransactionGrd : public TFrmEcrPrgMntGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410TransactionGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);

    void btnSearchClick() override;
};

// Registers the forms by their class names.
void registerSharp410TextForms();
