#include "models/sharp750/func_key_table.h"

#include "core/model/model_classes.h"
#include "models/sharp750/func_key_dialogs.h"

#include <array>
#include <vector>

KV_DEFINE_OBJECT(tEcrPrgSharp750FuncKeys)

namespace {

// The keys of one kind: their record length and the dialog that edits them.
struct KeyKind
{
    int first;
    int last;
    const char* dialog; // nullptr: no dialog
};

constexpr std::array<sharp750::FuncKeyRun, 14> kRuns{{
    {1, 9, 16},  {10, 18, 12}, {19, 22, 8}, {23, 24, 2}, {25, 29, 2}, {30, 31, 14}, {32, 43, 14},
    {44, 45, 14}, {46, 48, 14}, {49, 49, 10}, {50, 53, 8}, {54, 54, 8}, {55, 55, 8}, {56, 56, 10},
}};

constexpr std::array<KeyKind, 14> kKinds{{
    {1, 9, "TFrmEcrPrgSharp750FuncKeyPercent"},
    {10, 18, "TFrmEcrPrgSharp750FuncKeyDiscount"},
    {19, 22, "TfrmEcrPrgSharp750FuncKeyConversion"},
    {23, 24, nullptr},
    {25, 29, "TfrmEcrPrgSharp750FuncKeyRaPo"},
    {30, 31, "TfrmEcrPrgSharp750FuncKeyCashTender"},
    {32, 43, "TfrmEcrPrgSharp750FuncKeyTender"},
    {44, 45, "TfrmEcrPrgSharp750FuncKeyService"},
    {46, 48, "TfrmEcrPrgSharp750FuncKeyEatIn"},
    {49, 49, "TfrmEcrPrgSharp750FuncKeyCID"},
    {50, 53, "TfrmEcrPrgSharp750FuncKeyCaChkHalo"},
    {54, 54, "TfrmEcrPrgSharp750FuncKeyChkChangeHalo"},
    {55, 55, "TfrmEcrPrgSharp750FuncKeyTip"},
    {56, 56, "TfrmEcrPrgSharp750FuncKeyGratuity"},
}};

std::vector<sharp750::FuncKeyTitle> titles750()
{
    std::vector<sharp750::FuncKeyTitle> titles;
    for (int n = 1; n <= tEcrPrgSharp750FuncKeys::kKeys; ++n)
        if (n != 23 && n != 24)
            titles.push_back({n, TdmEcrPrgSharp750FuncKeys::TitleOf(n)});
    return titles;
}

} // namespace

// --- tEcrPrgSharp750FuncKeys ---------------------------------------------------------------------

tEcrPrgSharp750FuncKeys::tEcrPrgSharp750FuncKeys() : FuncKeyTable(File()) {}

const sharp750::FuncKeyFile& tEcrPrgSharp750FuncKeys::File()
{
    static const sharp750::FuncKeyFile kFile{.runs = kRuns,
                                             .keys = kKeys,
                                             .fileChars = kFileChars,
                                             .blockChars = sharp750::kBlockChars750,
                                             .offsetTakesExtraHead = true};
    return kFile;
}

const sharp750::ProgramSpec& tEcrPrgSharp750FuncKeys::Spec() const
{
    static constexpr sharp750::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .rje = "4629",
                                                 .recordSize = 1504,
                                                 .caps = 7,
                                                 .form = "TfrmEcrPrgSharp750FuncKeys"};
    return kSpec;
}

int tEcrPrgSharp750FuncKeys::RecordLength(int keyNumber)
{
    return File().RecordLength(keyNumber);
}

// --- TdmEcrPrgSharp750FuncKeys --------------------------------------------------------------------

QString TdmEcrPrgSharp750FuncKeys::DialogClassOf(int keyNumber)
{
    for (const KeyKind& kind : kKinds)
        if (keyNumber >= kind.first && keyNumber <= kind.last)
            return kind.dialog == nullptr ? QString() : QString::fromLatin1(kind.dialog);
    return {};
}

QString TdmEcrPrgSharp750FuncKeys::TitleOf(int n)
{
    if (n <= 9)
        return QStringLiteral("%") + QString::number(n);
    if (n <= 18)
        return QStringLiteral("(-)") + QString::number(n - 9);
    if (n <= 22)
        return QStringLiteral("Conversion ") + QString::number(n - 18);
    if (n == 25)
        return QStringLiteral("Manual Tax");
    if (n <= 27)
        return QStringLiteral("RA") + QString::number(n - 25);
    if (n <= 29)
        return QStringLiteral("PO") + QString::number(n - 27);
    if (n <= 31)
        return QStringLiteral("Cash ") + QString::number(n - 29);
    if (n <= 35)
        return QStringLiteral("Check ") + QString::number(n - 31);
    if (n <= 43)
        return QStringLiteral("Charge ") + QString::number(n - 35);
    if (n == 44)
        return QStringLiteral("Service");
    if (n == 45)
        return QStringLiteral("Final");
    if (n <= 48)
        return QStringLiteral("Eat In ") + QString::number(n - 45);
    if (n == 49)
        return QStringLiteral("Cash In Drawer Halo");
    if (n <= 53)
        return QStringLiteral("Check Cashing %1 Halo").arg(n - 49);
    if (n == 54)
        return QStringLiteral("Check / Change Halo");
    if (n == 55)
        return QStringLiteral("Tip");
    return QStringLiteral("Gratuity %");
}

TdmEcrPrgSharp750FuncKeys::TdmEcrPrgSharp750FuncKeys(QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp750FuncKeys"), titles750())
{
}

// --- TfrmEcrPrgSharp750FuncKeys -------------------------------------------------------------------

TfrmEcrPrgSharp750FuncKeys::TfrmEcrPrgSharp750FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp750FuncKeys, QStringLiteral("Function Keys"))
{
}

void registerSharp750FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp750FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeys>(QStringLiteral("TfrmEcrPrgSharp750FuncKeys"));
    registerSharp750FuncKeyDialogs();
}
