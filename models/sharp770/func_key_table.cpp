/*
 * Describes the 770's function keys: how long each key's data is, which dialog edits it and what
 * it is called. Both tables are joined in sharp770::kFuncKeys, whose map serves the data module
 * and DialogClassOf alike, so the list and the dialogs agree on a key. registerSharp770FuncKeys
 * makes the table class, the list form and the dialogs known.
 */
#include "models/sharp770/func_key_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/sharp770/func_key_dialogs.h"

KV_DEFINE_OBJECT(tEcrPrgSharp770FuncKeys)

namespace {

// First key, last key and the length of each key's data. The runs must follow one another without
// a gap, since a key's place depends on the lengths before it: key 10 starts after 9 * 136 = 1224
// positions.
constexpr sharp::FuncKeyRun kFuncKeyRuns770[] = {
    {1, 9, 136}, {10, 18, 132}, {19, 22, 8}, {23, 24, 2}, {25, 29, 2}, {30, 49, 30},
    {50, 50, 10}, {51, 54, 8}, {55, 66, 2}, {67, 68, 8}, {69, 69, 10},
};

// The number in a caption counts within its own row, so key 48 is "Eat In 2". RA and PO therefore
// have separate rows although they share a dialog. Keys 23 and 24 have data but no row here.
constexpr sharp::FuncKeyKind kFuncKeyKinds770[] = {
    {1, 9, "TFrmEcrPrgSharp770FuncKeyPercent", "%%1"},
    {10, 18, "TFrmEcrPrgSharp770FuncKeyDiscount", "(-)%1"},
    {19, 22, "TfrmEcrPrgSharp770FuncKeyConversion", "Conversion %1"},
    {25, 25, "TfrmEcrPrgSharp770FuncKeyRaPo", "Manual Tax"},
    {26, 27, "TfrmEcrPrgSharp770FuncKeyRaPo", "RA%1"},
    {28, 29, "TfrmEcrPrgSharp770FuncKeyRaPo", "PO%1"},
    {30, 31, "TfrmEcrPrgSharp770FuncKeyCashTender", "Cash %1"},
    {32, 35, "TfrmEcrPrgSharp770FuncKeyTender", "Check %1"},
    {36, 43, "TfrmEcrPrgSharp770FuncKeyTender", "Charge %1"},
    {44, 44, "TfrmEcrPrgSharp770FuncKeyEmplChg", "Employee Charge"},
    {45, 45, "TfrmEcrPrgSharp770FuncKeyService", "Service"},
    {46, 46, "TfrmEcrPrgSharp770FuncKeyService", "Final"},
    {47, 49, "TfrmEcrPrgSharp770FuncKeyEatIn", "Eat In %1"},
    // The 770 edits its cash-in-drawer halo in the 750's dialog.
    {50, 50, "TfrmEcrPrgSharp750FuncKeyCID", "CID Halo"},
    {51, 54, "TfrmEcrPrgSharp770FuncKeyCaChkHalo", "Check Cashing %1 Halo"},
    {55, 58, "TfrmEcrPrgSharp770FuncKeyCaChkCat", "Check Cashing CAT %1"},
    {59, 62, "TfrmEcrPrgSharp770FuncKeyCaChkCatF", "Check Cashing CATF %1"},
    {63, 66, "TfrmEcrPrgSharp770FuncKeyCaChkCatr", "Check Cashing CATR %1"},
    {67, 67, "TfrmEcrPrgSharp770FuncKeyChkChangeHalo", "Check Change Halo"},
    {68, 68, "TfrmEcrPrgSharp770FuncKeyTip", "Tip"},
    {69, 69, "TfrmEcrPrgSharp770FuncKeyGratuity", "Gratuity"},
};

} // namespace

// 3150 is the total of the runs (1224 + 1188 + 32 + 4 + 10 + 600 + 10 + 32 + 24 + 16 + 10) and has
// to follow a change to any of them.
constexpr sharp::KeyStreamKeys sharp770::kFuncKeys{
    kFuncKeyRuns770, tEcrPrgSharp770FuncKeys::kKeys, 3150, sharp::FuncKeyMap{kFuncKeyKinds770}};

const sharp::ProgramSpec& tEcrPrgSharp770FuncKeys::Spec() const
{
    // The form name must be the text under which registerSharp770FuncKeys registers the list form.
    static constexpr sharp::ProgramSpec kSpec{
        .code = 216, .name = "Function Keys", .recordSize = 990, .caps = 6, .form = "TfrmEcrPrgSharp770FuncKeys"};
    return kSpec;
}

// --- TdmEcrPrgSharp770FuncKeys -------------------------------------------------------------------

QString TdmEcrPrgSharp770FuncKeys::DialogClassOf(int keyNumber)
{
    return sharp770::kFuncKeys.map.DialogOf(keyNumber);
}

TdmEcrPrgSharp770FuncKeys::TdmEcrPrgSharp770FuncKeys(QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp770FuncKeys"), sharp770::kFuncKeys.map,
                    tEcrPrgSharp770FuncKeys::kKeys)
{
}

// --- TfrmEcrPrgSharp770FuncKeys ------------------------------------------------------------------

TfrmEcrPrgSharp770FuncKeys::TfrmEcrPrgSharp770FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp770FuncKeys, QStringLiteral("Function Keys"))
{
}

void registerSharp770FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp770FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp770FuncKeys>(QStringLiteral("TfrmEcrPrgSharp770FuncKeys"));
    // This does not cover key 50, whose dialog has to be registered with the 750's.
    registerSharp770FuncKeyDialogs();
}
