#include "models/sharp3300/func_key_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"

#include <array>

KV_DEFINE_OBJECT(tEcrPrgSharp3300FuncKeys)

namespace {

constexpr std::array<sharp750::FuncKeyRun, 12> kRuns{{
    {1, 9, 136}, {10, 18, 132}, {19, 22, 8}, {23, 24, 2}, {25, 29, 2}, {30, 49, 26},
    {50, 50, 10}, {51, 54, 8}, {55, 58, 2}, {59, 59, 8}, {60, 60, 8}, {61, 61, 10},
}};

constexpr sharp::FuncKeyKind kKinds[] = {
    {1, 9, "TFrmEcrPrgSharp3300FuncKeyPercent"},
    {10, 18, "TFrmEcrPrgSharp3300FuncKeyDiscount"},
    {19, 22, "TfrmEcrPrgSharp3300FuncKeyConversion"},
    {25, 29, "TfrmEcrPrgSharp3300FuncKeyRaPo"},
    {30, 31, "TfrmEcrPrgSharp3300FuncKeyCashTender"},
    {32, 43, "TfrmEcrPrgSharp3300FuncKeyTender"},
    {44, 44, "TfrmEcrPrgSharp3300FuncKeyEmplChg"},
    {45, 46, "TfrmEcrPrgSharp3300FuncKeyService"},
    {47, 49, "TfrmEcrPrgSharp3300FuncKeyEatIn"},
    {50, 50, "TfrmEcrPrgSharp3300FuncKeyCID"},
    {51, 54, "TfrmEcrPrgSharp3300FuncKeyCaChkHalo"},
    {55, 58, "TfrmEcrPrgSharp3300FuncKeyCaChkCAT"},
    {59, 59, "TfrmEcrPrgSharp3300FuncKeyChkChangeHalo"},
    {60, 60, "TfrmEcrPrgSharp3300FuncKeyTip"},
    {61, 61, "TfrmEcrPrgSharp3300FuncKeyGratuity"},
};
constexpr sharp::FuncKeyMap kKeyMap{kKinds};

} // namespace

QString sharp3300::FuncKeyTitle(int n)
{
    if (n <= 9)
        return QStringLiteral("%") + QString::number(n);
    if (n <= 18)
        return QStringLiteral("(-)") + QString::number(n - 9);
    if (n <= 22)
        return QStringLiteral("Conversion ") + QString::number(n - 18);
    if (n <= 24)
        return {};
    if (n == 25)
        return QStringLiteral("Manual Tax");
    if (n <= 27)
        return QStringLiteral("RA ") + QString::number(n - 25);
    if (n <= 29)
        return QStringLiteral("PO ") + QString::number(n - 27);
    if (n <= 31)
        return QStringLiteral("Cash") + QString::number(n - 29);
    if (n <= 35)
        return QStringLiteral("Check") + QString::number(n - 31);
    if (n <= 43)
        return QStringLiteral("Charge") + QString::number(n - 35);
    if (n == 44)
        return QStringLiteral("Employee Charge");
    if (n == 45)
        return QStringLiteral("Service");
    if (n == 46)
        return QStringLiteral("Final");
    if (n <= 49)
        return QStringLiteral("Eat In ") + QString::number(n - 46);
    if (n == 50)
        return QStringLiteral("Cash In Drawer Halo");
    if (n <= 54)
        return QStringLiteral("Check Cashing %1 Halo").arg(n - 50);
    if (n <= 58)
        return QStringLiteral("Check Cashing %1 CAT").arg(n - 54);
    if (n == 59)
        return QStringLiteral("Check Change Halo");
    if (n == 60)
        return QStringLiteral("Tip");
    return QStringLiteral("Gratuity %");
}

// --- tEcrPrgSharp3300FuncKeys --------------------------------------------------------------------

tEcrPrgSharp3300FuncKeys::tEcrPrgSharp3300FuncKeys() : FuncKeyTable(File()) {}

const sharp750::FuncKeyFile& tEcrPrgSharp3300FuncKeys::File()
{
    static const sharp750::FuncKeyFile kFile = sharp::KeyStreamFile(kRuns, kKeys, kFileChars);
    return kFile;
}

const sharp750::ProgramSpec& tEcrPrgSharp3300FuncKeys::Spec() const
{
    static constexpr sharp750::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .rje = "4629",
                                                 .recordSize = 1504,
                                                 .caps = 7,
                                                 .form = "TfrmEcrPrgSharp3300FuncKeys"};
    return kSpec;
}

int tEcrPrgSharp3300FuncKeys::RecordLength(int keyNumber)
{
    return File().RecordLength(keyNumber);
}

// --- TdmEcrPrgSharp3300FuncKeys ------------------------------------------------------------------

QString TdmEcrPrgSharp3300FuncKeys::DialogClassOf(int keyNumber)
{
    return kKeyMap.DialogOf(keyNumber);
}

TdmEcrPrgSharp3300FuncKeys::TdmEcrPrgSharp3300FuncKeys(QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp3300FuncKeys"), kKeyMap.Titles(tEcrPrgSharp3300FuncKeys::kKeys, sharp3300::FuncKeyTitle))
{
}

// --- TfrmEcrPrgSharp3300FuncKeys -----------------------------------------------------------------

TfrmEcrPrgSharp3300FuncKeys::TfrmEcrPrgSharp3300FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp3300FuncKeys, QStringLiteral("Function Keys"))
{
}

void registerSharp3300FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp3300FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp3300FuncKeys>(QStringLiteral("TfrmEcrPrgSharp3300FuncKeys"));
}
