/*
 * Offers the key colours of a register model as a choice list and shows the chosen one beside it.
 * A colour is stored as its index, and KeyColors picks the list that gives the index its name and
 * shade, so names, combo field and panel agree as long as they are given the same model name.
 * addKeyColorPanel comes last: it needs a form whose editor for the column already exists.
 */
#include "models/sharp3300/key_colors.h"

#include "platform/ui/index_choice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>

namespace sharp3300 {

namespace {

// The position is the stored value, so entries must not be reordered: 6 is Brown here and Orange
// in the list below.
constexpr KeyColor k3300Colors[kKeyColorCount] = {
    {"Black", 0x000000},       {"Blue", 0x0000FF},       {"Green", 0x008000},         {"Light Blue", 0x01B9C2},
    {"Red", 0xFF0000},         {"Magenta", 0xFF00FF},    {"Brown", 0x800040},         {"Light Gray", 0xC0C0C0},
    {"Gray", 0x808080},        {"Cyan", 0x1C59FD},       {"Light Green", 0x00FF00},   {"Light Cyan", 0x00FFFF},
    {"Light Red", 0xFF8080},   {"Light Magenta", 0xFF80FF}, {"Yellow", 0xFFFF00},     {"White", 0xFFFFFF},
};

constexpr KeyColor kLaterColors[kKeyColorCount] = {
    {"Black", 0x000000},       {"Blue", 0x0000FF},       {"Green", 0x008000},         {"Cyan", 0x1C59FD},
    {"Red", 0xFF0000},         {"Magenta", 0xFF00FF},    {"Orange", 0xFA9619},        {"Light Gray", 0xC0C0C0},
    {"Slate Gray", 0x808080},  {"Dodger Blue", 0x1C59FD}, {"Light Green", 0x00FF00},  {"Light Cyan", 0x00FFFF},
    {"Salmon", 0xFF8080},      {"Light Magenta", 0xFF80FF}, {"Yellow", 0xFFFF00},     {"White", 0xFFFFFF},
};

} // namespace

// Only the exact name "3300" selects the first list; any other name gets the later one. The span
// points at static data and stays valid.
std::span<const KeyColor> KeyColors(const QString& modelName)
{
    if (modelName == QLatin1String("3300"))
        return k3300Colors;
    return kLaterColors;
}

QStringList KeyColorNames(const QString& modelName)
{
    QStringList names;
    for (const KeyColor& color : KeyColors(modelName))
        names << QString::fromLatin1(color.name);
    return names;
}

ui::FieldDescriptor keyColorField(const QString& label, int column, const QString& modelName)
{
    return ui::indexComboField(label, column, KeyColorNames(modelName));
}

KeyColorPanel::KeyColorPanel(QComboBox* list, const QString& modelName, QWidget* parent)
    : QFrame(parent), m_modelName(modelName)
{
    setObjectName(QStringLiteral("ColorPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Without this the panel would not paint the palette's window colour that ConvertToColor sets.
    setAutoFillBackground(true);
    setMinimumSize(40, 20);
    // The list's item stands for the index it stores: an extra item keeps a value outside the
    // colours.
    auto follow = [this, list] {
        int index = list->currentIndex();
        // An IndexCombo is asked for its stored value, as its row may differ from it. No value
        // becomes -1, which ConvertToColor ignores.
        if (auto* stored = qobject_cast<ui::IndexCombo*>(list)) {
            const std::optional<QVariant> value = stored->storedValue();
            index = value.has_value() ? value->toInt() : -1;
        }
        ConvertToColor(index);
    };
    connect(list, &QComboBox::currentIndexChanged, this, follow);
    // The signal reports changes only, so the colour of the current choice is set here once.
    follow();
}

void KeyColorPanel::ConvertToColor(int index)
{
    const std::span<const KeyColor> colors = KeyColors(m_modelName);
    // An index outside the list, such as 16 with sixteen colours, leaves the panel in its former
    // colour.
    if (index < 0 || index >= int(colors.size()))
        return;
    m_color = QColor::fromRgb(colors[std::size_t(index)].rgb);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, m_color);
    setPalette(shade);
}

KeyColorPanel* addKeyColorPanel(ui::Form& form, int column, const QString& modelName)
{
    auto* list = qobject_cast<QComboBox*>(form.editor(column));
    if (list == nullptr)
        return nullptr;
    auto* rows = qobject_cast<QFormLayout*>(list->parentWidget()->layout());
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    if (rows != nullptr)
        rows->getWidgetPosition(list, &row, &role);
    // The checks end before anything is created or moved, so a null result leaves the form as it
    // was.
    if (row < 0)
        return nullptr;
    // The list and its panel share the list's row.
    auto* box = new QWidget(list->parentWidget());
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* panel = new KeyColorPanel(list, modelName, box);
    QLayoutItem* item = rows->itemAt(row, role);
    // Taking the item out frees the cell for the box. removeItem hands the item over to the
    // caller, hence the delete, which does not touch the list widget itself.
    rows->removeItem(item);
    delete item;
    rows->setWidget(row, role, box);
    // Adding the list to the box's layout makes the box its parent. The panel belongs to the box
    // too and is deleted with it, so callers must not delete the returned pointer.
    line->addWidget(list);
    line->addWidget(panel);
    line->addStretch();
    return panel;
}

} // namespace sharp3300
