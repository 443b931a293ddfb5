/*
 * Checks the check digit of UPC-A numbers and the expansion of short UPC-E numbers to eleven
 * digits, from which their check digit follows. Two tables of rows drive these tests, and a last
 * test covers input that contains a letter.
 */
#include "core/settings/upc.h"

#include <gtest/gtest.h>

namespace {

struct UpcRow
{
    const char* name;
    const char* digits;
    const char* upcA; // expanded form, for UPC-E rows
    const char* check;
};

class UpcCheckDigitTest : public ::testing::TestWithParam<UpcRow>
{
};

TEST_P(UpcCheckDigitTest, GivesCheckDigit)
{
    const UpcRow& row = GetParam();
    EXPECT_EQ(settings::UpcCheckDigit(QString::fromLatin1(row.digits)), QString::fromLatin1(row.check));
}

// Digits in odd places weigh 3: for 03600029145 that is 3 * 14 + 16 = 58, and 2 brings it to 60. A
// sum of 0 needs 0, not 10.
INSTANTIATE_TEST_SUITE_P(Upc, UpcCheckDigitTest,
                         ::testing::Values(UpcRow{"full", "03600029145", "", "2"},
                                           // five digits are padded to 00000 + the five
                                           UpcRow{"padded", "29145", "", "3"},
                                           UpcRow{"allZero", "0", "", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

class UpcECheckDigitTest : public ::testing::TestWithParam<UpcRow>
{
};

TEST_P(UpcECheckDigitTest, ExpandsByLastDigit)
{
    const UpcRow& row = GetParam();
    EXPECT_EQ(settings::UpcEToUpcA(QString::fromLatin1(row.digits)), QString::fromLatin1(row.upcA));
    EXPECT_EQ(settings::UpcECheckDigit(QString::fromLatin1(row.digits)), QString::fromLatin1(row.check));
}

// The last digit chooses where the zeros go: 425261 ends in 1, so a leading 0 is followed by 42,
// 1, 0000 and 526. Then 3 * 13 + 7 = 46 gives 4. The short 1234 is taken as 001234.
INSTANTIATE_TEST_SUITE_P(Upc, UpcECheckDigitTest,
                         ::testing::Values(UpcRow{"lastIs1", "425261", "04210000526", "4"},
                                           UpcRow{"lastIs3", "123453", "01230000045", "1"},
                                           UpcRow{"lastIs4Padded", "1234", "00012000003", "4"},
                                           UpcRow{"lastIs7", "123457", "01234500007", "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpcCheckDigit, RefusesNonDigitWithConversionText)
{
    try {
        (void)settings::UpcCheckDigit(QStringLiteral("0360002914X"));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "'X' is not a valid integer value");
    }
}

} // namespace
