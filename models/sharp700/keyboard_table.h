#pragma once

#include "models/common/code_keyboard.h"
#include "models/sharp700/tecr_prg_sharp700.h"

// "Keyboard" of the 700: the function code of each key position, 248 records a block, and the
// look of each key the PC keeps. A new table holds 141 positions; the register and the editor
// know 142, and a position the table lacks shows as an empty key. A receive merges the codes
// into the rows found by "Key Num" (in the receive's one transaction), keeps their looks and
// makes every received key a single one again; a key without a colour turns white. A code no
// function has keeps a function of its own, so it goes back unchanged.
class tEcrPrgSharp700Keyboard : public sharp::CodeKeyboardTable<tEcrPrgSharp700>
{
    KV_OBJECT(tEcrPrgSharp700Keyboard, tEcrPrgSharp700)
public:
    static constexpr int kPositions = 141;
    static constexpr int kEditorPositions = 142;

    tEcrPrgSharp700Keyboard();

    // A setting file: its header states no widths the table reads, and the register's header
    // block is read for the first 48.
    sharp::FramingPolicy Framing() const override;

    // The 600's functions with the 700's second "FNC MENU", the 142 direct keys and "INHIBIT",
    // laid out on letter (two sheets: 10 and 6 columns of 9 keys) or legal paper (16 columns
    // of 9), "Receipt" and "Journal" at the top of the first two columns.
    static const sharp::KeyboardSpec& LetterSpec();
    static const sharp::KeyboardSpec& LegalSpec();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 700's functions: the editor's catalogue.
class TdmEcrPrgSharp700Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp700Keyboard(QObject* owner = nullptr);
};

// "Keyboard Overlay" of the 700 on the paper "Size of Paper" chooses (letter when it opens). OK
// closes the form; only an editor the user accepted writes the keys back.
class TfrmEcrPrgSharp700Keyboard : public sharp::PaperKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp700Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                               ui::TableModel* Source = nullptr);
};

void registerSharp700Keyboard();
