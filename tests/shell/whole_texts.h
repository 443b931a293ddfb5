#pragma once

// What the window walks ask of every text a window shows: that it is shown whole. A text is cut
// when the width its widget's font needs for it is more than the width the widget has for it
// (less what an ancestor's edge hides sideways, as a strip that scrolls sideways hides part of a
// button): labels, check boxes, radio buttons, push buttons, group-box titles, the items of a
// list that drops down, grid column titles, the cells of the rows a grid shows, and, for a number
// column of a table's grid, the longest value the column takes. The pages of a tab widget are
// looked at one by one.

#include <string>

class QWidget;

namespace shelltest {

void checkTextsWhole(QWidget& window, const std::string& where);

} // namespace shelltest
