/*
 * Checks the ten-byte extended number type: its stored bytes, conversion from and to 64-bit
 * integers and doubles, rounding, range limits and ordering. Two tables drive the round trips, and
 * single tests cover the edges. The older six-byte real format is read at the end.
 */
#include "core/storage/extended.h"

#include "tests/core/storage/test_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Compared as hex text, so a mismatch prints readable bytes.
QByteArray bytesOf(const Extended& x)
{
    return x.toByteArray();
}

// The bytes are stored low end first: eight of mantissa with its leading 1 written out, then two
// for the sign and the exponent, which is biased by 0x3FFF. For 2^53 + 1 the exponent is 0x3FFF +
// 53 = 0x4034, stored as 34 40.
struct IntegerRow
{
    const char* name;
    qint64 value;
    const char* bytes; // the 10 stored bytes
};

class ExtendedInteger : public testing::TestWithParam<IntegerRow>
{
};

TEST_P(ExtendedInteger, StoresIntegerExactlyAndGivesItBack)
{
    const IntegerRow& row = GetParam();
    const Extended x = Extended::fromInt64(row.value);
    EXPECT_EQ(bytesOf(x).toHex(' '), hex(row.bytes).toHex(' '));
    // An assertion, since reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(x.toInt64().has_value());
    EXPECT_EQ(*x.toInt64(), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExtendedInteger,
    testing::Values(
        IntegerRow{"Zero", 0, "00 00 00 00 00 00 00 00 00 00"},
        IntegerRow{"One", 1, "00 00 00 00 00 00 00 80 FF 3F"},
        IntegerRow{"MinusOne", -1, "00 00 00 00 00 00 00 80 FF BF"},
        IntegerRow{"TwoPow53PlusOne", 9007199254740993LL, "00 04 00 00 00 00 00 80 34 40"},
        IntegerRow{"Int64Max", std::numeric_limits<qint64>::max(), "FE FF FF FF FF FF FF FF 3D 40"},
        IntegerRow{"Int64Min", std::numeric_limits<qint64>::min(), "00 00 00 00 00 00 00 80 3E C0"}),
    [](const testing::TestParamInfo<IntegerRow>& info) { return std::string(info.param.name); });

// A row whose bytes are null checks only the round trip.
struct DoubleRow
{
    const char* name;
    double value;
    const char* bytes;
};

class ExtendedDouble : public testing::TestWithParam<DoubleRow>
{
};

TEST_P(ExtendedDouble, WidensExactlyAndNarrowsBack)
{
    const DoubleRow& row = GetParam();
    const Extended x = Extended::fromDouble(row.value);
    if (row.bytes != nullptr) {
        EXPECT_EQ(bytesOf(x).toHex(' '), hex(row.bytes).toHex(' '));
    }
    const double back = x.toDouble();
    // Comparing memory instead of using == tells -0.0 from 0.0.
    EXPECT_EQ(std::memcmp(&back, &row.value, sizeof back), 0) << back << " vs " << row.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExtendedDouble,
    testing::Values(DoubleRow{"One", 1.0, "00 00 00 00 00 00 00 80 FF 3F"},
                    DoubleRow{"MinusTwoAndAHalf", -2.5, "00 00 00 00 00 00 00 A0 00 C0"},
                    DoubleRow{"NegativeZero", -0.0, "00 00 00 00 00 00 00 00 00 80"},
                    DoubleRow{"Tenth", 0.1, nullptr},
                    DoubleRow{"Largest", std::numeric_limits<double>::max(), nullptr},
                    DoubleRow{"SmallestNormal", std::numeric_limits<double>::min(), nullptr},
                    DoubleRow{"SmallestDenormal", std::numeric_limits<double>::denorm_min(), nullptr},
                    DoubleRow{"Infinity", -std::numeric_limits<double>::infinity(),
                              "00 00 00 00 00 00 00 80 FF FF"}),
    [](const testing::TestParamInfo<DoubleRow>& info) { return std::string(info.param.name); });

TEST(Extended, RoundsToNearestEvenWhenNarrowing)
{
    // 2^53 + 1 lies halfway between two doubles: ties go to the even one; 2^53 + 3 rounds up.
    EXPECT_EQ(Extended::fromInt64(9007199254740993LL).toDouble(), 9007199254740992.0);
    // This is a tie as well, between ...994 and ...996. The even mantissa belongs to ...996, so
    // ties do not simply go down.
    EXPECT_EQ(Extended::fromInt64(9007199254740995LL).toDouble(), 9007199254740996.0);
    // The nearest doubles are 2^63 - 1024 and 2^63, so the mantissa rounds up and carries into the
    // exponent.
    EXPECT_EQ(Extended::fromInt64(std::numeric_limits<qint64>::max()).toDouble(), 9223372036854775808.0);
}

TEST(Extended, NarrowsOutOfDoubleRangeToInfinityOrZero)
{
    // Exponents far beyond the double's range on both sides.
    EXPECT_TRUE(std::isinf(Extended::fromBytes(hex("00 00 00 00 00 00 00 80 FE 7F").constData()).toDouble()));
    const double tiny = Extended::fromBytes(hex("00 00 00 00 00 00 00 80 01 00").constData()).toDouble();
    EXPECT_EQ(tiny, 0.0);
    // The exponent is the same as for infinity; the extra mantissa bit makes it a NaN.
    EXPECT_TRUE(std::isnan(Extended::fromBytes(hex("00 00 00 00 00 00 00 C0 FF 7F").constData()).toDouble()));
}

TEST(Extended, GivesNoIntegerForFractionsOrOverflow)
{
    EXPECT_FALSE(Extended::fromDouble(0.5).toInt64().has_value());
    // 2^63 is one more than the largest qint64, so the first value past the range is refused.
    EXPECT_FALSE(Extended::fromDouble(9223372036854775808.0).toInt64().has_value());
    EXPECT_FALSE(Extended::fromDouble(std::numeric_limits<double>::infinity()).toInt64().has_value());
    EXPECT_EQ(Extended::fromDouble(-4096.0).toInt64(), -4096);
}

TEST(Extended, OrdersNumerically)
{
    // In ascending order. The smallest denormals sit on either side of zero, and the two largest
    // integers differ only in the low bits a double would lose.
    const Extended ordered[] = {
        Extended::fromDouble(-std::numeric_limits<double>::infinity()),
        Extended::fromInt64(std::numeric_limits<qint64>::min()),
        Extended::fromDouble(-2.5),
        Extended::fromDouble(-std::numeric_limits<double>::denorm_min()),
        Extended::fromDouble(0.0),
        Extended::fromDouble(std::numeric_limits<double>::denorm_min()),
        Extended::fromDouble(0.75),
        Extended::fromInt64(1),
        Extended::fromInt64(std::numeric_limits<qint64>::max() - 1),
        Extended::fromInt64(std::numeric_limits<qint64>::max()),
        Extended::fromDouble(std::numeric_limits<double>::infinity()),
    };
    // Stops one short of the end, because each step compares a value with its right neighbour, in
    // both directions.
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_TRUE(ordered[i + 1] > ordered[i]) << i;
    }
    // The two zeros differ in their stored sign but compare equal.
    EXPECT_TRUE(Extended::fromDouble(-0.0) == Extended::fromDouble(0.0));
    const Extended nan = Extended::fromDouble(std::nan(""));
    EXPECT_TRUE(nan.isNaN());
    EXPECT_FALSE(nan == nan);
    // A NaN is unordered, so both comparisons have to be false.
    EXPECT_FALSE(nan < Extended::fromInt64(1) || nan > Extended::fromInt64(1));
}

TEST(Extended, ReadsTheSixByteReal)
{
    const unsigned char one[6] = {0x81, 0, 0, 0, 0, 0};
    // The first byte is the exponent, biased by 0x81, so 0x82 means a factor of 2. In 0xA0 the top
    // bit is the sign and the rest adds 0.25: -(1.25 * 2) = -2.5.
    const unsigned char minusTwoAndAHalf[6] = {0x82, 0, 0, 0, 0, 0xA0};
    // An exponent byte of 0 means zero whatever the other bytes hold, so they are filled with ones
    // here.
    const unsigned char zero[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(real48ToDouble(one), 1.0);
    EXPECT_EQ(real48ToDouble(minusTwoAndAHalf), -2.5);
    EXPECT_EQ(real48ToDouble(zero), 0.0);
}

} // namespace
