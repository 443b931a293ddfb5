#pragma once

#include "editing/record_forms.h"
#include "platform/ui/form_builder.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A settings form whose pages are laid out in boxes and columns: every page fits a 1024x768
// screen without scrolling, the boxes named are there, and the keys go through the editors in
// the order the form gives them, whatever box or column each stands in.
inline void expectBoxedPagesThatFit(TFrmEcrPrgMntCtrl& form, const QStringList& boxes)
{
    EXPECT_EQ(form.findChild<QScrollArea*>(), nullptr) << "the editors scroll";
    const QSize size = form.sizeHint();
    EXPECT_LE(size.width(), 1024);
    EXPECT_LE(size.height(), 768 - 40) << "with a title bar";
    QStringList titles;
    for (const QGroupBox* box : form.fieldForm()->findChildren<QGroupBox*>())
        titles << box->title();
    for (const QString& box : boxes)
        EXPECT_TRUE(titles.contains(box)) << box.toStdString() << " in " << titles.join(u'|').toStdString();

    std::vector<QWidget*> editors;
    for (const ui::FieldDescriptor& field : form.fieldForm()->fields())
        editors.push_back(form.fieldForm()->editor(field.column));
    ASSERT_FALSE(editors.empty());
    QWidget* at = editors.front();
    for (std::size_t i = 1; i < editors.size(); ++i) {
        // Past the parts of an editor (a list's own line edit) to the next editor of the form.
        QWidget* next = at->nextInFocusChain();
        while (next != editors[i] && next != editors.front() &&
               std::find(editors.begin(), editors.end(), next) == editors.end())
            next = next->nextInFocusChain();
        ASSERT_EQ(next, editors[i]) << "tab order breaks after editor " << i - 1;
        at = next;
    }
}
