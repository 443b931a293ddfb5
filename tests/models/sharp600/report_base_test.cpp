// The 600 report base: 80 widths a header, 256 register choices, the 600's Z-counter names, and
// report text that reads 253 and 255 as "~".
#include "models/sharp600/tecr_rpt_sharp600.h"

#include "tests/models/sharp750/blocks_750.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The choices with the numbers given set (choice n is bit 63 - n mod 64 of word n div 64).
std::array<qint64, 4> choices(std::initializer_list<int> set)
{
    std::array<qint64, 4> words{};
    for (int n : set)
        words[std::size_t(n / 64)] |= qint64(quint64(1) << (63 - n % 64));
    return words;
}

} // namespace

TEST(tEcrRptSharp600, NamesTheRegistersOfItsChoices)
{
    const struct
    {
        std::initializer_list<int> set;
        const char* text;
    } cases[] = {
        {{0, 3}, "Stand Alone Register2   "},
        {{1, 2}, "All Registers1   "},
        {{2, 3, 11}, "1   2   10   "},
        {{65, 255}, "64   254   "},
        {{}, "Stand Alone Register"}, // nothing chosen: the stand-alone read the request asked for
    };
    for (const auto& c : cases)
        EXPECT_EQ(tEcrRptSharp600::RegisterText(choices(c.set)), QString::fromLatin1(c.text)) << c.text;
}

TEST(tEcrRptSharp600, CountsZPollsOnTheSixHundredsCounters)
{
    const struct
    {
        const char* report;
        qint32 area;
        const char* field;
    } cases[] = {
        {"Department", 1, "Department Z2"}, {"Transactions", 0, "Transaction Z1"}, {"Daily Net", 1, "Daily"},
        {"PLU/UPC", 0, "PLU"},              {"PLU/UPC By Dept", 1, "PLU"},         {"Server", 0, "Server"},
        {"Hourly", 0, "Hourly"},            {"GLU", 0, "GLU"},                     {"GLU Closed", 0, ""},
        {"Dynamic UPC", 0, ""},             {"Department", 2, ""},                 {"Drive Thru", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tEcrRptSharp600::ZCounterField600(QString::fromLatin1(c.report), c.area), QString::fromLatin1(c.field))
            << c.report << " area " << c.area;
}

TEST(tEcrRptSharp600, ReadsEightyWidthsAndTildes)
{
    tEcrRptSharp600 report;
    std::vector<int> widths(80, 0);
    widths[0] = 0x10;
    widths[79] = 0x07;
    report.ReadAllocHeader(allocationBlock(0x31, 1, 3, widths, 80));
    EXPECT_EQ(report.FieldLen(0), 32);
    EXPECT_EQ(report.FieldLen(79), 14);
    EXPECT_EQ(report.StrFromBuf("41FDFF42", 0, 8), QByteArray("A~~B"));
}
