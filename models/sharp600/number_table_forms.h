#pragma once

#include "editing/record_forms.h"
#include "models/sharp750/table_forms.h"

// "GLU Table" of the 600: the start and end of the GLU code range.
class TFrmEcrPrgSharp600Glu : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600Glu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The 750's mix-and-match and scale forms with the 600's descriptor after their fields.
class TFrmEcrPrgSharp600MixandMtchTbl : public TFrmEcrPrgSharp750MixandMtchTbl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600MixandMtchTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                    ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp600ScaleTbl : public TFrmEcrPrgSharp750ScaleTbl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp600ScaleTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                               ui::TableModel* Source = nullptr);
};

// Registers the forms above and the listings of the link PLU, mix-and-match, scale and customer
// number tables by their class names.
void registerSharp600NumberTableForms();
