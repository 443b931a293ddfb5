/*
 * Defines the option dialogs for the 750's function keys and registers them by name. Each dialog
 * is only a constructor: it passes its owner, program, table and source on to
 * TFrmEcrPrgKeyOptions, together with the list of option slices that makes it differ from the
 * others. Most lists come straight from shared builders; the two tender dialogs use a local one.
 * registerSharp750FuncKeyDialogs has to run before a dialog can be found by its name.
 */
#include "models/sharp750/func_key_dialogs.h"

#include "editing/program_form.h"
#include "models/common/func_key_dialogs.h"

using namespace editing;
using namespace sharp;

namespace {

// Puts together the slices of both tender dialogs: the head, the CAT operation, then the printer
// and chit slices, in that order. A change here reaches the cash tender and the other tenders
// alike; what should apply to one of them has to depend on changeDue.
std::vector<OptionSlice> tender750(bool changeDue)
{
    std::vector<OptionSlice> slices = TenderHeadSlices(changeDue, true);
    slices.push_back(CatOperationSlice(8));
    for (const OptionSlice& slice : PrinterAndChitSlices(10))
        slices.push_back(slice);
    return slices;
}

} // namespace

TFrmEcrPrgSharp750FuncKeyPercent::TFrmEcrPrgSharp750FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, PercentSlices())
{
}

// Unlike the percent dialog, this one hands its builder two captions, "Subtotal" first and "Item"
// second; their order is part of the argument.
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

// Passes false for changeDue, which is all that sets it apart from the tender dialog below.
TfrmEcrPrgSharp750FuncKeyCashTender::TfrmEcrPrgSharp750FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, tender750(false))
{
}

TfrmEcrPrgSharp750FuncKeyTender::TfrmEcrPrgSharp750FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, tender750(true))
{
}

// The number given to a builder here and in the dialogs below is the 750's own setting: changing
// it affects this dialog alone, while changing the builder affects whatever else calls it.
TfrmEcrPrgSharp750FuncKeyService::TfrmEcrPrgSharp750FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, ServiceSlices(10))
{
}

// Has no builder named after its key: the eat-in options consist of the tax delete slices alone.
TfrmEcrPrgSharp750FuncKeyEatIn::TfrmEcrPrgSharp750FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, taxDeleteSlices(4))
{
}

TfrmEcrPrgSharp750FuncKeyCID::TfrmEcrPrgSharp750FuncKeyCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CashInDrawerSlices())
{
}

// Check cashing and check change are separate dialogs with separate builders, and only the check
// change builder takes a number.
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

// Registers the thirteen dialogs, each under its exact class name. The prefix is "TFrm" for
// percent and discount but "Tfrm" for the rest, so copy the spelling with care: the compiler does
// not compare the string with the class. A new dialog needs its own line here, or it exists but
// cannot be opened by name.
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
