/*
 * Describes the register's function-key file and ties key numbers to titles and dialogs. One
 * constant table holds the record lengths, from which File() builds the description that the
 * program class works with; a second holds title and dialog class, which the data module behind
 * the list form uses. Both tables go by the same key numbers and have to stay in step.
 * registerSharp750FuncKeys() registers the program class, the list form and the dialogs together.
 */
#include "models/sharp750/func_key_table.h"

#include "core/model/model_classes.h"
#include "models/sharp750/func_key_dialogs.h"

KV_DEFINE_OBJECT(tEcrPrgSharp750FuncKeys)

namespace {

// Each run is first key, last key and characters per record. The runs cover 1 to 56 without a gap,
// and their lengths must add up to kFileChars: 9 x 16 + 9 x 12 + 4 x 8 and so on gives 632.
// Changing one length shifts the records of the keys after it.
constexpr sharp::FuncKeyRun kFuncKeyRuns750[] = {
    {1, 9, 16},  {10, 18, 12}, {19, 22, 8}, {23, 24, 2}, {25, 29, 2}, {30, 31, 14}, {32, 43, 14},
    {44, 45, 14}, {46, 48, 14}, {49, 49, 10}, {50, 53, 8}, {54, 54, 8}, {55, 55, 8}, {56, 56, 10},
};

// Keys 23 and 24 have no dialog.
constexpr sharp::FuncKeyKind kFuncKeyKinds750[] = {
    {1, 9, "TFrmEcrPrgSharp750FuncKeyPercent", "%%1"},
    {10, 18, "TFrmEcrPrgSharp750FuncKeyDiscount", "(-)%1"},
    {19, 22, "TfrmEcrPrgSharp750FuncKeyConversion", "Conversion %1"},
    {25, 25, "TfrmEcrPrgSharp750FuncKeyRaPo", "Manual Tax"},
    {26, 27, "TfrmEcrPrgSharp750FuncKeyRaPo", "RA%1"},
    {28, 29, "TfrmEcrPrgSharp750FuncKeyRaPo", "PO%1"},
    {30, 31, "TfrmEcrPrgSharp750FuncKeyCashTender", "Cash %1"},
    {32, 35, "TfrmEcrPrgSharp750FuncKeyTender", "Check %1"},
    {36, 43, "TfrmEcrPrgSharp750FuncKeyTender", "Charge %1"},
    {44, 44, "TfrmEcrPrgSharp750FuncKeyService", "Service"},
    {45, 45, "TfrmEcrPrgSharp750FuncKeyService", "Final"},
    {46, 48, "TfrmEcrPrgSharp750FuncKeyEatIn", "Eat In %1"},
    {49, 49, "TfrmEcrPrgSharp750FuncKeyCID", "Cash In Drawer Halo"},
    {50, 53, "TfrmEcrPrgSharp750FuncKeyCaChkHalo", "Check Cashing %1 Halo"},
    {54, 54, "TfrmEcrPrgSharp750FuncKeyChkChangeHalo", "Check / Change Halo"},
    {55, 55, "TfrmEcrPrgSharp750FuncKeyTip", "Tip"},
    {56, 56, "TfrmEcrPrgSharp750FuncKeyGratuity", "Gratuity %"},
};
constexpr sharp::FuncKeyMap kFuncKeyMap750{kFuncKeyKinds750};

} // namespace

// --- tEcrPrgSharp750FuncKeys ---------------------------------------------------------------------

tEcrPrgSharp750FuncKeys::tEcrPrgSharp750FuncKeys() : FuncKeyTable(File()) {}

const sharp::FuncKeyFile& tEcrPrgSharp750FuncKeys::File()
{
    // Key 36 shows a record crossing blocks: the keys before it take 382 characters, so with a
    // first block of 392 its 14 characters split into 10 and 4.
    static const sharp::FuncKeyFile kFile{.runs = kFuncKeyRuns750,
                                             .keys = kKeys,
                                             .fileChars = kFileChars,
                                             .blockChars = sharp750::kBlockChars750,
                                             .offsetTakesExtraHead = true};
    return kFile;
}

const sharp::ProgramSpec& tEcrPrgSharp750FuncKeys::Spec() const
{
    // The form name here must equal the name under which registerSharp750FuncKeys() registers the
    // list form.
    static constexpr sharp::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .rje = "4629",
                                                 .recordSize = 1504,
                                                 .caps = 7,
                                                 .form = "TfrmEcrPrgSharp750FuncKeys"};
    return kSpec;
}

int tEcrPrgSharp750FuncKeys::RecordLength(int keyNumber)
{
    // Key 10 falls in the run 10 to 18 and gives 12. Keys 23 and 24 give 2: they have a place in
    // the file although they have no dialog.
    return File().RecordLength(keyNumber);
}

// --- TdmEcrPrgSharp750FuncKeys --------------------------------------------------------------------

QString TdmEcrPrgSharp750FuncKeys::DialogClassOf(int keyNumber)
{
    // Reads the same map that the module's constructor passes on for the titles, so a key's title
    // and its dialog come from one row.
    return kFuncKeyMap750.DialogOf(keyNumber);
}

TdmEcrPrgSharp750FuncKeys::TdmEcrPrgSharp750FuncKeys(QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp750FuncKeys"), kFuncKeyMap750, tEcrPrgSharp750FuncKeys::kKeys)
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
