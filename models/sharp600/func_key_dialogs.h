#pragma once

#include "models/common/func_key_dialogs.h"

// The fifteen dialogs of the 600's function keys. Each writes its controls onto the key's record
// as the row holds it, so what it does not show keeps the register's values, and stays on its
// own key.

// Keys 1 to 5: rate and HALO, entry type and sign, taxable deletes and food stamp, the group
// discounts, the data-entry job and 20 PLUs of 14 digits (in "PLU1" and "PLU2").
class TFrmEcrPrgSharp600FuncKeyPercent : public sharp::FuncKeyDialog
{
public:
    TFrmEcrPrgSharp600FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// Keys 6 to 10: the percent key's settings with an amount, "Entry in Reg" and a two-digit HALO.
class TFrmEcrPrgSharp600FuncKeyDiscount : public sharp::FuncKeyDialog
{
public:
    TFrmEcrPrgSharp600FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                      ui::TableModel* Source = nullptr);
};

// Manual tax and the paid-outs (17, 20, 21): HALO and data-entry job.
class TfrmEcrPrgSharp600FuncKeyPoTax : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyPoTax(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                   ui::TableModel* Source = nullptr);
};

// The received-on-accounts (18, 19): HALO, data-entry job and the ITC checks.
class TfrmEcrPrgSharp600FuncKeyRa : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyRa(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                ui::TableModel* Source = nullptr);
};

// Cash 1 to 5 (22 to 26): the tender's 30 characters.
class TfrmEcrPrgSharp600FuncKeyCashTender : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source = nullptr);
};

// The food-stamp tender (47).
class TfrmEcrPrgSharp600FuncKeyFSTender : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyFSTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                      ui::TableModel* Source = nullptr);
};

// Service and final (42, 43): bill printing, the card settings, printers and data-entry job.
class TfrmEcrPrgSharp600FuncKeyFinalTender : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyFinalTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                         ui::TableModel* Source = nullptr);
};

// Checks 1 to 5 and charges 1 to 9 (27 to 40): the cash tender with "Change Due".
class TfrmEcrPrgSharp600FuncKeyCheckCharge : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyCheckCharge(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                         ui::TableModel* Source = nullptr);
};

// Tax delete, no sale, the voids, refund and return (76 to 82): the data-entry job.
class TfrmEcrPrgSharp600FuncKeyKDE : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyKDE(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                 ui::TableModel* Source = nullptr);
};

// The check and charge HALO (69).
class TfrmEcrPrgSharp600FuncKeyCaChkHalo : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                       ui::TableModel* Source = nullptr);
};

// The tip (71): rate and HALO.
class TfrmEcrPrgSharp600FuncKeyTip : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                 ui::TableModel* Source = nullptr);
};

// Eat-in 1 to 3 (44 to 46): the taxable deletes.
class TfrmEcrPrgSharp600FuncKeyEatIn : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                   ui::TableModel* Source = nullptr);
};

// Group discount% 1 to 3 (73 to 75): rate, HALO, sign, taxable deletes, food stamp, data-entry job.
class TfrmEcrPrgSharp600FuncKeyGrpDisc : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyGrpDisc(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// The gratuity (72): rate, sign, taxable deletes.
class TfrmEcrPrgSharp600FuncKeyGratuity : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                      ui::TableModel* Source = nullptr);
};

// The cash-in-drawer HALO (48): ten digits.
class TfrmEcrPrgSharp600FuncKeyCIDHalo : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp600FuncKeyCIDHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// Registers the fifteen dialogs with the maintenance-form registry (the conversion keys open
// the 3300's).
void registerSharp600FuncKeyDialogs();
