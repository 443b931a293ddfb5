#include "models/common/plu_fill.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The names a fill makes of a PLU number: the number zero-padded on the left to five
// characters (a minus sign counts as one), cut to the field.
struct PluNameCase
{
    const char* name;
    qint64 number;
    const char* registerName;
    const char* padded;
};

class PluNames : public ::testing::TestWithParam<PluNameCase>
{
};

TEST_P(PluNames, PadAndCutTheNumber)
{
    const PluNameCase& c = GetParam();
    EXPECT_EQ(sharp::RegisterPluName(c.number), QString::fromLatin1(c.registerName));
    EXPECT_EQ(sharp::PaddedPluNumber(c.number), QString::fromLatin1(c.padded));
}

const PluNameCase kPluNameCases[] = {
    {"Zero", 0, "PLU00000", "00000"},
    {"OneDigit", 7, "PLU00007", "00007"},
    {"FiveDigits", 12345, "PLU12345", "12345"},
    {"LongerThanThePadding", 1234567, "PLU12345", "12345"},
    {"Largest", std::numeric_limits<qint64>::max(), "PLU92233", "92233"},
    {"Negative", -5, "PLU000-5", "000-5"},
    {"Smallest", std::numeric_limits<qint64>::min(), "PLU-9223", "-9223"},
};

INSTANTIATE_TEST_SUITE_P(Numbers, PluNames, ::testing::ValuesIn(kPluNameCases),
                         [](const ::testing::TestParamInfo<PluNameCase>& info) { return std::string(info.param.name); });

} // namespace
