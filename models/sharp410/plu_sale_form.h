#pragma once

#include "models/sharp3301/plu_sale_form.h"
#include "models/sharp410/tecr_sharp410.h"

// "PLU Sale List" of the 410 and 420: the 3301's sale-list form on the machine's PLU program of
// the form's ROM ("PLU" for the RCC1A's sale lists, "PLU/UPC" for the RCC2A's), its PLUs found by
// "PLU Code" and "Descriptor". A sale price must fit the register's six digits of cents
// (0 to 9999.99), and a list that ends before it begins is not stored.
class TfrmEcrPrgSharp410PLUSale : public TfrmEcrPrgSharp3301PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    TfrmEcrPrgSharp410PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                              sharp410::Rom rom);
};

class TfrmEcrPrgSharp410PLUSale2A : public TfrmEcrPrgSharp410PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410PLUSale2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp410PluSaleForms();
