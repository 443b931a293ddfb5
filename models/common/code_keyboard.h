#pragma once

#include "editing/record_forms.h"
#include "models/common/data_blocks.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace db {
class Table;
struct TableDef;
} // namespace db
class TLayoutEditor;
class QPushButton;
class QRadioButton;
class TFunctionKey;
class tEcrPrgSharp;

// The keyboards whose every key position holds the codes of one function (the 750's and the
// 770's): the table of the codes and the looks, and the layout editor over it.
namespace sharp {

// Functions of the keyboard whose codes step by `step` from `code`: `count` of them, a title
// with "%1" numbered from `number`, right-aligned in `width` characters.
struct KeyboardFunction
{
    quint16 code;
    int count;
    const char* title;
    int number = 0;
    int width = 0;
    int step = 1;
};

// The layout editor's main area, filled column by column, each column from the bottom up.
struct KeyboardGrid
{
    int columns;
    int rows;
    double keyWidth;
    double keyHeight;
    double gapX;
    double gapY;
    double margin;
    // The sizes are in centimetres (39 units each), else in inches (100 units each).
    bool metric = false;
};

// The grid of the 750's and the 770's keyboards: 13 columns of 12 keys.
inline constexpr KeyboardGrid kCodeKeyboardGrid{13, 12, 0.689, 0.578, 0.042, 0.030, 0.130};

// A key the editor shows in a cell of its own that is no position of the table (the 600's
// "Receipt" and "Journal"): placed before the entry `entry` (from 0) of the positions in order,
// without a function, and never written back.
struct FixedKey
{
    int entry;
    const char* title;
};

// What sets one model's keyboard apart: its key positions, their codes, their layout on
// screen, the functions a key can carry and the colour a received key without one gets. The
// table also keeps each key's look, which only the PC knows.
struct KeyboardSpec
{
    int positions = 0;
    // Each position holds `codes` codes of `codeDigits` hex digits in the register: "Key Code 1"
    // (a function's KeyNumber) and, with two, "Key Code 2" (its Tag).
    int codes = 1;
    int codeDigits = 4;
    KeyboardGrid grid = kCodeKeyboardGrid;
    // The functions of a keyboard of one code a key (the 750 lists its own, code and tag).
    std::span<const KeyboardFunction> functions = {};
    // The direct keys "Direct Key 1" ... that the function of codes 0 brings in: codes 1 ... of
    // their own on a keyboard of one code, tags 1 ... of code 0 on one of two.
    int directKeys = 0;
    // The codes a key the editor leaves without a function goes back with: "INHIBIT".
    int inhibitCode1 = 0;
    int inhibitCode2 = 0;
    // The title of the function a key's codes name when no function has them.
    QString (*unknownTitle)(int code1, int code2) = nullptr;
    // The colour a received key whose row has none gets ($00BBGGRR).
    qint32 receivedNullColor = 0;
    // A new table's keys carry an empty title rather than none.
    bool newKeysTitled = false;
    // Keys of the editor that are no positions, in the order of their entries.
    std::span<const FixedKey> fixedKeys = {};
    // Positions after the ones the editor shows that its OK sets to the "INHIBIT" codes, their
    // looks kept (the 600's 83 to 94, whatever the register held there).
    int inhibitedAfterShown = 0;
    // A second area of the editor, `secondColumns` of `secondRows` keys filled column by column
    // like the main one, holding the positions after the inhibited ones (the 450's 33 to 68);
    // none when 0.
    int secondColumns = 0;
    int secondRows = 0;
    // Positions the editor shows whose code always goes back as "INHIBIT", whatever function
    // their key is given (the 450's 4 and 8).
    std::span<const int> inhibitedShown = {};
    // The table's fields of the position and its codes, where a model names them otherwise than
    // "Key Num" and "Key Code 1" (a keyboard of one code: the 450's "Number" and "Code").
    const char* positionField = "Key Num";
    const char* codeField = "Key Code 1";
    // A position the table lacks shows as an empty key ("INHIBIT"), rather than as a new table's.
    bool missingIsInhibited = false;
    // The positions the editor's cells show, area by area and column by column, each column
    // from the bottom up, where they are not 1, 2, 3 ... (the 550's keys 159 and 160 atop its
    // first two columns); empty: in that order.
    std::span<const int> placement = {};
    // A new table's positions each hold their own number as their code, rather than 0.
    bool newCodesNumbered = false;
    // A picture the editor removed from a key is removed from its row too, rather than kept.
    bool removedPictureCleared = false;

    // The characters of a position's record.
    int RecordChars() const { return codes * codeDigits; }
};

// The rows of a code keyboard, whichever family's program base carries it.
namespace keyboard {

// "Key Num", the codes and the look: button type, title, colour, font and picture.
const db::TableDef& TableDef(const KeyboardSpec& spec);
// One row a position, codes 0, the default look.
void InitNewTable(const KeyboardSpec& spec, db::Table& Table);
// The codes of the current row as hex digits at Pos.
void BufFromRec(const tEcrPrgSharp& prg, const KeyboardSpec& spec, QByteArray& Buf, db::Table& Table, int& Pos);
// The codes at Pos into the current row and the look fields it lacks; "BtnType" back to a
// single key.
void BufToRec(const tEcrPrgSharp& prg, const KeyboardSpec& spec, db::Table& Table, const QByteArray& Buf, int& Pos);
// Puts the table on the row of `position`, made when missing.
void EditPosition(db::Table& table, int position);
void EditPosition(const KeyboardSpec& spec, db::Table& table, int position);
// The title of a code no function has: "Code " and its four hex digits, so the key shows what
// it holds and goes back unchanged.
QString CodeTitle(int code1, int code2);

} // namespace keyboard

// The keyboard table of a family: the family's program base (Base) with the code keyboard's
// rows. The model class keeps Base as its KV_OBJECT parent.
template <class Base>
class CodeKeyboardTable : public Base
{
public:
    explicit CodeKeyboardTable(const KeyboardSpec& spec) : m_spec(spec) {}

    const db::TableDef& tableDef() const override { return keyboard::TableDef(m_spec); }
    qint32 GetNumOfRecs() const override { return m_spec.positions; }
    // The register knows a key by its record's place, from 1 as BufToTbl numbers them: a send
    // whose positions leave a gap is refused, or every later key would take the slot before it.
    std::optional<typename Base::PlaceNumbering> PlaceNumbered() const override
    {
        return typename Base::PlaceNumbering{QString::fromLatin1(m_spec.positionField), 1};
    }
    // The rows stay through a receive: the register's codes are merged into them.
    bool ReceiveReplacesRows() const override { return false; }
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/) override
    {
        keyboard::BufFromRec(*this, m_spec, Buf, Table, Pos);
    }
    // Each record of a received data block into the row of its position (made with the
    // default look when missing); the rows keep their looks.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override
    {
        if (!TakesDataBlock<Base>(*this, Table, Buf))
            return;
        const int recordChars = m_spec.RecordChars();
        const qint32 maxRecs = this->GetMaxRecsInBlk();
        const qint32 recs = this->RecsInThisBlock(this->BlkLen() - this->GetBlkAdnlBytes(), recordChars, maxRecs);
        const int start = this->Framing().receivedRecordStart + this->ExtraHeadChars() + this->GetRecOffset();
        for (qint32 i = 0; i < recs; ++i) {
            int pos = start + i * recordChars;
            keyboard::EditPosition(m_spec, Table, int(qint64(maxRecs) * (this->BlkNum() - 2) + i + 1));
            BufToRec(Table, Buf, pos, i);
            Table.post();
        }
    }
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/) override
    {
        keyboard::BufToRec(*this, m_spec, Table, Buf, Pos);
    }
    void InitNewTable(db::Table& Table) override { keyboard::InitNewTable(m_spec, Table); }

private:
    const KeyboardSpec& m_spec;
};

// The functions of a keyboard as components, in the order the model states them: the data
// module a family's keyboard form collects its function list from.
class KeyboardModule : public QObject
{
    Q_OBJECT

public:
    // The functions of `functions`, one code each.
    KeyboardModule(QObject* owner, const QString& name, std::span<const KeyboardFunction> functions);
    ~KeyboardModule() override;

    const std::vector<TFunctionKey*>& keys() const { return m_keys; }

protected:
    explicit KeyboardModule(QObject* owner, const QString& name);
    void AddFunction(int code1, int code2, const QString& title);
    // Each function of `functions`, one code each.
    void AddFunctions(std::span<const KeyboardFunction> functions);

private:
    std::vector<TFunctionKey*> m_keys;
};

// "Keyboard Overlay": its "Keyboard" button opens the layout editor on the table's keys.
//
// Codes that match no function keep a function of their own (KeyboardSpec::unknownTitle), so
// they show as what they are and go back unchanged. The edited layout is written back by "Key
// Num", a position the table lacks added, in one transaction; the model's fixed keys are shown
// among the positions and never written.
class CodeKeyboardForm : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    // `module` makes the model's data module of functions, each time the editor opens.
    using ModuleFactory = std::unique_ptr<KeyboardModule> (*)();
    CodeKeyboardForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                     const KeyboardSpec& spec, ModuleFactory module);
    ~CodeKeyboardForm() override;

    QPushButton* btnKeyBoard() const { return m_btnKeyBoard; }
    TLayoutEditor& layoutEditor() const { return *m_editor; }

    void btnKeyBoardClick();

protected:
    // The keyboard the next "Keyboard" click edits (a model whose layout the user chooses).
    void SetSpec(const KeyboardSpec& spec) { m_spec = &spec; }

private:
    const KeyboardSpec* m_spec;
    ModuleFactory m_module;
    QPushButton* m_btnKeyBoard;
    TLayoutEditor* m_editor;
};

// "Keyboard Overlay" of a keyboard laid out on the paper its "Size of Paper" chooses: letter (two
// sheets) when the form opens, or legal (one sheet). Each paper has its keyboard spec.
class PaperKeyboardForm : public CodeKeyboardForm
{
    Q_OBJECT

public:
    PaperKeyboardForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                      const KeyboardSpec& letter, const KeyboardSpec& legal, ModuleFactory module);

    QRadioButton* letter() const { return m_letter; }
    QRadioButton* legal() const { return m_legal; }

private:
    QRadioButton* m_letter;
    QRadioButton* m_legal;
};

} // namespace sharp
