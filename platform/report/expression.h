#pragma once

#include <QString>
#include <QVariant>

#include <memory>

// The small expression language of printout items, band conditions and group keys:
//
//   TheTable.Quantity <> 0
//   IF(TheTable.Quantity <> 0, TheTable.Amount / TheTable.Quantity, 0)
//   SUM(TheTable.Charge Amount)
//   'Page ' + STR(COUNT())
//
// Names: a field is `Name`, `[Name with blanks]` or `Source.Name`; after the dot the name runs to
// the next operator, comma or parenthesis, so "TheTable.Charge Amount" names one field.
// Literals: numbers, 'text' or "text" (a doubled quote is a quote), True, False.
// Operators, loosest first: or; and; not; = <> < > <= >=; + -; * / div mod; unary - +.
// Functions: IF(c, a, b) (evaluates only the branch taken), STR, UPPER, LOWER, COPY(s, from, n),
// INT, FRAC, ABS, ISNULL, FORMATNUMERIC(mask, x); aggregates SUM, COUNT, AVERAGE (AVG), MIN, MAX.
//
// Values: null counts as 0 in arithmetic and in comparisons with a number, as "" with text;
// "+" joins text when either side is text; division by zero gives null (prints empty).
// Aggregates keep their state in the expression: accumulate() adds the current row,
// resetAggregates() starts again; evaluate() reads the totals.
namespace report {

class ExpressionScope
{
public:
    virtual ~ExpressionScope() = default;
    // The value of field `name`; `qualifier` is the part before the dot, empty for a plain name.
    // An invalid QVariant when there is no such field (it evaluates as null).
    virtual QVariant field(const QString& qualifier, const QString& name) const = 0;
};

class Expression
{
public:
    struct Node;

    Expression();
    // Throws report::Error naming the expression and the fault.
    static Expression parse(const QString& text);

    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    ~Expression();

    bool isEmpty() const { return !m_root; }
    const QString& text() const { return m_text; }
    bool hasAggregates() const { return m_hasAggregates; }

    QVariant evaluate(const ExpressionScope& scope) const;
    void accumulate(const ExpressionScope& scope);
    void resetAggregates();

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
    bool m_hasAggregates = false;
};

// Truth of a value as conditions read it: booleans as they are, numbers when not 0, text when not
// empty, null false.
bool isTrue(const QVariant& value);

} // namespace report
