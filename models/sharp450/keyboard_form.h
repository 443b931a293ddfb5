#pragma once

#include "models/common/code_keyboard.h"

// The 450's keyboard functions: the keys the auto keys name (under the keyboard's own titles
// "REFUND   ", "%1" to "%4" and "AUTO 2" to "AUTO 9"), "Direct Key 1" to "Direct Key 68" with
// the codes 1 to 68, and "INHIBIT" with the code 65535.
class TdmEcrPrgSharp450Keyboard : public sharp::KeyboardModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp450Keyboard(QObject* owner = nullptr);
};

// "Keyboard Overlay" of the 450's "Free Key (Keyboard)": the layout editor on 64 positions in
// two areas, 7 columns of 4 keys (positions 1 to 28) and 6 columns of 6 (33 to 68), each column
// numbered from the bottom key up. Positions 29 to 32 are not shown and always go back
// inhibited, as do positions 4 and 8 whatever key they are given. A position the table lacks
// shows as an empty key; a code no function has keeps a function of its own ("Code " and its
// hex digits) and goes back unchanged; only an accepted editor writes anything.
class TfrmEcrPrgSharp450Keyboard : public sharp::CodeKeyboardForm
{
    Q_OBJECT

public:
    static constexpr int kInhibit = 0xFFFF;

    TfrmEcrPrgSharp450Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    static const sharp::KeyboardSpec& Spec450();
};

void registerSharp450Keyboard();
