/*
 * Builds the dialogs that edit the options of the 770's function keys. A dialog here is only a
 * list of option slices, each giving a control name, a caption and the place of the value in the
 * key's data; the shared FuncKeyDialog works from that list. Common helpers supply most lists, and
 * the functions in the unnamed namespace extend them or build the 770's own. The dialogs are
 * opened by class name, so registerSharp770FuncKeyDialogs has to run before a key is edited.
 */
#include "models/sharp770/func_key_dialogs.h"

#include "editing/program_form.h"
#include "models/common/func_key_dialogs.h"


using namespace editing;
using namespace sharp;

namespace {

// Twenty numbers of six digits take 120 positions, which fill a percent or discount key exactly to
// its end. Changing the count means changing the lengths 136 and 132 in kFuncKeyRuns770 as well.
constexpr int kAssociatedPlus = 20;

// "Assoc. PLU01" ... "Assoc. PLU20" (Edit1 ... Edit20): six digits each from `pos`.
void addAssociatedPlus(std::vector<OptionSlice>& slices, int pos)
{
    // Counting starts at 1 to suit the captions, hence n - 1 in the offset. With pos 16, n = 3
    // gives "Edit3", "Assoc. PLU03" and the digits at 28 to 33.
    for (int n = 1; n <= kAssociatedPlus; ++n)
        slices.push_back(numberSlice(QStringLiteral("Edit%1").arg(n), QStringLiteral("Assoc. PLU%1").arg(n, 2, 10, QLatin1Char('0')),
                                     pos + 6 * (n - 1), 6, 1, 6));
}

std::vector<OptionSlice> percent770()
{
    std::vector<OptionSlice> slices = PercentSlices();
    // The PLUs come after the common percent options: 16 + 120 = 136, the length of keys 1 to 9.
    addAssociatedPlus(slices, 16);
    return slices;
}

std::vector<OptionSlice> discount770()
{
    std::vector<OptionSlice> slices = DiscountSlices({QStringLiteral("Subtotal %"), QStringLiteral("Item %")});
    // A discount key is four positions shorter than a percent key, so its PLUs start at 12 and end
    // at 12 + 120 = 132.
    addAssociatedPlus(slices, 12);
    return slices;
}

// The choices are listed without stored values beside them, so their order matters and must not be
// changed for looks.
std::vector<OptionSlice> catOperation770()
{
    return {listSlice(QStringLiteral("cbxCAT"), QStringLiteral("CAT Operation"), 0, 0, 2,
                      {QStringLiteral("Non Compulsory"), QStringLiteral("Compulsory")})};
}

// The five flags share position 0 and are told apart by bits 0 to 4. The action code is a list of
// two bits from bit 6, with three choices named, and bit 5 has no control. Only the full card
// number is a plain flag; the other four are inverted, so exchanging the helpers would turn the
// meaning of data already stored around.
std::vector<OptionSlice> catFlags770()
{
    return {invertedFlagSlice(QStringLiteral("cbxExpiration"), QStringLiteral("Expiration Print"), 0, 0),
            invertedFlagSlice(QStringLiteral("cbxCardName"), QStringLiteral("Card holder Print"), 0, 1),
            invertedFlagSlice(QStringLiteral("cbsSignature"), QStringLiteral("Signature Line Print"), 0, 2),
            flagSlice(QStringLiteral("cbsCardNum"), QStringLiteral("Full Card Number Format"), 0, 3),
            invertedFlagSlice(QStringLiteral("cbxCardPrint"), QStringLiteral("Card Number Print"), 0, 4),
            listSlice(QStringLiteral("cbsCat1Action"), QStringLiteral("CAT1 Action Code"), 0, 6, 2,
                      {QStringLiteral("Not Transmit"), QStringLiteral("Dial"), QStringLiteral("Pre-Approval")})};
}

std::vector<OptionSlice> catReceipts770()
{
    // The number takes up both positions of the key, as keys 63 to 66 are 2 long.
    return {numberSlice(QStringLiteral("edtReceipt"), QStringLiteral("Number of Rcpt."), 0, 2, 1, 1)};
}

} // namespace

// As in the other dialogs below, the owner, program, table and source go to the base unchanged,
// and the slice list is what makes the class different. Each has a class of its own so that it can
// be registered and opened by name.
TFrmEcrPrgSharp770FuncKeyPercent::TFrmEcrPrgSharp770FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, percent770(), QStringLiteral("Percent Key"))
{
}

TFrmEcrPrgSharp770FuncKeyDiscount::TFrmEcrPrgSharp770FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, discount770(), QStringLiteral("Discount Key"))
{
}

TfrmEcrPrgSharp770FuncKeyConversion::TfrmEcrPrgSharp770FuncKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, ConversionSlices(), QStringLiteral("TfrmEcrPrgSharp770FuncKeyConversion"))
{
}

TfrmEcrPrgSharp770FuncKeyRaPo::TfrmEcrPrgSharp770FuncKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, RaPoSlices(), QStringLiteral("TfrmEcrPrgSharp770FuncKeyRaPo"))
{
}

// The second argument, false, is what leaves out "Change Due"; the first keeps the "Closed GC File
// Retained" and "GLU / PBLU" options.
TfrmEcrPrgSharp770FuncKeyCashTender::TfrmEcrPrgSharp770FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, CatTenderSlices(true, false), QStringLiteral("Cash"))
{
}

// The second argument is left at its default here, which gives the complete set of tender options.
TfrmEcrPrgSharp770FuncKeyTender::TfrmEcrPrgSharp770FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, CatTenderSlices(true), QStringLiteral("Cash"))
{
}

// Passing false as the first argument drops the two options that the cash and check dialogs keep.
TfrmEcrPrgSharp770FuncKeyEmplChg::TfrmEcrPrgSharp770FuncKeyEmplChg(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, CatTenderSlices(false), QStringLiteral("Cash"))
{
}

// Keys 45 and 46 share the 30-long layout of keys 30 to 49, so whatever is added here has to stay
// within 30 positions.
TfrmEcrPrgSharp770FuncKeyService::TfrmEcrPrgSharp770FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, ServiceSlices(22), QStringLiteral("Cash"))
{
}

// An eat-in key is as long as a tender key, though only its taxable deletes can be edited here.
TfrmEcrPrgSharp770FuncKeyEatIn::TfrmEcrPrgSharp770FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, taxDeleteSlices(4), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp770FuncKeyCaChkHalo::TfrmEcrPrgSharp770FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, CheckCashingSlices(), QStringLiteral("TfrmEcrPrgSharp770FuncKeyCaChkHalo"))
{
}

// "Cash" is also passed by the tender, service and eat-in dialogs, so that text cannot tell the
// dialogs apart; the registered class name does.
TfrmEcrPrgSharp770FuncKeyCaChkCat::TfrmEcrPrgSharp770FuncKeyCaChkCat(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, catOperation770(), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp770FuncKeyCaChkCatF::TfrmEcrPrgSharp770FuncKeyCaChkCatF(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, catFlags770(), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp770FuncKeyCaChkCatr::TfrmEcrPrgSharp770FuncKeyCaChkCatr(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, catReceipts770(), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp770FuncKeyChkChangeHalo::TfrmEcrPrgSharp770FuncKeyChkChangeHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, CheckChangeSlices(0), QStringLiteral("TfrmEcrPrgSharp770FuncKeyChkChangeHalo"))
{
}

TfrmEcrPrgSharp770FuncKeyTip::TfrmEcrPrgSharp770FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, TipSlices(), QStringLiteral("TfrmEcrPrgSharp770FuncKeyTip"))
{
}

TfrmEcrPrgSharp770FuncKeyGratuity::TfrmEcrPrgSharp770FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, GratuitySlices(0), QStringLiteral("TfrmEcrPrgSharp770FuncKeyGratuity"))
{
}

// Each text has to equal the dialog name in kFuncKeyKinds770, including the capital F in "TFrm" of
// the first two. The compiler does not compare these texts, so a renamed class needs both places
// changed by hand.
void registerSharp770FuncKeyDialogs()
{
    registerMaintenanceForm<TFrmEcrPrgSharp770FuncKeyPercent>(QStringLiteral("TFrmEcrPrgSharp770FuncKeyPercent"));
    registerMaintenanceForm<TFrmEcrPrgSharp770FuncKeyDiscount>(QStringLiteral("TFrmEcrPrgSharp770FuncKeyDiscount"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyConversion>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyConversion"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyRaPo>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyRaPo"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyCashTender>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyCashTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyTender>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyEmplChg>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyEmplChg"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyService>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyService"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyEatIn>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyEatIn"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyCaChkHalo>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyCaChkHalo"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyCaChkCat>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyCaChkCat"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyCaChkCatF>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyCaChkCatF"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyCaChkCatr>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyCaChkCatr"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyChkChangeHalo>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyChkChangeHalo"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyTip>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyTip"));
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeyGratuity>(QStringLiteral("TfrmEcrPrgSharp770FuncKeyGratuity"));
}
