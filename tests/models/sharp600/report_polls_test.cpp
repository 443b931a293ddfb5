// The 600's PLU/UPC, dynamic UPC, customer sales and daily net reports polled from the simulated
// 600 over the real link in whole sessions, read (X) and reset (Z): the request each asks with,
// the job after the read, the poll index row and the rows stored are the fixtures'; the daily net
// report printed to PDF.
#include "tests/models/sharp600/report_session_600.h"

#include "tests/support/names.h"

#include <string>

namespace {

using testsupport::s;

struct ReportPoll
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int mode;              // option 5: 1 resets (Z)
    int zCounter;          // the poll's Z counter after a resetting read; 0 none
    int code;              // the report code asked for
    const char* code3;     // the parameter string the request carries (before its eight zeros)
    const char* job;       // the last parameter of the job after the read
    int registers = 0;     // option 7
};

void PrintTo(const ReportPoll& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp600ReportPolls : public Sharp600ReportSession, public ::testing::WithParamInterface<ReportPoll>
{
};

TEST_P(Sharp600ReportPolls, AsksReadsAndStoresTheReport)
{
    const ReportPoll& row = GetParam();
    const std::optional<Options> options =
        holdFixture(row.reportClass, s(row.fixture), {{5, row.mode}, {7, row.registers}});
    ASSERT_TRUE(options.has_value());
    const qint32 pollId = poll(row.reportClass, *options);
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_reg.resets(), row.mode);

    const auto requests = commandsOf("20");
    ASSERT_FALSE(requests.empty());
    const auto& request = requests.back();
    EXPECT_EQ(request.params.value(0), QByteArray::number(row.code, 16).toUpper().rightJustified(2, '0'));
    if (row.code3 != nullptr) {
        EXPECT_EQ(request.params.value(3), QByteArray(row.code3) + "00000000");
    }
    const auto jobs = commandsOf("32");
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back().params.value(4), QByteArray(row.job));
    // Registers of an in-line system are gathered first.
    const bool gathered = row.registers != 0 && row.registers % 2 == 0;
    EXPECT_EQ(jobs.size(), gathered ? 2u : 1u);
    if (gathered) {
        EXPECT_EQ(jobs.front().sub, QByteArray("30"));
    }

    EXPECT_EQ(pollField(pollId, "Poll Type").toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, "EcrRptClass").toString(), s(row.reportClass));
    EXPECT_EQ(pollField(pollId, "Z Counter").toLongLong(), row.mode == 1 ? row.zCounter : 0);
    EXPECT_EQ(storedRows(row.reportClass, pollId).toStdString(), expectedRows(s(row.fixture)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    PluReports, Sharp600ReportPolls,
    ::testing::Values(
        ReportPoll{"PluX", "tEcrRptSharp600Plu", "tEcrRptSharp600Plu", 0, 0, 17, "010001000180", "08"},
        ReportPoll{"PluZ", "tEcrRptSharp600Plu", "tEcrRptSharp600Plu", 1, 10, 17, "010001000180", "08"},
        ReportPoll{"PluLongX", "tEcrRptSharp600Plu", "tEcrRptSharp600Plu-long", 0, 0, 17, "010001000100", "08"},
        ReportPoll{"PluArea2X", "tEcrRptSharp600Plu", "tEcrRptSharp600Plu-area2", 0, 0, 17, "008000800080", "08"},
        ReportPoll{"PluLongArea2Z", "tEcrRptSharp600Plu", "tEcrRptSharp600Plu-longarea2", 1, 10, 17,
                   "018001800180", "08"},
        ReportPoll{"PluByDeptX", "tEcrRptSharp600PluByDept", "tEcrRptSharp600PluByDept", 0, 0, 17, "010001000180",
                   "08"},
        ReportPoll{"PluByDeptZ", "tEcrRptSharp600PluByDept", "tEcrRptSharp600PluByDept", 1, 10, 17,
                   "010001000180", "08"},
        ReportPoll{"PluStockX", "tEcrRptSharp600PluStck", "tEcrRptSharp600PluStck", 0, 0, 17, "140000000000",
                   "07"},
        ReportPoll{"PluStockZ", "tEcrRptSharp600PluStck", "tEcrRptSharp600PluStck", 1, 0, 17, "140000000000",
                   "07"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    DynamicUpcReports, Sharp600ReportPolls,
    ::testing::Values(
        ReportPoll{"DynUpcX", "tEcrRptSharp600DynUpc", "tEcrRptSharp600DynUpc", 0, 0, 50, "010001000180", "08"},
        ReportPoll{"DynUpcZ", "tEcrRptSharp600DynUpc", "tEcrRptSharp600DynUpc", 1, 0, 50, "010001000180", "08"},
        ReportPoll{"DynUpcByDeptX", "tEcrRptSharp600DynUpcByDept", "tEcrRptSharp600DynUpcByDept", 0, 0, 50, nullptr,
                   "07"},
        ReportPoll{"DynUpcByDeptZ", "tEcrRptSharp600DynUpcByDept", "tEcrRptSharp600DynUpcByDept", 1, 0, 50, nullptr,
                   "07"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CustomerAndDailyReports, Sharp600ReportPolls,
    ::testing::Values(
        ReportPoll{"CustomerSales1X", "tEcrRptSharp600CustSales1", "tEcrRptSharp600CustSales", 0, 0, 175,
                   "800000000000", "07"},
        ReportPoll{"CustomerSales1Z", "tEcrRptSharp600CustSales1", "tEcrRptSharp600CustSales", 1, 0, 175,
                   "800000000000", "07"},
        ReportPoll{"CustomerSales2X", "tEcrRptSharp600CustSales", "tEcrRptSharp600CustSales", 0, 0, 175,
                   "800000000000", "07"},
        ReportPoll{"CustomerSales2Z", "tEcrRptSharp600CustSales", "tEcrRptSharp600CustSales", 1, 0, 175,
                   "800000000000", "07"},
        ReportPoll{"DailyNetX", "tEcrRptSharp600Daily", "tEcrRptSharp600Daily", 0, 0, 113, "010000000000", "07", 1},
        ReportPoll{"DailyNetZ", "tEcrRptSharp600Daily", "tEcrRptSharp600Daily", 1, 14, 113, "010000000000", "07", 1},
        ReportPoll{"DailyNetAllRegistersZ", "tEcrRptSharp600Daily", "tEcrRptSharp600Daily", 1, 14, 121,
                   "001000000000", "07", 2}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });

// The daily net report prints with the 750's daily printout: the days with two-digit month and
// day, the amounts.
TEST_F(Sharp600ReportPolls, PrintsTheDailyNetReport)
{
    const std::optional<Options> options = holdFixture("tEcrRptSharp600Daily", s("tEcrRptSharp600Daily"), {{5, 0}});
    ASSERT_TRUE(options.has_value());
    const qint32 pollId = poll("tEcrRptSharp600Daily", *options);
    ASSERT_GT(pollId, 0);
    const QString text = printed("tEcrRptSharp600Daily", pollId);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    for (const char* shown : {"Daily Report", "03/07/2005", "12/31/2099", "$1,234.56", "-$12.34"})
        EXPECT_TRUE(text.contains(s(shown))) << shown << "\n" << text.toStdString();
}

} // namespace
