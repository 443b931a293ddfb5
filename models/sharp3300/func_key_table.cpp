/*
 * Describes the 3300's function-key file and the editor for it. One list gives the record length
 * of a run of keys, the other the dialog class and title for a range of keys; both are joined in
 * kFuncKeys, which the table class takes as a template argument and the editor module reads for
 * its map. The list form creates that module, and the module finds a key's dialog by number.
 */
#include "models/sharp3300/func_key_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3300FuncKeys)

namespace {

// First key, last key and record length. The runs follow one another without a gap and add up to
// the file's 3054 characters: 9 x 136 + 9 x 132 + 4 x 8 + 2 x 2 + 5 x 2 + 20 x 26 + 10 + 4 x 8 + 4
// x 2 + 8 + 8 + 10. By the same sum key 30 starts at 2458. Changing a length moves the keys behind
// it.
constexpr sharp::FuncKeyRun kFuncKeyRuns3300[] = {
    {1, 9, 136}, {10, 18, 132}, {19, 22, 8}, {23, 24, 2}, {25, 29, 2}, {30, 49, 26},
    {50, 50, 10}, {51, 54, 8}, {55, 58, 2}, {59, 59, 8}, {60, 60, 8}, {61, 61, 10},
};

// These ranges need not follow the runs above: keys 30 to 49 share one length but have several
// dialogs. Keys 23 and 24 are left out here yet keep their two characters in the file.
constexpr sharp::FuncKeyKind kFuncKeyKinds3300[] = {
    {1, 9, "TFrmEcrPrgSharp3300FuncKeyPercent", "%%1"},
    {10, 18, "TFrmEcrPrgSharp3300FuncKeyDiscount", "(-)%1"},
    {19, 22, "TfrmEcrPrgSharp3300FuncKeyConversion", "Conversion %1"},
    {25, 25, "TfrmEcrPrgSharp3300FuncKeyRaPo", "Manual Tax"},
    {26, 27, "TfrmEcrPrgSharp3300FuncKeyRaPo", "RA %1"},
    {28, 29, "TfrmEcrPrgSharp3300FuncKeyRaPo", "PO %1"},
    {30, 31, "TfrmEcrPrgSharp3300FuncKeyCashTender", "Cash%1"},
    {32, 35, "TfrmEcrPrgSharp3300FuncKeyTender", "Check%1"},
    {36, 43, "TfrmEcrPrgSharp3300FuncKeyTender", "Charge%1"},
    {44, 44, "TfrmEcrPrgSharp3300FuncKeyEmplChg", "Employee Charge"},
    {45, 45, "TfrmEcrPrgSharp3300FuncKeyService", "Service"},
    {46, 46, "TfrmEcrPrgSharp3300FuncKeyService", "Final"},
    {47, 49, "TfrmEcrPrgSharp3300FuncKeyEatIn", "Eat In %1"},
    {50, 50, "TfrmEcrPrgSharp3300FuncKeyCID", "Cash In Drawer Halo"},
    {51, 54, "TfrmEcrPrgSharp3300FuncKeyCaChkHalo", "Check Cashing %1 Halo"},
    {55, 58, "TfrmEcrPrgSharp3300FuncKeyCaChkCAT", "Check Cashing %1 CAT"},
    {59, 59, "TfrmEcrPrgSharp3300FuncKeyChkChangeHalo", "Check Change Halo"},
    {60, 60, "TfrmEcrPrgSharp3300FuncKeyTip", "Tip"},
    {61, 61, "TfrmEcrPrgSharp3300FuncKeyGratuity", "Gratuity %"},
};

} // namespace

// Must stand before kFuncKeys, whose constant initialiser reads it. Both are compile-time
// constants, so they are ready before any start-up code runs.
constexpr sharp::FuncKeyMap TdmEcrPrgSharp3300FuncKeys::kKeyMap{kFuncKeyKinds3300};

constexpr sharp::KeyStreamKeys sharp3300::kFuncKeys{
    kFuncKeyRuns3300, tEcrPrgSharp3300FuncKeys::kKeys, 3054, TdmEcrPrgSharp3300FuncKeys::kKeyMap};

const sharp::ProgramSpec& tEcrPrgSharp3300FuncKeys::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .rje = "4629",
                                                 .recordSize = 1504,
                                                 .caps = 7,
                                                 .form = "TfrmEcrPrgSharp3300FuncKeys"};
    return kSpec;
}

// Looks the number up in the 3300's own map, so 48 gives the Eat In dialog, even when called
// through a module built with another family's map.
QString TdmEcrPrgSharp3300FuncKeys::DialogClassOf(int keyNumber)
{
    return sharp3300::kFuncKeys.map.DialogOf(keyNumber);
}

TdmEcrPrgSharp3300FuncKeys::TdmEcrPrgSharp3300FuncKeys(QObject* owner)
    : TdmEcrPrgSharp3300FuncKeys(owner, QStringLiteral("dmEcrPrgSharp3300FuncKeys"), sharp3300::kFuncKeys.map,
                                 tEcrPrgSharp3300FuncKeys::kKeys)
{
}

TdmEcrPrgSharp3300FuncKeys::TdmEcrPrgSharp3300FuncKeys(QObject* owner, const QString& name,
                                                       const sharp::FuncKeyMap& map, int keys)
    : FuncKeyModule(owner, name, map, keys)
{
}

TfrmEcrPrgSharp3300FuncKeys::TfrmEcrPrgSharp3300FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp3300FuncKeys, QStringLiteral("Function Keys"))
{
}

// Covers the table and its list form; the dialogs of the single keys are registered by
// registerSharp3300FuncKeyDialogs.
void registerSharp3300FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp3300FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeys>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeys"));
}
