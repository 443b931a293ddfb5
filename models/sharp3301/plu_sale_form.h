#pragma once

#include "models/sharp750/plu_sale_form.h"

// "PLU Sale List" of the 3301: the sale-list form on the PLU program of the machine's ROM (the
// PLU2E program on a RBE2E); adding a PLU leaves its row as it is.
class TfrmEcrPrgSharp3301PLUSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3301PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    // The form on the machine's program of class `pluClass`, whose table `rules` describe.
    TfrmEcrPrgSharp3301PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                               const char* pluClass, const SaleRules& rules = {});
};

void registerSharp3301PluSaleForm();
