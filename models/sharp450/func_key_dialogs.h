#pragma once

#include "models/common/func_key_dialogs.h"

// The eight dialogs of the 450's function keys; five of them also edit the 410's and 420's keys.
// Each writes its controls onto the key's record as the row holds it, so what it does not show
// keeps the register's values, and stays on its own key. The record is as long as the table's
// "Options" (14 characters on the 450, 16 on the 410 and 420). Scaled values round half-even to
// their fields' steps; a value wider than its field is refused.

// A 450 key dialog: the key's slices over the whole of the table's "Options".
class TFrmEcrPrgSharp450FunctionKeyDialog : public sharp::FuncKeyDialog
{
public:
    TFrmEcrPrgSharp450FunctionKeyDialog(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source, std::vector<sharp::OptionSlice> slices,
                                        const QString& caption);
};

// Keys 1-4: "Rate %" and "HALO %" (six digits, x100), the taxable deletes, food stamp, entry type
// and sign in the flag byte at 12.
class TFrmEcrPrgSharp450FunctionKeyPercent : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TFrmEcrPrgSharp450FunctionKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                         ui::TableModel* Source = nullptr);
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

// Keys 17-20 and 23-27: a whole "HALO", the tender's flag byte and its taxable deletes.
class TfrmEcrPrgSharp450FunctionKeyTender : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp450FunctionKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source = nullptr);
};

// Keys 31-33: the tender without its HALO.
class TfrmEcrPrgSharp450FunctionKeyTenderNoHalo : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp450FunctionKeyTenderNoHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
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

// Registers the eight dialogs under their class names.
void registerSharp450FunctionKeyDialogs();
