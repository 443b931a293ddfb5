#pragma once

#include "editing/key_option_form.h"

#include <vector>

// The dialogs of one 750 function key, each the list of its options record's fields. The later
// Sharp families build theirs from the same pieces.
namespace sharp750 {

using editing::OptionSlice;

// Characters 0-15 of a percent key: "Rate %", "HALO %" (six digits, x100), entry type and sign
// (bits 0 and 7 of 12-13), the four taxable bits of 14-15.
std::vector<OptionSlice> PercentSlices();
// Characters 0-11 of a discount key: "Amount" (x100), "HALO" (two digits), entry type (items
// `entryItems`) and sign (8-9), the taxable bits of 10-11.
std::vector<OptionSlice> DiscountSlices(const QStringList& entryItems);
// The tender's characters 0-7: "HALO", the flag byte 2-3 ("Change Due" when `changeDue`), the
// taxable bits of 4-5, and the byte 6-7 ("Closed GC File Retained" and "GLU / PBLU" when
// `closedGcAndGlu`).
std::vector<OptionSlice> TenderHeadSlices(bool changeDue, bool closedGcAndGlu);
// "KP #2" and "KP #1": the low and high four bits of the byte at pos.
std::vector<OptionSlice> KitchenPrinterSlices(int pos);
OptionSlice CatOperationSlice(int pos);
// "Sign": bit 7 of the byte at pos.
OptionSlice SignSlice(int pos);

std::vector<OptionSlice> ConversionSlices();
std::vector<OptionSlice> RaPoSlices();
std::vector<OptionSlice> CashInDrawerSlices();
std::vector<OptionSlice> CheckCashingSlices();
// "Halo" of the check/change key, its box taking at most `maxLength` characters (0: any).
std::vector<OptionSlice> CheckChangeSlices(int maxLength);
std::vector<OptionSlice> TipSlices();
// "Rate" of the gratuity key, its box taking at most `rateLength` characters (0: any).
std::vector<OptionSlice> GratuitySlices(int rateLength);

} // namespace sharp750

// The dialogs: the kit on each key kind's layout.
class TFrmEcrPrgSharp750FuncKeyPercent : public editing::TFrmEcrPrgKeyOptions
{
public:
    TFrmEcrPrgSharp750FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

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
