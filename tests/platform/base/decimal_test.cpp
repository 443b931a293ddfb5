/*
 * Checks base::Decimal, a whole number of units at a number of decimal places: 1234 units at 2
 * places are 12.34. Tables of rows drive reading from text, writing, changing the places and
 * taking a double, each row being one named test. Results are compared by units and by places,
 * because equality of two Decimals looks at the value alone. A refusal is an empty optional, and
 * parse also reports which error it met.
 */
#include "platform/base/decimal.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

using base::Decimal;
using base::DecimalError;

// Rows at this limit and just past it pin down where overflow begins.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// One case of Decimal::parse. With `error` set, only the refusal and its reason are checked;
// otherwise units and places must both match, so "1.50" has to give 150 at 2 places and not 15 at
// 1.
struct ParseRow
{
    const char* name;
    const char16_t* text;
    char16_t decimalSeparator;
    char16_t thousandsSeparator; // 0: none
    std::optional<DecimalError> error;
    qint64 units;
    int places;
};

// A row whose text must be read. Without the last two arguments the decimal separator is a point
// and grouping is not accepted.
ParseRow ok(const char* name, const char16_t* text, qint64 units, int places, char16_t dec = u'.',
            char16_t thousands = 0)
{
    return {name, text, dec, thousands, std::nullopt, units, places};
}

// A row whose text must be refused. The zero units and places only fill the struct; the test does
// not look at them.
ParseRow bad(const char* name, const char16_t* text, DecimalError error, char16_t thousands = 0)
{
    return {name, text, u'.', thousands, error, 0, 0};
}

class DecimalParse : public testing::TestWithParam<ParseRow>
{
};

TEST_P(DecimalParse, ReadsExactlyOrSaysWhy)
{
    const ParseRow& row = GetParam();
    DecimalError error = DecimalError::Malformed;
    // A separator of 0 is passed as a null QChar, which means no grouping: "1,234.56" is then
    // malformed, though the same text is read when the comma is given.
    const auto value =
        Decimal::parse(QStringView(row.text), QChar(row.decimalSeparator),
                       row.thousandsSeparator ? QChar(row.thousandsSeparator) : QChar(), &error);
    if (row.error) {
        EXPECT_FALSE(value.has_value());
        EXPECT_EQ(error, *row.error);
    } else {
        // Stops the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->units(), row.units);
        EXPECT_EQ(value->places(), row.places);
    }
}

// The limit applies to the units, not to the whole part: 92233720368547758.08 needs
// 9223372036854775808 units, one more than kMax. Leading zeros do not count towards it. The lowest
// qint64 is refused too, so the range is the same on both sides of zero. Form is judged before
// size: a run of nines too long for the range is malformed, not an overflow, when a letter follows
// it.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecimalParse,
    testing::Values(
        ok("Cents", u"12.34", 1234, 2), ok("NegativeFraction", u"-0.5", -5, 1), ok("PlusSign", u"+7", 7, 0),
        ok("NoWholePart", u".5", 5, 1), ok("TrailingPoint", u"3.", 3, 0),
        ok("SurroundingSpaces", u"  42 ", 42, 0), ok("KeepsTrailingZeros", u"1.50", 150, 2),
        ok("LeadingZerosDoNotOverflow", u"0000000000000000000000012.5", 125, 1),
        ok("Grouped", u"1,234.56", 123456, 2, u'.', u','),
        ok("GroupedTwice", u"-1,234,567", -1234567, 0, u'.', u','),
        ok("SeparatorGivenButUnused", u"1234.5", 12345, 1, u'.', u','),
        ok("CommaDecimal", u"1.234,56", 123456, 2, u',', u'.'),
        ok("Largest", u"9223372036854775807", kMax, 0), ok("MostPlaces", u"0.000000000000000001", 1, 18),
        bad("GroupingWithoutSeparator", u"1,234.56", DecimalError::Malformed),
        bad("ShortGroup", u"12,34", DecimalError::Malformed, u','),
        bad("LongFirstGroup", u"1234,567", DecimalError::Malformed, u','),
        bad("LeadingSeparator", u",123", DecimalError::Malformed, u','),
        bad("SeparatorInFraction", u"1.234,5", DecimalError::Malformed, u','),
        bad("Empty", u"", DecimalError::Malformed), bad("SignOnly", u"-", DecimalError::Malformed),
        bad("PointOnly", u".", DecimalError::Malformed), bad("Exponent", u"1e5", DecimalError::Malformed),
        bad("TwoPoints", u"1.2.3", DecimalError::Malformed),
        bad("TrailingLetter", u"12a", DecimalError::Malformed),
        bad("MalformedBeatsOverflow", u"99999999999999999999x", DecimalError::Malformed),
        bad("TooLarge", u"9223372036854775808", DecimalError::Overflow),
        bad("MostNegativeRefused", u"-9223372036854775808", DecimalError::Overflow),
        bad("TooLargeWithPlaces", u"92233720368547758.08", DecimalError::Overflow),
        bad("TooManyPlaces", u"0.1234567890123456789", DecimalError::Overflow)),
    [](const auto& info) { return std::string(info.param.name); });

// One case of Decimal::toString; a thousandsSeparator of 0 means the digits are not grouped.
struct FormatRow
{
    const char* name;
    qint64 units;
    int places;
    char16_t decimalSeparator;
    char16_t thousandsSeparator;
    const char16_t* expected;
};

class DecimalFormat : public testing::TestWithParam<FormatRow>
{
};

TEST_P(DecimalFormat, WritesEveryPlace)
{
    const FormatRow& row = GetParam();
    const Decimal value(row.units, row.places);
    const QChar thousands = row.thousandsSeparator ? QChar(row.thousandsSeparator) : QChar();
    const QString text = value.toString(QChar(row.decimalSeparator), thousands);
    EXPECT_EQ(text, QString::fromUtf16(row.expected));
    // What is written reads back as the same value at the same places.
    const auto back = Decimal::parse(text, QChar(row.decimalSeparator), thousands);
    ASSERT_TRUE(back.has_value());
    // Units and places are checked one by one, since comparing the Decimals would accept 1.5 for
    // 1.50.
    EXPECT_EQ(back->units(), row.units);
    EXPECT_EQ(back->places(), row.places);
}

// The fraction is padded to its places: 5 units at 3 places are 0.005. Groups are counted over the
// whole digits without the sign, so -100000 has no separator straight after the minus.
INSTANTIATE_TEST_SUITE_P(Rows, DecimalFormat,
                         testing::Values(FormatRow{"Cents", 1234, 2, u'.', 0, u"12.34"},
                                         FormatRow{"NegativeBelowOne", -5, 1, u'.', 0, u"-0.5"},
                                         FormatRow{"LeadingZerosInFraction", 5, 3, u'.', 0, u"0.005"},
                                         FormatRow{"TrailingZeroKept", 150, 2, u'.', 0, u"1.50"},
                                         FormatRow{"Grouped", 123456789, 2, u'.', u',', u"1,234,567.89"},
                                         FormatRow{"GroupedNegativeWhole", -100000, 0, u'.', u',',
                                                   u"-100,000"},
                                         FormatRow{"NoGroupNeeded", 123, 0, u'.', u',', u"123"},
                                         FormatRow{"CommaDecimal", 123456, 2, u',', u'.', u"1.234,56"},
                                         FormatRow{"Largest", kMax, 4, u'.', 0, u"922337203685477.5807"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One case of Decimal::rescale, which brings `units` at `places` to `newPlaces`.
struct RescaleRow
{
    const char* name;
    qint64 units;
    int places;
    int newPlaces;
    std::optional<qint64> expected; // nothing: overflow
};

class DecimalRescale : public testing::TestWithParam<RescaleRow>
{
};

TEST_P(DecimalRescale, RoundsHalfEvenOrRefuses)
{
    const RescaleRow& row = GetParam();
    // No rounding is named here, so these rows hold the default, half to even.
    const auto result = Decimal(row.units, row.places).rescale(row.newPlaces);
    if (!row.expected) {
        EXPECT_FALSE(result.has_value());
        return;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->units(), *row.expected);
    EXPECT_EQ(result->places(), row.newPlaces);
}

// A tie goes to the even neighbour: 1.25 at one place gives 12 units, 1.35 gives 14, 0.5 at none
// gives 0 and 1.5 gives 2. In the overflow row, kMax / 10 + 1 is 922337203685477581; one more
// place makes it 9223372036854775810, 3 above kMax. Places outside 0 to 18 are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecimalRescale,
    testing::Values(RescaleRow{"MorePlaces", 1234, 2, 4, 123400}, RescaleRow{"SamePlaces", 1234, 2, 2, 1234},
                    RescaleRow{"HalfDownToEven", 125, 2, 1, 12}, RescaleRow{"HalfUpToEven", 135, 2, 1, 14},
                    RescaleRow{"NegativeHalfToEven", -125, 2, 1, -12}, RescaleRow{"AboveHalf", 126, 2, 1, 13},
                    RescaleRow{"BelowHalfAcrossPlaces", 1249, 3, 1, 12}, RescaleRow{"HalfToZero", 5, 1, 0, 0},
                    RescaleRow{"HalfToTwo", 15, 1, 0, 2},
                    RescaleRow{"ToMostPlaces", 1, 0, 18, 1000000000000000000},
                    RescaleRow{"Overflow", kMax / 10 + 1, 0, 1, std::nullopt},
                    RescaleRow{"PlacesOutOfRange", 1, 2, 19, std::nullopt},
                    RescaleRow{"NegativePlaces", 1, 2, -1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One case of Decimal::fromDouble with its default rounding.
struct DoubleRow
{
    const char* name;
    double value;
    int places;
    std::optional<qint64> expected; // nothing: refused
};

class DecimalFromDouble : public testing::TestWithParam<DoubleRow>
{
};

// Rounding must start from the short decimal that names the double, not from its binary value.
// 2.675 is stored slightly below that number, so the binary value would round to 267; as typed it
// is a tie and goes to the even 268.
TEST_P(DecimalFromDouble, TakesTheDecimalThatWasTyped)
{
    const DoubleRow& row = GetParam();
    const auto result = Decimal::fromDouble(row.value, row.places);
    if (!row.expected) {
        EXPECT_FALSE(result.has_value());
        return;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->units(), *row.expected);
    EXPECT_EQ(result->places(), row.places);
}

// 0.1 + 0.2 is a little above 0.3 and still gives 30. The range depends on the places asked for:
// 1e17 would fit with none, but 2 places need 1e19 units, above the limit of about 9.22e18. A
// value too small for its places becomes 0 and is not refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecimalFromDouble,
    testing::Values(
        DoubleRow{"Cents", 12.34, 2, 1234},
        // Scaling these as doubles and truncating loses a cent.
        DoubleRow{"NineteenNinetyNine", 19.99, 2, 1999}, DoubleRow{"FourThirtyFive", 4.35, 2, 435},
        DoubleRow{"SumOfTenths", 0.1 + 0.2, 2, 30}, DoubleRow{"TypedHalfUpToEven", 2.675, 2, 268},
        DoubleRow{"ExactHalfDownToEven", 0.125, 2, 12}, DoubleRow{"ExactHalfUpToEven", 0.375, 2, 38},
        DoubleRow{"NegativeHalfToEven", -2.5, 0, -2}, DoubleRow{"MorePlacesThanNeeded", 1.5, 3, 1500},
        DoubleRow{"RoundsAwayPlaces", 1234.5678, 2, 123457}, DoubleRow{"Tiny", 1e-20, 2, 0},
        DoubleRow{"SmallWithPlaces", 1e-7, 7, 1}, DoubleRow{"Zero", 0.0, 2, 0},
        DoubleRow{"LargeWhole", 9.2e18, 0, 9200000000000000000}, DoubleRow{"Overflow", 1e20, 0, std::nullopt},
        DoubleRow{"OverflowByPlaces", 1e17, 2, std::nullopt},
        DoubleRow{"NotANumber", std::nan(""), 2, std::nullopt},
        DoubleRow{"Infinite", std::numeric_limits<double>::infinity(), 2, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The same values brought to their places both ways: half to even, and cut toward zero as a
// register field that truncates takes them.
struct RoundingRow
{
    const char* name;
    double value;
    int places;
    qint64 halfEven;
    qint64 towardZero;
};

class DecimalRounding : public testing::TestWithParam<RoundingRow>
{
};

TEST_P(DecimalRounding, HalfEvenOrTowardZero)
{
    const RoundingRow& row = GetParam();
    // Gives rescale the typed digits to start from. Two places fewer than the most leave room for
    // the whole part: 19.99 at 18 places would need 1.999e19 units, which overflows, while at 16
    // it takes 1.999e17.
    const auto typed = Decimal::fromDouble(row.value, base::Decimal::kMaxPlaces - 2);
    ASSERT_TRUE(typed.has_value());
    // Each row runs in both roundings and by both roads, so fromDouble and rescale cannot come to
    // differ on it unnoticed.
    for (const auto& [rounding, expected] :
         {std::pair{base::Rounding::HalfEven, row.halfEven}, std::pair{base::Rounding::TowardZero, row.towardZero}}) {
        const auto fromDouble = Decimal::fromDouble(row.value, row.places, rounding);
        ASSERT_TRUE(fromDouble.has_value());
        EXPECT_EQ(fromDouble->units(), expected) << "fromDouble";
        const auto rescaled = typed->rescale(row.places, rounding);
        ASSERT_TRUE(rescaled.has_value());
        EXPECT_EQ(rescaled->units(), expected) << "rescale";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DecimalRounding,
    testing::Values(RoundingRow{"BelowAHundredth", 0.129, 2, 13, 12}, RoundingRow{"Price", 12.349, 2, 1235, 1234},
                    RoundingRow{"Half", 12.345, 2, 1234, 1234}, RoundingRow{"HalfUp", 12.355, 2, 1236, 1235},
                    RoundingRow{"Negative", -12.349, 2, -1235, -1234},
                    RoundingRow{"NegativeBelowAHundredth", -0.129, 2, -13, -12},
                    RoundingRow{"ExactCents", 19.99, 2, 1999, 1999}, RoundingRow{"ToWhole", 2.5, 0, 2, 2},
                    RoundingRow{"ToWholeAboveHalf", 2.9, 0, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Decimal, ComparesByValueAcrossPlaces)
{
    EXPECT_EQ(Decimal(15, 1), Decimal(150, 2));
    EXPECT_LT(Decimal(-1, 0), Decimal(5, 1));
    // The right side is about 9.22. Scaling the left side to 18 places would overflow qint64, and
    // the order must still come out right.
    EXPECT_GT(Decimal(kMax, 0), Decimal(kMax, 18));
    // The same units at other places are another value: 12.34 against 1.234.
    EXPECT_NE(Decimal(1234, 2), Decimal(1234, 3));
}

TEST(Decimal, ToDoubleGivesTheNearestDouble)
{
    // Compared exactly on purpose: the result has to be the very double the literal stands for,
    // not one close to it.
    EXPECT_EQ(Decimal(1234, 2).toDouble(), 12.34);
    EXPECT_EQ(Decimal(-5, 1).toDouble(), -0.5);
}

} // namespace
