#pragma once

#include "editing/record_forms.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace db {
class Table;
struct TableDef;
} // namespace db
class tEcrPrgSharp750;
class TLayoutEditor;
class QPushButton;
class TFunctionKey;

namespace sharp770 {

// Functions of the keyboard whose codes step by one from `code`: `count` of them, a title
// with "%1" numbered from `number`, right-aligned in `width` characters.
struct KeyboardFunction
{
    quint16 code;
    int count;
    const char* title;
    int number = 0;
    int width = 0;
};

// What sets one model's keyboard apart: its key positions, their layout on screen, the
// functions a key can carry and the colour a received key without one gets. Each position is
// one 16-bit function code in the register (four hex digits); the table also keeps the key's
// look, which only the PC knows.
struct KeyboardSpec
{
    int positions = 0;
    // The layout editor's main area, filled column by column, each column from the bottom up.
    int columns = 0;
    int rows = 0;
    double keyWidth = 0;
    double keyHeight = 0;
    double gapX = 0;
    double gapY = 0;
    double margin = 0;
    std::span<const KeyboardFunction> functions;
    // The direct keys "Direct Key 1" ... (codes 1 ...) that the function of code 0 brings in.
    int directKeys = 0;
    // The colour a received key whose row has none gets ($00BBGGRR).
    qint32 receivedNullColor = 0;
};

// The rows of a code keyboard, whichever family's program base carries it.
namespace keyboard {

// The code of "INHIBIT": a key the editor leaves without a function goes back as it.
inline constexpr quint16 kInhibit = 0xFFFF;

// "Key Num", "Key Code 1" and the look: button type, title, colour, font and picture.
const db::TableDef& TableDef();
// One row a position, code 0, the default look.
void InitNewTable(const KeyboardSpec& spec, db::Table& Table);
// "Key Code 1" of the current row as four hex digits at Pos.
void BufFromRec(tEcrPrgSharp750& prg, QByteArray& Buf, db::Table& Table, int& Pos);
// Each record of a received data block into the row of its position (made with the default
// look when missing); the rows keep their looks, "BtnType" back to a single key.
void BufToTbl(tEcrPrgSharp750& prg, const KeyboardSpec& spec, db::Table& Table, const QByteArray& Buf);
// The code into the current row and the look fields it lacks.
void BufToRec(tEcrPrgSharp750& prg, const KeyboardSpec& spec, db::Table& Table, const QByteArray& Buf, int& Pos);

} // namespace keyboard

// The keyboard table of a family: the family's program base (Base) with the code keyboard's
// rows. The model class keeps Base as its KV_OBJECT parent.
template <class Base>
class CodeKeyboardTable : public Base
{
public:
    explicit CodeKeyboardTable(const KeyboardSpec& spec) : m_spec(spec) {}

    const db::TableDef& tableDef() const override { return keyboard::TableDef(); }
    qint32 GetNumOfRecs() const override { return m_spec.positions; }
    // The rows stay through a receive: the register's codes are merged into them.
    bool ReceiveReplacesRows() const override { return false; }
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/) override
    {
        keyboard::BufFromRec(*this, Buf, Table, Pos);
    }
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override
    {
        if (this->BlkNum() < this->GetFirstBlkNum())
            Base::BufToTbl(Table, Buf);
        else
            keyboard::BufToTbl(*this, m_spec, Table, Buf);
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
    KeyboardModule(QObject* owner, const QString& name, const KeyboardSpec& spec);
    ~KeyboardModule() override;

    const std::vector<TFunctionKey*>& keys() const { return m_keys; }

private:
    std::vector<TFunctionKey*> m_keys;
};

// "Keyboard Overlay": its "Keyboard" button opens the layout editor on the table's keys.
//
// A code that matches no function keeps a function of its own, "Code " and the code in hex,
// so it shows as what it is and goes back unchanged. The edited layout is written back by
// "Key Num", a position the table lacks added, in one transaction.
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

private:
    const KeyboardSpec& m_spec;
    ModuleFactory m_module;
    QPushButton* m_btnKeyBoard;
    TLayoutEditor* m_editor;
};

} // namespace sharp770
