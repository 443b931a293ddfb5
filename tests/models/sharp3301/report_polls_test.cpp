// The 3301 reports read from the simulated 3301 over the real link in whole sessions, read (X)
// and reset (Z), imported into their tables and the poll index, and printed to PDF. The rows
// stored are the rows the decoder fixtures (tests/fixtures/sharp3301/reports) expect; polls
// with faults import whole, their faults in the session's progress text.
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "tests/models/counted_report_session.h"
#include "tests/sim/sharp3301_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Each row of one value-parameterized test drives a full poll: the fixture is served, the report
// is polled with the fixture's options plus the row's mode, and the outcome is checked at the
// register, in the poll index, in the stored rows and in the printed text. The fixture class names
// the machine and picks its model for the row; the session work is in its base. The poll id ties
// the later checks together, so they have to follow a successful poll. This name goes to the
// session and is looked for again in the printout.
const QString kReportPollsMachine = QStringLiteral("REG3301");

using testsupport::s;

QString fixturePath(const char* fixture)
{
    // The macro has to expand to a string literal, because it is joined to the rest of the path at
    // compile time. For "tEcrRptSharp3301Daily" the path ends in
    // /reports/tEcrRptSharp3301Daily.blocks.
    return QStringLiteral(KERVALE_SHARP3301_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

// The table below fills these fields by position, so a new field belongs at the end with a
// default. The two defaults let ordinary rows stop after printedText.
struct ReportPoll
{
    // Becomes the last part of the test's name, so GoogleTest needs it unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    const char* reportClass;
    // Kept apart from the class because one class can have several fixtures: HourlyX and HourlyZ
    // read different ones.
    const char* fixture;
    // Also serves as the expected reset count of a report that resets, so only 0 and 1 fit.
    int mode;                   // option 5: 1 resets (Z)
    const char* printedText;    // a text the printout shows
    bool rbe2e = false;         // read from an RBE2E
    const char* note = nullptr; // a text the session's progress notes
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in ReportPoll's
// namespace; without it a failing row would be shown as raw bytes.
void PrintTo(const ReportPoll& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp3301ReportPolls
    : public CountedReportSession<tEcrSharp3301_1E, &registerSharp3301Classes, sim::Sharp3301Tables>,
      public ::testing::WithParamInterface<ReportPoll>
{
protected:
    Sharp3301ReportPolls() : CountedReportSession(kReportPollsMachine) {}

    // The base is instantiated with the RBE1E; this override swaps in the RBE2E for the rows that
    // ask for it.
    const TClass& modelClass() const override
    {
        return GetParam().rbe2e ? tEcrSharp3301_2E::StaticClass() : tEcrSharp3301_1E::StaticClass();
    }
};

} // namespace

TEST_P(Sharp3301ReportPolls, IsReadStoredAndPrinted)
{
    const ReportPoll& row = GetParam();
    const std::optional<sim::ReportFixture> fixture = serveFixture(row.reportClass, fixturePath(row.fixture));
    // The optional has to be checked before fixture->options is read through it below.
    ASSERT_TRUE(fixture.has_value());
    // The grand totals the link reads before a transactions report are the fixtures'.
    m_register->setGrandTotals(false, 100, 200, 300);
    // Both sets are loaded for every row, which spares the test a branch on the report class. The
    // last total is negative, so the sign matters too.
    m_register->setGrandTotals(true, 9999, 1, -700);
    std::vector<std::pair<int, int>> options = fixture->options;
    // The mode is added to a copy because the fixture is const: DailyX polls with the fixture's
    // options and (5, 0), DailyZ with the same options and (5, 1).
    options.emplace_back(5, row.mode);
    const qint32 pollId = poll(row.reportClass, options);
    // A failed poll stops the test here, since the index, row and printout checks below look the
    // poll up by this id.
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // A Z poll of a class for which resetsRegister is false still expects 0 resets, although its
    // poll type is stored as Z.
    EXPECT_EQ(m_reg.resets(), resetsRegister(row.reportClass) ? row.mode : 0);
    EXPECT_EQ(pollField(pollId, allpolls::kPollType).toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, allpolls::kEcrRptClass).toString(), s(row.reportClass));

    // The expected rows come from the same file that was served, so a new entry in the table needs
    // no expected rows of its own here.
    expectStoredAsFixture(row.reportClass, pollId, fixturePath(row.fixture));
    if (row.note != nullptr)
        expectNoted(s(row.note));

    const QString text = printed(row.reportClass, pollId);
    // Stopping on an empty text keeps the two searches below from adding failures that say nothing
    // new.
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    EXPECT_TRUE(text.contains(kReportPollsMachine)) << text.toStdString();
    EXPECT_TRUE(text.contains(s(row.printedText))) << text.toStdString();
}

// The lambda at the end names the tests, for example
// Reports/Sharp3301ReportPolls.IsReadStoredAndPrinted/DailyX. An X and a Z row on one fixture can
// look for different texts and so cover more of the printout: 3/5/2007 and 3/6/2007 are both
// expected from the daily fixture. A row for an RBE2E fixture has to set rbe2e, or it would be
// polled from an RBE1E. EmployeeTimeBadTime spells out false just to reach the note after it.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3301ReportPolls,
    ::testing::Values(
        ReportPoll{"DailyX", "tEcrRptSharp3301Daily", "tEcrRptSharp3301Daily", 0, "3/5/2007"},
        ReportPoll{"DailyZ", "tEcrRptSharp3301Daily", "tEcrRptSharp3301Daily", 1, "3/6/2007"},
        ReportPoll{"DeptX", "tEcrRptSharp3301Dept", "tEcrRptSharp3301Dept", 0, "MILK"},
        ReportPoll{"DeptZ", "tEcrRptSharp3301Dept", "tEcrRptSharp3301Dept", 1, "BREAD"},
        ReportPoll{"MarkdownX", "tEcrRptSharp3301DeptMrkDwn", "tEcrRptSharp3301DeptMrkDwn", 0, "COUPON"},
        ReportPoll{"MarkdownZ", "tEcrRptSharp3301DeptMrkDwn", "tEcrRptSharp3301DeptMrkDwn", 1, "Undefined"},
        ReportPoll{"DriveThruX", "tEcrRptSharp3301DrvThru", "tEcrRptSharp3301DrvThru-rbe2e", 0, "FRIES", true},
        ReportPoll{"DriveThruZ", "tEcrRptSharp3301DrvThru", "tEcrRptSharp3301DrvThru-rbe2e", 1, "Undefined", true},
        ReportPoll{"DriveThruClosedX", "tEcrRptSharp3301DrvThruClsd", "tEcrRptSharp3301DrvThruClsd", 0, "$22.34"},
        ReportPoll{"DriveThruClosedZ", "tEcrRptSharp3301DrvThruClsd", "tEcrRptSharp3301DrvThruClsd", 1, "Car Number"},
        ReportPoll{"EmployeeSalesX", "tEcrRptSharp3301EmplSls", "tEcrRptSharp3301EmplSls", 0, "$12.50"},
        ReportPoll{"EmployeeSalesZ", "tEcrRptSharp3301EmplSls", "tEcrRptSharp3301EmplSls", 1, "$15.75"},
        ReportPoll{"EmployeeTimeX", "tEcrRptSharp3301EmplTim", "tEcrRptSharp3301EmplTim", 0, "18:30"},
        ReportPoll{"EmployeeTimeZ", "tEcrRptSharp3301EmplTim", "tEcrRptSharp3301EmplTim", 1, "8:45"},
        ReportPoll{"EmployeeTimeBadTime", "tEcrRptSharp3301EmplTim", "tEcrRptSharp3301EmplTim-badtime", 0, "Time-In",
                   false, "is not a time of day"},
        ReportPoll{"GluX", "tEcrRptSharp3301Glu", "tEcrRptSharp3301Glu-rbe2e", 0, "FRIES 2E", true},
        ReportPoll{"GluZ", "tEcrRptSharp3301Glu", "tEcrRptSharp3301Glu-rbe2e", 1, "ANN", true},
        ReportPoll{"GluClosedX", "tEcrRptSharp3301GluClsd", "tEcrRptSharp3301GluClsd", 0, "$40.00"},
        ReportPoll{"GluClosedZ", "tEcrRptSharp3301GluClsd", "tEcrRptSharp3301GluClsd", 1, "Order Number"},
        ReportPoll{"HourlyX", "tEcrRptSharp3301Hourly", "tEcrRptSharp3301Hourly", 0, "10:45"},
        ReportPoll{"HourlyZ", "tEcrRptSharp3301Hourly", "tEcrRptSharp3301Hourly-hours", 1, "11:00 PM"},
        ReportPoll{"HourlyGroupX", "tEcrRptSharp3301HourlyGrp", "tEcrRptSharp3301HourlyGrp", 0, "LUNCH"},
        ReportPoll{"HourlyGroupZ", "tEcrRptSharp3301HourlyGrp", "tEcrRptSharp3301HourlyGrp", 1, "LUNCH"},
        ReportPoll{"IngredientStockX", "tEcrRptSharp3301IngrdntStck", "tEcrRptSharp3301IngrdntStck", 0, "FLOUR"},
        ReportPoll{"PluX", "tEcrRptSharp3301Plu", "tEcrRptSharp3301Plu", 0, "COLA L2"},
        ReportPoll{"PluZ", "tEcrRptSharp3301Plu", "tEcrRptSharp3301Plu", 1, "WATER"},
        ReportPoll{"Plu2EX", "tEcrRptSharp3301Plu2E", "tEcrRptSharp3301Plu2E", 0, "COLA 2E", true},
        ReportPoll{"Plu2EZ", "tEcrRptSharp3301Plu2E", "tEcrRptSharp3301Plu2E", 1, "COLA 2E", true},
        ReportPoll{"PluByDeptX", "tEcrRptSharp3301PluByDept", "tEcrRptSharp3301PluByDept", 0, "Group Totals:"},
        ReportPoll{"PluByDeptZ", "tEcrRptSharp3301PluByDept", "tEcrRptSharp3301PluByDept", 1, "COLA"},
        ReportPoll{"PluByDept2EX", "tEcrRptSharp3301PluByDept2E", "tEcrRptSharp3301PluByDept2E", 0, "COLA 2E", true},
        ReportPoll{"PluByDept2EZ", "tEcrRptSharp3301PluByDept2E", "tEcrRptSharp3301PluByDept2E", 1, "COLA 2E", true},
        ReportPoll{"PluStockX", "tEcrRptSharp3301PluStck", "tEcrRptSharp3301PluStck", 0, "CHEESEBURGER LGE"},
        ReportPoll{"ServerX", "tEcrRptSharp3301Srvr", "tEcrRptSharp3301Srvr", 0, "SALES"},
        ReportPoll{"ServerZ", "tEcrRptSharp3301Srvr", "tEcrRptSharp3301Srvr", 1, "CASH"},
        // An RBE2E names the log's PLU lines from its own PLU program.
        ReportPoll{"TLogRbe2eX", "tEcrRptSharp3301TLog", "tEcrRptSharp3301TLog-rbe2e", 0, "COLA 2E", true},
        ReportPoll{"TransactionsX", "tEcrRptSharp3301Trans", "tEcrRptSharp3301Trans", 0, "Current GT 1"},
        ReportPoll{"TransactionsInLineZ", "tEcrRptSharp3301Trans", "tEcrRptSharp3301Trans-inline", 1,
                   "Consolidated GT 1"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });
