/*
 * Checks rounding to the nearest whole number with ties going to the even neighbour, once for a
 * double and once for the quotient of two integers. Each table of rows feeds one parameterised
 * test, and the name in a row becomes the name of its test case. The rows pair positive and
 * negative ties and add the limits of the 64-bit range.
 */
#include "platform/base/rounding.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kRoundingMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

struct RoundRow
{
    const char* name;
    double value;
    qint64 expected;
};

class RoundHalfEven : public testing::TestWithParam<RoundRow>
{
};

TEST_P(RoundHalfEven, Rounds)
{
    EXPECT_EQ(base::roundHalfEven(GetParam().value), GetParam().expected);
}

// Ties go to the even side: 2.5 gives 2 and 3.5 gives 4. The literal 9007199254740993 is 2^53 + 1,
// which a double cannot hold, so it is already 9007199254740992 before the call. Values out of
// range stop at the nearest limit, and NaN gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundHalfEven,
    testing::Values(RoundRow{"HalfDownToEven", 2.5, 2}, RoundRow{"HalfUpToEven", 3.5, 4},
                    RoundRow{"NegativeHalfToEven", -2.5, -2}, RoundRow{"NegativeHalfAwayToEven", -3.5, -4},
                    RoundRow{"HalfToZero", 0.5, 0}, RoundRow{"NegativeHalfToZero", -0.5, 0},
                    RoundRow{"JustBelowHalf", 2.4999999999, 2}, RoundRow{"JustAboveHalf", 2.5000000001, 3},
                    RoundRow{"AboveHalf", 2.6, 3}, RoundRow{"NegativeAboveHalf", -2.6, -3},
                    RoundRow{"Whole", -7.0, -7}, RoundRow{"LargeExact", 9007199254740993.0, 9007199254740992},
                    RoundRow{"TooLarge", 1e300, kRoundingMax}, RoundRow{"TooSmall", -1e300, kMin},
                    RoundRow{"NotANumber", std::nan(""), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DivideRow
{
    const char* name;
    qint64 numerator;
    qint64 denominator;
    qint64 expected;
};

class DivideRoundHalfEven : public testing::TestWithParam<DivideRow>
{
};

TEST_P(DivideRoundHalfEven, Divides)
{
    const DivideRow& row = GetParam();
    EXPECT_EQ(base::divideRoundHalfEven(row.numerator, row.denominator), row.expected);
}

// For the largest denominator, 2^63 - 1, half is 2^62 - 0.5, so the numerator 2^62 lies just above
// it and gives 1. Doubling that remainder to compare it would overflow a signed 64-bit integer. A
// zero denominator gives 0 instead of a division error.
INSTANTIATE_TEST_SUITE_P(
    Rows, DivideRoundHalfEven,
    testing::Values(DivideRow{"Exact", 40, 10, 4}, DivideRow{"HalfDownToEven", 25, 10, 2},
                    DivideRow{"HalfUpToEven", 35, 10, 4}, DivideRow{"NegativeHalfToEven", -25, 10, -2},
                    DivideRow{"NegativeHalfAwayToEven", -35, 10, -4}, DivideRow{"BelowHalf", 249, 100, 2},
                    DivideRow{"AboveHalf", -251, 100, -3}, DivideRow{"HugeDenominator", kRoundingMax, kRoundingMax, 1},
                    DivideRow{"HalfOfHugeDenominator", kRoundingMax / 2 + 1, kRoundingMax, 1},
                    DivideRow{"MinimumNumerator", kMin, 2, kMin / 2}, DivideRow{"ZeroDenominator", 5, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
