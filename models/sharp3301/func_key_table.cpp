/*
 * Defines how the 67 function keys of the 3301 lie in one stream of characters, and which dialog
 * and title belong to each. sharp3301::kFuncKeys joins the two: the table class works from the
 * whole constant, the editor's data module from its map. A change to the keys has to keep the
 * runs, the kinds, the total length and kKeys in step.
 */
#include "models/sharp3301/func_key_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/sharp3301/func_key_dialogs.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301FuncKeys)

namespace {

// Each run is first key, last key and characters per key, and the runs follow on without a gap.
// Their order fixes where a key starts: keys 1 to 29 take 1224 + 1188 + 32 + 4 + 10 = 2458
// characters, so key 30 starts at offset 2458 and key 31 at 2488.
constexpr sharp::FuncKeyRun kFuncKeyRuns3301[] = {
    {1, 9, 136}, {10, 18, 132}, {19, 22, 8}, {23, 24, 2}, {25, 29, 2}, {30, 49, 30}, {50, 50, 10}, {51, 54, 8},
    {55, 58, 2}, {59, 62, 2}, {63, 63, 8}, {64, 64, 8}, {65, 65, 6}, {66, 66, 2}, {67, 67, 10},
};

// The keys the 3301 sets apart from the 3300's: the cash, tender, service and eat-in keys on
// its longer records, the CAT2 and receipt keys, and the keys after them; the others are the
// 3300's.
constexpr sharp::FuncKeyKind kFuncKeyKinds3301[] = {
    {30, 31, "TfrmEcrPrgSharp3301FuncKeyCashTender", "Cash%1"},
    {32, 35, "TfrmEcrPrgSharp3301FuncKeyCashTender", "Check%1"},
    {36, 43, "TfrmEcrPrgSharp3301FuncKeyCashTender", "Charge%1"},
    {44, 44, "TfrmEcrPrgSharp3301FuncKeyCashTender", "Employee Charge"},
    {45, 45, "TfrmEcrPrgSharp3301FuncKeyService", "Service"},
    {46, 46, "TfrmEcrPrgSharp3301FuncKeyService", "Final"},
    {47, 49, "TfrmEcrPrgSharp3301FuncKeyEatIn", "Eat In %1"},
    {59, 62, "TfrmEcrPrgSharp3301FuncKeyCaChkCAT2", "Check Cashing CAT2 %1"},
    {63, 63, "TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt", "Check Cashing CAT Rcpt No"},
    {64, 64, "TfrmEcrPrgSharp3300FuncKeyChkChangeHalo", "Check Change Halo"},
    // The 3301 keeps the tip as two keys of 6 and 2 characters: each dialog edits only those.
    {65, 65, "TfrmEcrPrgSharp3301FuncKeyTipRate", "Tip rate"},
    {66, 66, "TfrmEcrPrgSharp3301FuncKeyTipHalo", "Tip halo"},
    {67, 67, "TfrmEcrPrgSharp3300FuncKeyGratuity", "Gratuity %"},
};

} // namespace

// 3150 is the sum of all the runs. Keys missing from the 3301's kinds, such as 50 to 58, are left
// to the 3300's map.
constexpr sharp::KeyStreamKeys sharp3301::kFuncKeys{kFuncKeyRuns3301, tEcrPrgSharp3301FuncKeys::kKeys, 3150,
                                                    sharp::FuncKeyMap{kFuncKeyKinds3301, &TdmEcrPrgSharp3300FuncKeys::kKeyMap}};

const sharp::ProgramSpec& tEcrPrgSharp3301FuncKeys::Spec() const
{
    // The record size counts bytes: 1575 is half of the 3150 characters. The form name must match
    // the one registered below.
    static constexpr sharp::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .rje = "4629",
                                                 .recordSize = 1575,
                                                 .caps = 6,
                                                 .form = "TfrmEcrPrgSharp3301FuncKeys"};
    return kSpec;
}

TdmEcrPrgSharp3301FuncKeys::TdmEcrPrgSharp3301FuncKeys(QObject* owner)
    : TdmEcrPrgSharp3300FuncKeys(owner, QStringLiteral("dmEcrPrgSharp3301FuncKeys"), sharp3301::kFuncKeys.map,
                                 tEcrPrgSharp3301FuncKeys::kKeys)
{
}

std::unique_ptr<TFrmEcrPrgMnt> TdmEcrPrgSharp3301FuncKeys::CreateDialog(int keyNumber, QWidget* owner)
{
    // Keys 30 to 44 are built directly because the registry offers this dialog in mode 2 only, and
    // cash keys 30 and 31 need mode 1. KeyTable must be set by now, as it is dereferenced.
    if (keyNumber >= 30 && keyNumber <= 44)
        return std::make_unique<TfrmEcrPrgSharp3301FuncKeyCashTender>(owner, keyNumber <= 31 ? 1 : 2, nullptr,
                                                                      *KeyTable, KeySource);
    return TdmEcrPrgSharp3300FuncKeys::CreateDialog(keyNumber, owner);
}

TfrmEcrPrgSharp3301FuncKeys::TfrmEcrPrgSharp3301FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp3301FuncKeys,
                      QStringLiteral("Sharp 3301 Function Keys"))
{
}

// Registers the key dialogs as well, so a caller needs just this one call.
void registerSharp3301FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp3301FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeys>(QStringLiteral("TfrmEcrPrgSharp3301FuncKeys"));
    registerSharp3301FuncKeyDialogs();
}
