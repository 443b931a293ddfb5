// The numbers of the function-key dialogs: typed text to register units, exact and cut toward
// zero, and refused when the field cannot hold them.
#include "editing/key_option_form.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using editing::OptionFault;
using editing::OptionSlice;

struct UnitsCase
{
    const char* name;
    OptionSlice slice;
    QString typed;
    // Empty means the text must be refused, and only then is the fault text below compared.
    std::optional<qint64> units;
    QString fault; // when refused
};

void PrintTo(const UnitsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Six digits at 100 units to one: the largest stored number, 999999, is 9999.99 as typed, which is
// the upper limit named in the refusals.
const OptionSlice kRate = editing::numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate %"), 0, 6, 100, 6);
const OptionSlice kConversion = editing::numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 8, 10000);
const OptionSlice kHalo = editing::integerSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 0, 2, 2);
// A nibble holds four bits, hence the limit of 15 where a two-digit decimal field such as HALO
// reaches 99.
const OptionSlice kPrinter = editing::nibbleSlice(QStringLiteral("edtKP1"), QStringLiteral("KP #1"), 10, 4);

class OptionUnits : public ::testing::TestWithParam<UnitsCase>
{
};

TEST_P(OptionUnits, TypedTextBecomesRegisterUnitsOrIsRefused)
{
    const UnitsCase& c = GetParam();
    // Filled in by unitsOf on refusal, so its text is looked at only in cases that expect no
    // units.
    OptionFault fault;
    EXPECT_EQ(editing::unitsOf(c.slice, c.typed, &fault), c.units);
    if (!c.units) {
        EXPECT_EQ(fault.text, c.fault);
    }
}

// In binary floating point 0.29 times 100 falls just below 29 and would be cut to 28, so that case
// holds only with exact decimal arithmetic. 0.299 gives 29.9 units and is cut to 29. Twenty nines
// exceed a 64-bit integer yet must be reported as out of range, not as an invalid number, while a
// decimal comma counts as no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionUnits,
    ::testing::Values(
        UnitsCase{"Scaled", kRate, "12.5", 1250, {}},
        UnitsCase{"ExactNotThroughABinaryFloat", kRate, "0.29", 29, {}},
        UnitsCase{"CutTowardZero", kRate, "0.299", 29, {}},
        UnitsCase{"Widest", kRate, "9999.99", 999999, {}},
        UnitsCase{"FourPlaces", kConversion, "123.4567", 1234567, {}},
        UnitsCase{"Negative", kRate, "-5", std::nullopt, "Value for Rate % must be between 0 and 9999.99."},
        UnitsCase{"TooWide", kRate, "12345.67", std::nullopt, "Value for Rate % must be between 0 and 9999.99."},
        UnitsCase{"BeyondAnyNumber", kRate, "99999999999999999999", std::nullopt,
                  "Value for Rate % must be between 0 and 9999.99."},
        UnitsCase{"NoNumber", kRate, "1,5", std::nullopt, "'1,5' is not a valid floating point value"},
        UnitsCase{"WholeNumberWithDecimals", kHalo, "1.5", std::nullopt, "'1.5' is not a valid integer value"},
        UnitsCase{"HaloTooWide", kHalo, "123", std::nullopt, "Value for HALO must be between 0 and 99."},
        UnitsCase{"Printer", kPrinter, "15", 15, {}},
        UnitsCase{"PrinterAbove15", kPrinter, "16", std::nullopt, "Value for KP #1 must be between 0 and 15."}),
    [](const auto& info) { return std::string(info.param.name); });

// The way back from units to text: 1250 at 100 to one is 12.50, shown without its trailing zero,
// and a whole result such as 0 or 23 has no decimal point.
TEST(OptionUnits, StoredUnitsShowAsTheirShortestDecimal)
{
    EXPECT_EQ(editing::shownUnits(1250, 100), QStringLiteral("12.5"));
    EXPECT_EQ(editing::shownUnits(0, 100), QStringLiteral("0"));
    EXPECT_EQ(editing::shownUnits(1234567, 10000), QStringLiteral("123.4567"));
    EXPECT_EQ(editing::shownUnits(23, 1), QStringLiteral("23"));
}

} // namespace
