#pragma once

#include <QPushButton>

namespace machines {

// A button of the machine forms, named for scripts and tests; Enter in a field never presses it.
inline QPushButton* button(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

} // namespace machines
