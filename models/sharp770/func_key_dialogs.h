#pragma once

#include "models/common/func_key_dialogs.h"

#include <vector>

// The keys 1 to 9: rate, HALO, entry type and sign, taxable deletes, 20 associated PLUs.
class TFrmEcrPrgSharp770FuncKeyPercent : public sharp::FuncKeyDialog
{
public:
    TFrmEcrPrgSharp770FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The keys 10 to 18: amount, HALO, entry type and sign, taxable deletes, 20 associated PLUs.
class TFrmEcrPrgSharp770FuncKeyDiscount : public sharp::FuncKeyDialog
{
public:
    TFrmEcrPrgSharp770FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The the currency conversions 19 to 22: the rate.
class TfrmEcrPrgSharp770FuncKeyConversion : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The manual tax, RA and PO (25 to 29): the HALO.
class TfrmEcrPrgSharp770FuncKeyRaPo : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The Cash 1 and 2: the tender without "Change Due".
class TfrmEcrPrgSharp770FuncKeyCashTender : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The checks and charges (32 to 43): the whole tender.
class TfrmEcrPrgSharp770FuncKeyTender : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The the employee charge (44): the tender without "Closed GC File Retained" and "GLU / PBLU".
class TfrmEcrPrgSharp770FuncKeyEmplChg : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyEmplChg(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The service and final (45, 46): bill printing, kitchen printers, chit.
class TfrmEcrPrgSharp770FuncKeyService : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The eat in 1 to 3 (47 to 49): the taxable deletes.
class TfrmEcrPrgSharp770FuncKeyEatIn : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The check cashing 1 to 4 (51 to 54): the HALO.
class TfrmEcrPrgSharp770FuncKeyCaChkHalo : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The check cashing CAT 1 to 4 (55 to 58): whether CAT is compulsory.
class TfrmEcrPrgSharp770FuncKeyCaChkCat : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyCaChkCat(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The check cashing CATF 1 to 4 (59 to 62): card printing and the CAT 1 action code.
class TfrmEcrPrgSharp770FuncKeyCaChkCatF : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyCaChkCatF(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The check cashing CATR 1 to 4 (63 to 66): the number of receipts.
class TfrmEcrPrgSharp770FuncKeyCaChkCatr : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyCaChkCatr(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The check change (67): the HALO.
class TfrmEcrPrgSharp770FuncKeyChkChangeHalo : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyChkChangeHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The tip (68): rate and HALO.
class TfrmEcrPrgSharp770FuncKeyTip : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The gratuity (69): rate, sign, taxable deletes.
class TfrmEcrPrgSharp770FuncKeyGratuity : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp770FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the sixteen dialogs with the maintenance-form registry (key 50 opens the 750's).
void registerSharp770FuncKeyDialogs();
