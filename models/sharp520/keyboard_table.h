#pragma once

#include "models/common/code_keyboard.h"
#include "models/sharp520/tecr_prg_sharp520.h"

// "Keyboard" of the 520: the function code of each of its 141 key positions (setting file 195,
// four hex digits a key), and the look of each key the PC keeps. A receive merges the codes into
// the rows found by "Key Num" (all in the receive's one transaction) and keeps their looks; a key
// without a colour turns white.
class tEcrPrgSharp520Keyboard : public sharp::CodeKeyboardTable<tEcrPrgSharp520>
{
    KV_OBJECT(tEcrPrgSharp520Keyboard, tEcrPrgSharp520)
public:
    static constexpr int kPositions = 141;
    // The code of "INHIBIT", which a key the editor leaves without a function goes back with.
    static constexpr int kInhibit = 0xFFFF;

    tEcrPrgSharp520Keyboard();

    static const sharp::KeyboardSpec& Spec520();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Keyboard" of the 530: the 520's keyboard with 142 key positions.
class tEcrPrgSharp530Keyboard : public sharp::CodeKeyboardTable<tEcrPrgSharp530>
{
    KV_OBJECT(tEcrPrgSharp530Keyboard, tEcrPrgSharp530)
public:
    static constexpr int kPositions = 142;

    tEcrPrgSharp530Keyboard();

    // The 530's keys as the editor lays them out on one legal sheet (16 columns of 9) or on two
    // letter sheets (10 columns of 9, then 6 of 9).
    static const sharp::KeyboardSpec& LegalSpec();
    static const sharp::KeyboardSpec& LetterSpec();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 520's and 530's 130 functions, the 142 direct keys (codes n x 256) and "INHIBIT".
class TdmEcrPrgSharp520Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp520Keyboard(QObject* owner = nullptr);
};

// "Keyboard Overlay" on the 520's 14 columns of 6 keys: positions 1 to 82, with the fixed keys
// "Receipt" and "Journal" at the top of the first two columns. The positions after 82 keep
// what they hold.
class TfrmEcrPrgSharp520Keyboard : public sharp::CodeKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp520Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Keyboard Overlay" of the 530: all 142 positions, with "Receipt" and "Journal" at the top of
// the first two columns, on the paper "Size of Paper" chooses (letter when the form opens).
class TfrmEcrPrgSharp530Keyboard : public sharp::PaperKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp530Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp520Keyboards();
