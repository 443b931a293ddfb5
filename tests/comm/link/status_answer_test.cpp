/*
 * Checks how a status block is taken apart by fixed positions, and the texts given for in-line
 * error codes. The tests build a block from its text and ask for one field at a time. A field the
 * text does not hold must come back as std::nullopt, which is different from the code 0.
 */
#include "comm/link/status_answer.h"

#include <gtest/gtest.h>

namespace {

// Positions count from the STX at 0, so the text starts at 1: status A is at 2, status B at 4, and
// the code of register n at 10 + 2 * (n - 1).
QByteArray block(const QByteArray& text)
{
    // The check characters are not looked at here.
    return '\x02' + text + "XX\r";
}

struct ErrorTextRow
{
    const char* name;
    int code;
    const char* text;
};

class InlineErrorText : public testing::TestWithParam<ErrorTextRow>
{
};

TEST_P(InlineErrorText, NamesTheCode)
{
    EXPECT_EQ(sharp::inlineErrorText(GetParam().code), QString::fromLatin1(GetParam().text));
}

// A code outside the list is not a failure: 4 and 99 give "Unknown". Codes 34 and 35 share one
// text.
INSTANTIATE_TEST_SUITE_P(
    Sharp, InlineErrorText,
    testing::Values(ErrorTextRow{"PowerOff", 1, "Power Off"}, ErrorTextRow{"LineBusy", 2, "Line Busy"},
                    ErrorTextRow{"LineError", 3, "Line Error"}, ErrorTextRow{"NotListed", 4, "Unknown"},
                    ErrorTextRow{"Busy", 17, "Busy"}, ErrorTextRow{"SeqError", 18, "Seq Error"},
                    ErrorTextRow{"TimeOut", 19, "Time Out"}, ErrorTextRow{"MemFull", 33, "Mem Full"},
                    ErrorTextRow{"NonReset34", 34, "Non Reset"}, ErrorTextRow{"NonReset35", 35, "Non Reset"},
                    ErrorTextRow{"TypeError", 36, "Type Error"}, ErrorTextRow{"SignOn", 39, "Sign On Exists"},
                    ErrorTextRow{"OpenStore", 44, "Open Store Error"}, ErrorTextRow{"Large", 99, "Unknown"}),
    [](const testing::TestParamInfo<ErrorTextRow>& info) { return info.param.name; });

TEST(StatusAnswer, ReadsStatusNumbersAndRegisterCodes)
{
    // Sequence 1, status 05 and 12, four unused characters, registers 1 to 3.
    const QByteArray answer = block("10512xxxx003501");
    EXPECT_EQ(sharp::statusA(answer), 5);
    EXPECT_EQ(sharp::statusB(answer), 12);
    // A register that reports "00" has a code, 0, and is not the same as a register missing from
    // the block.
    EXPECT_EQ(sharp::inlineErrorCode(answer, 1), 0);
    EXPECT_EQ(sharp::inlineErrorCode(answer, 2), 35);
    EXPECT_EQ(sharp::inlineErrorCode(answer, 3), 1);
}

TEST(StatusAnswer, ReadsOnlyWhatTheBlockHolds)
{
    const QByteArray answer = block("10512xxxx01");
    EXPECT_EQ(sharp::inlineErrorCode(answer, 1), 1);
    // Register 2 would be read from the check characters: not text, so no code.
    EXPECT_EQ(sharp::inlineErrorCode(answer, 2), std::nullopt);
    // Register 32 would be at position 72, far past the end of the block.
    EXPECT_EQ(sharp::inlineErrorCode(answer, 32), std::nullopt);
    // The text ends after status A, so status B at position 4 would fall on the check characters.
    EXPECT_EQ(sharp::statusB(block("105")), std::nullopt);
    EXPECT_EQ(sharp::statusA(block("105")), 5);
}

TEST(StatusAnswer, NonDigitsGiveWhatTheArithmeticMakesOfThem)
{
    // "-1": 10 * ('-' - '0') + 1, below zero, so no error listed for it.
    EXPECT_EQ(sharp::twoDigitField(block("1-1"), 2), -29);
}

} // namespace
