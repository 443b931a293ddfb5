#pragma once

#include "models/common/func_key_dialogs.h"

// The 3301's own function-key dialogs, for the keys whose records differ from the 3300's: the
// 30-character cash and tender record with the CAT 1, 2 and 3 settings, the service and eat-in
// keys, the CAT2 check-cashing keys, the CAT receipt number, and the tip rate and tip HALO,
// which the 3301 keeps as two keys of 6 and 2 characters. Each writes onto the key's record as
// the row holds it, so what it does not show keeps the register's values, and stays on its
// own key (no Next or Prev).

// The cash keys (mode 1: "Change Due Enabled" hidden, its bit kept as loaded) and the tender
// keys 32 to 44 (mode 2).
class TfrmEcrPrgSharp3301FuncKeyCashTender : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp3301FuncKeyCashTender(QWidget* AOwner, int Mode, tEcrPrg* Prg, db::Table& Table,
                                         ui::TableModel* Source = nullptr);

    int mode() const { return m_mode; }

private:
    int m_mode;
};

class TfrmEcrPrgSharp3301FuncKeyService : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp3301FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3301FuncKeyEatIn : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp3301FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3301FuncKeyCaChkCAT2 : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp3301FuncKeyCaChkCAT2(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                           ui::TableModel* Source = nullptr);
};

// Key 65: the tip rate, the six characters of the record (hundredths).
class TfrmEcrPrgSharp3301FuncKeyTipRate : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp3301FuncKeyTipRate(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Key 66: the tip HALO, the two digits of the record.
class TfrmEcrPrgSharp3301FuncKeyTipHalo : public sharp::FuncKeyDialog
{
public:
    TfrmEcrPrgSharp3301FuncKeyTipHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the dialogs with the maintenance-form registry (the cash/tender dialog in mode 2).
void registerSharp3301FuncKeyDialogs();
