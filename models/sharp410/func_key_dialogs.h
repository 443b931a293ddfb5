#pragma once

#include "models/common/func_key_dialogs.h"

// The dialogs of the 410's and 420's own function keys: the commission, percent and tender keys
// (the others open the 450's). Each writes its controls onto the key's record as the row holds
// it, so what it does not show keeps the register's values, and stays on its own key. Rates
// are cut toward zero to their fields' steps; a value wider than its field is refused.

// A 410 key dialog: the key's slices over the table's 16 characters of "Options".
class TFrmEcrPrgSharp410FunctionKeyDialog : public sharp::FuncKeyDialog
{
public:
    // The 410 and 420 take the commission rate and the percent key's rate and HALO multiplied by
    // 100 and cut toward zero: 12.355 is 1235. The 450 rounds its percent key half-even, a rule of
    // its own, and so do the 450's dialogs these registers open for their other keys (discount,
    // RA/PO, conversion, CID, CA/CHK).
    static constexpr base::Rounding kRateRounding = base::Rounding::TowardZero;

    TFrmEcrPrgSharp410FunctionKeyDialog(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                        std::vector<sharp::OptionSlice> slices, const QString& caption);
};

// Keys 33-41: "Rate", six digits, x100, cut toward zero.
class TfrmEcrPrgSharp410FuncKeyCommission : public TFrmEcrPrgSharp410FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp410FuncKeyCommission(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source = nullptr);
};

// Keys 5-8: the 450's percent key, its rate and HALO cut toward zero, and "Amt Entry Type" in
// the two digits at 14.
class TFrmEcrPrgSharp410FunctionKeyPercent : public TFrmEcrPrgSharp410FunctionKeyDialog
{
public:
    TFrmEcrPrgSharp410FunctionKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                         ui::TableModel* Source = nullptr);
};

// Keys 17 and 19-26 of an RCC1A register: a whole "HALO", the status byte, the taxable deletes,
// the card print byte at 6 and the CAT byte at 8.
class TfrmEcrPrgSharp410FunctionKeyTender1A : public TFrmEcrPrgSharp410FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp410FunctionKeyTender1A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                          ui::TableModel* Source = nullptr);
};

// Keys 27-29 of an RCC1A register: the tender without its HALO.
class TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A : public TFrmEcrPrgSharp410FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                ui::TableModel* Source = nullptr);
};

// Keys 17 and 19-26 of an RCC2A register: the RCC1A's tender and the printer byte at 10.
class TfrmEcrPrgSharp410FunctionKeyTender : public TFrmEcrPrgSharp410FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp410FunctionKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                        ui::TableModel* Source = nullptr);
};

// Keys 27-29 of an RCC2A register: that tender without its HALO.
class TfrmEcrPrgSharp410FunctionKeyTenderNoHalo : public TFrmEcrPrgSharp410FunctionKeyDialog
{
public:
    TfrmEcrPrgSharp410FunctionKeyTenderNoHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                              ui::TableModel* Source = nullptr);
};

// Registers the six dialogs under their class names.
void registerSharp410FunctionKeyDialogs();
