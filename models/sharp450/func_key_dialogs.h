#pragma once

#include "models/common/options_key_dialogs.h"

// The dialogs of the 450's function keys beside those it shares with the 410 and 420
// (models/common/options_key_dialogs.h), on the same base.

// Keys 1-4: "Rate %" and "HALO %" (six digits, x100), the taxable deletes, food stamp, entry type
// and sign in the flag byte at 12.
class TFrmEcrPrgSharp450FunctionKeyPercent : public TFrmEcrPrgSharp450FunctionKeyDialog
{
public:
    TFrmEcrPrgSharp450FunctionKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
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

// Registers the eight dialogs under their class names.
void registerSharp450FunctionKeyDialogs();
