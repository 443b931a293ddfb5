/*
 * Keeps a keyboard as one row per key position, converts the rows to and from four-digit hex
 * codes, and lets the user edit them as a picture of the keys. The row functions hold no state:
 * the program object gives the block geometry and KeyboardSpec the model's figures. When the
 * editor opens, the form reads the rows into memory, joins each code to a function, runs the
 * editor and writes the result back by position. Between reading and writing, a key refers to its
 * function by index, so the function list must keep its order.
 */
#include "models/sharp770/code_keyboard.h"

#include "core/model/table_fields.h"
#include "core/model/tecr_fnct.h"
#include "editing/keyboard_form.h"
#include "editing/layout_keys.h"
#include "models/sharp750/key_look.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace sharp770 {

namespace {

const QString kKeyNum = QStringLiteral("Key Num");
const QString kKeyCode = QStringLiteral("Key Code 1");
constexpr int kCodeChars = 4;

// Throws unless a whole code fits at Pos. In a block of 10 bytes position 6 passes (6 + 4 = 10)
// and 7 throws. The sum is made in 64 bits so that a huge Pos cannot overflow and slip through.
void checkCode(const QByteArray& Buf, int Pos)
{
    if (Pos < 0 || qint64(Pos) + kCodeChars > Buf.size())
        throw EFieldLayout(QStringLiteral("A key code at byte %1 lies outside the block of %2 bytes")
                               .arg(Pos)
                               .arg(Buf.size()));
}

// Puts the table on the row of `position`, made when missing.
void editPosition(db::Table& table, int position)
{
    // Either branch leaves the row open for changes, and the caller has to post it.
    if (table.findKey({position})) {
        table.edit();
    } else {
        table.append();
        table.setValue(kKeyNum, position);
    }
}

} // namespace

// --- The rows --------------------------------------------------------------------------------------

const db::TableDef& keyboard::TableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"Key Num", db::FieldKind::LongInt},       {"Key Code 1", db::FieldKind::LongInt},
        {"BtnType", db::FieldKind::LongInt},       {"Title", db::FieldKind::Alpha, 50},
        {"Color", db::FieldKind::LongInt},         {"FontName", db::FieldKind::Alpha, 50},
        {"FontColor", db::FieldKind::LongInt},     {"FontSize", db::FieldKind::LongInt},
        {"FontBold", db::FieldKind::Logical},      {"FontItalic", db::FieldKind::Logical},
        {"FontUnderline", db::FieldKind::Logical}, {"FontStrikeOut", db::FieldKind::Logical},
        {"Picture", db::FieldKind::Binary},
    };
    // The findKey calls in this code pass a single value, the position, which is this index's one
    // field.
    static constexpr IndexSpec kIndexes[] = {{"", "Key Num", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

// Rows are appended without a search, unlike in editPosition, so this is meant for a table that
// does not hold these positions yet.
void keyboard::InitNewTable(const KeyboardSpec& spec, db::Table& Table)
{
    for (int position = 1; position <= spec.positions; ++position) {
        Table.append();
        Table.setValue(kKeyNum, position);
        Table.setValue(kKeyCode, 0);
        keylook::fill(Table, keylook::kWhite);
        Table.post();
    }
}

// Writes into a buffer that must already have room for the code, then moves Pos on by four so that
// the caller stands at the next record.
void keyboard::BufFromRec(tEcrPrgSharp750& prg, QByteArray& Buf, db::Table& Table, int& Pos)
{
    checkCode(Buf, Pos);
    inField(kKeyCode, [&] { prg.BinNumToBuf(Buf, Pos, kCodeChars, Table.value(kKeyCode).toLongLong()); });
    Pos += kCodeChars;
}

void keyboard::BufToTbl(tEcrPrgSharp750& prg, const KeyboardSpec& spec, db::Table& Table, const QByteArray& Buf)
{
    // A block numbered past the last one holds no keys and changes nothing.
    if (prg.BlkNum() > prg.GetLastBlkNum())
        return;
    const qint32 maxRecs = prg.GetMaxRecsInBlk();
    // The record count comes from the length of this block less its additional bytes, so a short
    // final block yields fewer records than a full one.
    const qint32 recs = prg.RecsInThisBlock(prg.BlkLen() - prg.GetBlkAdnlBytes(), kCodeChars, maxRecs);
    for (qint32 i = 0; i < recs; ++i) {
        // A fresh position is computed for each record, so the advance BufToRec makes is dropped
        // here.
        int pos = sharp750::kReceivedRecordStart + prg.ExtraHeadChars() + prg.GetRecOffset() + i * kCodeChars;
        // Keys count on from block to block, with block 2 as the first that holds any. With 100
        // records a block, its first record is position 1 and the first of block 3 is 100 * (3 -
        // 2) + 0 + 1 = 101.
        editPosition(Table, int(qint64(maxRecs) * (prg.BlkNum() - 2) + i + 1));
        BufToRec(prg, spec, Table, Buf, pos);
        Table.post();
    }
}

void keyboard::BufToRec(tEcrPrgSharp750& prg, const KeyboardSpec& spec, db::Table& Table, const QByteArray& Buf,
                        int& Pos)
{
    checkCode(Buf, Pos);
    // The row must already be open for changes, as editPosition leaves it. The code is replaced
    // whatever it was, while the look is just filled in where it is missing.
    Table.setValue(kKeyCode, prg.BinNumFromBuf(Buf, Pos, kCodeChars));
    keylook::fill(Table, spec.receivedNullColor);
    Pos += kCodeChars;
}

// --- The functions ---------------------------------------------------------------------------------

KeyboardModule::KeyboardModule(QObject* owner, const QString& name, const KeyboardSpec& spec) : QObject(owner)
{
    setObjectName(name);
    for (const KeyboardFunction& function : spec.functions) {
        // One entry is spread into count keys. Code 10, count 3 and number 1 give codes 10, 11 and
        // 12, titled with 1, 2 and 3. An entry with count 1 keeps its title as written, since
        // there is no number to put in. The module is the parent of the keys, and m_keys merely
        // lists them.
        for (int n = 0; n < function.count; ++n) {
            auto* key = new TFunctionKey(this);
            key->KeyNumber = function.code + n;
            key->Title = function.count == 1 ? QString::fromLatin1(function.title)
                                             : QString::fromLatin1(function.title).arg(function.number + n, function.width);
            m_keys.push_back(key);
        }
    }
}

KeyboardModule::~KeyboardModule() = default;

// --- The form --------------------------------------------------------------------------------------

CodeKeyboardForm::CodeKeyboardForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                   const KeyboardSpec& spec, ModuleFactory module)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_spec(spec)
    , m_module(module)
    , m_btnKeyBoard(new QPushButton(QStringLiteral("Keyboard"), this))
    , m_editor(new TLayoutEditor(this))
{
    // The spec is held by reference and must outlive the form.
    setWindowTitle(QStringLiteral("Keyboard Overlay"));
    m_btnKeyBoard->setObjectName(QStringLiteral("btnKeyBoard"));
    // In a dialog this keeps Enter in another field from pressing the button.
    m_btnKeyBoard->setAutoDefault(false);
    body()->addWidget(m_btnKeyBoard);
    connect(m_btnKeyBoard, &QPushButton::clicked, this, &CodeKeyboardForm::btnKeyBoardClick);
}

CodeKeyboardForm::~CodeKeyboardForm() = default;

void CodeKeyboardForm::btnKeyBoardClick()
{
    ui::TableModel& model = *dtsToUse();
    // A pending edit is dropped first, because the searches below move the same table from row to
    // row.
    model.cancel();
    db::Table& table = tblToUse();

    // The keys by position; a position the table lacks shows as a new table's.
    struct Row
    {
        int code = 0;
        TButtonProps key;
    };
    const int cells = m_spec.columns * m_spec.rows;
    std::vector<Row> rows(static_cast<std::size_t>(cells));
    for (int position = 1; position <= cells; ++position) {
        Row& row = rows[std::size_t(position - 1)];
        // The default look goes in before the search, so a missing position keeps it together with
        // code 0.
        row.key = keylook::defaultLook(keylook::kWhite);
        if (!table.findKey({position}))
            continue;
        row.code = table.value(kKeyCode).toInt();
        row.key = keylook::read(table);
    }

    // The functions: the model's, the direct keys the code-0 function brings in, and one for
    // every code none of them has; sorted by title, the first of a code being the one a key
    // of that code shows.
    const std::unique_ptr<KeyboardModule> dm = m_module();
    // These pointers own nothing. The module and "added" own the functions, and both have to last
    // until the codes are written back at the end.
    std::vector<const TFunctionKey*> functions;
    std::vector<std::unique_ptr<TFunctionKey>> added;
    auto addFunction = [&](int code, const QString& title) {
        auto key = std::make_unique<TFunctionKey>();
        key->KeyNumber = code;
        key->Title = title;
        functions.push_back(key.get());
        added.push_back(std::move(key));
    };
    for (const TFunctionKey* key : dm->keys()) {
        functions.push_back(key);
        if (key->KeyNumber == 0)
            for (int n = 1; n <= m_spec.directKeys; ++n)
                addFunction(n, QStringLiteral("Direct Key ") + QString::number(n));
    }
    // Used just to tell which codes are known. The function a key shows is found later by indexOf,
    // in title order.
    std::map<int, const TFunctionKey*> byCode;
    for (const TFunctionKey* key : functions)
        byCode.emplace(key->KeyNumber, key);
    // After this loop each code in the rows has a function, so indexOf cannot miss. Code 47
    // without one becomes "Code 002F", and entering it in the map at once keeps a second such key
    // from adding it twice.
    for (const Row& row : rows)
        if (!byCode.contains(row.code)) {
            addFunction(row.code, QStringLiteral("Code ") +
                                      QString::number(row.code, 16).toUpper().rightJustified(kCodeChars, QLatin1Char('0')));
            byCode.emplace(row.code, functions.back());
        }
    std::stable_sort(functions.begin(), functions.end(), [](const TFunctionKey* a, const TFunctionKey* b) {
        return QString::compare(a->Title, b->Title, Qt::CaseInsensitive) < 0;
    });
    // Built after the sort, so an index in this list is the same index in functions. FunctionIndex
    // depends on that in both directions.
    FunctionList list;
    for (const TFunctionKey* key : functions)
        list.push_back({key->Title, key});
    auto indexOf = [&functions](int code) {
        return int(std::find_if(functions.begin(), functions.end(),
                                [code](const TFunctionKey* key) { return key->KeyNumber == code; }) -
                   functions.begin());
    };

    KeyLayout layout;
    for (Row& row : rows) {
        const int function = indexOf(row.code);
        TButtonProps key = row.key;
        key.FunctionIndex = function;
        key.Title = keylook::shownCaption(key.Title, functions[std::size_t(function)]->Title);
        layout.push_back(key);
    }
    // Positions run up each column, so every run of one column's keys is turned round for the
    // editor. With 4 rows, positions 1 to 4 are handed over as 4, 3, 2, 1. The same call after
    // editing restores the order that the write-back counts on.
    keylook::reverseRuns(layout, m_spec.rows);
    if (!m_editor->EditKeyboard(0, quint8(m_spec.columns), quint8(m_spec.rows), 0, 0, m_spec.keyWidth,
                                m_spec.keyHeight, m_spec.gapX, m_spec.gapY, m_spec.margin, false, list, layout, true,
                                true))
        return;
    keylook::reverseRuns(layout, m_spec.rows);

    db::Transaction transaction(model.database());
    for (int position = 1; position <= int(layout.size()); ++position) {
        const TButtonProps& entry = layout[std::size_t(position - 1)];
        // A key left without a function has an index outside the list. It is stored with the
        // inhibit code, so the index is never used unchecked.
        const bool hasFunction = entry.FunctionIndex >= 0 && entry.FunctionIndex < int(functions.size());
        editPosition(table, position);
        table.setValue(kKeyCode, hasFunction ? functions[std::size_t(entry.FunctionIndex)]->KeyNumber
                                             : int(keyboard::kInhibit));
        keylook::write(table, entry, hasFunction);
        table.post();
    }
    // Reached once all positions are posted. The model is reloaded afterwards because the rows
    // were changed through the table, not through the model.
    transaction.commit();
    model.reload();
}

} // namespace sharp770
