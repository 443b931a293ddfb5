#pragma once

#include "models/sharp750/tax_table_form.h"

// "Tax Table": the shared tax editor over the "Pitch n" break points, the grid of type 2 showing
// all 73 of them, so a table of 73 breaks is edited and stored whole.
class TfrmEcrPrgSharp410TaxTable : public TfrmEcrPrgSharp600TaxTable
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the form and the listing ("TFrmEcrPrgSharp410TaxTableQr", the tax listing the Sharp
// families share, its breaks under "Pitch #") by their class names.
void registerSharp410TaxTableForms();
