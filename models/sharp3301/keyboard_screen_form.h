#pragma once

#include "models/sharp3300/keyboard_screen_form.h"

namespace sharp3301 {
inline constexpr sharp::KeyboardScreenTables kKeyboardScreenTables{
    "tEcrPrgSharp3301KeySizeTable", "tEcrPrgSharp3301AttributeTbl", "tEcrPrgSharp3301DirectKey",
    "tEcrPrgSharp3301PLU",          "tEcrPrgSharp3301Dept",         "tEcrPrgSharp3301ComboMealTbl"};
} // namespace sharp3301

// "Keyboard Overlay" of the 3301: the 3300's screen editor over the 3301's own tables. Its PLUs
// are those of "tEcrPrgSharp3301PLU" only: on a model listing another PLU program, direct PLU
// keys keep the captions the keyboard table holds.
class TfrmEcrPrgSharp3301Keyboard : public TfrmEcrPrgSharp3300Keyboard
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp3301Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                ui::TableModel* Source = nullptr);
};

void registerSharp3301KeyboardForm();
