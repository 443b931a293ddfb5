#include "models/sharp3301/func_key_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/sharp3300/func_key_table.h"
#include "models/sharp3301/func_key_dialogs.h"

#include <array>

KV_DEFINE_OBJECT(tEcrPrgSharp3301FuncKeys)

namespace {

constexpr std::array<sharp750::FuncKeyRun, 15> kRuns{{
    {1, 9, 136}, {10, 18, 132}, {19, 22, 8}, {23, 24, 2}, {25, 29, 2}, {30, 49, 30}, {50, 50, 10}, {51, 54, 8},
    {55, 58, 2}, {59, 62, 2}, {63, 63, 8}, {64, 64, 8}, {65, 65, 6}, {66, 66, 2}, {67, 67, 10},
}};

constexpr sharp::FuncKeyKind kKinds[] = {
    {1, 9, "TFrmEcrPrgSharp3300FuncKeyPercent"},
    {10, 18, "TFrmEcrPrgSharp3300FuncKeyDiscount"},
    {19, 22, "TfrmEcrPrgSharp3300FuncKeyConversion"},
    {25, 29, "TfrmEcrPrgSharp3300FuncKeyRaPo"},
    {30, 44, "TfrmEcrPrgSharp3301FuncKeyCashTender"},
    {45, 46, "TfrmEcrPrgSharp3301FuncKeyService"},
    {47, 49, "TfrmEcrPrgSharp3301FuncKeyEatIn"},
    {50, 50, "TfrmEcrPrgSharp3300FuncKeyCID"},
    {51, 54, "TfrmEcrPrgSharp3300FuncKeyCaChkHalo"},
    {55, 58, "TfrmEcrPrgSharp3300FuncKeyCaChkCAT"},
    {59, 62, "TfrmEcrPrgSharp3301FuncKeyCaChkCAT2"},
    {63, 63, "TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt"},
    {64, 64, "TfrmEcrPrgSharp3300FuncKeyChkChangeHalo"},
    // The 3301 keeps the tip as two keys of 6 and 2 characters: each dialog edits only those.
    {65, 65, "TfrmEcrPrgSharp3301FuncKeyTipRate"},
    {66, 66, "TfrmEcrPrgSharp3301FuncKeyTipHalo"},
    {67, 67, "TfrmEcrPrgSharp3300FuncKeyGratuity"},
};
constexpr sharp::FuncKeyMap kKeyMap{kKinds};

} // namespace

// --- tEcrPrgSharp3301FuncKeys --------------------------------------------------------------------

tEcrPrgSharp3301FuncKeys::tEcrPrgSharp3301FuncKeys() : FuncKeyTable(File()) {}

const sharp750::FuncKeyFile& tEcrPrgSharp3301FuncKeys::File()
{
    static const sharp750::FuncKeyFile kFile = sharp::KeyStreamFile(kRuns, kKeys, kFileChars);
    return kFile;
}

const sharp750::ProgramSpec& tEcrPrgSharp3301FuncKeys::Spec() const
{
    static constexpr sharp750::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .rje = "4629",
                                                 .recordSize = 1575,
                                                 .caps = 6,
                                                 .form = "TfrmEcrPrgSharp3301FuncKeys"};
    return kSpec;
}

int tEcrPrgSharp3301FuncKeys::RecordLength(int keyNumber)
{
    return File().RecordLength(keyNumber);
}

// --- TdmEcrPrgSharp3301FuncKeys ------------------------------------------------------------------

QString TdmEcrPrgSharp3301FuncKeys::DialogClassOf(int keyNumber)
{
    return kKeyMap.DialogOf(keyNumber);
}

QString TdmEcrPrgSharp3301FuncKeys::TitleOf(int n)
{
    if (n <= 58)
        return sharp3300::FuncKeyTitle(n);
    if (n <= 62)
        return QStringLiteral("Check Cashing CAT2 ") + QString::number(n - 58);
    if (n == 63)
        return QStringLiteral("Check Cashing CAT Rcpt No");
    if (n == 64)
        return QStringLiteral("Check Change Halo");
    if (n == 65)
        return QStringLiteral("Tip rate");
    if (n == 66)
        return QStringLiteral("Tip halo");
    return QStringLiteral("Gratuity %");
}

TdmEcrPrgSharp3301FuncKeys::TdmEcrPrgSharp3301FuncKeys(QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp3301FuncKeys"), kKeyMap.Titles(tEcrPrgSharp3301FuncKeys::kKeys, TitleOf))
{
}

std::unique_ptr<TFrmEcrPrgMnt> TdmEcrPrgSharp3301FuncKeys::CreateDialog(int keyNumber, QWidget* owner)
{
    if (keyNumber >= 30 && keyNumber <= 44)
        return std::make_unique<TfrmEcrPrgSharp3301FuncKeyCashTender>(owner, keyNumber <= 31 ? 1 : 2, nullptr,
                                                                      *KeyTable, KeySource);
    return FuncKeyModule::CreateDialog(keyNumber, owner);
}

// --- TfrmEcrPrgSharp3301FuncKeys -----------------------------------------------------------------

TfrmEcrPrgSharp3301FuncKeys::TfrmEcrPrgSharp3301FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp3301FuncKeys,
                      QStringLiteral("Sharp 3301 Function Keys"))
{
}

void registerSharp3301FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp3301FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeys>(QStringLiteral("TfrmEcrPrgSharp3301FuncKeys"));
    registerSharp3301FuncKeyDialogs();
}
