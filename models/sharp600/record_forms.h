#pragma once

#include "models/common/counters_form.h"
#include "models/sharp750/grand_total_form.h"

// "Grand Total" of the 600: its five totals, read only ("GT 3 (-)" and "Balance GT" among them).
class TfrmEcrPrgSharp600GT : public TfrmEcrPrgSharp750GT
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp600GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Z Counts" of the 600: its eleven counters, read only.
class TFrmEcrPrgSharp600ZCounts : public TFrmEcrPrgSharpZCounts
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms under their class names for the programs' Maintain.
void registerSharp600RecordForms();
