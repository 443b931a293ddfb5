#pragma once

#include "platform/ui/form_builder.h"

#include <QColor>
#include <QFrame>
#include <QStringList>

#include <span>

class QComboBox;

// The key colours of the 3300 and 3301 keyboards: a table's key attribute ("Key Attrib" of the
// PLUs, "Key Attribute" of the departments and combo meals) holds the index 0 to 15 of one of
// sixteen colours. The 3300 names its colours one way and shows some of them in its own shades;
// every later model (the 3301) has the second set of names and shades. The PLU, department and
// combo-meal forms all show the attribute through this list and its colour panel.
namespace sharp3300 {

struct KeyColor
{
    const char* name;
    QRgb rgb;
};

inline constexpr int kKeyColorCount = 16;

// The sixteen colours of the model named `modelName`, in index order.
std::span<const KeyColor> KeyColors(const QString& modelName);
QStringList KeyColorNames(const QString& modelName);

// The form's list of a key attribute: the form builder's list of the model's sixteen names,
// storing the index chosen (a stored index outside them shows as one more item and is kept).
ui::FieldDescriptor keyColorField(const QString& label, int column, const QString& modelName);

// The colour panel beside a key-colour list ("ColorPanel"): it shows the colour of the list's
// current item and follows every choice. An index outside the sixteen leaves it as it is.
class KeyColorPanel : public QFrame
{
    Q_OBJECT
public:
    KeyColorPanel(QComboBox* list, const QString& modelName, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Colours the panel by the index's colour; an index outside the sixteen changes nothing.
    void ConvertToColor(int index);

private:
    QString m_modelName;
    QColor m_color;
};

// Puts a colour panel beside the list the form built for `column` (a keyColorField), in the
// list's row; nullptr when the form has no list for that column.
KeyColorPanel* addKeyColorPanel(ui::Form& form, int column, const QString& modelName);

} // namespace sharp3300
