#pragma once

#include "platform/base/decimal.h"

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariantList>

#include <optional>

class QLineEdit;
namespace db {
struct FieldDef;
}

namespace ui {

// The bounds of a number field and the name its range message uses. `places` is the number of
// decimals the field keeps (0: a whole number, stored as an integer); `rounding` how a value
// typed with more loses them.
struct NumberBounds
{
    QString name;
    base::Decimal low;
    base::Decimal high;
    int places = 0;
    base::Rounding rounding = base::Rounding::HalfEven;
};

// The bounds of a table's number field where nothing narrower is known, named after the field:
// a whole number its kind's range (16 or 32 bits), money 2 places and any other number 4, both
// at most 10^15 steps of their places either side of 0. Nothing for a field that is no number.
std::optional<NumberBounds> fieldKindBounds(const db::FieldDef& field);

// "Value for <name> must be between <low> and <high>."
QString rangeMessage(const NumberBounds& bounds);
// "Field <name> is blank: <stored> is stored.", for a number emptied and stored as 0.
QString blankMessage(const QString& name, const QString& stored);

// The value typed as the field keeps it, or nothing when it is no number or lies outside the
// bounds (an empty text counts as 0). More decimals than the field keeps are lost by its
// rounding.
std::optional<base::Decimal> parseBounded(const NumberBounds& bounds, const QString& text);

// Makes `edit` refuse, as they are typed, characters that no value of the field holds: only
// digits, one decimal point, and a minus sign in front where the field takes negatives go in.
// The range, and an empty text, are judged when the value is handed on.
void refuseNonNumberTyping(QLineEdit& edit, const NumberBounds& bounds);

// Whether `text` is hexadecimal digits only, at most `length` of them (0: any length).
bool isHexText(const QString& text, int length);

// A delegate that refuses, for any editor kind it handles, a value the field cannot take:
// the refusal is reported through the Prompter and remembered until takeRefusal(), because
// neither a view nor a QDataWidgetMapper passes a delegate's answer on.
class CheckingDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool takeRefusal();

protected:
    void refuse(const QString& message) const;

private:
    mutable bool m_refused = false;
};

// A number between bounds, edited as text. Whole numbers reach the model as qint64, others as
// double (the table's own kind for money and quantities).
class BoundedNumberDelegate final : public CheckingDelegate
{
    Q_OBJECT

public:
    explicit BoundedNumberDelegate(NumberBounds bounds, QObject* parent = nullptr);

    const NumberBounds& bounds() const { return m_bounds; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

    // The model value as the editor shows it, with the field's decimals.
    QString format(const QVariant& value) const;

    // Edits column `column` of a grid too, a field of the same range named `name`: a refusal
    // there names that field.
    void nameColumn(int column, const QString& name);

private:
    NumberBounds m_bounds;
    QHash<int, QString> m_columnNames;
};

// Hexadecimal text of at most `length` digits, kept in upper case.
class HexTextDelegate final : public CheckingDelegate
{
    Q_OBJECT

public:
    HexTextDelegate(QString name, int length, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // "Invalid hexadecimal value for <name>."
    QString message() const;

private:
    QString m_name;
    int m_length;
};

// Text of at most `length` characters.
class TextLengthDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TextLengthDelegate(int length, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    int m_length;
};

// One of a fixed list of captions. With `values` given, the model holds the value of the
// caption chosen (values[i] for captions[i]); without, the caption itself. Its editor is an
// IndexCombo: a stored value outside the list shows as one more item and is stored back as it
// was; with no item chosen the field keeps its value.
class ChoiceDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ChoiceDelegate(QStringList captions, QVariantList values, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    int indexOf(const QVariant& value) const;
    QVariantList storedValues() const;

    QStringList m_captions;
    QVariantList m_values;
};

} // namespace ui
