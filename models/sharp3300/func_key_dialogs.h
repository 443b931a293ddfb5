#pragma once

#include "editing/key_option_form.h"

#include <vector>

// The 3300's function-key dialogs on the 750's kit: longer records, with 20 PLUs on the
// percent and discount keys and the CAT 2 and CAT 3 settings on the tender keys. Each stays on
// its own key: no Next or Prev.
class TFrmEcrPrgSharp3300FuncKeyPercent : public editing::TFrmEcrPrgKeyOptions
{
public:
    TFrmEcrPrgSharp3300FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp3300FuncKeyDiscount : public editing::TFrmEcrPrgKeyOptions
{
public:
    TFrmEcrPrgSharp3300FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyConversion : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyRaPo : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyTender : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyEmplChg : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyEmplChg(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyEatIn : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyCID : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyCaChkHalo : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyCaChkCAT : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyCaChkCAT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyChkChangeHalo : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyChkChangeHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyTip : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3300FuncKeyGratuity : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The cash keys 30 and 31: the tender's record without "Change Due". Written onto the key's
// record as the row holds it, so what the dialog does not show keeps the register's values.
class TfrmEcrPrgSharp3300FuncKeyCashTender : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The service and final keys 45 and 46: bill printing, kitchen printers and chit of the
// tender's record, written onto the key's record as the row holds it.
class TfrmEcrPrgSharp3300FuncKeyService : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp3300FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the fifteen dialogs with the maintenance-form registry.
void registerSharp3300FuncKeyDialogs();
