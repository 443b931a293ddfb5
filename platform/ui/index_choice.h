#pragma once

#include <QComboBox>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>

class QButtonGroup;

namespace ui {

// A list whose choice is stored as a value: by default the item's number (0 for the first
// item), or the value given for each item. A stored value that is none of the items shows as
// one more item captioned with it, and is stored back unchanged when that item stays chosen, so
// that opening and closing a form never changes what the register was sent. With no item
// chosen nothing is stored: the field keeps its value.
class IndexCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit IndexCombo(QWidget* parent = nullptr);
    IndexCombo(const QStringList& captions, const QVariantList& values = {}, QWidget* parent = nullptr);

    // Replaces the items; `values` empty: each item stands for its number.
    void setChoices(const QStringList& captions, const QVariantList& values = {});
    // The items given, without the extra one.
    int choiceCount() const { return int(m_captions.size()); }
    const QStringList& captions() const { return m_captions; }

    // Shows `value`: its item, or the extra item that stands for it. A null value chooses
    // nothing.
    void setStoredValue(const QVariant& value);
    // What to store: the chosen item's value, the extra item's value as it was read, nothing
    // when no item is chosen.
    std::optional<QVariant> storedValue() const;
    // The item of `value` among the items given; -1 for none.
    int choiceOf(const QVariant& value) const;
    // Whether the extra item is there (a stored value outside the items).
    bool hasExtraItem() const { return count() > choiceCount(); }
    // How the extra item is captioned from now on; by default the value itself.
    void setExtraCaption(std::function<QString(const QVariant&)> caption) { m_extraCaption = std::move(caption); }

private:
    QVariant valueAt(int index) const;

    QStringList m_captions;
    QVariantList m_values;
    std::function<QString(const QVariant&)> m_extraCaption;
};

// The same rule for a group of radio buttons whose ids are the stored numbers: checks the
// button of `value`, or adds to the group's box one more button captioned with the number and
// checks it (its id is the value, so the group's checked id stores it back unchanged).
void selectStored(QButtonGroup* group, int value);

} // namespace ui
