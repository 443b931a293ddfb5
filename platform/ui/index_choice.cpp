/*
 * Ties a stored value to a choice in a combo box or a group of radio buttons, without losing a
 * value that matches none of them. Such a value gets an extra entry of its own, which is then
 * selected. In the combo box that entry comes after the regular choices and lasts until the next
 * value is set.
 */
#include "platform/ui/index_choice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>

namespace ui {

IndexCombo::IndexCombo(QWidget* parent) : QComboBox(parent) {}

IndexCombo::IndexCombo(const QStringList& captions, const QVariantList& values, QWidget* parent)
    : QComboBox(parent)
{
    setChoices(captions, values);
}

void IndexCombo::setChoices(const QStringList& captions, const QVariantList& values)
{
    m_captions = captions;
    m_values = values;
    clear();
    addItems(m_captions);
    // QComboBox selects the first item added to an empty list, so the selection is cleared again.
    setCurrentIndex(-1);
}

QVariant IndexCombo::valueAt(int index) const
{
    return m_values.isEmpty() ? QVariant(index) : m_values.value(index);
}

int IndexCombo::choiceOf(const QVariant& value) const
{
    if (value.isNull())
        return -1;
    // Without a value list the position is the value: with three captions, 2 gives 2, while 3 or a
    // text that is no number gives -1.
    if (m_values.isEmpty()) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        return ok && number >= 0 && number < m_captions.size() ? int(number) : -1;
    }
    // Comparing the texts too lets a number 1 match a stored "1"; among duplicates the first wins.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        if (m_values[i] == value || m_values[i].toString() == value.toString())
            return int(i);
    return -1;
}

void IndexCombo::setStoredValue(const QVariant& value)
{
    while (count() > choiceCount())
        removeItem(count() - 1);
    if (value.isNull()) {
        setCurrentIndex(-1);
        return;
    }
    const int choice = choiceOf(value);
    if (choice >= 0) {
        setCurrentIndex(choice);
        return;
    }
    // The value itself goes in as item data, so storedValue() returns it and not its caption.
    addItem(m_extraCaption ? m_extraCaption(value) : value.toString(), value);
    setCurrentIndex(count() - 1);
}

// No selection gives nullopt, which callers can tell apart from a stored value.
std::optional<QVariant> IndexCombo::storedValue() const
{
    const int index = currentIndex();
    if (index < 0)
        return std::nullopt;
    if (index >= choiceCount())
        return itemData(index);
    return valueAt(index);
}

void selectStored(QButtonGroup* group, int value)
{
    if (QAbstractButton* button = group->button(value)) {
        button->setChecked(true);
        return;
    }
    auto* box = qobject_cast<QWidget*>(group->parent());
    auto* extra = new QRadioButton(QString::number(value), box);
    if (box != nullptr && box->layout() != nullptr)
        box->layout()->addWidget(extra);
    // Registered under its value as id, the button is found by the lookup above when the same
    // value comes again.
    group->addButton(extra, value);
    extra->setChecked(true);
}

} // namespace ui
