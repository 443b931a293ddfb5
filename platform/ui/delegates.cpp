/*
 * Converts between what a table model stores and what its editors show, and checks typed numbers
 * and hexadecimal text before they reach the model. Number text goes through parseBounded(), which
 * parses, rounds and range-tests it; format() turns the stored value back into text for editor and
 * cell alike. A refused value leaves the model unchanged and sets a flag that takeRefusal() reads
 * and clears, so a caller asks after handing an editor's value on. Choices are translated between
 * captions and stored values by their position in two parallel lists.
 */
#include "platform/ui/delegates.h"

#include "platform/db/table_def.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <limits>
#include <utility>

namespace ui {

std::optional<NumberBounds> fieldKindBounds(const db::FieldDef& field)
{
    // Counted in steps of the last decimal, not in whole units: with 2 places the limit is 10^13,
    // with 4 places 10^11.
    constexpr qint64 kLargest = 1'000'000'000'000'000;
    auto bounds = [&field](qint64 low, qint64 high, int places) {
        return NumberBounds{field.name, base::Decimal(low, places), base::Decimal(high, places), places};
    };
    switch (field.kind) {
    case db::FieldKind::Short:
        return bounds(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), 0);
    case db::FieldKind::LongInt:
        return bounds(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 0);
    case db::FieldKind::Money:
        return bounds(-kLargest, kLargest, 2);
    case db::FieldKind::Number:
        return bounds(-kLargest, kLargest, 4);
    default:
        return std::nullopt;
    }
}

QString blankMessage(const QString& name, const QString& stored)
{
    // The two-argument arg() fills both places in one pass, so a field name that itself contains
    // "%2" is left as it is.
    return QStringLiteral("Field %1 is blank: %2 is stored.").arg(name, stored);
}

QString rangeMessage(const NumberBounds& bounds)
{
    return QStringLiteral("Value for %1 must be between %2 and %3.")
        .arg(bounds.name, bounds.low.toString(), bounds.high.toString());
}

std::optional<base::Decimal> parseBounded(const NumberBounds& bounds, const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty text becomes 0 but still has to pass the range test below, so a field whose low
    // bound is 1 refuses it.
    std::optional<base::Decimal> value =
        trimmed.isEmpty() ? std::optional<base::Decimal>(base::Decimal(0, 0)) : base::Decimal::parse(trimmed);
    if (!value)
        return std::nullopt;
    // Rounding comes before the range test, so the value judged is the one that would be stored:
    // with 0 places and a high bound of 100, "100.4" becomes 100 and is accepted.
    value = value->rescale(bounds.places, bounds.rounding);
    if (!value || *value < bounds.low || *value > bounds.high)
        return std::nullopt;
    return value;
}

void refuseNonNumberTyping(QLineEdit& edit, const NumberBounds& bounds)
{
    const bool negatives = bounds.low < base::Decimal(0, 0);
    // Each part is optional so that half-typed text such as "-" or "5." can stand while the user
    // goes on. The decimal point is let in even for whole-number fields, where parseBounded()
    // rounds the decimals away.
    const QRegularExpression number(negatives ? QStringLiteral("-?\\d*\\.?\\d*") : QStringLiteral("\\d*\\.?\\d*"));
    edit.setValidator(new QRegularExpressionValidator(number, &edit));
}

bool isHexText(const QString& text, int length)
{
    // A length of 0 or less sets no limit. An empty text passes both tests and counts as
    // hexadecimal.
    if (length > 0 && text.size() > length)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

// --- CheckingDelegate ---------------------------------------------------------------------

bool CheckingDelegate::takeRefusal()
{
    // Reading clears the flag, so a second call reports false until another value is refused.
    return std::exchange(m_refused, false);
}

void CheckingDelegate::refuse(const QString& message) const
{
    // Mutable because setModelData(), which gets here, is const. Set before the message, so the
    // refusal is already on record while the message is shown.
    m_refused = true;
    prompter().error(message);
}

// --- BoundedNumberDelegate ----------------------------------------------------------------

BoundedNumberDelegate::BoundedNumberDelegate(NumberBounds bounds, QObject* parent)
    : CheckingDelegate(parent)
    , m_bounds(std::move(bounds))
{
}

QWidget* BoundedNumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    refuseNonNumberTyping(*editor, m_bounds);
    return editor;
}

QString BoundedNumberDelegate::format(const QVariant& value) const
{
    // A null value shows as blank, which keeps it apart from a stored 0.
    if (value.isNull())
        return {};
    // Whole numbers skip the conversion to double below, which could not hold every qint64 above
    // 2^53 exactly.
    if (m_bounds.places == 0 && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int))
        return QString::number(value.toLongLong());
    const std::optional<base::Decimal> exact = base::Decimal::fromDouble(value.toDouble(), m_bounds.places);
    // A value that has no decimal form at these places is shown as the variant's own text.
    return exact ? exact->toString() : value.toString();
}

void BoundedNumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(format(index.data(Qt::EditRole)));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void BoundedNumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Only the copy takes the column's name, for the messages. The range is the same for every
    // column, and a column without a name of its own keeps the one given at construction.
    NumberBounds named = m_bounds;
    if (const auto column = m_columnNames.constFind(index.column()); column != m_columnNames.cend())
        named.name = *column;
    const std::optional<base::Decimal> value = parseBounded(m_bounds, line->text());
    if (!value) {
        refuse(rangeMessage(named));
        return;
    }
    // A value the user emptied is stored as 0: the user is told so, not left to find out.
    const QVariant before = index.data(Qt::EditRole);
    // Needs the value read before setData() replaces it. Clearing a stored 12.50 is announced;
    // clearing a field that was null or already 0 is not.
    const bool emptied = line->text().trimmed().isEmpty() && !before.isNull() && before.toDouble() != 0;
    // With 0 places one unit is 1, so units() is the number itself and goes to the model as an
    // integer.
    const QVariant stored = m_bounds.places == 0 ? QVariant(value->units()) : QVariant(value->toDouble());
    model->setData(index, stored, Qt::EditRole);
    if (emptied)
        prompter().information(blankMessage(named.name, format(stored)));
}

void BoundedNumberDelegate::nameColumn(int column, const QString& name)
{
    m_columnNames.insert(column, name);
}

QString BoundedNumberDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // Ignores the view's locale so that a cell reads the same as its editor.
    return format(value);
}

// --- HexTextDelegate ----------------------------------------------------------------------

HexTextDelegate::HexTextDelegate(QString name, int length, QObject* parent)
    : CheckingDelegate(parent)
    , m_name(std::move(name))
    , m_length(length)
{
}

QString HexTextDelegate::message() const
{
    return QStringLiteral("Invalid hexadecimal value for %1.").arg(m_name);
}

QWidget* HexTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    // A maximum of 0 would let nothing be typed, so an unlimited field keeps the line edit's
    // default.
    if (m_length > 0)
        editor->setMaxLength(m_length);
    return editor;
}

void HexTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString().toUpper());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void HexTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = line->text().trimmed();
    // Judged without the surrounding blanks: " 1f " is stored as "1F". A blank text passes too and
    // is stored as an empty string.
    if (!isHexText(text, m_length)) {
        refuse(message());
        return;
    }
    model->setData(index, text.toUpper(), Qt::EditRole);
}

// --- TextLengthDelegate -------------------------------------------------------------------

TextLengthDelegate::TextLengthDelegate(int length, QObject* parent) : QStyledItemDelegate(parent), m_length(length) {}

QWidget* TextLengthDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    // The base class picks the editor by the type of the value. Only a line edit takes the limit;
    // an editor of another kind, or none at all, is returned as it came.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setMaxLength(m_length);
    return editor;
}

// --- ChoiceDelegate -----------------------------------------------------------------------

ChoiceDelegate::ChoiceDelegate(QStringList captions, QVariantList values, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_captions(std::move(captions))
    , m_values(std::move(values))
{
}

int ChoiceDelegate::indexOf(const QVariant& value) const
{
    // Without values the caption is what the model stores, so its position is looked up directly;
    // an unknown one gives -1.
    if (m_values.isEmpty())
        return int(m_captions.indexOf(value.toString()));
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        // Comparing as text as well lets the string "3" from the model match the number 3 in the
        // list. The first match wins when values repeat.
        if (m_values[i] == value || m_values[i].toString() == value.toString())
            return int(i);
    }
    return -1;
}

QVariantList ChoiceDelegate::storedValues() const
{
    if (!m_values.isEmpty())
        return m_values;
    // Captions stand in as their own values, so the combo gets one value for each caption in
    // either mode.
    QVariantList captions;
    for (const QString& caption : m_captions)
        captions << caption;
    return captions;
}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new IndexCombo(m_captions, storedValues(), parent);
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<IndexCombo*>(editor))
        combo->setStoredValue(index.data(Qt::EditRole));
    else if (auto* plain = qobject_cast<QComboBox*>(editor))
        plain->setCurrentIndex(indexOf(index.data(Qt::EditRole)));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<IndexCombo*>(editor)) {
        // Nothing chosen: the field keeps its value.
        if (const std::optional<QVariant> value = combo->storedValue())
            model->setData(index, *value, Qt::EditRole);
        // Returns even when nothing was chosen, so that case does not go on to the plain combo's
        // code or the base class.
        return;
    }
    auto* plain = qobject_cast<QComboBox*>(editor);
    if (!plain) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const int i = plain->currentIndex();
    // The index is -1 when nothing is selected, and an item added past the captions has no value
    // here; either way the model keeps what it has.
    if (i < 0 || i >= m_captions.size())
        return;
    model->setData(index, m_values.isEmpty() ? QVariant(m_captions[i]) : m_values[i], Qt::EditRole);
}

QString ChoiceDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const int i = indexOf(value);
    // The position found among the values is used on the captions, so both lists must have the
    // same length when values are given. A value not listed is shown as the base class formats it.
    return i >= 0 ? m_captions[i] : QStyledItemDelegate::displayText(value, locale);
}

} // namespace ui
