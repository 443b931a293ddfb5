#pragma once

#include "platform/base/decimal.h"

#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <map>
#include <vector>

class QAbstractItemModel;
class QDataWidgetMapper;
class QFormLayout;
class QTabWidget;

namespace ui {

class CheckingDelegate;

enum class EditorKind { Text, Number, HexText, CheckBox, Combo, Date, Time };

// One labelled editor of a form: which model column it shows and how it is edited.
struct FieldDescriptor
{
    QString label;  // with its mnemonic ("&Price"); also the check box's own text
    int column = -1;
    EditorKind kind = EditorKind::Text;
    int maxLength = 0; // Text and HexText; 0: no limit
    // Number: the bounds and decimals, and how a value typed with more decimals loses them;
    // `name` is what the range message calls the field (the label without its "&" and ":" when
    // empty).
    base::Decimal low;
    base::Decimal high;
    int places = 0;
    base::Rounding rounding = base::Rounding::HalfEven;
    QString name;
    // Combo: the captions offered and, when given, the value stored for each (without, the
    // caption). The editor is an IndexCombo: a stored value outside the list shows as one more
    // item and goes back unchanged; with no item chosen the field keeps its value.
    QStringList captions;
    QVariantList values;
    bool readOnly = false;
    // The tab the editor sits on (none: the form's own rows). The tabs sit where the first
    // editor given a page would, in the order their first editors are given.
    QString page;
    // A note shown right of the editor, past a thin vertical line (the register option a control
    // programs); none when empty.
    QString note;
    // The box the editor shares with the editors given next to it under the same name; none when
    // empty. A page with boxes, or too tall for a 1024x768 screen, is laid out in columns; a
    // group whose editors all carry its name as their note shows that note once, beside it,
    // instead of a titled frame.
    QString group;

    // The same editor on tab `pageName`.
    FieldDescriptor onPage(const QString& pageName) const
    {
        FieldDescriptor f = *this;
        f.page = pageName;
        return f;
    }
    // The same editor with `text` beside it.
    FieldDescriptor withNote(const QString& text) const
    {
        FieldDescriptor f = *this;
        f.note = text;
        return f;
    }
    // The same editor in the box `name`.
    FieldDescriptor inGroup(const QString& name) const
    {
        FieldDescriptor f = *this;
        f.group = name;
        return f;
    }
};

// Descriptors of each kind, so that a form's list reads as a table.
FieldDescriptor textField(const QString& label, int column, int maxLength = 0);
FieldDescriptor numberField(const QString& label, int column, base::Decimal low, base::Decimal high, int places = 0,
                            base::Rounding rounding = base::Rounding::HalfEven);
FieldDescriptor hexField(const QString& label, int column, int length);
FieldDescriptor checkBoxField(const QString& label, int column);
// A check box over a field that stores a text for each state ("False", "True").
FieldDescriptor checkBoxField(const QString& label, int column, const QVariant& unchecked, const QVariant& checked);
FieldDescriptor comboField(const QString& label, int column, QStringList captions, QVariantList values = {});
// A list that stores the number of the item chosen (0 for the first): an IndexCombo.
FieldDescriptor indexComboField(const QString& label, int column, QStringList captions);
FieldDescriptor dateField(const QString& label, int column);
FieldDescriptor timeField(const QString& label, int column);

// A form of labelled editors over one row of a model, as the form builder lays it out. The
// mapper follows the model's row the caller sets (manual submit: nothing reaches the model
// before submit()).
class Form : public QWidget
{
    Q_OBJECT

public:
    Form(QAbstractItemModel* model, std::vector<FieldDescriptor> fields, QWidget* parent = nullptr);
    ~Form() override;

    QDataWidgetMapper* mapper() const { return m_mapper; }
    QFormLayout* formLayout() const { return m_layout; }
    // The tabs of the editors given a page; nullptr when none is.
    QTabWidget* pages() const { return m_pages; }
    const std::vector<FieldDescriptor>& fields() const { return m_fields; }
    // The editor of a column, nullptr when the form has none.
    QWidget* editor(int column) const;

    // Moves the editors' values into the model row. False when a value was refused (reported
    // through the Prompter; the editor keeps what was typed and gets the focus).
    [[nodiscard]] bool submit();
    // Shows the model's values again, dropping what was typed.
    void revert();

private:
    QWidget* makeEditor(const FieldDescriptor& field);

    std::vector<FieldDescriptor> m_fields;
    QDataWidgetMapper* m_mapper = nullptr;
    QFormLayout* m_layout = nullptr;
    QTabWidget* m_pages = nullptr;
    std::map<int, QWidget*> m_editors;
    std::map<int, CheckingDelegate*> m_checks;
};

// The label text without its mnemonic and trailing colon ("&Price:" gives "Price").
QString plainLabel(const QString& label);

} // namespace ui
