#pragma once

#include <functional>

class QAbstractItemView;
class QModelIndex;

namespace ui {

// How a list of things to choose from takes a choice from the mouse.
enum class ChooseBy {
    // One click chooses (the model chooser, the program, report and action selectors). Such a
    // list often opens right under the mouse, because the click of the list before it opened it;
    // the second click of a double-click then lands on the new list, which would take it for a
    // click of its own. So the list ignores the rest of a double-click (the
    // double-click press and its release); a click of its own still chooses.
    Click,
    // A double-click chooses; one click only selects (lists with buttons beside them, lists of
    // several choices).
    DoubleClick,
};

// Makes `list` a list the user chooses from, with the keyboard as with the mouse: Return and
// Enter (the keypad's as well) choose the current item, as the mouse does by `by`. Space and the
// letters only move to an item, as type-ahead does: a name typed with a blank in it chooses
// nothing on its way. `choose` is called with the item chosen. The key is the list's own: the
// window's default button does not see it as well.
void chooseFromList(QAbstractItemView& list, ChooseBy by,
                    std::function<void(const QModelIndex& item)> choose);

} // namespace ui
