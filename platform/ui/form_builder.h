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
    // Number: the bounds and decimals; `name` is what the range message calls the field (the
    // label without its "&" and ":" when empty).
    base::Decimal low;
    base::Decimal high;
    int places = 0;
    QString name;
    // Combo: the captions offered and, when given, the value stored for each.
    QStringList captions;
    QVariantList values;
    bool readOnly = false;
};

// Descriptors of each kind, so that a form's list reads as a table.
FieldDescriptor textField(const QString& label, int column, int maxLength = 0);
FieldDescriptor numberField(const QString& label, int column, base::Decimal low, base::Decimal high, int places = 0);
FieldDescriptor hexField(const QString& label, int column, int length);
FieldDescriptor checkBoxField(const QString& label, int column);
FieldDescriptor comboField(const QString& label, int column, QStringList captions, QVariantList values = {});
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
    std::map<int, QWidget*> m_editors;
    std::map<int, CheckingDelegate*> m_checks;
};

// The label text without its mnemonic and trailing colon ("&Price:" gives "Price").
QString plainLabel(const QString& label);

} // namespace ui
