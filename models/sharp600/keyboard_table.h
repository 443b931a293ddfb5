#pragma once

#include "models/common/code_keyboard.h"
#include "models/sharp600/tecr_prg_sharp600.h"

// "Keyboard" of the 600: the function code of each of its 141 key positions, in one data block
// of 564 characters, and the look of each key the PC keeps. A receive merges the codes into the
// rows found by "Key Num" (all in the receive's one transaction) and keeps their looks; a key
// without a colour turns white.
class tEcrPrgSharp600Keyboard : public sharp::CodeKeyboardTable<tEcrPrgSharp600>
{
    KV_OBJECT(tEcrPrgSharp600Keyboard, tEcrPrgSharp600)
public:
    static constexpr int kPositions = 141;
    // The positions the layout editor shows (1 to 82), and those after them its OK sets to
    // "INHIBIT" (83 to 94).
    static constexpr int kShownPositions = 82;
    static constexpr int kInhibitedPositions = 12;

    tEcrPrgSharp600Keyboard();

    static const sharp::KeyboardSpec& Spec600();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 600's 246 functions, the 142 direct keys and "INHIBIT".
class TdmEcrPrgSharp600Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp600Keyboard(QObject* owner = nullptr);
};

// "Keyboard Overlay" on the 600's 14 columns of 6 keys: positions 1 to 82, with the fixed keys
// "Receipt" and "Journal" at the top of the first two columns.
class TfrmEcrPrgSharp600Keyboard : public sharp::CodeKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp600Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                               ui::TableModel* Source = nullptr);
};

void registerSharp600Keyboard();
