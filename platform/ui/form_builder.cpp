#include "platform/ui/form_builder.h"

#include "platform/ui/date_display.h"
#include "platform/ui/delegates.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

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

FieldDescriptor numberField(const QString& label, int column, base::Decimal low, base::Decimal high, int places,
                            base::Rounding rounding)
{
    FieldDescriptor field = descriptor(label, column, EditorKind::Number);
    field.low = low;
    field.high = high;
    field.places = places;
    field.rounding = rounding;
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

namespace {

// One editor's row as a layout shows it: its label (none for a check box) and the editor, or the
// editor with its note.
struct FormRow
{
    const FieldDescriptor* field;
    QLabel* label;
    QWidget* editor;
    QWidget* shown;
};

// The editor with its note right of it, past a thin vertical line.
QWidget* withNote(QWidget* shown, const QString& note, QWidget* owner)
{
    auto* box = new QWidget(owner);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(shown, 1);
    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    line->addWidget(rule);
    line->addWidget(new QLabel(note, box));
    return box;
}

// A list on a page of many options is at least as wide as its longest item: whichever item is
// chosen shows whole ("Allowed unconditionally").
void fitList(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void addRow(QFormLayout* rows, const FormRow& row, bool withItsNote, QWidget* owner)
{
    QWidget* shown = withItsNote && !row.field->note.isEmpty() ? withNote(row.editor, row.field->note, owner)
                                                               : row.editor;
    if (row.label != nullptr)
        rows->addRow(row.label, shown);
    else
        rows->addRow(QString(), shown);
}

// Lays a page whose editors come in groups, or that is too tall for the screen, out in columns:
// each group is a box titled with its name (or, when its editors all carry that name as their
// note, a block with the note once beside it), editors without a group form plain blocks that
// go on in the next column where one is full. A group stays whole in its column.
class ColumnFlow
{
public:
    explicit ColumnFlow(QWidget* page) : m_page(page), m_columns(new QHBoxLayout(page))
    {
        m_columns->setSpacing(kMargin);
        newColumn();
    }

    void addGroup(const QString& name, const std::vector<FormRow>& rows)
    {
        const bool noted = std::all_of(rows.begin(), rows.end(), [&name](const FormRow& r) { return r.field->note == name; });
        // A noted group needs no frame: the line and the note beside it mark it.
        QWidget* box = noted ? new QWidget(m_page) : new QGroupBox(name, m_page);
        auto* layout = new QFormLayout(box);
        tighten(layout);
        if (noted)
            layout->setContentsMargins(0, 0, 0, 0);
        else
            layout->setContentsMargins(kMargin, layout->contentsMargins().top(), kMargin, kMargin);
        for (const FormRow& row : rows) {
            fitList(row.editor);
            addRow(layout, row, !noted, box);
            if (row.label != nullptr)
                m_labels.push_back(row.label);
        }
        QWidget* item = noted ? withNote(box, name, m_page) : box;
        place(item, item->sizeHint().height());
        m_block = nullptr;
    }

    void addPlain(const FormRow& row)
    {
        const int height = rowHeight(row);
        if (m_block == nullptr || m_used + height > kColumnHeight) {
            if (m_used + height > kColumnHeight && m_used > 0)
                newColumn();
            m_block = new QWidget(m_page);
            auto* layout = new QFormLayout(m_block);
            layout->setContentsMargins(0, 0, 0, 0);
            tighten(layout);
            m_column->addWidget(m_block);
            m_used += kSpacing;
        }
        fitList(row.editor);
        addRow(static_cast<QFormLayout*>(m_block->layout()), row, true, m_block);
        if (row.label != nullptr)
            m_labels.push_back(row.label);
        m_used += height;
    }

    // Whether `rows` in one column would be taller than a page may be.
    static bool needsColumns(const std::vector<FormRow>& rows)
    {
        int height = 0;
        for (const FormRow& row : rows)
            height += rowHeight(row);
        return height > kColumnHeight;
    }

    void finish()
    {
        m_column->addStretch(1);
        m_columns->addStretch(1);
        // Columns too wide side by side for a small screen: the longest captions go on in a
        // second line, the longest first, until the page fits.
        std::vector<QLabel*> labels = m_labels;
        std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
            return a->sizeHint().width() > b->sizeHint().width();
        });
        for (QLabel* label : labels) {
            if (pageWidth() <= kPageWidth)
                break;
            breakCaption(*label);
        }
    }

private:
    // The height a page may take at 1024x768 with the form's tabs and buttons around it.
    static constexpr int kColumnHeight = 540;
    // The width a page may take at 1024x768 with the form's margins, the tabs' frame and the
    // window's frame around it.
    static constexpr int kPageWidth = 970;
    // Between boxes, between the rows of a box and inside a box's frame: denser than a form of
    // a few fields, as a page of options is.
    static constexpr int kSpacing = 4;
    static constexpr int kRowSpacing = 2;
    static constexpr int kMargin = 6;

    static int rowHeight(const FormRow& row)
    {
        return std::max(row.editor->sizeHint().height(), row.label != nullptr ? row.label->sizeHint().height() : 0) +
               kRowSpacing;
    }

    static void tighten(QFormLayout* layout)
    {
        layout->setVerticalSpacing(kRowSpacing);
        layout->setHorizontalSpacing(kMargin);
        // The lists of a block line up, as wide as its widest editor.
        layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }

    // The page's width as laid out now, its captions measured again.
    int pageWidth() const
    {
        for (QVBoxLayout* column : m_columnLayouts)
            column->invalidate();
        m_columns->invalidate();
        return m_columns->sizeHint().width();
    }

    // Puts the caption's words into two lines of about even length; a single word stays.
    void breakCaption(QLabel& label)
    {
        const QString text = label.text();
        const QFontMetrics metrics(label.font());
        int best = -1;
        int bestWidth = metrics.horizontalAdvance(text);
        for (int at = int(text.indexOf(u' ')); at > 0; at = int(text.indexOf(u' ', at + 1))) {
            const int width = std::max(metrics.horizontalAdvance(text.left(at)),
                                       metrics.horizontalAdvance(text.mid(at + 1)));
            if (width < bestWidth) {
                best = at;
                bestWidth = width;
            }
        }
        if (best < 0)
            return;
        label.setText(text.left(best) + u'\n' + text.mid(best + 1));
        // Its block and every box around it are measured again.
        for (QWidget* widget = &label; widget != m_page; widget = widget->parentWidget()) {
            widget->updateGeometry();
            if (widget->layout() != nullptr)
                widget->layout()->invalidate();
        }
    }

    void newColumn()
    {
        if (m_column != nullptr)
            m_column->addStretch(1);
        m_column = new QVBoxLayout;
        m_columnLayouts.push_back(m_column);
        m_column->setSpacing(kSpacing);
        m_columns->addLayout(m_column);
        m_used = 0;
        m_block = nullptr;
    }

    void place(QWidget* item, int height)
    {
        if (m_used > 0 && m_used + height > kColumnHeight)
            newColumn();
        m_column->addWidget(item);
        m_used += height + kSpacing;
    }

    QWidget* m_page;
    QHBoxLayout* m_columns;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_block = nullptr;
    int m_used = 0;
    std::vector<QVBoxLayout*> m_columnLayouts;
    std::vector<QLabel*> m_labels; // the captions, which may go on in a second line
};

} // namespace

Form::Form(QAbstractItemModel* model, std::vector<FieldDescriptor> fields, QWidget* parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_mapper(new QDataWidgetMapper(this))
    , m_layout(new QFormLayout(this))
{
    m_mapper->setModel(model);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    auto* delegate = new FormDelegate(m_mapper);
    // The editors of each page, in the order given; the pages in the order their first editors come.
    std::vector<std::pair<QString, std::vector<FormRow>>> pages;
    for (const FieldDescriptor& field : m_fields) {
        if (!field.page.isEmpty() && m_pages == nullptr) {
            m_pages = new QTabWidget(this);
            m_layout->addRow(m_pages);
        }
        QWidget* editor = makeEditor(field);
        m_editors[field.column] = editor;
        const QString name = field.name.isEmpty() ? plainLabel(field.label) : field.name;
        switch (field.kind) {
        case EditorKind::Number: {
            auto* d = new BoundedNumberDelegate({name, field.low, field.high, field.places, field.rounding}, m_mapper);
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
        QLabel* label = nullptr;
        if (field.kind != EditorKind::CheckBox) {
            label = new QLabel(field.label, this);
            label->setBuddy(editor);
        }
        const FormRow row{&field, label, editor, editor};
        if (field.page.isEmpty()) {
            addRow(m_layout, row, true, this);
        } else {
            auto page = std::find_if(pages.begin(), pages.end(), [&field](const auto& p) { return p.first == field.page; });
            if (page == pages.end())
                page = pages.insert(pages.end(), {field.page, {}});
            page->second.push_back(row);
        }
        m_mapper->addMapping(editor, field.column);
    }
    m_mapper->setItemDelegate(delegate);

    for (const auto& [title, rows] : pages) {
        auto* page = new QWidget(m_pages);
        m_pages->addTab(page, title);
        const bool grouped = std::any_of(rows.begin(), rows.end(), [](const FormRow& r) { return !r.field->group.isEmpty(); });
        if (!grouped && !ColumnFlow::needsColumns(rows)) {
            auto* layout = new QFormLayout(page);
            for (const FormRow& row : rows)
                addRow(layout, row, true, page);
            continue;
        }
        ColumnFlow flow(page);
        for (std::size_t i = 0; i < rows.size();) {
            const QString& group = rows[i].field->group;
            if (group.isEmpty()) {
                flow.addPlain(rows[i++]);
                continue;
            }
            std::vector<FormRow> members;
            while (i < rows.size() && rows[i].field->group == group)
                members.push_back(rows[i++]);
            flow.addGroup(group, members);
        }
        flow.finish();
    }

    // The keys go through the editors in the order they were given, whatever boxes and columns
    // they were laid out in.
    QWidget* previous = nullptr;
    for (const FieldDescriptor& field : m_fields) {
        QWidget* editor = m_editors[field.column];
        if (previous != nullptr)
            QWidget::setTabOrder(previous, editor);
        previous = editor;
    }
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
        useLocaleForms(*date);
        date->setCalendarPopup(true);
        date->setReadOnly(field.readOnly);
        return date;
    }
    case EditorKind::Time: {
        auto* time = new QTimeEdit(this);
        useLocaleForms(*time);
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
