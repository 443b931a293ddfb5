// The 770 report family's shared pieces: the table a definition path names, and the register's
// date and time texts the decoders store.
#include "models/sharp770/report_family.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct PathCase
{
    const char* name;
    const char* path;
    const char* table;
};

class ReportFamilyPaths : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(ReportFamilyPaths, NameTheTableByTheFirstFile)
{
    EXPECT_EQ(sharp770::TableNameOfPath(QString::fromLatin1(GetParam().path)), QString::fromLatin1(GetParam().table));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReportFamilyPaths,
    ::testing::Values(PathCase{"Plain", "tEcrRptSharp770Srvr.DB", "tEcrRptSharp770Srvr"},
                      PathCase{"SecondName", "tEcrRptSharp770DptMdn.DB;tEcrRptSharp770DeptMrkdwn.DB",
                               "tEcrRptSharp770DptMdn"},
                      PathCase{"SameNameTwice", "tEcrRptSharp770IgtStk.DB;tEcrRptSharp770IgtStk.DB",
                               "tEcrRptSharp770IgtStk"},
                      PathCase{"LowerCaseSuffix", "tEcrRptSharp770HlyGp.db", "tEcrRptSharp770HlyGp"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(ReportFamily, StatesEachClassOnceWithItsOwnTable)
{
    std::set<std::string> classes;
    std::set<QString> tables;
    for (const sharp770::ReportConstants& row : sharp770::ReportFamily()) {
        EXPECT_TRUE(classes.insert(row.className).second) << row.className;
        EXPECT_TRUE(tables.insert(sharp770::TableNameOfPath(QString::fromLatin1(row.tablePath)).toLower()).second)
            << row.className;
        EXPECT_EQ(sharp770::FindReportConstants(row.className), &row);
    }
    EXPECT_EQ(classes.size(), 15u);
    EXPECT_EQ(sharp770::FindReportConstants("tEcrRptSharp770"), nullptr);
    EXPECT_EQ(sharp770::FindReportConstants("tEcrRptSharp750Srvr"), nullptr);
}

TEST(ReportFamily, WritesTheRegistersDateAndTimeWithoutLeadingZeros)
{
    EXPECT_EQ(sharp770::RegisterDateText(3, 5, 7), QStringLiteral("3/5/2007"));
    EXPECT_EQ(sharp770::RegisterDateText(12, 24, 26), QStringLiteral("12/24/2026"));
    EXPECT_EQ(sharp770::RegisterDateText(0, 0, 0), QStringLiteral("0/0/2000"));
    EXPECT_EQ(sharp770::RegisterTimeText(9, 5), QStringLiteral("9:05"));
    EXPECT_EQ(sharp770::RegisterTimeText(0, 0), QStringLiteral("0:00"));
    EXPECT_EQ(sharp770::RegisterTimeText(23, 59), QStringLiteral("23:59"));
}

} // namespace
