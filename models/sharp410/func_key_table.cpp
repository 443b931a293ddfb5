/*
 * Describes the function key area of the 410 and 420 and the editor for it, once for each ROM. Run
 * lists give the record length of every key, and from them the file layout is made that the table
 * base uses to cut the area into rows and join it again. Kind lists give the dialog and title of
 * each key the editor shows. The RCC2A classes derive from the RCC1A's and replace the layout, the
 * key map and the program spec, while the table definition is shared. The registration enters the
 * tables, list forms and dialogs by name.
 */
#include "models/sharp410/func_key_table.h"

#include "core/model/model_classes.h"
#include "core/model/table_fields.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "models/common/func_key_map.h"
#include "models/common/options_key_dialogs.h"
#include "models/sharp410/func_key_dialogs.h"
#include "platform/db/table_def.h"

KV_DEFINE_OBJECT(tEcrPrgSharp410FunctionKey)
KV_DEFINE_OBJECT(tEcrPrgSharp410FunctionKey2A)

namespace funckey410 {
namespace {

// The sum of the runs below: 40 + 64 + 10 + 24 + 8 + 120 + 16 + 10 + 54 = 346. A changed run needs
// this total changed with it.
constexpr int kFuncKey410Chars1A = 346;
// Twelve keys, 18 to 29, with two characters more each: 346 + 24 = 370.
constexpr int kFuncKey410Chars2A = 370;

// Each entry is first key, last key and characters a key. The runs follow each other from 1 to 41
// without a gap, because a record's place is the sum of the lengths before it: key 5 starts at
// character 40, key 9 at 40 + 4 * 16 = 104. A wrong length shifts all keys behind it.
constexpr sharp::FuncKeyRun kFuncKey410Runs1A[] = {
    {1, 4, 10}, {5, 8, 16}, {9, 13, 2}, {14, 16, 8}, {17, 17, 8}, {18, 29, 10}, {30, 31, 8}, {32, 32, 10}, {33, 41, 6},
};
// Only the run 18 to 29 differs from the RCC1A's. Keys up to 18 therefore start at the same
// character on both ROMs, and key 30 starts at 290 instead of 266.
constexpr sharp::FuncKeyRun kFuncKey410Runs2A[] = {
    {1, 4, 10}, {5, 8, 16}, {9, 13, 2}, {14, 16, 8}, {17, 17, 8}, {18, 29, 12}, {30, 31, 8}, {32, 32, 10}, {33, 41, 6},
};

// Key 18 has no dialog: its record travels as received.
constexpr sharp::FuncKeyKind kFuncKey410Kinds1A[] = {
    {1, 4, "TFrmEcrPrgSharp450FunctionKeyDiscount", "(-)%1"},
    {5, 8, "TFrmEcrPrgSharp410FunctionKeyPercent", "%%1"},
    {9, 9, "TfrmEcrPrgSharp450FunctionKeyRaPo", "Manual Tax"},
    {10, 10, "TfrmEcrPrgSharp450FunctionKeyRaPo", "RA"},
    {11, 11, "TfrmEcrPrgSharp450FunctionKeyRaPo", "RA 2"},
    {12, 12, "TfrmEcrPrgSharp450FunctionKeyRaPo", "PO"},
    {13, 13, "TfrmEcrPrgSharp450FunctionKeyRaPo", "PO 2"},
    {14, 16, "TfrmEcrPrgSharp450FunctionKeyConversion", "Conversion %1"},
    {17, 17, "TfrmEcrPrgSharp410FunctionKeyTender1A", "Cash"},
    {19, 19, "TfrmEcrPrgSharp410FunctionKeyTender1A", "Cash 2"},
    {20, 24, "TfrmEcrPrgSharp410FunctionKeyTender1A", "Charge %1"},
    {25, 25, "TfrmEcrPrgSharp410FunctionKeyTender1A", "Check 1 "},
    {26, 26, "TfrmEcrPrgSharp410FunctionKeyTender1A", "Check 2"},
    {27, 27, "TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A", "Service"},
    {28, 28, "TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A", "Final"},
    {29, 29, "TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A", "FS Tend"},
    {30, 30, "TfrmEcrPrgSharp450FunctionKeyCaChk", "CA/CHK"},
    {31, 31, "TfrmEcrPrgSharp450FunctionKeyCaChk", "CHK Change"},
    {32, 32, "TfrmEcrPrgSharp450FunctionKeyCID", "CID"},
    {33, 41, "TfrmEcrPrgSharp410FuncKeyCommission", "Commission %1"},
};

// The RCC2A's tenders have a printer byte more; the other keys are the RCC1A's.
constexpr sharp::FuncKeyKind kFuncKey410Kinds2A[] = {
    {17, 17, "TfrmEcrPrgSharp410FunctionKeyTender", "Cash"},
    {19, 19, "TfrmEcrPrgSharp410FunctionKeyTender", "Cash 2"},
    {20, 24, "TfrmEcrPrgSharp410FunctionKeyTender", "Charge %1"},
    {25, 25, "TfrmEcrPrgSharp410FunctionKeyTender", "Check 1 "},
    {26, 26, "TfrmEcrPrgSharp410FunctionKeyTender", "Check 2"},
    {27, 27, "TfrmEcrPrgSharp410FunctionKeyTenderNoHalo", "Service"},
    {28, 28, "TfrmEcrPrgSharp410FunctionKeyTenderNoHalo", "Final"},
    {29, 29, "TfrmEcrPrgSharp410FunctionKeyTenderNoHalo", "FS Tend"},
};

// Both ROMs' layouts come from here, so they differ in nothing but the runs and the length.
sharp::FuncKeyFile keyFile410(std::span<const sharp::FuncKeyRun> runs, int fileChars)
{
    sharp::FuncKeyFile file = sharp::KeyStreamFile(runs, tEcrPrgSharp410FunctionKey::kKeys, fileChars);
    // The whole area goes in one data block.
    file.blockChars = fileChars;
    // The field has to hold the longest record, the 16 characters of keys 5 to 8.
    file.optionsChars = tEcrPrgSharp410FunctionKey::kOptionsChars;
    // Shorter records are filled up at the end: a six-character commission record is followed by
    // ten "0".
    file.optionsPad = '0';
    file.newTableEmpty = true;
    return file;
}

// It has to be constexpr because the Spec() methods keep their results as constexpr statics. Both
// ROMs share the code 216 and the name; the record size and the list form vary.
constexpr sharp::ProgramSpec funcKey410Spec(qint32 recordSize, const char* form)
{
    return {.code = 216, .name = "Function Keys", .recordSize = recordSize, .form = form};
}

} // namespace
} // namespace funckey410

using namespace funckey410;

// The default constructor hands the RCC1A layout to the protected one, which exists so that the
// RCC2A class can pass another.
tEcrPrgSharp410FunctionKey::tEcrPrgSharp410FunctionKey() : tEcrPrgSharp410FunctionKey(File()) {}

tEcrPrgSharp410FunctionKey::tEcrPrgSharp410FunctionKey(const sharp::FuncKeyFile& file) : FuncKeyTable(file) {}

const sharp::FuncKeyFile& tEcrPrgSharp410FunctionKey::File()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid for every table made from it.
    static const sharp::FuncKeyFile kFile = keyFile410(kFuncKey410Runs1A, kFuncKey410Chars1A);
    return kFile;
}

const sharp::FuncKeyMap& tEcrPrgSharp410FunctionKey::Map()
{
    static constexpr sharp::FuncKeyMap kMap{kFuncKey410Kinds1A};
    return kMap;
}

// The RCC2A table inherits this definition: its twelve-character tender records fit into the same
// 16 characters.
const db::TableDef& tEcrPrgSharp410FunctionKey::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Key Number", db::FieldKind::Short},
        {"Options", db::FieldKind::Bytes, kOptionsChars},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Key Number", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

const sharp::ProgramSpec& tEcrPrgSharp410FunctionKey::Spec() const
{
    // The form name has to match the one registered at the end, or the table's list form would not
    // be found.
    static constexpr sharp::ProgramSpec kSpec = funcKey410Spec(330, "TfrmEcrPrgSharp410FunctionKey");
    return kSpec;
}

// File() here is the RCC2A's own, which hides the base's. The functions are static and not
// virtual, so the layout has to be passed up; the base's default constructor would take the
// 346-character one.
tEcrPrgSharp410FunctionKey2A::tEcrPrgSharp410FunctionKey2A() : tEcrPrgSharp410FunctionKey(File()) {}

const sharp::FuncKeyFile& tEcrPrgSharp410FunctionKey2A::File()
{
    static const sharp::FuncKeyFile kFile = keyFile410(kFuncKey410Runs2A, kFuncKey410Chars2A);
    return kFile;
}

const sharp::FuncKeyMap& tEcrPrgSharp410FunctionKey2A::Map()
{
    // Keys listed in the RCC2A's kinds get its tender dialogs, and the rest come from the RCC1A
    // map given as the fallback. Key 20 opens the RCC2A tender, key 5 the shared percent dialog,
    // and key 18 is in neither list. The map is not constexpr because Map() is an ordinary
    // function call.
    static const sharp::FuncKeyMap kMap{kFuncKey410Kinds2A, &tEcrPrgSharp410FunctionKey::Map()};
    return kMap;
}

const sharp::ProgramSpec& tEcrPrgSharp410FunctionKey2A::Spec() const
{
    // The record size grows by the same 24 as the area: 354 - 330 = 370 - 346.
    static constexpr sharp::ProgramSpec kSpec = funcKey410Spec(354, "TfrmEcrPrgSharp410FunctionKey2A");
    return kSpec;
}

// --- The editor ------------------------------------------------------------------------------------

TdmEcrPrgSharp410FunctionKey::TdmEcrPrgSharp410FunctionKey(const sharp::FuncKeyMap& map, QObject* owner)
    : FuncKeyModule(owner, QStringLiteral("dmEcrPrgSharp410FunctionKey"), map, tEcrPrgSharp410FunctionKey::kKeys)
{
}

// The key does not matter: a new table is empty, so the text is the same for each key without a
// row, and receiving brings them all.
QString TdmEcrPrgSharp410FunctionKey::NoRowText(const TFunctionKey& /*key*/) const
{
    return QStringLiteral("Receive the function keys from the register first");
}

TfrmEcrPrgSharp410FunctionKey::TfrmEcrPrgSharp410FunctionKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TfrmEcrPrgSharp410FunctionKey(AOwner, Prg, Table, Source, tEcrPrgSharp410FunctionKey::Map())
{
}

// Both list forms end up here and differ in the map alone. The map is a function static, so it
// outlives the form and the module made with it.
TfrmEcrPrgSharp410FunctionKey::TfrmEcrPrgSharp410FunctionKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source, const sharp::FuncKeyMap& map)
    : FuncKeyListForm(AOwner, Prg, Table, Source, new TdmEcrPrgSharp410FunctionKey(map),
                      QStringLiteral("Function Keys"), sharp::FuncKeyListForm::Order::Key)
{
}

TfrmEcrPrgSharp410FunctionKey2A::TfrmEcrPrgSharp410FunctionKey2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                 ui::TableModel* Source)
    : TfrmEcrPrgSharp410FunctionKey(AOwner, Prg, Table, Source, tEcrPrgSharp410FunctionKey2A::Map())
{
}

// One call enters all that the editor needs. The class and form names used in the specs and kind
// lists are plain strings, so they can be resolved only after this has run.
void registerSharp410FunctionKeys()
{
    registerEcrPrgClass<tEcrPrgSharp410FunctionKey>();
    registerEcrPrgClass<tEcrPrgSharp410FunctionKey2A>();
    registerMaintenanceForm<TfrmEcrPrgSharp410FunctionKey>(QStringLiteral("TfrmEcrPrgSharp410FunctionKey"));
    registerMaintenanceForm<TfrmEcrPrgSharp410FunctionKey2A>(QStringLiteral("TfrmEcrPrgSharp410FunctionKey2A"));
    registerSharp410FunctionKeyDialogs();
    // Keys 1 to 4, 9 to 16 and 30 to 32 open the 450's dialogs.
    sharp::registerOptionsKeyDialogs();
}
