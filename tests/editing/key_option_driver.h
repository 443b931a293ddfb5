#pragma once

#include "editing/key_option_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Reads and sets the controls of a function-key dialog as a user sees them: an edit box by its
// text, a list by its item's caption, a check box as "x" (checked) or "-".
namespace keytest {

// One control's name and its text.
using ControlTexts = std::vector<std::pair<const char*, QString>>;

inline QString shownBy(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("x") : QStringLiteral("-");
    return QStringLiteral("?");
}

inline void setBy(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(list->findText(text));
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(text == QStringLiteral("x"));
}

// Every control named shows its text.
inline void expectShown(const editing::TFrmEcrPrgKeyOptions& dialog, const ControlTexts& shown)
{
    for (const auto& [name, text] : shown) {
        const QWidget* control = dialog.control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(shownBy(control), text) << name;
    }
}

inline void type(editing::TFrmEcrPrgKeyOptions& dialog, const ControlTexts& typed)
{
    for (const auto& [name, text] : typed) {
        QWidget* control = dialog.control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        setBy(control, text);
    }
}

} // namespace keytest
