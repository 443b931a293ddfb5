/*
 * Checks what the 3300 reports share without a register: turning hex text into characters, and
 * working out a block's record count from its length.
 */
#include "models/sharp3300/tecr_rpt_sharp3300.h"

#include "core/model/tecr_fnct.h"

#include <gtest/gtest.h>

TEST(tEcrRptSharp3300, ReadsTextWithBothSpecialCharacters)
{
    const tEcrRptSharp3300 report;
    // Eight hex digits make four characters: 41 is A, FD becomes ~, FF becomes ` and 42 is B.
    EXPECT_EQ(report.StrFromBuf("41FDFF42", 0, 8), QByteArray("A~`B"));
    EXPECT_EQ(report.GetOptFrmClass(), QStringLiteral("TfmEcrRptOptSharp3300"));
    EXPECT_FALSE(report.FirstRecord());
}

TEST(tEcrRptSharp3300, CountsTheRecordsOfABlockLessItsHeadAndCheck)
{
    const tEcrRptSharp3300 report;
    // A length of 79 less 13 leaves 66, three records of 22.
    EXPECT_EQ(report.RecsInThisBlock(13 + 3 * 22, 22, 45), 3);
    // One byte over is no whole number of records, so it throws.
    EXPECT_THROW((void)report.RecsInThisBlock(13 + 3 * 22 + 1, 22, 45), ERecMismatch);
    // 46 whole records still throw, being over the limit of 45.
    EXPECT_THROW((void)report.RecsInThisBlock(13 + 46 * 22, 22, 45), ERecMismatch);
}
