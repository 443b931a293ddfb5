/*
 * Checks that report expressions parse, evaluate and aggregate as expected, using small in-memory
 * rows in place of a data source. Two tables drive the parameterised tests: one pairs an
 * expression with its value, the other lists texts that the parser must refuse. Single-row cases
 * go from parse to evaluate against a fixed sample row. Aggregates carry state, so their test
 * feeds rows through accumulate first, then evaluates, and finally resets.
 */
#include "platform/report/expression.h"

#include "platform/report/errors.h"

#include "tests/support/qt_printers.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// A row of fields; qualified names read the same row unless the qualifier is "Other".
class RowScope final : public report::ExpressionScope
{
public:
    QHash<QString, QVariant> fields;
    QHash<QString, QVariant> other;

    QVariant field(const QString& qualifier, const QString& name) const override
    {
        // The qualifier match is case-sensitive, and an empty qualifier reads the main row just as
        // "TheTable" does.
        const auto& map = qualifier == u"Other" ? other : fields;
        // Only the name looked up is lowered, so keys must be inserted in lower case; a key stored
        // as "Amount" would not be found.
        const auto it = map.constFind(name.toLower());
        // An absent name gives an invalid QVariant, which the UnknownFieldIsNull case depends on.
        return it == map.cend() ? QVariant() : *it;
    }
};

RowScope sampleRow()
{
    RowScope s;
    s.fields.insert(QStringLiteral("quantity"), 4.0);
    s.fields.insert(QStringLiteral("amount"), 10.0);
    s.fields.insert(QStringLiteral("charge amount"), 2.5);
    s.fields.insert(QStringLiteral("name"), QStringLiteral("Coffee"));
    // This is a typed null: the QVariant knows it is a double but holds no value. It differs from
    // the invalid QVariant of a missing field, and "Empty + 1" must still give 1.
    s.fields.insert(QStringLiteral("empty"), QVariant(QMetaType::fromType<double>()));
    s.fields.insert(QStringLiteral("zero"), 0);
    // The same key has 10 in the main row, so a result of 99 shows that the qualifier chose the
    // other map.
    s.other.insert(QStringLiteral("amount"), 99.0);
    return s;
}

struct EvalRow
{
    // Becomes the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* expression;
    // Its type selects the comparison: a double is compared with tolerance, an invalid QVariant
    // stands for null, and other types are compared as they are.
    QVariant expected;
};

class ExpressionEvaluate : public testing::TestWithParam<EvalRow>
{
};

TEST_P(ExpressionEvaluate, GivesTheValue)
{
    const EvalRow& row = GetParam();
    const report::Expression e = report::Expression::parse(QString::fromUtf8(row.expression));
    const QVariant v = e.evaluate(sampleRow());
    // The double branch converts the result first, so an expression may return a whole number
    // where the table says 7.0. For null, either a typed null or an invalid QVariant is accepted.
    if (row.expected.metaType().id() == QMetaType::Double)
        EXPECT_DOUBLE_EQ(v.toDouble(), row.expected.toDouble()) << row.expression;
    else if (!row.expected.isValid())
        EXPECT_TRUE(v.isNull() || !v.isValid()) << row.expression;
    else
        EXPECT_EQ(v, row.expected) << row.expression;
}

// With the sample row, "-Quantity + 1" is -4 + 1 = -3, so the minus binds to the field and not to
// the sum. "17 div 5 + 17 mod 5" is 3 + 2 = 5. COPY counts characters from 1: three from position
// 2 of "Coffee" are "off".
INSTANTIATE_TEST_SUITE_P(
    Rows, ExpressionEvaluate,
    testing::Values(EvalRow{"Arithmetic", "1 + 2 * 3", 7.0}, EvalRow{"Parentheses", "(1 + 2) * 3", 9.0},
                    EvalRow{"UnaryMinus", "-Quantity + 1", -3.0},
                    EvalRow{"QualifiedField", "TheTable.Amount / TheTable.Quantity", 2.5},
                    EvalRow{"FieldWithBlanks", "TheTable.Charge Amount * 2", 5.0},
                    EvalRow{"BracketedField", "[Charge Amount] + 1", 3.5},
                    EvalRow{"OtherSource", "Other.Amount", 99.0},
                    EvalRow{"IfTakesTrueBranch", "IF(TheTable.Quantity <> 0, TheTable.Amount / TheTable.Quantity, 0)", 2.5},
                    EvalRow{"IfAvoidsDivisionByZero", "IF(TheTable.Zero <> 0, TheTable.Amount / TheTable.Zero, 0)", 0.0},
                    EvalRow{"DivisionByZeroIsNull", "Amount / Zero", QVariant()},
                    EvalRow{"NullIsZeroInArithmetic", "Empty + 1", 1.0},
                    EvalRow{"NullEqualsZero", "Empty = 0", true},
                    EvalRow{"TextJoins", "'Item: ' + Name", QStringLiteral("Item: Coffee")},
                    EvalRow{"QuoteInText", "'it''s'", QStringLiteral("it's")},
                    EvalRow{"TextComparison", "Name = 'Coffee'", true},
                    EvalRow{"AndOr", "Quantity > 3 and Amount < 5 or Name <> ''", true},
                    EvalRow{"AndAfterQualifiedField", "TheTable.Quantity and TheTable.Zero", false},
                    EvalRow{"Not", "not (Quantity > 3)", false},
                    EvalRow{"DivMod", "17 div 5 + 17 mod 5", 5.0},
                    EvalRow{"Str", "STR(Amount / 4)", QStringLiteral("2.5")},
                    EvalRow{"Upper", "UPPER(Name)", QStringLiteral("COFFEE")},
                    EvalRow{"Copy", "COPY(Name, 2, 3)", QStringLiteral("off")},
                    EvalRow{"FormatNumeric", "FORMATNUMERIC('$#,##0.00', 1234.5)", QStringLiteral("$1,234.50")},
                    EvalRow{"UnknownFieldIsNull", "Missing", QVariant()},
                    EvalRow{"CaseInsensitiveKeywords", "IF(TRUE AND NOT False, 1, 2)", 1.0}),
    [](const testing::TestParamInfo<EvalRow>& info) { return info.param.name; });

struct ErrorRow
{
    const char* name;
    const char* expression;
};

class ExpressionParseError : public testing::TestWithParam<ErrorRow>
{
};

TEST_P(ExpressionParseError, IsRefusedWithItsText)
{
    const QString text = QString::fromUtf8(GetParam().expression);
    try {
        (void)report::Expression::parse(text);
        // Reached only when the parser accepts the text; FAIL also returns from the test.
        FAIL() << "parsed: " << GetParam().expression;
    } catch (const report::Error& e) {
        // Only the start of the message is fixed: for "1 +" it must begin with Invalid expression
        // "1 +", and the detail after it may vary.
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("Invalid expression \"%1\"").arg(text)))
            << e.what();
    }
}

// In "SUM(COUNT())" the parentheses balance and both functions are known, so it is the nesting
// itself that must be refused.
INSTANTIATE_TEST_SUITE_P(Rows, ExpressionParseError,
                         testing::Values(ErrorRow{"UnclosedParenthesis", "SUM(Amount"},
                                         ErrorRow{"UnterminatedText", "'abc"}, ErrorRow{"DanglingOperator", "1 +"},
                                         ErrorRow{"UnknownFunction", "FOO(1)"},
                                         ErrorRow{"WrongArgumentCount", "IF(1, 2)"},
                                         ErrorRow{"NestedAggregate", "SUM(COUNT())"},
                                         ErrorRow{"TrailingText", "1 2"}, ErrorRow{"StrayCharacter", "1 # 2"}),
                         [](const testing::TestParamInfo<ErrorRow>& info) { return info.param.name; });

TEST(ExpressionAggregate, SumsCountsAndAveragesRowsUntilReset)
{
    // Each expression keeps its own running state, so every one that is evaluated below must be
    // fed its rows separately.
    report::Expression sum = report::Expression::parse(QStringLiteral("SUM(TheTable.Amount)"));
    report::Expression avg = report::Expression::parse(QStringLiteral("AVERAGE(Amount)"));
    report::Expression count = report::Expression::parse(QStringLiteral("'n=' + STR(COUNT())"));
    report::Expression mixed = report::Expression::parse(QStringLiteral("SUM(Amount) / SUM(Quantity)"));
    report::Expression max = report::Expression::parse(QStringLiteral("MAX(Amount)"));
    EXPECT_TRUE(sum.hasAggregates());
    EXPECT_FALSE(report::Expression::parse(QStringLiteral("Amount")).hasAggregates());

    RowScope row;
    for (double amount : {10.0, 0.1, 0.2}) {
        // Inserting under an existing key replaces the value, so one scope object plays three rows
        // in turn.
        row.fields.insert(QStringLiteral("amount"), amount);
        row.fields.insert(QStringLiteral("quantity"), 1.0);
        for (auto* e : {&sum, &avg, &count, &mixed, &max})
            e->accumulate(row);
    }
    // A null amount counts in COUNT() but not in the sum or average.
    row.fields.insert(QStringLiteral("amount"), QVariant(QMetaType::fromType<double>()));
    // The mixed expression is left out because quantity is still 1 here: a fourth row would raise
    // SUM(Quantity) to 4 and change the expected 10.3 / 3.
    for (auto* e : {&sum, &avg, &count, &max})
        e->accumulate(row);

    // The row now holds a null amount, so these results can only come from what was accumulated:
    // 10 + 0.1 + 0.2 = 10.3, averaged over three amounts, while COUNT() saw four rows.
    EXPECT_DOUBLE_EQ(sum.evaluate(row).toDouble(), 10.3);
    EXPECT_DOUBLE_EQ(avg.evaluate(row).toDouble(), 10.3 / 3);
    EXPECT_EQ(count.evaluate(row).toString(), QStringLiteral("n=4"));
    EXPECT_DOUBLE_EQ(mixed.evaluate(row).toDouble(), 10.3 / 3);
    EXPECT_DOUBLE_EQ(max.evaluate(row).toDouble(), 10.0);

    sum.resetAggregates();
    EXPECT_DOUBLE_EQ(sum.evaluate(row).toDouble(), 0.0);
}

} // namespace
