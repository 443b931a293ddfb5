#include "platform/ui/form_builder.h"

#include "platform/ui/delegates.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"

#include <QCheckBox>
#include <QDataWidgetMapper>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>

namespace ui {

namespace {

// A mapper has one delegate for all its widgets; this one hands each column to the delegate of
// its editor kind and leaves the rest to the widget's own user property.
class FormDelegate final : public QStyledItemDelegate
{
public:
    explicit FormDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    void setColumnDelegate(int column, QAbstractItemDelegate* delegate) { m_columns[column] = delegate; }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (QAbstractItemDelegate* d = forColumn(index.column()))
            d->setEditorData(editor, index);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (QAbstractItemDelegate* d = forColumn(index.column()))
            d->setModelData(editor, model, index);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QAbstractItemDelegate* forColumn(int column) const
    {
        const auto it = m_columns.find(column);
        return it == m_columns.end() ? nullptr : it->second;
    }

    std::map<int, QAbstractItemDelegate*> m_columns;
};

// A check box over a field that keeps a value for each state; a value that is neither leaves
// the box unchecked.
class CheckValueDelegate final : public QStyledItemDelegate
{
public:
    CheckValueDelegate(QVariant unchecked, QVariant checked, QObject* parent)
        : QStyledItemDelegate(parent), m_unchecked(std::move(unchecked)), m_checked(std::move(checked))
    {
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QCheckBox*>(editor))
            box->setChecked(index.data(Qt::EditRole).toString() == m_checked.toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QCheckBox*>(editor))
            model->setData(index, box->isChecked() ? m_checked : m_unchecked, Qt::EditRole);
    }

private:
    QVariant m_unchecked;
    QVariant m_checked;
};

} // namespace

namespace {

FieldDescriptor descriptor(const QString& label, int column, EditorKind kind)
{
    FieldDescriptor field;
    field.label = label;
    field.column = column;
    field.kind = kind;
    return field;
}

} // namespace

FieldDescriptor textField(const QString& label, int column, int maxLength)
{
    FieldDescriptor field = descriptor(label, column, EditorKind::Text);
    field.maxLength = maxLength;
    return field;
}

FieldDescriptor numberField(const QString& label, int column, base::Decimal low, base::Decimal high, int places)
{
    FieldDescriptor field = descriptor(label, column, EditorKind::Number);
    field.low = low;
    field.high = high;
    field.places = places;
    return field;
}

FieldDescriptor hexField(const QString& label, int column, int length)
{
    FieldDescriptor field = descriptor(label, column, EditorKind::HexText);
    field.maxLength = length;
    return field;
}

FieldDescriptor checkBoxField(const QString& label, int column)
{
    return descriptor(label, column, EditorKind::CheckBox);
}

FieldDescriptor checkBoxField(const QString& label, int column, const QVariant& unchecked, const QVariant& checked)
{
    FieldDescriptor field = descriptor(label, column, EditorKind::CheckBox);
    field.values = {unchecked, checked};
    return field;
}

FieldDescriptor comboField(const QString& label, int column, QStringList captions, QVariantList values)
{
    FieldDescriptor field = descriptor(label, column, EditorKind::Combo);
    field.captions = std::move(captions);
    field.values = std::move(values);
    return field;
}

FieldDescriptor indexComboField(const QString& label, int column, QStringList captions)
{
    QVariantList numbers;
    for (int i = 0; i < captions.size(); ++i)
        numbers << i;
    return comboField(label, column, std::move(captions), std::move(numbers));
}

FieldDescriptor dateField(const QString& label, int column)
{
    return descriptor(label, column, EditorKind::Date);
}

FieldDescriptor timeField(const QString& label, int column)
{
    return descriptor(label, column, EditorKind::Time);
}

QString plainLabel(const QString& label)
{
    QString text = label;
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

Form::Form(QAbstractItemModel* model, std::vector<FieldDescriptor> fields, QWidget* parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_mapper(new QDataWidgetMapper(this))
    , m_layout(new QFormLayout(this))
{
    m_mapper->setModel(model);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    auto* delegate = new FormDelegate(m_mapper);
    std::map<QString, QFormLayout*> pageLayouts;
    for (const FieldDescriptor& field : m_fields) {
        QFormLayout* rows = m_layout;
        QWidget* owner = this;
        if (!field.page.isEmpty()) {
            if (m_pages == nullptr) {
                m_pages = new QTabWidget(this);
                m_layout->addRow(m_pages);
            }
            auto found = pageLayouts.find(field.page);
            if (found == pageLayouts.end()) {
                auto* page = new QWidget(m_pages);
                m_pages->addTab(page, field.page);
                found = pageLayouts.emplace(field.page, new QFormLayout(page)).first;
            }
            rows = found->second;
            owner = rows->parentWidget();
        }
        QWidget* editor = makeEditor(field);
        editor->setParent(owner);
        m_editors[field.column] = editor;
        const QString name = field.name.isEmpty() ? plainLabel(field.label) : field.name;
        switch (field.kind) {
        case EditorKind::Number: {
            auto* d = new BoundedNumberDelegate({name, field.low, field.high, field.places}, m_mapper);
            delegate->setColumnDelegate(field.column, d);
            m_checks[field.column] = d;
            break;
        }
        case EditorKind::HexText: {
            auto* d = new HexTextDelegate(name, field.maxLength, m_mapper);
            delegate->setColumnDelegate(field.column, d);
            m_checks[field.column] = d;
            break;
        }
        case EditorKind::Combo:
            delegate->setColumnDelegate(field.column, new ChoiceDelegate(field.captions, field.values, m_mapper));
            break;
        case EditorKind::CheckBox:
            if (field.values.size() == 2)
                delegate->setColumnDelegate(field.column,
                                            new CheckValueDelegate(field.values[0], field.values[1], m_mapper));
            break;
        default:
            break;
        }
        QWidget* shown = editor;
        if (!field.note.isEmpty()) {
            shown = new QWidget(owner);
            auto* line = new QHBoxLayout(shown);
            line->setContentsMargins(0, 0, 0, 0);
            editor->setParent(shown);
            line->addWidget(editor, 1);
            auto* rule = new QFrame(shown);
            rule->setFrameShape(QFrame::VLine);
            rule->setFrameShadow(QFrame::Sunken);
            line->addWidget(rule);
            line->addWidget(new QLabel(field.note, shown));
        }
        if (field.kind == EditorKind::CheckBox) {
            rows->addRow(QString(), shown);
        } else {
            auto* label = new QLabel(field.label, owner);
            label->setBuddy(editor);
            rows->addRow(label, shown);
        }
        m_mapper->addMapping(editor, field.column);
    }
    m_mapper->setItemDelegate(delegate);
}

Form::~Form() = default;

QWidget* Form::makeEditor(const FieldDescriptor& field)
{
    switch (field.kind) {
    case EditorKind::CheckBox: {
        auto* box = new QCheckBox(field.label, this);
        box->setEnabled(!field.readOnly);
        return box;
    }
    case EditorKind::Combo: {
        QVariantList values = field.values;
        if (values.isEmpty())
            for (const QString& caption : field.captions)
                values << caption;
        auto* combo = new IndexCombo(field.captions, values, this);
        combo->setEnabled(!field.readOnly);
        return combo;
    }
    case EditorKind::Date: {
        auto* date = new QDateEdit(this);
        date->setCalendarPopup(true);
        date->setReadOnly(field.readOnly);
        return date;
    }
    case EditorKind::Time: {
        auto* time = new QTimeEdit(this);
        time->setReadOnly(field.readOnly);
        return time;
    }
    case EditorKind::Number:
    case EditorKind::HexText:
    case EditorKind::Text: {
        auto* line = new QLineEdit(this);
        if (field.kind == EditorKind::Number) {
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            refuseNonNumberTyping(*line, {field.name, field.low, field.high, field.places});
        }
        if (field.maxLength > 0 && field.kind != EditorKind::Number)
            line->setMaxLength(field.maxLength);
        line->setReadOnly(field.readOnly);
        return line;
    }
    }
    return nullptr;
}

QWidget* Form::editor(int column) const
{
    const auto it = m_editors.find(column);
    return it == m_editors.end() ? nullptr : it->second;
}

bool Form::submit()
{
    for (auto& [column, check] : m_checks)
        (void)check->takeRefusal();
    auto* tableModel = qobject_cast<TableModel*>(m_mapper->model());
    if (tableModel)
        (void)tableModel->takeRefusal();
    m_mapper->submit();
    QWidget* firstRefused = nullptr;
    for (const FieldDescriptor& field : m_fields) {
        const auto it = m_checks.find(field.column);
        if (it != m_checks.end() && it->second->takeRefusal() && !firstRefused)
            firstRefused = editor(field.column);
    }
    const bool modelRefused = tableModel && tableModel->takeRefusal();
    if (firstRefused)
        firstRefused->setFocus();
    return !firstRefused && !modelRefused;
}

void Form::revert()
{
    m_mapper->revert();
}

} // namespace ui
