// The 770's server, transactions, employee, markdown, hourly-group and ingredient-stock reports
// read from the simulated 770 over the real link in whole sessions, read (X) and reset (Z),
// imported into their tables and the poll index, and printed to PDF with zero skip on and off.
// The rows stored are the rows the fixtures expect; a poll with a bad clock time imports whole,
// its fault in the session's progress text.
#include "tests/models/sharp770/report_session.h"

using namespace sharp770test;

namespace {

using Records = sim::Sharp770StaffGtRecords;

struct ReportPoll
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int mode;                          // option 5: 1 resets (Z)
    int zCounter;                      // the Z counter a resetting read of it gets; 0 none
    const char* printedText;           // a text the printout shows with zero skip on
    const char* skippedText = nullptr; // a text it shows with zero skip off only
    const char* note = nullptr;        // a text the session's progress notes
    bool awaitsGrandTotals = false;    // the poll index marks it for the consolidated totals
};

void PrintTo(const ReportPoll& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp770ReportPolls : public ReportSession, public ::testing::WithParamInterface<ReportPoll>
{
};

} // namespace

TEST_P(Sharp770ReportPolls, IsReadStoredAndPrinted)
{
    const ReportPoll& row = GetParam();
    const std::optional<sim::ReportFixture> fixture = serveFixture(row.reportClass, fixturePath(row.fixture));
    ASSERT_TRUE(fixture.has_value());
    std::vector<std::pair<int, int>> options = fixture->options;
    options.emplace_back(5, row.mode);
    const qint32 pollId = poll(row.reportClass, options);
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_reg.resets(), resetsRegister(row.reportClass) ? row.mode : 0);

    EXPECT_EQ(pollField(pollId, allpolls::kPollType).toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, allpolls::kEcrRptClass).toString(), s(row.reportClass));
    EXPECT_EQ(pollField(pollId, allpolls::kZCounter).toLongLong(), row.mode == 1 ? row.zCounter : 0);
    EXPECT_EQ(pollField(pollId, "Misc Info 2").toInt() == -13, row.awaitsGrandTotals);

    expectStoredAsFixture(row.reportClass, pollId, fixturePath(row.fixture));
    if (row.note != nullptr)
        expectNoted(s(row.note));
    expectPrinted(row.reportClass, pollId, row.printedText, row.skippedText);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp770ReportPolls,
    ::testing::Values(
        ReportPoll{"EmployeeSalesX", "tEcrRptSharp770EmplSls", "tEcrRptSharp770EmplSls", 0, 0, "$123.46"},
        ReportPoll{"EmployeeSalesZ", "tEcrRptSharp770EmplSls", "tEcrRptSharp770EmplSls", 1, 0, "$2.00"},
        ReportPoll{"MarkdownX", "tEcrRptSharp770DeptMrkDwn", "tEcrRptSharp770DeptMrkDwn", 0, 0,
                   "Dept. Markdown"},
        ReportPoll{"HourlyGroupX", "tEcrRptSharp770HourlyGrp", "tEcrRptSharp770HourlyGrp", 0, 0, "DRINKS"},
        ReportPoll{"HourlyGroupZ", "tEcrRptSharp770HourlyGrp", "tEcrRptSharp770HourlyGrp", 1, 0, "DRINKS"},
        ReportPoll{"IngredientStockX", "tEcrRptSharp770IngrdntStck", "tEcrRptSharp770IngrdntStck", 0, 0,
                   "SUGARCUB"},
        ReportPoll{"IngredientStockZ", "tEcrRptSharp770IngrdntStck", "tEcrRptSharp770IngrdntStck", 1, 0,
                   "FLOUR"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });
// The reports that name their rows from the 770's server, employee, job-location and grand-total
// tables.
INSTANTIATE_TEST_SUITE_P(
    NamedReports, Sharp770ReportPolls,
    ::testing::Values(
        ReportPoll{"ServerX", "tEcrRptSharp770Srvr", "tEcrRptSharp770Srvr", 0, 0, "SERVER"},
        ReportPoll{"ServerZ", "tEcrRptSharp770Srvr", "tEcrRptSharp770Srvr", 1, 8, "CASH"},
        ReportPoll{"TransactionsX", "tEcrRptSharp770Trans", "tEcrRptSharp770Trans", 0, 0, "Current GT 1"},
        ReportPoll{"TransactionsZ", "tEcrRptSharp770Trans", "tEcrRptSharp770Trans", 1, 6, "Training GT"},
        ReportPoll{"TransactionsInLine", "tEcrRptSharp770Trans", "tEcrRptSharp770Trans-inline", 0, 0,
                   "Consolidated GT ", nullptr, nullptr, true},
        ReportPoll{"EmployeeTimeX", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim", 0, 0, "8:45:00"},
        ReportPoll{"EmployeeTimeZ", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim", 1, 0, "GRILL"},
        ReportPoll{"EmployeeTimeLongShift", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim-longshift", 0,
                   0, "26:00:00", "Brk-In"},
        ReportPoll{"EmployeeTimeBadTime", "tEcrRptSharp770EmplTim", "tEcrRptSharp770EmplTim-badtime", 0, 0,
                   "Time-In", nullptr, "is not a time of day"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });

// A transactions poll of an in-line system read over all registers waits in the poll index for
// the consolidated grand totals: the next time they are saved from the register, its four
// grand-total rows take them and the mark is cleared; the register's records stay as read.
TEST_F(Sharp770ReportPolls, TheNextConsolidatedTotalsCompleteAnInLinePoll)
{
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixturePath("tEcrRptSharp770Trans-inline"));
    ASSERT_TRUE(fixture.has_value());
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        sim::applyProgramRows(*fixture, *found->Ecr());
    }
    m_reg.setReport(49, fixture->blockTexts);
    std::vector<std::pair<int, int>> options = fixture->options;
    options.emplace_back(5, 0);
    const qint32 pollId = poll("tEcrRptSharp770Trans", options);
    ASSERT_GT(pollId, 0);
    ASSERT_EQ(pollField(pollId, "Misc Info 2").toInt(), -13);

    m_tables.setRecords(Records::kGtConsolidatedCode, {Records::grandTotals({500, -600, 700, 800})});
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp770GTCnsldt"));
    EXPECT_TRUE(pollField(pollId, "Misc Info 2").isNull());
    const QStringList rows = storedRows("tEcrRptSharp770Trans", pollId).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(rows, (QStringList{
                        s("Label=1 | Function=996 | Desc=Consolidated GT  | Amount=5.00 | Quantity="),
                        s("Label=2 | Function=997 | Desc=Consolidated GT  | Amount=-6.00 | Quantity="),
                        s("Label=3 | Function=998 | Desc=Consolidated GT  | Amount=7.00 | Quantity="),
                        s("Label=4 | Function=999 | Desc=Training GT | Amount=8.00 | Quantity="),
                        s("Label=513 | Function=1 | Desc=Undefined | Amount=1.00 | Quantity=1"),
                        s("Label=514 | Function=2 | Desc=Undefined | Amount=-2.00 | Quantity=2"),
                        s("Label=515 | Function=3 | Desc=Undefined | Amount=3.00 | Quantity=-3"),
                    }));
}

// The model's time-keeping answer over a polled employee-time report: the hours of each
// employee and job, from the edited times the poll stored.
TEST_F(Sharp770ReportPolls, TheTimeKeepingAnswerOfAPolledEmployeeTimeReportGivesItsPairs)
{
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixturePath("tEcrRptSharp770EmplTim"));
    ASSERT_TRUE(fixture.has_value());
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        sim::applyProgramRows(*fixture, *found->Ecr());
    }
    m_reg.setReport(93, fixture->blockTexts);
    const qint32 pollId = poll("tEcrRptSharp770EmplTim", {{5, 0}});
    ASSERT_GT(pollId, 0);
    const std::unique_ptr<tMachine> found = FindMachine(kMachine);
    QStringList lines{s("36892")};
    found->Ecr()->GetTKPoll(lines, QString::number(pollId));
    // Employee 7 worked 8:00 to the break at 12:00 and 12:30 to the edited 17:15 at job 1;
    // employee 9's time in has no time out yet. A summary row names no job.
    EXPECT_EQ(lines, (QStringList{s("4"), s("7, Job 0"), s("00:00"), s("7, Job 1"), s("08:45"), s("9, Job 0"),
                                  s("00:00"), s("9, Job 2"), s("00:00")}))
        << lines.join(s(" / ")).toStdString();
}
