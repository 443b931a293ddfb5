#pragma once

class QAbstractItemView;

namespace ui {

// A list that chooses on one click (the model chooser, the program, report and action
// selectors) often opens right under the mouse, because the click of the list before it opened
// it. The second click of a double-click on that list then lands on the new one, which would
// take it for a click of its own and choose. Such a list ignores the rest of a double-click (the
// double-click press and its release); a click of its own still chooses.
void ignoreDoubleClickRest(QAbstractItemView& list);

} // namespace ui
