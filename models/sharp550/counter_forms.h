#pragma once

#include "models/common/counters_form.h"
#include "models/sharp750/grand_total_form.h"

// "Grand Totals": the four totals of either 550 grand-total table.
class TfrmEcrPrgSharp550GT : public TfrmEcrPrgSharp750GT
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

private:
    static std::span<const Total> Totals550();
};

// "Z Counter": the eight counters of the 550, read only.
class TfrmEcrPrgSharp550ZCnt : public TFrmEcrPrgSharpZCounts
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550ZCnt(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms under their class names for the programs' Maintain.
void registerSharp550CounterForms();
