/*
 * Gives each kind of function key its own dialog class, built on the shared key-options form and
 * declaring nothing beyond a constructor. The classes are chosen by name, not by type: the kind
 * table in func_key_table.cpp maps ranges of key numbers to class-name strings, and
 * registerSharp750FuncKeyDialogs() registers the dialogs. Renaming a class therefore means
 * changing its string in that table as well. Some classes serve more than one range of keys.
 */
#pragma once

#include "editing/key_option_form.h"

// The 750's function-key dialogs: the shared option fields (models/common/func_key_dialogs.h)
// on each key kind's layout.
class TFrmEcrPrgSharp750FuncKeyPercent : public editing::TFrmEcrPrgKeyOptions
{
public:
    TFrmEcrPrgSharp750FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Serves keys 10 to 18, whose records are 12 characters long; the percent keys 1 to 9 have 16, so
// a layout made for one kind does not fit the other.
class TFrmEcrPrgSharp750FuncKeyDiscount : public editing::TFrmEcrPrgKeyOptions
{
public:
    TFrmEcrPrgSharp750FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyConversion : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// One class behind three sets of titles: key 25 is "Manual Tax", 26 and 27 are RA, 28 and 29 are
// PO. All five keys have records of 2 characters.
class TfrmEcrPrgSharp750FuncKeyRaPo : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyCashTender : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Shared by the check keys 32 to 35 and the charge keys 36 to 43, so a change to its fields
// reaches twelve keys.
class TfrmEcrPrgSharp750FuncKeyTender : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyService : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyEatIn : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyCID : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyCaChkHalo : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyChkChangeHalo : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyChkChangeHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyTip : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp750FuncKeyGratuity : public editing::TFrmEcrPrgKeyOptions
{
public:
    TfrmEcrPrgSharp750FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the thirteen dialogs with the maintenance-form registry.
void registerSharp750FuncKeyDialogs();
