/*
 * Keeps a keyboard as one table row per key position, each with one or two function codes and a
 * look. A KeyboardSpec drives everything: the table's fields, the rows of a new table, the
 * conversion to and from the register's blocks, and the form. The form reads the rows into a
 * layout, lets the user edit it, and writes it back in one transaction. Between reading and
 * writing, keys refer to functions by their index in a sorted list, and cells refer to positions
 * by their order, so both orders must stay fixed or be restored.
 */
#include "models/common/code_keyboard.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_fnct.h"
#include "editing/keyboard_form.h"
#include "editing/layout_keys.h"
#include "models/common/key_look.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace sharp {

namespace {

const std::array<QString, 2> kKeyboardCodes{QStringLiteral("Key Code 1"), QStringLiteral("Key Code 2")};

// Checks the whole record before any of its codes is read or written, so a short block fails
// without leaving a row or the buffer half done. The sum is made in 64 bits so that a large
// position cannot overflow.
void checkCodes(const KeyboardSpec& spec, const QByteArray& Buf, int Pos)
{
    if (Pos < 0 || qint64(Pos) + spec.RecordChars() > Buf.size())
        throw EFieldLayout(QStringLiteral("A key code at byte %1 lies outside the block of %2 bytes")
                               .arg(Pos)
                               .arg(Buf.size()));
}

// A key's codes as the functions name them (KeyNumber, Tag).
struct Codes
{
    int code1 = 0;
    int code2 = 0;

    // Both codes have to match for two keys to have the same function; comparing with Codes{}
    // tests for the pair 0, 0.
    bool operator==(const Codes&) const = default;
};

// The field of a position's code `code` (from 0): the model's name for the first.
QString codeFieldOf(const KeyboardSpec& spec, int code)
{
    // Only the first code's field name varies between models. The second is "Key Code 2"
    // throughout, which is why the form uses kKeyboardCodes[1] directly.
    return code == 0 ? QString::fromLatin1(spec.codeField) : kKeyboardCodes[std::size_t(code)];
}

Codes codesOf(const TFunctionKey& key)
{
    return {key.KeyNumber, key.Tag};
}

} // namespace

// --- The rows --------------------------------------------------------------------------------------

const db::TableDef& keyboard::TableDef(const KeyboardSpec& spec)
{
    static constexpr FieldSpec kCodeFields[] = {
        {"Key Num", db::FieldKind::LongInt},
        {"Key Code 1", db::FieldKind::LongInt},
        {"Key Code 2", db::FieldKind::LongInt},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Key Num", true, true}};
    // The first two fields alone make the one-code table. The definitions are static, so the
    // reference returned stays valid after the call and is shared by all keyboards of that shape.
    static const db::TableDef kOneCode = keylook::TableDef(std::span(kCodeFields).first(2), kIndexes);
    static const db::TableDef kTwoCodes = keylook::TableDef(kCodeFields, kIndexes);
    // A keyboard of one code whose rows are "Number" and "Code".
    static constexpr FieldSpec kNumberedFields[] = {{"Number", db::FieldKind::Short}, {"Code", db::FieldKind::LongInt}};
    static constexpr IndexSpec kNumberedIndexes[] = {{"", "Number", true}};
    static const db::TableDef kNumbered = keylook::TableDef(kNumberedFields, kNumberedIndexes);
    // The "Number" table applies to one-code keyboards only; with two codes the name of the
    // position field is not considered.
    if (spec.codes == 1 && QLatin1String(spec.positionField) == QLatin1String("Number"))
        return kNumbered;
    return spec.codes == 2 ? kTwoCodes : kOneCode;
}

void keyboard::InitNewTable(const KeyboardSpec& spec, db::Table& Table)
{
    // Positions count from 1. With newCodesNumbered and two codes, position 7 starts with the
    // codes 7 and 0; without it both are 0.
    for (int position = 1; position <= spec.positions; ++position) {
        Table.append();
        Table.setValue(QString::fromLatin1(spec.positionField), position);
        for (int code = 0; code < spec.codes; ++code)
            Table.setValue(codeFieldOf(spec, code), code == 0 && spec.newCodesNumbered ? position : 0);
        // Stores an empty title where the field would otherwise be null.
        if (spec.newKeysTitled)
            Table.setValue(QStringLiteral("Title"), QString());
        keylook::fill(Table, keylook::kWhite);
        Table.post();
    }
}

void keyboard::BufFromRec(const tEcrPrgSharp& prg, const KeyboardSpec& spec, QByteArray& Buf, db::Table& Table,
                          int& Pos)
{
    checkCodes(spec, Buf, Pos);
    for (int code = 0; code < spec.codes; ++code) {
        const QString field = codeFieldOf(spec, code);
        inField(field, [&] {
            prg.BinNumToBuf(Buf, Pos + code * spec.codeDigits, spec.codeDigits, Table.value(field).toLongLong());
        });
    }
    // Moves past this record so that the caller can go on with the next key in the same block.
    Pos += spec.RecordChars();
}

void keyboard::BufToRec(const tEcrPrgSharp& prg, const KeyboardSpec& spec, db::Table& Table, const QByteArray& Buf,
                        int& Pos)
{
    checkCodes(spec, Buf, Pos);
    // Codes lie one after the other: with four digits each, the second begins at Pos + 4.
    for (int code = 0; code < spec.codes; ++code)
        Table.setValue(codeFieldOf(spec, code),
                       prg.BinNumFromBuf(Buf, Pos + code * spec.codeDigits, spec.codeDigits));
    // The record carries codes but no look, so the row's look is filled in here.
    keylook::fill(Table, spec.receivedNullColor);
    Pos += spec.RecordChars();
}

void keyboard::EditPosition(db::Table& table, int position)
{
    EditPosition(KeyboardSpec{}, table, position);
}

void keyboard::EditPosition(const KeyboardSpec& spec, db::Table& table, int position)
{
    // Leaves the row in edit or insert state with the position set; the caller sets the other
    // fields and posts it. Looking for the row first avoids a second row for the same position.
    if (table.findKey({position})) {
        table.edit();
    } else {
        table.append();
        table.setValue(QString::fromLatin1(spec.positionField), position);
    }
}

QString keyboard::CodeTitle(int code1, int /*code2*/)
{
    // Four upper-case hexadecimal digits at least: code 26 gives "Code 001A". The second code is
    // not shown.
    return QStringLiteral("Code ") + QString::number(code1, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// --- The functions ---------------------------------------------------------------------------------

KeyboardModule::KeyboardModule(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

KeyboardModule::KeyboardModule(QObject* owner, const QString& name, std::span<const KeyboardFunction> functions)
    : KeyboardModule(owner, name)
{
    AddFunctions(functions);
}

void KeyboardModule::AddFunctions(std::span<const KeyboardFunction> functions)
{
    // An entry can stand for a run of functions: code 100, step 2, count 3 and number 1 give the
    // codes 100, 102 and 104, titled with 1, 2 and 3. A single function's title is used as it is,
    // without a number put in. The second code of all of them is 0.
    for (const KeyboardFunction& function : functions)
        for (int n = 0; n < function.count; ++n)
            AddFunction(function.code + n * function.step, 0,
                        function.count == 1 ? QString::fromLatin1(function.title)
                                            : QString::fromLatin1(function.title).arg(function.number + n, function.width));
}

KeyboardModule::~KeyboardModule() = default;

void KeyboardModule::AddFunction(int code1, int code2, const QString& title)
{
    auto* key = new TFunctionKey(this);
    key->KeyNumber = code1;
    key->Tag = code2;
    key->Title = title;
    m_keys.push_back(key);
}

// --- The form --------------------------------------------------------------------------------------

CodeKeyboardForm::CodeKeyboardForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                   const KeyboardSpec& spec, ModuleFactory module)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_spec(&spec)
    , m_module(module)
    , m_btnKeyBoard(new QPushButton(QStringLiteral("Keyboard"), this))
    , m_editor(new TLayoutEditor(this))
{
    setWindowTitle(QStringLiteral("Keyboard Overlay"));
    m_btnKeyBoard->setObjectName(QStringLiteral("btnKeyBoard"));
    // Keeps Enter in a dialog from pressing this button.
    m_btnKeyBoard->setAutoDefault(false);
    body()->addWidget(m_btnKeyBoard);
    connect(m_btnKeyBoard, &QPushButton::clicked, this, &CodeKeyboardForm::btnKeyBoardClick);
}

CodeKeyboardForm::~CodeKeyboardForm() = default;

void CodeKeyboardForm::btnKeyBoardClick()
{
    ui::TableModel& model = *dtsToUse();
    // Any edit in progress is dropped first, because the lookups below move the table to other
    // rows.
    model.cancel();
    db::Table& table = tblToUse();

    // The keys by position; a position the table lacks shows as a new table's.
    struct Row
    {
        Codes codes;
        TButtonProps key;
    };
    // The cells hold the positions the editor shows and the fixed keys among them: the main
    // area's from 1, the second area's after the inhibited ones.
    const int shown = m_spec->grid.columns * m_spec->grid.rows - int(m_spec->fixedKeys.size());
    std::vector<int> positions;
    for (int position = 1; position <= shown; ++position)
        positions.push_back(position);
    // For example, a 10 by 5 grid with 2 fixed keys shows 48 positions; with 4 inhibited after
    // them, 49 to 52 are passed over and the second area begins at 53.
    const int secondFirst = shown + m_spec->inhibitedAfterShown + 1;
    for (int cell = 0; cell < m_spec->secondColumns * m_spec->secondRows; ++cell)
        positions.push_back(secondFirst + cell);
    // A placement replaces the computed positions altogether and lists the position of each cell
    // in turn. The order of this vector links cells to rows, both on reading and on writing.
    if (!m_spec->placement.empty())
        positions.assign(m_spec->placement.begin(), m_spec->placement.end());
    const QString codeField = QString::fromLatin1(m_spec->codeField);
    std::vector<Row> rows(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Row& row = rows[i];
        row.key = keylook::defaultLook(keylook::kWhite);
        // A missing row keeps the default look and the codes 0, 0, unless the model treats missing
        // positions as inhibited.
        if (!table.findKey({positions[i]})) {
            if (m_spec->missingIsInhibited)
                row.codes = {m_spec->inhibitCode1, m_spec->inhibitCode2};
            continue;
        }
        row.codes.code1 = table.value(codeField).toInt();
        if (m_spec->codes == 2)
            row.codes.code2 = table.value(kKeyboardCodes[1]).toInt();
        row.key = keylook::read(table);
    }

    // The functions: the model's, the direct keys the function of codes 0 brings in, and one
    // for every pair of codes none of them has; sorted by title, the first of its codes being
    // the one a key of those codes shows.
    const std::unique_ptr<KeyboardModule> dm = m_module();
    std::vector<const TFunctionKey*> functions;
    // Owns the functions made here, while `functions` only points at them. Being held by pointer,
    // they stay in place when the vector grows; they and the module must live until the codes are
    // read back after editing.
    std::vector<std::unique_ptr<TFunctionKey>> added;
    auto addFunction = [&](Codes codes, const QString& title) {
        auto key = std::make_unique<TFunctionKey>();
        key->KeyNumber = codes.code1;
        key->Tag = codes.code2;
        key->Title = title;
        functions.push_back(key.get());
        added.push_back(std::move(key));
    };
    // The loop runs over the module's own keys while new ones go into `functions`, so direct keys
    // are not themselves expanded. On a two-code keyboard direct key 5 has the codes 0, 5; on a
    // one-code keyboard 5, 0.
    for (const TFunctionKey* key : dm->keys()) {
        functions.push_back(key);
        if (codesOf(*key) == Codes{})
            for (int n = 1; n <= m_spec->directKeys; ++n)
                addFunction(m_spec->codes == 2 ? Codes{0, n} : Codes{n, 0},
                            QStringLiteral("Direct Key ") + QString::number(n));
    }
    auto find = [&functions](Codes codes) {
        return std::find_if(functions.begin(), functions.end(),
                            [codes](const TFunctionKey* key) { return codesOf(*key) == codes; });
    };
    // Afterwards all codes in the rows have a function, so the searches below cannot miss. Unknown
    // codes used by several keys are added once, since the second search finds the first addition.
    for (const Row& row : rows)
        if (find(row.codes) == functions.end())
            addFunction(row.codes, m_spec->unknownTitle(row.codes.code1, row.codes.code2));
    // Must come before any index is taken: FunctionIndex is a place in this order. The stable sort
    // keeps functions of equal title in the order they were added.
    std::stable_sort(functions.begin(), functions.end(), [](const TFunctionKey* a, const TFunctionKey* b) {
        return QString::compare(a->Title, b->Title, Qt::CaseInsensitive) < 0;
    });
    // Built in the same order as `functions`, so an index chosen in the editor is valid for both.
    FunctionList list;
    for (const TFunctionKey* key : functions)
        list.push_back({key->Title, key});

    KeyLayout layout;
    for (Row& row : rows) {
        const int function = int(find(row.codes) - functions.begin());
        TButtonProps key = row.key;
        key.FunctionIndex = function;
        key.Title = keylook::shownCaption(key.Title, functions[std::size_t(function)]->Title);
        layout.push_back(key);
    }
    // Inserting shifts the later cells, so an entry counts the fixed keys already put in before
    // it. With them the main area fills its grid again, which the split at mainCells below depends
    // on.
    for (const FixedKey& fixed : m_spec->fixedKeys) {
        TButtonProps key = keylook::defaultLook(keylook::kWhite);
        key.Title = QString::fromLatin1(fixed.title);
        layout.insert(layout.begin() + fixed.entry, key);
    }
    // Each area's columns run from the bottom up.
    const std::size_t mainCells = std::size_t(m_spec->grid.columns * m_spec->grid.rows);
    // Splits the layout at the end of the main area, since the two areas may have columns of
    // different height, and reverses the runs of each by its own. With three rows, cells 1, 2, 3
    // become 3, 2, 1.
    const auto reverseColumns = [&] {
        KeyLayout second(layout.begin() + std::ptrdiff_t(mainCells), layout.end());
        layout.resize(mainCells);
        keylook::reverseRuns(layout, m_spec->grid.rows);
        if (m_spec->secondRows > 0)
            keylook::reverseRuns(second, m_spec->secondRows);
        layout.insert(layout.end(), second.begin(), second.end());
    };
    reverseColumns();
    const bool secondArea = m_spec->secondColumns > 0 && m_spec->secondRows > 0;
    // When the editor answers false, nothing has been written yet and the table keeps its rows.
    if (!m_editor->EditKeyboard(secondArea ? 1 : 0, quint8(m_spec->grid.columns), quint8(m_spec->grid.rows),
                                quint8(m_spec->secondColumns), quint8(m_spec->secondRows), m_spec->grid.keyWidth,
                                m_spec->grid.keyHeight, m_spec->grid.gapX, m_spec->grid.gapY, m_spec->grid.margin,
                                m_spec->grid.metric, list, layout, true, true))
        return;
    // A second reversal restores the order of before the editor. It has to precede the removal of
    // the fixed keys, whose entries and the positions below count in that order. The removal goes
    // backwards, undoing the insertions one by one.
    reverseColumns();
    // Whatever the user did to a fixed key, it is no position.
    for (auto fixed = m_spec->fixedKeys.rbegin(); fixed != m_spec->fixedKeys.rend(); ++fixed)
        layout.erase(layout.begin() + fixed->entry);

    // The commit is reached only when all rows have been posted, those of the inhibited positions
    // included.
    db::Transaction transaction(model.database());
    // Stops at the shorter of the two, since a placement may list a different number of positions
    // than the layout has cells.
    for (std::size_t i = 0; i < layout.size() && i < positions.size(); ++i) {
        const int position = positions[i];
        const TButtonProps& entry = layout[i];
        // Here "fixed" means a position shown in the editor but kept inhibited: its codes are
        // overwritten whatever function the user gave it.
        const bool fixed = std::find(m_spec->inhibitedShown.begin(), m_spec->inhibitedShown.end(), position) !=
                           m_spec->inhibitedShown.end();
        // An index outside the list means the key has no function, and it then gets the inhibit
        // codes.
        const bool hasFunction = entry.FunctionIndex >= 0 && entry.FunctionIndex < int(functions.size());
        const Codes codes = hasFunction && !fixed ? codesOf(*functions[std::size_t(entry.FunctionIndex)])
                                                  : Codes{m_spec->inhibitCode1, m_spec->inhibitCode2};
        keyboard::EditPosition(*m_spec, table, position);
        table.setValue(codeField, codes.code1);
        if (m_spec->codes == 2)
            table.setValue(kKeyboardCodes[1], codes.code2);
        keylook::write(table, entry, hasFunction);
        if (m_spec->removedPictureCleared && !entry.HasPicture)
            table.setValue(keylook::kPicture, QVariant());
        table.post();
    }
    // These positions are not in the editor, so they are written separately, 49 to 52 in the
    // example above. Only the codes are set; an existing row keeps its look.
    for (int position = shown + 1; position <= shown + m_spec->inhibitedAfterShown; ++position) {
        keyboard::EditPosition(*m_spec, table, position);
        table.setValue(codeField, m_spec->inhibitCode1);
        if (m_spec->codes == 2)
            table.setValue(kKeyboardCodes[1], m_spec->inhibitCode2);
        table.post();
    }
    transaction.commit();
    // The rows were changed through the table, so the model is reloaded once they are committed.
    model.reload();
}

PaperKeyboardForm::PaperKeyboardForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                     const KeyboardSpec& letter, const KeyboardSpec& legal, ModuleFactory module)
    : CodeKeyboardForm(AOwner, Prg, Table, Source, letter, module)
{
    auto* rgSize = new QGroupBox(QStringLiteral("Size of Paper"), this);
    rgSize->setObjectName(QStringLiteral("rgSize"));
    auto* sizes = new QVBoxLayout(rgSize);
    m_letter = new QRadioButton(QStringLiteral("2 - 8 1/2 x 11 Sheets  ( Letter )"), rgSize);
    m_legal = new QRadioButton(QStringLiteral("1 - 8 1/2 x 14 Sheet  ( Legal )"), rgSize);
    sizes->addWidget(m_letter);
    sizes->addWidget(m_legal);
    // Letter is the layout the base form was given, so this first choice needs no signal and can
    // come before the connection.
    m_letter->setChecked(true);
    body()->insertWidget(0, rgSize);
    // One connection covers both choices, because the legal button also signals when it is
    // switched off. The lambda refers to both specs and the base form keeps the address of the
    // letter one, so the specs must outlive the form.
    connect(m_legal, &QRadioButton::toggled, this,
            [this, &letter, &legal](bool isLegal) { SetSpec(isLegal ? legal : letter); });
}

} // namespace sharp
