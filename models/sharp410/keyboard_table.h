#pragma once

#include "models/common/code_keyboard.h"
#include "models/sharp410/tecr_prg_sharp410.h"

// "Free Key (Keyboard)" of the 410: the function code of each of its 82 key positions ("Number",
// four hex digits a key), and the look of each key that only the PC keeps. A receive merges the
// codes into the rows of their positions (a missing one made with the default look) in the
// receive's one transaction and keeps their looks. A new table holds each position with its own
// number as its code. The editing form follows the machine's ROM: an RCC2A register offers more
// functions.
class tEcrPrgSharp410FreeKey : public sharp::CodeKeyboardTable<tEcrPrgSharp410>
{
    KV_OBJECT(tEcrPrgSharp410FreeKey, tEcrPrgSharp410)
public:
    static constexpr int kPositions = 82;
    // The code of "INHIBIT", which a key the editor leaves without a function goes back with.
    static constexpr int kInhibit = 0xFFFF;

    tEcrPrgSharp410FreeKey();

    // "TfrmEcrPrgSharp410Keyboard2A" on an RCC2A register, else "TfrmEcrPrgSharp410Keyboard".
    QString GetFormClass() const override;

    static const sharp::KeyboardSpec& Spec410();

protected:
    explicit tEcrPrgSharp410FreeKey(const sharp::KeyboardSpec& spec);
    const sharp::ProgramSpec& Spec() const override;
    // The form of an RCC1A register; its RCC2A twin is the name with "2A".
    virtual QString FormClass1A() const;
};

// "Free Key (Keyboard)" of the 420: the 410's table with 119 positions.
class tEcrPrgSharp420FreeKey : public tEcrPrgSharp410FreeKey
{
    KV_OBJECT(tEcrPrgSharp420FreeKey, tEcrPrgSharp410FreeKey)
public:
    static constexpr int kPositions = 119;

    tEcrPrgSharp420FreeKey();

    // The 420's keys as the editor lays them out on two letter sheets (12 columns of 7, then 5
    // of 7) or on one legal sheet (17 columns of 7). Positions 7 and 14 always go back
    // inhibited.
    static const sharp::KeyboardSpec& LetterSpec();
    static const sharp::KeyboardSpec& LegalSpec();

protected:
    QString FormClass1A() const override;
};

// The functions a 410 or 420 key can carry: the ROM's fixed functions, "Direct Key n" with the
// code n x 256 (titled so that they sort by number) and "INHIBIT".
class TdmEcrPrgSharp410Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    // `rcc2A`: the RCC2A's functions; `directKeys`: 82 on a 410, 114 on a 420.
    TdmEcrPrgSharp410Keyboard(bool rcc2A, int directKeys, QObject* owner = nullptr);
};

// "Keyboard Overlay" of the 410: the layout editor on 2 columns of 5 keys (positions 1 to 10)
// and 12 columns of 6 (11 to 82), each column numbered from its bottom key up. A code no
// function has shows as "Code " and its hex digits and goes back unchanged; a position the
// table lacks shows as an empty key.
class TfrmEcrPrgSharp410Keyboard : public sharp::CodeKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp410Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    TfrmEcrPrgSharp410Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                               ModuleFactory module);
};

// The 410's overlay with the RCC2A's functions.
class TfrmEcrPrgSharp410Keyboard2A : public TfrmEcrPrgSharp410Keyboard
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp410Keyboard2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Keyboard Overlay" of the 420: its 119 positions on the paper "Size of Paper" chooses (letter
// when the form opens).
class TfrmEcrPrgSharp420Keyboard : public sharp::PaperKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp420Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    TfrmEcrPrgSharp420Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                               ModuleFactory module);
};

// The 420's overlay with the RCC2A's functions.
class TfrmEcrPrgSharp420Keyboard2A : public TfrmEcrPrgSharp420Keyboard
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp420Keyboard2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp410Keyboards();
