#include "comm/link/program_request.h"

#include <gtest/gtest.h>

namespace {

struct StartKeyRow
{
    const char* name;
    qint64 option9;
    const char* pattern;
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
    EXPECT_EQ(sharp::isLastBlock(row.block, row.code, 20), row.last);
}

// Blocks as received: STX, text, two check characters, CR.
QByteArray block(QByteArray text)
{
    return '\x02' + text + "00\r";
}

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
    EXPECT_EQ(sharp::sendSubCode(QStringLiteral("PLU"), "tEcrPrgSharp750PLU"), "01");
    EXPECT_EQ(sharp::sendSubCode(QStringLiteral("PLU Append"), "tEcrPrgSharp750PLU"), "00");
    EXPECT_EQ(sharp::sendSubCode(QStringLiteral("PLU Changes Only"), "tEcrPrgSharp750PLU"), "00");
    EXPECT_EQ(sharp::sendSubCode(QStringLiteral("Direct Keys"), "tEcrPrgSharp3300DirectKey"), "00");
    // Exact class name: a derived class is another class.
    EXPECT_EQ(sharp::sendSubCode(QStringLiteral("Direct Keys"), "tEcrPrgSharp3300DirectKeyB"), "01");
}

TEST(ProgramRequest, ProgramCodeIsTwoUpperCaseHexDigits)
{
    EXPECT_EQ(sharp::programCodeText(10), "0A");
    EXPECT_EQ(sharp::programCodeText(0xC8), "C8");
    EXPECT_EQ(sharp::programCodeText(0), "00");
}

TEST(ProgramRequest, BroadcastJobCarriesTheModelsTail)
{
    EXPECT_EQ(sharp::broadcastJobText("1234", QStringLiteral("3300")), "0/31-00/1234/");
    EXPECT_EQ(sharp::broadcastJobText("1234", QStringLiteral("600")), "0/31-00/1234////07/");
    EXPECT_EQ(sharp::broadcastJobText("1234", QStringLiteral("700")), "0/31-00/1234////08/");
}

TEST(ProgramRequest, InLineSettingsComeFromTheModelsSystemProgram)
{
    const auto s3300 = sharp::inLineSourceFor(QStringLiteral("3300"), QStringLiteral("ROM A"));
    ASSERT_TRUE(s3300);
    EXPECT_EQ(s3300->className, "tEcrPrgSharp3300Srv");
    EXPECT_EQ(s3300->inLineField, QStringLiteral("InLine System"));
    EXPECT_EQ(s3300->broadcastField, QStringLiteral("Broadcast Comm"));
    const auto s700 = sharp::inLineSourceFor(QStringLiteral("700"), QStringLiteral("RAV3B"));
    ASSERT_TRUE(s700);
    EXPECT_EQ(s700->className, "tEcrPrgSharp600Srv3B");
    EXPECT_EQ(s700->inLineField, QStringLiteral("InLineSystem"));
    EXPECT_EQ(sharp::inLineSourceFor(QStringLiteral("600"), QStringLiteral("RAV2"))->className,
              "tEcrPrgSharp600Srv");
    EXPECT_EQ(sharp::inLineSourceFor(QStringLiteral("450"), QString()), std::nullopt);
}

TEST(ProgramRequest, OnlyTheNothingToGiveStatusesSkipAFile)
{
    EXPECT_TRUE(sharp::isSkippedFileStatus(4, 2));
    EXPECT_TRUE(sharp::isSkippedFileStatus(4, 1));
    EXPECT_TRUE(sharp::isSkippedFileStatus(1, 10));
    EXPECT_FALSE(sharp::isSkippedFileStatus(4, 3));
    EXPECT_FALSE(sharp::isSkippedFileStatus(1, 5));
    EXPECT_FALSE(sharp::isSkippedFileStatus(-1, -1));
}

} // namespace
