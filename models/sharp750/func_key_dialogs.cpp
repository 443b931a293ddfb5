#include "models/sharp750/func_key_dialogs.h"

#include "editing/program_form.h"

namespace sharp750 {

using namespace editing;

namespace {

std::vector<OptionSlice> joined(std::initializer_list<std::vector<OptionSlice>> parts)
{
    std::vector<OptionSlice> slices;
    for (const std::vector<OptionSlice>& part : parts)
        slices.insert(slices.end(), part.begin(), part.end());
    return slices;
}

OptionSlice entryTypeSlice(int pos, const QStringList& items)
{
    return listSlice(QStringLiteral("cbxEntryType"), QStringLiteral("Entry Type"), pos, 0, 1, items);
}

} // namespace

OptionSlice SignSlice(int pos)
{
    return listSlice(QStringLiteral("cbxSign"), QStringLiteral("Sign"), pos, 7, 1, {QStringLiteral("+"), QStringLiteral("-")});
}

OptionSlice CatOperationSlice(int pos)
{
    return listSlice(QStringLiteral("cbxCAT"), QStringLiteral("CAT Operation"), pos, 0, 2,
                     {QStringLiteral("Non Compulsory"), QStringLiteral("CAT 1 Compulsory"),
                      QStringLiteral("CAT 2 Compulsory"), QStringLiteral("CAT 3 Compulsory")});
}

std::vector<OptionSlice> KitchenPrinterSlices(int pos)
{
    return {nibbleSlice(QStringLiteral("edtKP2"), QStringLiteral("KP #2"), pos, 0),
            nibbleSlice(QStringLiteral("edtKP1"), QStringLiteral("KP #1"), pos, 4)};
}

std::vector<OptionSlice> PercentSlices()
{
    return joined({{numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate %"), 0, 6, 100, 6),
                    numberSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO %"), 6, 6, 100, 6),
                    entryTypeSlice(12, {QStringLiteral("Subtotal %"), QStringLiteral("Item %")}), SignSlice(12)},
                   taxDeleteSlices(14)});
}

std::vector<OptionSlice> DiscountSlices(const QStringList& entryItems)
{
    return joined({{numberSlice(QStringLiteral("edtRate"), QStringLiteral("Amount"), 0, 6, 100, 6),
                    numberSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 6, 2, 1, 6),
                    entryTypeSlice(8, entryItems), SignSlice(8)},
                   taxDeleteSlices(10)});
}

std::vector<OptionSlice> TenderHeadSlices(bool changeDue, bool closedGcAndGlu)
{
    std::vector<OptionSlice> slices{
        integerSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 0, 2, 2),
        flagSlice(QStringLiteral("cbxAmount"), QStringLiteral("Amount Entry Compulsory"), 2, 0),
        invertedFlagSlice(QStringLiteral("cbxDrawer"), QStringLiteral("Open Drawer"), 2, 1)};
    if (changeDue)
        slices.push_back(flagSlice(QStringLiteral("cbxChangeDue"), QStringLiteral("Change Due"), 2, 4));
    slices.push_back(flagSlice(QStringLiteral("cbxNonAdd"), QStringLiteral("Non Add Code Compulsory"), 2, 5));
    slices.push_back(flagSlice(QStringLiteral("cbxFooter"), QStringLiteral("Footer Print Compulsory"), 2, 6));
    slices.push_back(flagSlice(QStringLiteral("cbxBill"), QStringLiteral("Bill Print Compulsory"), 2, 7));
    for (const OptionSlice& tax : taxDeleteSlices(4))
        slices.push_back(tax);
    if (closedGcAndGlu)
        slices.push_back(flagSlice(QStringLiteral("cbxClosedGC"), QStringLiteral("Closed GC File Retained"), 6, 0));
    slices.push_back(flagSlice(QStringLiteral("cbxFooterBill"), QStringLiteral("Footer Print On Bill Printer"), 6, 2));
    slices.push_back(flagSlice(QStringLiteral("cbxHeaderBill"), QStringLiteral("Header Print On Bill Printer"), 6, 3));
    slices.push_back(
        invertedFlagSlice(QStringLiteral("cbxShortAmount"), QStringLiteral("Short Amount Tender Enabled"), 6, 4));
    if (closedGcAndGlu)
        slices.push_back(listSlice(QStringLiteral("cbxGLU"), QStringLiteral("GLU / PBLU"), 6, 5, 2,
                                   {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")}));
    return slices;
}

std::vector<OptionSlice> ConversionSlices()
{
    return {numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 8, 10000)};
}

std::vector<OptionSlice> RaPoSlices()
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 2, 1, 2)};
}

std::vector<OptionSlice> CashInDrawerSlices()
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 10, 100)};
}

std::vector<OptionSlice> CheckCashingSlices()
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 8, 100)};
}

std::vector<OptionSlice> CheckChangeSlices(int maxLength)
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 8, 100, maxLength)};
}

std::vector<OptionSlice> TipSlices()
{
    return {numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 6, 100),
            numberSlice(QStringLiteral("edtHALO"), QStringLiteral("HALO"), 6, 2, 1, 2)};
}

std::vector<OptionSlice> GratuitySlices(int rateLength)
{
    return joined({{numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 6, 100, rateLength), SignSlice(6)},
                   taxDeleteSlices(8)});
}

} // namespace sharp750

using namespace sharp750;

namespace {

std::vector<OptionSlice> tender750(bool changeDue)
{
    std::vector<OptionSlice> slices = TenderHeadSlices(changeDue, true);
    slices.push_back(CatOperationSlice(8));
    for (const OptionSlice& kp : KitchenPrinterSlices(10))
        slices.push_back(kp);
    slices.push_back(flagSlice(QStringLiteral("cbxChit"), QStringLiteral("Chit Receipt"), 12, 0));
    return slices;
}

// What a service key keeps of the tender: the bill printing, the kitchen printers, the chit.
std::vector<OptionSlice> service750()
{
    std::vector<OptionSlice> slices{
        flagSlice(QStringLiteral("cbxBill"), QStringLiteral("Bill Print Compulsory"), 2, 7),
        flagSlice(QStringLiteral("cbxFooterBill"), QStringLiteral("Footer Print On Bill Printer"), 6, 2),
        flagSlice(QStringLiteral("cbxHeaderBill"), QStringLiteral("Header Print On Bill Printer"), 6, 3)};
    for (const OptionSlice& kp : KitchenPrinterSlices(10))
        slices.push_back(kp);
    slices.push_back(flagSlice(QStringLiteral("cbxChit"), QStringLiteral("Chit Receipt"), 12, 0));
    return slices;
}

} // namespace

TFrmEcrPrgSharp750FuncKeyPercent::TFrmEcrPrgSharp750FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, PercentSlices())
{
}

TFrmEcrPrgSharp750FuncKeyDiscount::TFrmEcrPrgSharp750FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, DiscountSlices({QStringLiteral("Subtotal"), QStringLiteral("Item")}))
{
}

TfrmEcrPrgSharp750FuncKeyConversion::TfrmEcrPrgSharp750FuncKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, ConversionSlices())
{
}

TfrmEcrPrgSharp750FuncKeyRaPo::TfrmEcrPrgSharp750FuncKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, RaPoSlices())
{
}

TfrmEcrPrgSharp750FuncKeyCashTender::TfrmEcrPrgSharp750FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, tender750(false))
{
}

TfrmEcrPrgSharp750FuncKeyTender::TfrmEcrPrgSharp750FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, tender750(true))
{
}

TfrmEcrPrgSharp750FuncKeyService::TfrmEcrPrgSharp750FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, service750())
{
}

TfrmEcrPrgSharp750FuncKeyEatIn::TfrmEcrPrgSharp750FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, taxDeleteSlices(4))
{
}

TfrmEcrPrgSharp750FuncKeyCID::TfrmEcrPrgSharp750FuncKeyCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CashInDrawerSlices())
{
}

TfrmEcrPrgSharp750FuncKeyCaChkHalo::TfrmEcrPrgSharp750FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CheckCashingSlices())
{
}

TfrmEcrPrgSharp750FuncKeyChkChangeHalo::TfrmEcrPrgSharp750FuncKeyChkChangeHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CheckChangeSlices(8))
{
}

TfrmEcrPrgSharp750FuncKeyTip::TfrmEcrPrgSharp750FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, TipSlices())
{
}

TfrmEcrPrgSharp750FuncKeyGratuity::TfrmEcrPrgSharp750FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, GratuitySlices(3))
{
}

void registerSharp750FuncKeyDialogs()
{
    registerMaintenanceForm<TFrmEcrPrgSharp750FuncKeyPercent>(QStringLiteral("TFrmEcrPrgSharp750FuncKeyPercent"));
    registerMaintenanceForm<TFrmEcrPrgSharp750FuncKeyDiscount>(QStringLiteral("TFrmEcrPrgSharp750FuncKeyDiscount"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyConversion>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyConversion"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyRaPo>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyRaPo"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyCashTender>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyCashTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyTender>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyService>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyService"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyEatIn>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyEatIn"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyCID>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyCID"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyCaChkHalo>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyCaChkHalo"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyChkChangeHalo>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyChkChangeHalo"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyTip>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyTip"));
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeyGratuity>(QStringLiteral("TfrmEcrPrgSharp750FuncKeyGratuity"));
}
