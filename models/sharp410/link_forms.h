#pragma once

#include "editing/record_forms.h"

class QLineEdit;

// "Link PLU" of either ROM: the number, the PLU code and its five links, each code edit taking
// as many digits as the program's record holds (6, or 14 on an RCC2A).
class TfrmEcrPrgSharp410LinkPLU : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410LinkPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // "DBEdit1" (number), "DBEdit2" (PLU code), "DBEdit3" to "DBEdit7" (the links).
    QLineEdit* edit(int number) const;
};

// "Mix And Match": table number, match count and adjustment.
class TFrmEcrPrgSharp410MixMatchFm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410MixMatchFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms and the link listing ("TFrmEcrPrgSharp410LinkPLUQr") by their class names.
void registerSharp410LinkForms();
