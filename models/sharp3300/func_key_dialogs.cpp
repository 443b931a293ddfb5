/*
 * Builds the option dialogs for the 3300's function keys. A constructor here hands its base a list
 * of slices, which say where in the key's record an option lies and which control edits it, and
 * then ties the dialog to its one key. The lists come from shared builders, save the single slice
 * of the check-cashing CAT dialog; percent and discount add PLU numbers to theirs. The register
 * function at the end makes the dialogs known under their class names, the same names the key
 * table uses to pick a dialog for a key.
 */
#include "models/sharp3300/func_key_dialogs.h"

#include "editing/program_form.h"
#include "models/common/func_key_dialogs.h"

using namespace editing;
using namespace sharp;

namespace {

// The percent and discount record lengths in the key table have room for exactly this many PLUs,
// so a change here needs a change there.
constexpr int kPlus = 20;

// "PLU 1" ... "PLU 20" (edtPLU1 ... edtPLU20): six digits each from `pos`.
void addPlus(std::vector<OptionSlice>& slices, int pos)
{
    // Counting from 1 keeps control names and labels in step with the PLU number, hence n - 1 in
    // the position: from 16, PLU 1 lies at 16 and PLU 20 at 16 + 114 = 130.
    for (int n = 1; n <= kPlus; ++n)
        slices.push_back(integerSlice(QStringLiteral("edtPLU%1").arg(n), QStringLiteral("PLU %1").arg(n), pos + 6 * (n - 1), 6));
}

// Appends the PLUs to the shared percent options. They start at 16 and take 120 digits, so they
// end at 136, the record length of keys 1 to 9.
std::vector<OptionSlice> percent3300()
{
    std::vector<OptionSlice> slices = PercentSlices();
    addPlus(slices, 16);
    return slices;
}

// The same for the discount keys, whose PLUs start four characters earlier: 12 + 120 = 132, the
// record length of keys 10 to 18. The two texts are the choices passed to the shared discount
// options.
std::vector<OptionSlice> discount3300()
{
    std::vector<OptionSlice> slices = DiscountSlices({QStringLiteral("Subtotal %"), QStringLiteral("Item %")});
    addPlus(slices, 12);
    return slices;
}

} // namespace

// Uses the same slice builder as the check and charge keys, but with its second argument false.
// The option left out this way still has its place in the record, which is why the values are
// encoded onto the row's record and not into a fresh one.
TfrmEcrPrgSharp3300FuncKeyCashTender::TfrmEcrPrgSharp3300FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg,
                                                                           db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CatTenderSlices(true, false))
{
    setWindowTitle(QStringLiteral("Cash"));
    EncodeOntoRow();
    StayOnOneKey();
}

// Shows a part of the 26-character record that keys 30 to 49 share, so it too encodes onto the
// row's record. These two constructors alone ask for that.
TfrmEcrPrgSharp3300FuncKeyService::TfrmEcrPrgSharp3300FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                     ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, ServiceSlices(22))
{
    setWindowTitle(QStringLiteral("Cash"));
    EncodeOntoRow();
    StayOnOneKey();
}

// The slice list is complete before the base is constructed, so percent3300 is a free function and
// can use nothing of the dialog. The discount dialog works the same way.
TFrmEcrPrgSharp3300FuncKeyPercent::TFrmEcrPrgSharp3300FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, percent3300())
{
    StayOnOneKey();
}

TFrmEcrPrgSharp3300FuncKeyDiscount::TFrmEcrPrgSharp3300FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, discount3300())
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyConversion::TfrmEcrPrgSharp3300FuncKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, ConversionSlices())
{
    StayOnOneKey();
}

// Serves keys 25 to 29, so manual tax, received-on-account and paid-out keys share one set of
// options; the key table gives them different titles.
TfrmEcrPrgSharp3300FuncKeyRaPo::TfrmEcrPrgSharp3300FuncKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, RaPoSlices())
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyTender::TfrmEcrPrgSharp3300FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CatTenderSlices(true))
{
    StayOnOneKey();
}

// Takes the tender slices with the first argument false, where the check and charge keys pass
// true.
TfrmEcrPrgSharp3300FuncKeyEmplChg::TfrmEcrPrgSharp3300FuncKeyEmplChg(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CatTenderSlices(false))
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyEatIn::TfrmEcrPrgSharp3300FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, taxDeleteSlices(4))
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyCID::TfrmEcrPrgSharp3300FuncKeyCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CashInDrawerSlices())
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyCaChkHalo::TfrmEcrPrgSharp3300FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CheckCashingSlices())
{
    StayOnOneKey();
}

// The one slice starts at 0 and is two digits wide, which fills the whole two-character record of
// keys 55 to 58.
TfrmEcrPrgSharp3300FuncKeyCaChkCAT::TfrmEcrPrgSharp3300FuncKeyCaChkCAT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, {digitListSlice(QStringLiteral("cbxCAT"), QStringLiteral("CAT"), 0, 2, {QStringLiteral("Non-Compulsory"), QStringLiteral("CAT1 Compulsory")})})
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyChkChangeHalo::TfrmEcrPrgSharp3300FuncKeyChkChangeHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CheckChangeSlices(0))
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyTip::TfrmEcrPrgSharp3300FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, TipSlices())
{
    StayOnOneKey();
}

TfrmEcrPrgSharp3300FuncKeyGratuity::TfrmEcrPrgSharp3300FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, GratuitySlices(0))
{
    StayOnOneKey();
}

// The texts must match the class names in the key table's list of kinds letter for letter, since a
// key number leads to its dialog through that name. A new dialog needs an entry in both places.
void registerSharp3300FuncKeyDialogs()
{
    registerMaintenanceForm<TFrmEcrPrgSharp3300FuncKeyPercent>(QStringLiteral("TFrmEcrPrgSharp3300FuncKeyPercent"));
    registerMaintenanceForm<TFrmEcrPrgSharp3300FuncKeyDiscount>(QStringLiteral("TFrmEcrPrgSharp3300FuncKeyDiscount"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyConversion>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyConversion"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyRaPo>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyRaPo"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyTender>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyEmplChg>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyEmplChg"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyEatIn>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyEatIn"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyCID>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyCID"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyCaChkHalo>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyCaChkHalo"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyCaChkCAT>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyCaChkCAT"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyChkChangeHalo>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyChkChangeHalo"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyTip>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyTip"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyGratuity>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyGratuity"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyCashTender>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyCashTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeyService>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeyService"));
}
