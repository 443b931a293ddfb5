#pragma once

#include "models/common/code_keyboard.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// "Keyboard": which function sits on each of the register's 156 key positions, two codes a
// position. The table also keeps how each key looks in the layout editor; only the codes travel,
// so a receive updates the codes of the rows it finds by "Key Num" and keeps their looks.
class tEcrPrgSharp750Keyboard : public sharp::CodeKeyboardTable<tEcrPrgSharp750>
{
    KV_OBJECT(tEcrPrgSharp750Keyboard, tEcrPrgSharp750)
public:
    static constexpr int kPositions = 156;

    tEcrPrgSharp750Keyboard();

    static const sharp::KeyboardSpec& Spec750();

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The 750's key functions as the layout editor offers them: KeyNumber is "Key Code 1", Tag
// "Key Code 2".
class TdmEcrPrgSharp750Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp750Keyboard(QObject* owner = nullptr);
};

// "Keyboard Overlay": its "Keyboard" button opens the layout editor on the table's 156 keys, 13
// columns of 12, each column numbered by the register from the bottom up. Codes that match no
// function of the catalogue keep a function of their own, "Unknown (c1/c2)".
class TfrmEcrPrgSharp750Keyboard : public sharp::CodeKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp750Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp750Keyboard();
