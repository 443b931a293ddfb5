#pragma once

#include "models/sharp750/table_forms.h"

// "Condiment Table": one 600 condiment table, its repeat count after the next table's number
// and its fifteen PLUs; zeros between PLUs close up when the table is accepted.
class TFrmEcrPrgSharp600CondTbl : public TFrmEcrPrgSharp750CondTbl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the form above and the listing "TFrmEcrPrgSharp600CondTblQr" by their class names.
void registerSharp600CondForms();
