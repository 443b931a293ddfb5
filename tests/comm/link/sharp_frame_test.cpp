/*
 * Checks the functions that build and judge Sharp blocks on plain byte arrays, with no line or
 * link object. Most tests run from a table: a row holds the input and the expected result, one
 * TEST_P body compares them, and the row's name becomes the test's name. The block check comes
 * first because the later tests lean on it: the select test computes its expected check with
 * CalcBlockCheck itself. Two blocks are also compared with literal bytes, so an error shared by a
 * function and its expectation would still show.
 */
#include "comm/link/sharp_frame.h"

#include <gtest/gtest.h>

namespace {

// Takes ints because values such as 0xFF in a braced list of char would be a narrowing error where
// char is signed; the cast below keeps the byte pattern.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// --- Block check -------------------------------------------------------------------------------

struct CheckRow
{
    // Becomes part of the test's name, so it must be unique in its table and hold letters, digits
    // or underscores.
    const char* name;
    QByteArray text;
    // Two upper-case hex digits, or empty when the text is empty.
    QByteArray check;
};

class BlockCheck : public testing::TestWithParam<CheckRow>
{
};

TEST_P(BlockCheck, MatchesTheRegister)
{
    EXPECT_EQ(sharp::CalcBlockCheck(GetParam().text), GetParam().check);
}

// The check comes from the sum of the bytes. "abc" sums to 294, or 0x126; the low byte 0x26 has
// the two's complement 0xDA. The select of machine one sums to 306, or 0x132, and 0x32 gives "CE".
INSTANTIATE_TEST_SUITE_P(
    Sharp, BlockCheck,
    testing::Values(
        // Sums below 128 are not the two's complement of the low byte.
        CheckRow{"SingleZeroDigit", "0", "10"}, CheckRow{"SumOfOne", bytes({1}), "01"},
        CheckRow{"SumOf127", bytes({127}), "01"},
        // From 128 on they are.
        CheckRow{"SumOf128", bytes({128}), "80"}, CheckRow{"SumOf255", bytes({255}), "01"},
        CheckRow{"SumOf256", bytes({128, 128}), "00"}, CheckRow{"Letters", "abc", "DA"},
        CheckRow{"SelectOfMachineOne", bytes({4, 4, 4, '0', '0', '0', '0', '0', '1', 5}), "CE"},
        CheckRow{"StatusCommand", "0/99-00/", "73"},
        // Bytes above 127 count as unsigned.
        CheckRow{"HighBytes", bytes({0xFF, 0xFF}), "02"},
        // An empty text has no check.
        CheckRow{"EmptyText", "", ""}),
    [](const testing::TestParamInfo<CheckRow>& info) { return info.param.name; });

// --- Blocks sent --------------------------------------------------------------------------------

struct SelectRow
{
    const char* name;
    qint32 machineNumber;
    QByteArray digits;
};

class SelectBlock : public testing::TestWithParam<SelectRow>
{
};

TEST_P(SelectBlock, IsFramedWithMachineNumberAndCheck)
{
    const SelectRow& row = GetParam();
    // The check covers the three EOT characters up to and including ENQ, but neither the STX
    // before them nor the CR at the end.
    const QByteArray covered = bytes({4, 4, 4}) + row.digits + bytes({5});
    const QByteArray expected = bytes({2}) + covered + sharp::CalcBlockCheck(covered) + bytes({13});
    EXPECT_EQ(sharp::selectBlock(row.machineNumber), expected);
}

// The machine number fills six digits with leading zeros. A number that does not fit, below 0 or
// above 999999, gives six asterisks instead of a shortened number that would select another
// register.
INSTANTIATE_TEST_SUITE_P(Sharp, SelectBlock,
                         testing::Values(SelectRow{"One", 1, "000001"}, SelectRow{"Zero", 0, "000000"},
                                         SelectRow{"Largest", 999999, "999999"},
                                         SelectRow{"TooLarge", 1000000, "******"},
                                         SelectRow{"Negative", -1, "******"}),
                         [](const testing::TestParamInfo<SelectRow>& info) { return info.param.name; });

TEST(SelectBlock, OfMachineOneIsTheKnownBytes)
{
    // The check is a literal here, so this test fails on a wrong check that the table above would
    // accept on both sides.
    EXPECT_EQ(sharp::selectBlock(1), bytes({2, 4, 4, 4, '0', '0', '0', '0', '0', '1', 5, 'C', 'E', 13}));
}

struct CommandRow
{
    const char* name;
    sharp::CommandParams params;
    QByteArray text;
};

class CommandText : public testing::TestWithParam<CommandRow>
{
};

TEST_P(CommandText, WritesParametersUpToTheLastNonEmptyOne)
{
    EXPECT_EQ(sharp::commandText('0', "99", "00", GetParam().params), GetParam().text);
}

// Each parameter written is closed by its own slash, and empty ones before the last non-empty one
// keep theirs, so that position tells which parameter it is. For "B" as the fourth, "0/99-00/" is
// followed by three bare slashes and then "B/". Empty parameters after the last non-empty one are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Sharp, CommandText,
    testing::Values(CommandRow{"NoParameters", {}, "0/99-00/"},
                    CommandRow{"FirstOnly", {"A", "", "", "", ""}, "0/99-00/A/"},
                    CommandRow{"FourthOnly", {"", "", "", "B", ""}, "0/99-00////B/"},
                    CommandRow{"FirstAndFourth", {"A", "", "", "B", ""}, "0/99-00/A///B/"},
                    CommandRow{"FifthOnly", {"", "", "", "", "E"}, "0/99-00/////E/"},
                    CommandRow{"AllFive", {"1", "2", "3", "4", "5"}, "0/99-00/1/2/3/4/5/"}),
    [](const testing::TestParamInfo<CommandRow>& info) { return info.param.name; });

TEST(CommandBlock, StatusCommandIsTheKnownBytes)
{
    // The sequence digit is part of the checked text: the eight characters sum to 397, or 0x18D,
    // and 0x8D gives "73".
    EXPECT_EQ(sharp::frame(sharp::commandText('0', "99", "00")), bytes({2}) + "0/99-00/73" + bytes({13}));
}

TEST(SequenceDigit, RunsZeroToNineAndWraps)
{
    QByteArray seen;
    int digit = 0;
    // Twelve rounds go two past 9, so the wrap to 0 and the step after it both show.
    for (int i = 0; i < 12; ++i) {
        seen.append(sharp::sequenceChar(digit));
        digit = sharp::nextSequenceDigit(digit);
    }
    EXPECT_EQ(seen, "012345678901");
}

// --- Blocks received ----------------------------------------------------------------------------

struct ReceivedRow
{
    const char* name;
    QByteArray block;
    bool good;
};

class ReceivedBlock : public testing::TestWithParam<ReceivedRow>
{
};

TEST_P(ReceivedBlock, CheckIsJudgedExactly)
{
    EXPECT_EQ(sharp::hasGoodCheck(GetParam().block), GetParam().good);
}

// The check is compared as text, so "da" fails where "DA" passes. An empty text has no check, so
// "01" between STX and CR is refused too, as is a block with no room for a check.
INSTANTIATE_TEST_SUITE_P(
    Sharp, ReceivedBlock,
    testing::Values(ReceivedRow{"Good", bytes({2}) + "abcDA" + bytes({13}), true},
                    ReceivedRow{"CheckInLowerCase", bytes({2}) + "abcda" + bytes({13}), false},
                    ReceivedRow{"WrongCheck", bytes({2}) + "abcDB" + bytes({13}), false},
                    ReceivedRow{"EmptyText", bytes({2}) + "01" + bytes({13}), false},
                    ReceivedRow{"TooShort", bytes({2, 13}), false},
                    ReceivedRow{"NoCarriageReturn", bytes({2}) + "abcDA", false},
                    ReceivedRow{"NoStx", "xabcDA" + bytes({13}), false}),
    [](const testing::TestParamInfo<ReceivedRow>& info) { return info.param.name; });

struct PadRow
{
    const char* name;
    QByteArray code;
    // The length to reach, not the number of zeros to add; 0 leaves the code as it is.
    int length;
    QByteArray padded;
};

class PadPattern : public testing::TestWithParam<PadRow>
{
};

TEST_P(PadPattern, PadsWithZerosOnTheRight)
{
    EXPECT_EQ(sharp::PadPattern(GetParam().code, GetParam().length), GetParam().padded);
}

// A code longer than the length is kept whole, not cut. The length is capped at 255, so an empty
// code padded to 300 gives 255 zeros.
INSTANTIATE_TEST_SUITE_P(Sharp, PadPattern,
                         testing::Values(PadRow{"Short", "F4", 6, "F40000"}, PadRow{"Exact", "F40008", 6, "F40008"},
                                         PadRow{"Longer", "F400080", 6, "F400080"},
                                         PadRow{"NoPattern", "F4", 0, "F4"},
                                         PadRow{"CappedAt255", "", 300, QByteArray(255, '0')}),
                         [](const testing::TestParamInfo<PadRow>& info) { return info.param.name; });

} // namespace
