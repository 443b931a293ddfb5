#include "models/sharp3300/func_key_dialogs.h"

#include "editing/program_form.h"
#include "models/sharp750/func_key_dialogs.h"

using namespace editing;
using namespace sharp750;

namespace {

constexpr int kPlus = 20;

// "PLU 1" ... "PLU 20" (edtPLU1 ... edtPLU20): six digits each from `pos`.
void addPlus(std::vector<OptionSlice>& slices, int pos)
{
    for (int n = 1; n <= kPlus; ++n)
        slices.push_back(integerSlice(QStringLiteral("edtPLU%1").arg(n), QStringLiteral("PLU %1").arg(n), pos + 6 * (n - 1), 6));
}

std::vector<OptionSlice> percent3300()
{
    std::vector<OptionSlice> slices = PercentSlices();
    addPlus(slices, 16);
    return slices;
}

std::vector<OptionSlice> discount3300()
{
    std::vector<OptionSlice> slices = DiscountSlices({QStringLiteral("Subtotal %"), QStringLiteral("Item %")});
    addPlus(slices, 12);
    return slices;
}

// The tender's 26 characters; the employee-charge key has neither "Closed GC File Retained" nor
// "GLU / PBLU".
std::vector<OptionSlice> tender3300(bool closedGcAndGlu)
{
    const QStringList transmit{QStringLiteral("Not Transmit"), QStringLiteral("Dial"), QStringLiteral("Pre-Approval")};
    std::vector<OptionSlice> slices = TenderHeadSlices(true, closedGcAndGlu);
    slices.push_back(CatOperationSlice(8));
    slices.push_back(listSlice(QStringLiteral("cbxCat2"), QStringLiteral("CAT 2"), 8, 4, 2, transmit));
    slices.push_back(listSlice(QStringLiteral("cbxCat3"), QStringLiteral("CAT 3"), 8, 6, 2, transmit));
    slices.push_back(textSlice(QStringLiteral("edtCAT2Type"), QStringLiteral("CAT 2 Trans Type"), 10, 6, 3));
    slices.push_back(textSlice(QStringLiteral("edtCAT3Type"), QStringLiteral("CAT 3 Trans Type"), 16, 6, 3));
    for (const OptionSlice& kp : KitchenPrinterSlices(22))
        slices.push_back(kp);
    slices.push_back(flagSlice(QStringLiteral("cbxChit"), QStringLiteral("Chit Receipt"), 24, 0));
    return slices;
}

} // namespace

TFrmEcrPrgSharp3300FuncKeyPercent::TFrmEcrPrgSharp3300FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, percent3300())
{
}

TFrmEcrPrgSharp3300FuncKeyDiscount::TFrmEcrPrgSharp3300FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, discount3300())
{
}

TfrmEcrPrgSharp3300FuncKeyConversion::TfrmEcrPrgSharp3300FuncKeyConversion(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, ConversionSlices())
{
}

TfrmEcrPrgSharp3300FuncKeyRaPo::TfrmEcrPrgSharp3300FuncKeyRaPo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, RaPoSlices())
{
}

TfrmEcrPrgSharp3300FuncKeyTender::TfrmEcrPrgSharp3300FuncKeyTender(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, tender3300(true))
{
}

TfrmEcrPrgSharp3300FuncKeyEmplChg::TfrmEcrPrgSharp3300FuncKeyEmplChg(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, tender3300(false))
{
}

TfrmEcrPrgSharp3300FuncKeyEatIn::TfrmEcrPrgSharp3300FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, taxDeleteSlices(4))
{
}

TfrmEcrPrgSharp3300FuncKeyCID::TfrmEcrPrgSharp3300FuncKeyCID(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CashInDrawerSlices())
{
}

TfrmEcrPrgSharp3300FuncKeyCaChkHalo::TfrmEcrPrgSharp3300FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CheckCashingSlices())
{
}

TfrmEcrPrgSharp3300FuncKeyCaChkCAT::TfrmEcrPrgSharp3300FuncKeyCaChkCAT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, {digitListSlice(QStringLiteral("cbxCAT"), QStringLiteral("CAT"), 0, 2, {QStringLiteral("Non-Compulsory"), QStringLiteral("CAT1 Compulsory")})})
{
}

TfrmEcrPrgSharp3300FuncKeyChkChangeHalo::TfrmEcrPrgSharp3300FuncKeyChkChangeHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, CheckChangeSlices(0))
{
}

TfrmEcrPrgSharp3300FuncKeyTip::TfrmEcrPrgSharp3300FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, TipSlices())
{
}

TfrmEcrPrgSharp3300FuncKeyGratuity::TfrmEcrPrgSharp3300FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, GratuitySlices(0))
{
}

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
}
