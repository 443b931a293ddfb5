#pragma once

#include "models/common/code_keyboard.h"
#include "models/sharp770/tecr_prg_sharp770.h"

// "Keyboard" of the 770: the function code of each of its 156 key positions, in one data
// block, and the look of each key the PC keeps. A receive merges the codes into the rows found
// by "Key Num" (all in the receive's one transaction) and keeps their looks; a key without a
// colour turns grey.
class tEcrPrgSharp770Keyboard : public sharp::CodeKeyboardTable<tEcrPrgSharp770>
{
    KV_OBJECT(tEcrPrgSharp770Keyboard, tEcrPrgSharp770)
public:
    static constexpr int kPositions = 156;
    // The colour a received key without one gets: grey.
    static constexpr qint32 kGrey = 0x808080;

    tEcrPrgSharp770Keyboard();

    static const sharp::KeyboardSpec& Spec770();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 770's 240 functions; the "Direct Key 0" function brings in the 156 direct keys.
class TdmEcrPrgSharp770Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp770Keyboard(QObject* owner = nullptr);
};

// "Keyboard Overlay" on the 770's 13 columns of 12 keys, no fixed keys.
class TfrmEcrPrgSharp770Keyboard : public sharp::CodeKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp770Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp770Keyboard();
