/*
 * Defines the 600's function key file, its table and the list form that edits it, mostly as
 * constant data for the shared FuncKey classes. The runs give each key's record length, from which
 * the file's one stream of characters is divided into rows; the kinds give a key its dialog and
 * title. File() hands the first to the table class and Map() the second to the editor's module.
 * Both are built once and shared by reference. The key ranges, the field sizes and the slices of
 * the dialogs describe the same records, so they have to be changed together.
 */
#include "models/sharp600/func_key_table.h"

#include "core/model/model_classes.h"
#include "core/model/table_fields.h"
#include "editing/program_form.h"
#include "models/common/func_key_map.h"
#include "models/sharp600/func_key_dialogs.h"
#include "platform/db/table_def.h"

KV_DEFINE_OBJECT(tEcrPrgSharp600FuncKeys)

namespace {

// The record lengths of the file; keys 1 to 10 go on from their first characters of "Options"
// into the PLU lists.
constexpr sharp::FuncKeyRun kFuncKeyRuns600[] = {
    {1, 5, 300, 20}, {6, 10, 296, 16}, {11, 14, 8},  {15, 16, 2},  {17, 17, 4},  {18, 19, 6}, {20, 21, 4},
    {22, 47, 30},    {48, 48, 10},     {49, 51, 8},  {52, 66, 2},  {67, 67, 30}, {68, 68, 6}, {69, 69, 8},
    {70, 70, 2},     {71, 71, 6},      {72, 72, 10}, {73, 75, 18}, {76, 82, 2},
};

// Both lists together take the 280 characters left of a key's record after its head: 300 - 20 for
// keys 1 to 5 and 296 - 16 for keys 6 to 10. The names are those of the fields in tableDef.
constexpr sharp::FuncKeyList kPluLists600[] = {
    {"PLU1", tEcrPrgSharp600FuncKeys::kPluListChars},
    {"PLU2", tEcrPrgSharp600FuncKeys::kPluListChars},
};

// Keys 14 to 16, 41, 49 to 68 and 70 have no dialog: their records travel as received.
constexpr sharp::FuncKeyKind kFuncKeyKinds600[] = {
    {1, 5, "TFrmEcrPrgSharp600FuncKeyPercent", "%%1"},
    {6, 10, "TFrmEcrPrgSharp600FuncKeyDiscount", "(-)%1"},
    // The 600 edits its currency conversions in the 3300's dialog.
    {11, 13, "TfrmEcrPrgSharp3300FuncKeyConversion", "Conversion %1"},
    {17, 17, "TfrmEcrPrgSharp600FuncKeyPoTax", "Manual Tax"},
    {18, 19, "TfrmEcrPrgSharp600FuncKeyRa", "RA %1"},
    {20, 21, "TfrmEcrPrgSharp600FuncKeyPoTax", "PO %1"},
    {22, 26, "TfrmEcrPrgSharp600FuncKeyCashTender", "Cash %1"},
    {27, 31, "TfrmEcrPrgSharp600FuncKeyCheckCharge", "Check %1"},
    {32, 40, "TfrmEcrPrgSharp600FuncKeyCheckCharge", "Charge %1"},
    {42, 42, "TfrmEcrPrgSharp600FuncKeyFinalTender", "Service"},
    {43, 43, "TfrmEcrPrgSharp600FuncKeyFinalTender", "Final"},
    {44, 46, "TfrmEcrPrgSharp600FuncKeyEatIn", "Eat-In %1"},
    {47, 47, "TfrmEcrPrgSharp600FuncKeyFSTender", "FS Tend"},
    {48, 48, "TfrmEcrPrgSharp600FuncKeyCIDHalo", "CID Halo"},
    {69, 69, "TfrmEcrPrgSharp600FuncKeyCaChkHalo", "Chk/Charge Halo"},
    {71, 71, "TfrmEcrPrgSharp600FuncKeyTip", "Tip"},
    {72, 72, "TfrmEcrPrgSharp600FuncKeyGratuity", "Gratuity"},
    {73, 75, "TfrmEcrPrgSharp600FuncKeyGrpDisc", "Group Discount% %1"},
    {76, 76, "TfrmEcrPrgSharp600FuncKeyKDE", "Tax Delete"},
    {77, 77, "TfrmEcrPrgSharp600FuncKeyKDE", "No Sale"},
    {78, 78, "TfrmEcrPrgSharp600FuncKeyKDE", "Dir Void"},
    {79, 79, "TfrmEcrPrgSharp600FuncKeyKDE", "Past Void"},
    {80, 80, "TfrmEcrPrgSharp600FuncKeyKDE", "SBTL Void"},
    {81, 81, "TfrmEcrPrgSharp600FuncKeyKDE", "Refund"},
    {82, 82, "TfrmEcrPrgSharp600FuncKeyKDE", "Return"},
};

} // namespace

// File() is static, so it can be called here, before the base class is constructed.
tEcrPrgSharp600FuncKeys::tEcrPrgSharp600FuncKeys() : FuncKeyTable(File()) {}

const sharp::FuncKeyFile& tEcrPrgSharp600FuncKeys::File()
{
    // Built by the first call and kept for the life of the program, which the returned reference
    // relies on.
    static const sharp::FuncKeyFile kFile = [] {
        // The run lengths have to add up to kFileChars: keys 1 to 10 take 1500 + 1480 = 2980
        // characters, keys 11 to 21 another 60, keys 22 to 47 take 780, and keys 48 to 82 the last
        // 194, in all 4014. One wrong length would shift the record of every key after it.
        sharp::FuncKeyFile file = sharp::KeyStreamFile(kFuncKeyRuns600, kKeys, kFileChars);
        file.receivedChars = kReceivedChars;
        file.optionsChars = kOptionsChars;
        // Short records are filled up with this character: key 76 has 2 characters of its own and
        // 28 of padding. The dialogs can thus count on the PLU lists starting at 30.
        file.optionsPad = '0';
        file.lists = kPluLists600;
        return file;
    }();
    return kFile;
}

const sharp::FuncKeyMap& tEcrPrgSharp600FuncKeys::Map()
{
    static constexpr sharp::FuncKeyMap kMap{kFuncKeyKinds600};
    return kMap;
}

const db::TableDef& tEcrPrgSharp600FuncKeys::tableDef() const
{
    // "Options" is as wide as the longest record without lists, the 30 characters of a tender. The
    // sizes come from the same constants as the file's description, so the two cannot drift apart.
    static constexpr FieldSpec kFields[] = {
        {"Key Number", db::FieldKind::Short},
        {"Options", db::FieldKind::Bytes, kOptionsChars},
        {"PLU1", db::FieldKind::Bytes, kPluListChars},
        {"PLU2", db::FieldKind::Bytes, kPluListChars},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Key Number", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

const sharp::ProgramSpec& tEcrPrgSharp600FuncKeys::Spec() const
{
    // The record size of 990 is the length of a transmitted block, not of a key's record, the
    // longest of which is 300. Blocks therefore end in the middle of keys: the first holds keys 1
    // to 3 and the first 90 characters of key 4.
    static constexpr sharp::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .recordSize = 990,
                                                 .caps = 7,
                                                 .form = "TfrmEcrPrgSharp600FuncKeys"};
    return kSpec;
}

// --- TdmEcrPrgSharp600FuncKeys -------------------------------------------------------------------

QString TdmEcrPrgSharp600FuncKeys::DialogClassOf(int keyNumber)
{
    // Key 24 gives the cash tender's dialog, key 14 an empty string.
    return tEcrPrgSharp600FuncKeys::Map().DialogOf(keyNumber);
}

TdmEcrPrgSharp600FuncKeys::TdmEcrPrgSharp600FuncKeys(QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp600FuncKeys"), tEcrPrgSharp600FuncKeys::Map(),
                    tEcrPrgSharp600FuncKeys::kKeys)
{
}

// --- TfrmEcrPrgSharp600FuncKeys ------------------------------------------------------------------

TfrmEcrPrgSharp600FuncKeys::TfrmEcrPrgSharp600FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp600FuncKeys,
                      QStringLiteral("Function Keys"))
{
}

// Registers the dialogs along with the table and the list form, so one call makes the whole editor
// available, except for the 3300's conversion dialog that keys 11 to 13 name.
void registerSharp600FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp600FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeys>(QStringLiteral("TfrmEcrPrgSharp600FuncKeys"));
    registerSharp600FuncKeyDialogs();
}
