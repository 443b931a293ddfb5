/*
 * Checks the exact text that numbers, dates and other values turn into on a report. One table
 * pairs a value and a mask with the expected text, and a second holds small closures so that
 * formatters with different arguments can share one test body. Two plain tests cover how the
 * value's type selects a format and how other separators are applied. Strings are compared whole,
 * so a lost sign, blank or trailing zero fails a case.
 */
#include "platform/report/format.h"

#include "tests/support/qt_printers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

struct MaskRow
{
    const char* name;
    double value;
    // Semicolons split a mask into sections for positive, negative and zero values. A negative
    // section replaces the automatic sign: -2 under "0.00;(0.00)" gives "(2.00)", without a minus.
    const char* mask;
    const char* expected;
};

class FormatMask : public testing::TestWithParam<MaskRow>
{
};

TEST_P(FormatMask, WritesTheMaskedText)
{
    const MaskRow& row = GetParam();
    EXPECT_EQ(report::formatMask(row.value, QString::fromUtf8(row.mask)), QString::fromUtf8(row.expected));
}

// A # place prints a digit only if there is one, a 0 place prints regardless: 0.5 gives "$.50" or
// "$0.50". Rounding works on the shortest decimal form: the double 2.675 lies slightly below that
// number, yet the tie goes to the even digit, 2.68, as 0.125 goes to 0.12. The sign is settled
// after rounding, so -0.001 prints as "0.00".
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatMask,
    testing::Values(MaskRow{"CurrencyGroupsThousands", 1234567.5, "$###,###,###.00", "$1,234,567.50"},
                    MaskRow{"CurrencySmall", 5, "$###,###,###.00", "$5.00"},
                    MaskRow{"HashesWriteNoLeadingZero", 0.5, "$###,###,###.00", "$.50"},
                    MaskRow{"ZeroWithHashesOnly", 0, "###,###,###.00", ".00"},
                    MaskRow{"ZeroPlaceKeepsLeadingZero", 0.5, "$###,###,##0.00", "$0.50"},
                    MaskRow{"NegativeSignInFront", -1234.5, "$###,###,##0.00", "-$1,234.50"},
                    MaskRow{"NegativeRoundingToZeroHasNoSign", -0.001, "0.00", "0.00"},
                    MaskRow{"ZeroPadded", 42, "000000", "000042"},
                    MaskRow{"MoreDigitsThanPlaces", 1234567, "000", "1234567"},
                    MaskRow{"PercentIsLiteral", 12.5, "###.00%", "12.50%"},
                    MaskRow{"RoundsHalfEvenOnTheStoredDecimal", 2.675, "0.00", "2.68"},
                    MaskRow{"HalfGoesToEven", 0.125, "0.00", "0.12"},
                    MaskRow{"OptionalDecimalsDropped", 5, "#.##", "5"},
                    MaskRow{"OptionalDecimalsKept", 5.25, "#.##", "5.25"},
                    MaskRow{"ThreeDecimals", 1.5, "###,###,##0.000", "1.500"},
                    MaskRow{"LongCode", 1234567890123.0, "################", "1234567890123"},
                    MaskRow{"QuotedLiteral", 3, "0 'pcs'", "3 pcs"},
                    MaskRow{"NegativeSection", -2, "0.00;(0.00)", "(2.00)"},
                    MaskRow{"ZeroSection", 0, "0.00;-0.00;'nil'", "nil"},
                    // More places than a decimal holds: the general form, as for any section.
                    MaskRow{"ZeroSectionBeyondTheDecimalsPlaces", 0, "0.00;-0.00;0.0000000000000000000", "0"},
                    MaskRow{"EmptyMaskIsGeneral", 12.5, "", "12.5"}),
    [](const testing::TestParamInfo<MaskRow>& info) { return info.param.name; });

struct NumberRow
{
    const char* name;
    // Holds the whole call, so rows can name different formatters and leave out optional
    // arguments.
    std::function<QString()> format;
    const char* expected;
};

class FormatNumber : public testing::TestWithParam<NumberRow>
{
};

TEST_P(FormatNumber, WritesTheText)
{
    // The formatter runs here, inside the test, and not while the table is being built.
    EXPECT_EQ(GetParam().format(), QString::fromUtf8(GetParam().expected));
}

// The third argument of formatFixed limits significant digits: 1234567.891 at 8 digits becomes
// 1234567.9, then is padded to "1234567.90". With nine digits before the point, 123456789 no
// longer fits and switches to an exponent. The sum 0.1 + 0.2 is not exactly 0.3 as a double, so
// "0.3" shows that the general form drops the last noisy digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatNumber,
    testing::Values(
        NumberRow{"FixedPads", [] { return report::formatFixed(12.5, 2); }, "12.50"},
        NumberRow{"FixedNegative", [] { return report::formatFixed(-0.5, 2); }, "-0.50"},
        NumberRow{"FixedPrecisionLimitsDecimals", [] { return report::formatFixed(1234567.891, 2, 8); }, "1234567.90"},
        NumberRow{"FixedBeyondPrecisionGoesExponent", [] { return report::formatFixed(123456789.0, 2, 8); },
                  "1.2345679E8"},
        NumberRow{"FixedHugeGoesExponent", [] { return report::formatFixed(1.5e20, 2, 15); }, "1.5E20"},
        NumberRow{"CurrencyGroups", [] { return report::formatCurrency(1234.5, 2); }, "$1,234.50"},
        NumberRow{"CurrencyNegativeInParentheses", [] { return report::formatCurrency(-1234.5, 2); }, "($1,234.50)"},
        NumberRow{"GeneralShortest", [] { return report::formatGeneral(0.1 + 0.2); }, "0.3"},
        NumberRow{"GeneralWhole", [] { return report::formatGeneral(3.0); }, "3"},
        NumberRow{"GeneralExponent", [] { return report::formatGeneral(1e20); }, "1E20"},
        NumberRow{"GeneralSmallExponent", [] { return report::formatGeneral(1.5e-7); }, "1.5E-7"}),
    [](const testing::TestParamInfo<NumberRow>& info) { return info.param.name; });

TEST(FormatValue, WritesEachKindOfValue)
{
    const report::Formats formats;
    report::ValueFormat plain;
    // An invalid value and a typed null both print as empty text, not as "0".
    EXPECT_EQ(report::formatValue(QVariant(), plain, formats), QString());
    EXPECT_EQ(report::formatValue(QVariant(QMetaType::fromType<double>()), plain, formats), QString());
    EXPECT_EQ(report::formatValue(42, plain, formats), QStringLiteral("42"));
    EXPECT_EQ(report::formatValue(2.5, plain, formats), QStringLiteral("2.5"));
    EXPECT_EQ(report::formatValue(true, plain, formats), QStringLiteral("True"));
    EXPECT_EQ(report::formatValue(QDate(2024, 3, 7), plain, formats), QStringLiteral("03/07/2024"));
    EXPECT_EQ(report::formatValue(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)), plain, formats),
              QStringLiteral("03/07/2024 2:05:09 PM"));
    // A time of exactly midnight is left off, so this date-time prints like a plain date.
    EXPECT_EQ(report::formatValue(QDateTime(QDate(2024, 3, 7), QTime(0, 0)), plain, formats),
              QStringLiteral("03/07/2024"));
    EXPECT_EQ(report::formatValue(QStringLiteral("text"), plain, formats), QStringLiteral("text"));

    report::ValueFormat masked;
    masked.mask = QStringLiteral("$###,##0.00");
    // The mask applies to integers as well as doubles.
    EXPECT_EQ(report::formatValue(1500, masked, formats), QStringLiteral("$1,500.00"));
    // The number mask stays set, yet the date-time below ignores it. The date format covers the
    // whole value, so 14:05 is not appended.
    masked.dateFormat = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(report::formatValue(QDateTime(QDate(2024, 3, 7), QTime(14, 5)), masked, formats),
              QStringLiteral("2024-03-07"));
}

// Registered as FormatMask, while the table's cases run as Rows/FormatMask, so the shared name
// does not clash.
TEST(FormatMask, UsesTheGivenSymbols)
{
    report::NumberSymbols symbols;
    symbols.decimal = u',';
    symbols.thousands = u'.';
    // The mask is still written with a comma for grouping and a point for decimals; the symbols
    // change only the output.
    EXPECT_EQ(report::formatMask(1234.5, u"#,##0.00", symbols), QStringLiteral("1.234,50"));
}

} // namespace
