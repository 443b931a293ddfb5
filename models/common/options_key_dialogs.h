#pragma once

#include "models/common/func_key_dialogs.h"

// Five dialogs of the 450's function keys that also edit the 410's and 420's keys. Each writes
// its controls onto the key's record as the row holds it, so what it does not show keeps the
// register's values, and stays on its own key. The record is as long as the table's "Options"
// (14 characters on the 450, 16 on the 410 and 420). Scaled values round half-even to their
// fields' steps; a value wider than its field is refused.

// A 450 key dialog: the key's slices over the whole of the table's "Options".
class TFrmEcrPrgSharp450FunctionKeyDialog : public sharp::FuncKeyDialog
{
public:
    TFrmEcrPrgSharp450FunctionKeyDialog(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source, std::vector<sharp::OptionSlice> slices,
                                        const QString& caption);
};

// Keys 5-8 (410/420: 1-4): "Amount" (six digits, x1000), a whole "HALO" (two digits), the flag
// byte at 8 laid out as the percent key's.
class TFrmEcrPrgSharp450FunctionKeyDiscount : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TFrmEcrPrgSharp450FunctionKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                          ui::TableModel* Source = nullptr);
};

// Keys 9-11 (410/420: 14-16): "Rate", eight digits, x10000.
class TfrmEcrPrgSharp450FunctionKeyConversion : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp450FunctionKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                            ui::TableModel* Source = nullptr);
};

// Keys 12-16 (410/420: 9-13): "Halo", two digits, a whole number.
class TfrmEcrPrgSharp450FunctionKeyRaPo : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp450FunctionKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                      ui::TableModel* Source = nullptr);
};

// Key 34 (410/420: 32): "Halo", ten digits, x100.
class TfrmEcrPrgSharp450FunctionKeyCID : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp450FunctionKeyCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// Keys 35-36 (410/420: 30-31): "Halo", eight digits, x100.
class TfrmEcrPrgSharp450FunctionKeyCaChk : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp450FunctionKeyCaChk(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                       ui::TableModel* Source = nullptr);
};

namespace sharp {
// Registers the five dialogs under their class names.
void registerOptionsKeyDialogs();
} // namespace sharp
