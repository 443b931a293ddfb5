/*
 * Checks, on fixed values, the text that the sharp functions put into a program request and how
 * they judge what comes back. Rows of data drive the two parameterized suites, for the start key
 * and the last-block mark, and plain tests cover the rest. The in-line settings test also needs
 * models, so it sets up tEcrSharpLinkTest objects and overrides what they report. No state passes
 * from one test to another.
 */
#include "comm/link/program_request.h"

#include "core/model/tecr.h"
#include "tests/comm/link/program_test_model.h"

#include <gtest/gtest.h>

namespace {

struct StartKeyRow
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters and digits.
    const char* name;
    qint64 option9;
    const char* pattern;
    // Pads the key with zeros on the right: 10 at length 8 gives 0A000000, while length 0 leaves
    // 255 as FF. With no key there is nothing to pad, so option 0 stays empty even at length 8,
    // and a pattern such as AB12 is not stretched to 10.
    int patternLength;
    const char* key;
};

class ReceiveStartKey : public testing::TestWithParam<StartKeyRow>
{
};

TEST_P(ReceiveStartKey, ComesFromOptionNineOrThePattern)
{
    const StartKeyRow& row = GetParam();
    EXPECT_EQ(sharp::receiveStartKey(row.option9, row.pattern, row.patternLength), QByteArray(row.key));
}

INSTANTIATE_TEST_SUITE_P(ProgramRequest, ReceiveStartKey,
                         testing::Values(StartKeyRow{"NoOption", 0, "", 8, ""},
                                         StartKeyRow{"NegativeOptionNamesNoKey", -5, "", 8, ""},
                                         StartKeyRow{"OneByte", 10, "", 8, "0A000000"},
                                         StartKeyRow{"LargestOneByte", 255, "", 0, "FF"},
                                         // Eight digits without the first: 300 is 0000012C.
                                         StartKeyRow{"SevenDigits", 300, "", 0, "000012C"},
                                         StartKeyRow{"SevenDigitsPadded", 300, "", 10, "000012C000"},
                                         StartKeyRow{"PatternReplacesTheKey", 300, "AB12", 10, "AB12"}),
                         [](const testing::TestParamInfo<StartKeyRow>& info) { return info.param.name; });

struct LastBlockRow
{
    const char* name;
    QByteArray block;
    qint32 code;
    bool last;
};

class LastBlockMark : public testing::TestWithParam<LastBlockRow>
{
};

TEST_P(LastBlockMark, SitsWhereTheProgramCodeSays)
{
    const LastBlockRow& row = GetParam();
    // 20 is the RamFlByteSz of these rows, so a RAM-file block has its mark at position 27.
    EXPECT_EQ(sharp::isLastBlock(row.block, row.code, 20), row.last);
}

// Blocks as received: STX, text, two check characters, CR.
QByteArray block(QByteArray text)
{
    // STX is position 0, so the mark at position 9 is the ninth character of the text. The check
    // is a fixed 00 whatever the text.
    return '\x02' + text + "00\r";
}

// CheckIsNoMark is written out in full because its check is 11: the text is 10A01000 and position
// 9 already holds the first check character. Its literal is split after \x02, since a hex escape
// would otherwise swallow the digits that follow.
INSTANTIATE_TEST_SUITE_P(
    ProgramRequest, LastBlockMark,
    testing::Values(LastBlockRow{"MarkAtNine", block("10A0100010ABC"), 0x0A, true},
                    LastBlockRow{"NoMarkAtNine", block("10A0100000ABC"), 0x0A, false},
                    // A RAM-file program looks at RamFlByteSz + 7 only.
                    LastBlockRow{"RamFileMark", block("1C8010000000000000000000001000"), 0xC8, true},
                    LastBlockRow{"RamFileIgnoresNine", block("1C8010001000000000000000000000"), 0xC8, false},
                    LastBlockRow{"CodeBelowRamFile", block("1BF0100010000000000000000000000"), 0xBF, true},
                    // The mark must be text: a block that ends before it is not the last, and the
                    // check characters are no mark.
                    LastBlockRow{"ShortBlock", block("10A01"), 0x0A, false},
                    LastBlockRow{"CheckIsNoMark",
                                 QByteArray("\x02"
                                            "10A010001"
                                            "1\r"),
                                 0x0A, false}),
    [](const testing::TestParamInfo<LastBlockRow>& info) { return info.param.name; });

TEST(ProgramRequest, SendSubCodeSaysWhetherTheTableIsReplaced)
{
    // As the class says (tEcrPrgSharp::SendAddsRows), whatever its name.
    EXPECT_EQ(sharp::sendSubCode(true), "00");
    // The argument is true when the table is replaced and false when rows are added to it.
    EXPECT_EQ(sharp::sendSubCode(false), "01");
}

TEST(ProgramRequest, ProgramCodeIsTwoUpperCaseHexDigits)
{
    EXPECT_EQ(sharp::programCodeText(10), "0A");
    EXPECT_EQ(sharp::programCodeText(0xC8), "C8");
    EXPECT_EQ(sharp::programCodeText(0), "00");
}

TEST(ProgramRequest, BroadcastJobCarriesTheModelsTail)
{
    // Each family's tail: tests/models/common/link_rules_test.cpp.
    EXPECT_EQ(sharp::broadcastJobText("1234", ""), "0/31-00/1234/");
    // A tail comes after three empty parts, hence the four slashes; without one the job ends at
    // the first slash.
    EXPECT_EQ(sharp::broadcastJobText("1234", "07"), "0/31-00/1234////07/");
    EXPECT_EQ(sharp::broadcastJobText("1234", "08"), "0/31-00/1234////08/");
}

TEST(ProgramRequest, InLineSettingsComeFromTheModelsSystemProgram)
{
    // A model that keeps the settings under the usual fields, and one whose ROM keeps them in a
    // program and fields of other names.
    const tEcrSharpLinkTest sharp3300(QStringLiteral("3300"));
    tEcrSharpLinkTest rom3B(QStringLiteral("700"));
    rom3B.setProgram(SharpProgram::Srv, "tEcrPrgSharp600Srv3B");
    rom3B.setInLineFields({QStringLiteral("InLineSystem"), QStringLiteral("BroadcastComm")});
    const struct
    {
        // A reference, so both models must outlive the array.
        const tEcr& model;
        sharp::InLineSource expected;
    } rows[] = {
        {sharp3300, {"tEcrPrgSharp3300Srv", QStringLiteral("InLine System"), QStringLiteral("Broadcast Comm")}},
        {rom3B, {"tEcrPrgSharp600Srv3B", QStringLiteral("InLineSystem"), QStringLiteral("BroadcastComm")}},
    };
    for (const auto& row : rows) {
        const auto source = sharp::inLineSourceFor(row.model);
        // Stops here on an empty result, as the lines below dereference it. The class name tells
        // which row failed, since the loop has no test names.
        ASSERT_TRUE(source) << row.expected.className.constData();
        EXPECT_EQ(source->className, row.expected.className);
        EXPECT_EQ(source->inLineField, row.expected.inLineField);
        EXPECT_EQ(source->broadcastField, row.expected.broadcastField);
    }

    // No system program, or no Sharp model: no in-line settings.
    tEcrSharpLinkTest withoutSrv(QStringLiteral("450"));
    // An empty name is stored as an override and wins over the family's default
    // tEcrPrgSharp450Srv.
    withoutSrv.setProgram(SharpProgram::Srv, {});
    EXPECT_EQ(sharp::inLineSourceFor(withoutSrv), std::nullopt);
    EXPECT_EQ(sharp::inLineSourceFor(tEcr()), std::nullopt);
}

TEST(ProgramRequest, OnlyTheNothingToGiveStatusesSkipAFile)
{
    // Both numbers decide: 4 skips the file with 2 or 1 but not with 3, and 1 skips it with 10 but
    // not with 5.
    EXPECT_TRUE(sharp::isSkippedFileStatus(4, 2));
    EXPECT_TRUE(sharp::isSkippedFileStatus(4, 1));
    EXPECT_TRUE(sharp::isSkippedFileStatus(1, 10));
    EXPECT_FALSE(sharp::isSkippedFileStatus(4, 3));
    EXPECT_FALSE(sharp::isSkippedFileStatus(1, 5));
    EXPECT_FALSE(sharp::isSkippedFileStatus(-1, -1));
}

} // namespace
