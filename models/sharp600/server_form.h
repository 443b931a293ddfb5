#pragma once

#include "editing/record_forms.h"

// "Server": one 600 server, its codes, name, drawer, rate, terminal and IRC numbers, the two
// flags and, under "GLU Codes", its fifty GLU codes. Each editor is named as its control
// ("edtServerNum", "chbxReg", "dbt1" ... "dbt50").
class TFrmEcrPrgSharp600Server : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the form above and the listing "TFrmEcrPrgSharp600ServerQr" by their class names.
void registerSharp600ServerForms();
