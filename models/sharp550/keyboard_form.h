#pragma once

#include "models/common/code_keyboard.h"

// The 550's 69 keyboard functions, "Direct Key 1" to "Direct Key 160" with the codes 1 to 160,
// and "INHIBIT" with the code 65535.
class TdmEcrPrgSharp550Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp550Keyboard(QObject* owner = nullptr);
};

// "Keyboard Overlay": the layout editor on the 160 keys in 16 columns of 10, on the paper "Size
// of Paper" chooses (two letter sheets of 7 and 9 columns, or one legal sheet). The first two
// columns hold keys 1 to 9 and 10 to 18 under keys 159 and 160; column c the keys 10c - 11 to
// 10c - 2, each column from the bottom up.
class TfrmEcrPrgSharp550Keyboard : public sharp::PaperKeyboardForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp550Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                               ui::TableModel* Source = nullptr);

    static const sharp::KeyboardSpec& LetterSpec();
    static const sharp::KeyboardSpec& LegalSpec();
};

void registerSharp550KeyboardForm();
