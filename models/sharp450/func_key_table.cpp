/*
 * Describes the 450's function key file to the shared key-table code and supplies its editor. The
 * runs give the record length of each key and so its place in the file; the kinds give the dialog
 * and title of each key that can be edited. File() and Map() package these two lists, the first
 * for the table class and the second for the editor's data module. The list form creates that
 * module itself, and one function registers the table class, the form and the dialogs.
 */
#include "models/sharp450/func_key_table.h"

#include "core/model/model_classes.h"
#include "core/model/table_fields.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "models/common/func_key_map.h"
#include "models/sharp450/func_key_dialogs.h"
#include "platform/db/table_def.h"

KV_DEFINE_OBJECT(tEcrPrgSharp450FunctionKey)

namespace {

// Each entry is first key, last key and characters per key. The runs must cover keys 1 to 40
// without a gap and add up to kFileChars: 56 + 40 + 24 + 10 + 136 + 10 + 24 + 18 = 318. A key's
// place is the sum of the lengths before it, so key 17 starts at character 130, and a changed
// length moves every later key.
constexpr sharp::FuncKeyRun kFuncKeyRuns450[] = {
    {1, 4, 14}, {5, 8, 10}, {9, 11, 8}, {12, 16, 2}, {17, 33, 8}, {34, 34, 10}, {35, 37, 8}, {38, 40, 6},
};

// Keys 21, 22, 28 to 30 and 37 to 40 have no dialog: their records travel as received.
constexpr sharp::FuncKeyKind kFuncKeyKinds450[] = {
    {1, 4, "TFrmEcrPrgSharp450FunctionKeyPercent", "%%1"},
    {5, 8, "TFrmEcrPrgSharp450FunctionKeyDiscount", "(-)%1"},
    {9, 11, "TfrmEcrPrgSharp450FunctionKeyConversion", "Conversion Rate %1"},
    {12, 12, "TfrmEcrPrgSharp450FunctionKeyRaPo", "Manual Tax"},
    {13, 14, "TfrmEcrPrgSharp450FunctionKeyRaPo", "RA %1"},
    {15, 16, "TfrmEcrPrgSharp450FunctionKeyRaPo", "PO %1"},
    {17, 17, "TfrmEcrPrgSharp450FunctionKeyTender", "Cash"},
    {18, 18, "TfrmEcrPrgSharp450FunctionKeyTender", "Cash 2"},
    {19, 19, "TfrmEcrPrgSharp450FunctionKeyTender", "Check"},
    {20, 20, "TfrmEcrPrgSharp450FunctionKeyTender", "Check 2"},
    {23, 27, "TfrmEcrPrgSharp450FunctionKeyTender", "Charge %1"},
    {31, 31, "TfrmEcrPrgSharp450FunctionKeyTenderNoHalo", "FS Tend"},
    {32, 32, "TfrmEcrPrgSharp450FunctionKeyTenderNoHalo", "Service"},
    {33, 33, "TfrmEcrPrgSharp450FunctionKeyTenderNoHalo", "Final"},
    {34, 34, "TfrmEcrPrgSharp450FunctionKeyCID", "CID Halo"},
    {35, 35, "TfrmEcrPrgSharp450FunctionKeyCaChk", "CA/CHK Halo"},
    {36, 36, "TfrmEcrPrgSharp450FunctionKeyCaChk", "CHK/CHANGE Halo"},
};

} // namespace

// File() is static because it is called here for the base's constructor, before this object is
// complete.
tEcrPrgSharp450FunctionKey::tEcrPrgSharp450FunctionKey() : FuncKeyTable(File()) {}

const sharp::FuncKeyFile& tEcrPrgSharp450FunctionKey::File()
{
    // Built once, at the first call, and shared by every table object afterwards.
    static const sharp::FuncKeyFile kFile = [] {
        sharp::FuncKeyFile file = sharp::KeyStreamFile(kFuncKeyRuns450, kKeys, kFileChars);
        // The whole file goes in one data block.
        file.blockChars = kFileChars;
        // Every row has the width of the longest record. A 2-character record, such as that of key
        // 12, is followed by 12 pad characters.
        file.optionsChars = kOptionsChars;
        file.optionsPad = '0';
        file.newTableEmpty = true;
        return file;
    }();
    return kFile;
}

const sharp::FuncKeyMap& tEcrPrgSharp450FunctionKey::Map()
{
    // Static, so the reference handed out stays valid for the editors that hold it.
    static constexpr sharp::FuncKeyMap kMap{kFuncKeyKinds450};
    return kMap;
}

const db::TableDef& tEcrPrgSharp450FunctionKey::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Key Number", db::FieldKind::Short},
        {"Options", db::FieldKind::Bytes, kOptionsChars},
    };
    // Allows one row a key, as the file has a single place for each.
    static constexpr IndexSpec kIndexes[] = {{"", "Key Number", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

const sharp::ProgramSpec& tEcrPrgSharp450FunctionKey::Spec() const
{
    // The record size is that of the whole file, not of one row, because the 40 keys travel as a
    // single record.
    static constexpr sharp::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .recordSize = kFileChars,
                                                 .form = "TfrmEcrPrgSharp450FunctionKey"};
    return kSpec;
}

// --- TdmEcrPrgSharp450FunctionKey ----------------------------------------------------------------

TdmEcrPrgSharp450FunctionKey::TdmEcrPrgSharp450FunctionKey(QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp450FunctionKey"), tEcrPrgSharp450FunctionKey::Map(),
                    tEcrPrgSharp450FunctionKey::kKeys)
{
}

QString TdmEcrPrgSharp450FunctionKey::NoRowText(const TFunctionKey& /*key*/) const
{
    // The table is filled by receiving the program only.
    return QStringLiteral("Save Function Keys from the register first");
}

// --- TfrmEcrPrgSharp450FunctionKey ---------------------------------------------------------------

TfrmEcrPrgSharp450FunctionKey::TfrmEcrPrgSharp450FunctionKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp450FunctionKey,
                      QStringLiteral("Function Keys"), sharp::FuncKeyListForm::Order::Key)
{
}

void registerSharp450FunctionKeys()
{
    registerEcrPrgClass<tEcrPrgSharp450FunctionKey>();
    registerMaintenanceForm<TfrmEcrPrgSharp450FunctionKey>(QStringLiteral("TfrmEcrPrgSharp450FunctionKey"));
    // The kinds refer to their dialogs by name only, so the dialogs have to be registered along
    // with the table and its form.
    registerSharp450FunctionKeyDialogs();
}
