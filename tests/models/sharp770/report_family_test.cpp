// The 770 report family's shared pieces: the table a definition path names, and the register's
// date and time texts the decoders store.
#include "models/sharp770/report_family.h"

#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"

#include <gtest/gtest.h>

#include <memory>

#include <set>
#include <string>

namespace {

// One definition path with the table name expected from it; name serves as the suffix of the
// test's name.
struct PathCase
{
    const char* name;
    const char* path;
    const char* table;
};

class ReportFamilyPaths : public ::testing::TestWithParam<PathCase>
{
};

// The name ends at the first semicolon and loses its .DB suffix in either letter case, so a path
// listing DptMdn before DeptMrkdwn gives the DptMdn table.
TEST_P(ReportFamilyPaths, NameTheTableByTheFirstFile)
{
    EXPECT_EQ(sharp::TableNameOfPath(QString::fromLatin1(GetParam().path)),
              QString::fromLatin1(GetParam().table));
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

// Lookups go by class name and rows are stored by table, so a repeated class would hide a row and
// a repeated table would mix two reports.
TEST(ReportFamily, StatesEachClassOnceWithItsOwnTable)
{
    std::set<std::string> classes;
    std::set<QString> tables;
    for (const sharp::ReportConstants& row : sharp770::ReportFamily()) {
        EXPECT_TRUE(classes.insert(row.className).second) << row.className;
        // Compared in lower case, so two names that differ only in case count as the same table.
        EXPECT_TRUE(
            tables.insert(sharp::TableNameOfPath(QString::fromLatin1(row.tablePath)).toLower()).second)
            << row.className;
        // Compares addresses, not contents: the lookup must give back the very row of the family,
        // which therefore has to stay in place between calls.
        EXPECT_EQ(sharp::FindReportConstants(row.className, sharp770::ReportFamily()), &row);
    }
    // Adding a report to the family means raising this number.
    EXPECT_EQ(classes.size(), 15u);
    EXPECT_EQ(sharp::FindReportConstants("tEcrRptSharp770", sharp770::ReportFamily()), nullptr);
    EXPECT_EQ(sharp::FindReportConstants("tEcrRptSharp750Srvr", sharp770::ReportFamily()), nullptr);
}

// A class of the family answers its row; its record size adds the header's widths to it.
TEST(ReportFamily, TheReportBaseAnswersEachClassFromItsRow)
{
    registerSharp770Classes();
    const std::unique_ptr<tEcr> model = tEcr::CreateModel<tEcrSharp770>();
    // Returns a report owned by the model, valid as long as model lives. EXPECT is used because
    // googletest's ASSERT macros cannot return from a function with a result; the callers assert
    // on the pointer before using it.
    const auto report = [&](const char* cls) {
        auto* found = dynamic_cast<tEcrRptSharp770*>(model->FindRptByClass(cls));
        EXPECT_NE(found, nullptr) << cls;
        return found;
    };
    tEcrRptSharp770* markdown = report("tEcrRptSharp770DeptMrkDwn");
    ASSERT_NE(markdown, nullptr);
    // No header has been read, so the width it would bring is set by hand; it is part of the 34
    // expected next.
    markdown->SetFieldLen(4, 16);
    EXPECT_EQ(markdown->GetPrgRecSize(), 34);
    // The table takes its name from the row's path, not from the class: DptMdn against DeptMrkDwn.
    EXPECT_EQ(markdown->GetTableName(), QStringLiteral("tEcrRptSharp770DptMdn"));
    EXPECT_EQ(markdown->GetRptCode(), 2);
    EXPECT_TRUE(markdown->GetRjeCode().isEmpty());
    EXPECT_EQ(markdown->GetOptFrmClass(), QStringLiteral("TfrmEcrRptOptSharp750NoZNoZero"));

    tEcrRptSharp770* server = report("tEcrRptSharp770Srvr");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->GetRptName(), QStringLiteral("Server"));
    EXPECT_EQ(server->GetRjeCode(), QByteArray("40"));
    // No width is set on this report beforehand, unlike on the markdown report.
    EXPECT_EQ(server->GetPrgRecSize(), 22);
    EXPECT_EQ(server->GetTableName(), QStringLiteral("tEcrRptSharp770Srvr"));
    EXPECT_EQ(server->GetOptFrmClass(), QStringLiteral("TfmEcrRptOptSharp770Srvr"));
    EXPECT_EQ(server->GetRptFormClass(), QStringLiteral("TQrEcrRptSharp750Srvr"));

    tEcrRptSharp770* time = report("tEcrRptSharp770EmplTim");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetCode3(), QByteArray("800000000000"));
    EXPECT_TRUE(time->GetRjeCode().isEmpty());
    EXPECT_EQ(time->GetRptFormClass(), QStringLiteral("TQrEcrRptSharp770EmplTim"));

    // The base itself is no member: it answers as the 750's.
    tEcrRptSharp770 base;
    // Without a row the table name falls back to the class name and the option form to the 750's.
    EXPECT_EQ(base.Constants(), nullptr);
    EXPECT_EQ(base.GetTableName(), QStringLiteral("tEcrRptSharp770"));
    EXPECT_EQ(base.GetOptFrmClass(), QStringLiteral("TfmEcrRptOptSharp750"));
}

// Arguments are month, day and two-digit year, then hour and minute. The year is counted from
// 2000, so 7 becomes 2007. Only the minute is padded: 9 and 5 give 9:05.
TEST(ReportFamily, WritesTheRegistersDateAndTimeWithoutLeadingZeros)
{
    EXPECT_EQ(sharp::RegisterDateText(3, 5, 7), QStringLiteral("3/5/2007"));
    EXPECT_EQ(sharp::RegisterDateText(12, 24, 26), QStringLiteral("12/24/2026"));
    // A date of zeros is written out like any other, not rejected or left empty.
    EXPECT_EQ(sharp::RegisterDateText(0, 0, 0), QStringLiteral("0/0/2000"));
    EXPECT_EQ(sharp::RegisterTimeText(9, 5), QStringLiteral("9:05"));
    EXPECT_EQ(sharp::RegisterTimeText(0, 0), QStringLiteral("0:00"));
    EXPECT_EQ(sharp::RegisterTimeText(23, 59), QStringLiteral("23:59"));
}

} // namespace
