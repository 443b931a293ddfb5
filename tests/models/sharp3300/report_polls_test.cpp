// The eight 3300 reports read from the simulated 3300 over the real link in whole sessions, read
// (X) and reset (Z), imported into their tables and the poll index, and printed to PDF with zero
// skip on and off. The rows stored are the rows the decoder fixtures expect; a poll with a bad
// clock time or a sixth price level imports whole, its faults in the session's progress text.
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "tests/models/counted_report_session.h"
#include "tests/sim/sharp3300_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace {

using Counter = sim::Sharp750ReportRegister::ZCounter;

const QString kReportPollsMachine = QStringLiteral("REG3300");

using testsupport::s;

QString fixturePath(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP3300_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

// The Z counters of the simulated register, all different.
constexpr std::array<int, 12> kZCounters{5, 6, 7, 8, 9, 10, 11, 12, 13, 41, 17, 23};

struct ReportPoll
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int mode;                          // option 5: 1 resets (Z)
    std::optional<Counter> zCounter;   // the counter a resetting read of it counts on
    const char* printedText;           // a text the printout shows with zero skip on
    const char* skippedText = nullptr; // a text it shows with zero skip off only
    const char* note = nullptr;        // a text the session's progress notes
};

void PrintTo(const ReportPoll& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp3300ReportPolls
    : public CountedReportSession<tEcrSharp33002A, &registerSharp3300Classes, sim::Sharp3300Tables>,
      public ::testing::WithParamInterface<ReportPoll>
{
protected:
    Sharp3300ReportPolls() : CountedReportSession(kReportPollsMachine) {}

    void SetUp() override
    {
        CountedReportSession::SetUp();
        m_register->setZCounters(kZCounters);
        m_register->countResets(1, Counter::DepartmentZ1);
        m_register->countResets(49, Counter::TransactionZ1);
        m_register->countResets(17, Counter::Plu);
        m_register->countResets(147, Counter::DriveThru);
    }
};

} // namespace

TEST_P(Sharp3300ReportPolls, IsReadStoredAndPrinted)
{
    const ReportPoll& row = GetParam();
    const std::optional<sim::ReportFixture> fixture = serveFixture(row.reportClass, fixturePath(row.fixture));
    ASSERT_TRUE(fixture.has_value());
    // The grand totals the link reads before a transactions report are the fixture's.
    m_register->setGrandTotals(false, 123456, -525, 0);
    m_register->setGrandTotals(true, 9999, 1, -700);

    std::vector<std::pair<int, int>> options = fixture->options;
    options.emplace_back(5, row.mode);
    const qint32 pollId = poll(row.reportClass, options);
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_reg.resets(), resetsRegister(row.reportClass) ? row.mode : 0);

    EXPECT_EQ(pollField(pollId, allpolls::kPollType).toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, allpolls::kEcrRptClass).toString(), s(row.reportClass));
    const qint64 zCounter = pollField(pollId, allpolls::kZCounter).toLongLong();
    if (row.mode == 1 && row.zCounter) {
        EXPECT_EQ(zCounter, kZCounters[std::size_t(*row.zCounter)] + 1);
        EXPECT_EQ(m_register->zCounters()[std::size_t(*row.zCounter)], kZCounters[std::size_t(*row.zCounter)] + 1)
            << "the reset counted on the register";
    } else {
        EXPECT_EQ(zCounter, 0);
    }

    expectStoredAsFixture(row.reportClass, pollId, fixturePath(row.fixture));
    if (row.note != nullptr)
        expectNoted(s(row.note));
    expectPrinted(row.reportClass, pollId, row.printedText, row.skippedText);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp3300ReportPolls,
    ::testing::Values(
        ReportPoll{"DeptX", "tEcrRptSharp3300Dept", "tEcrRptSharp3300Dept", 0, Counter::DepartmentZ1, "MILK", "EMPTY"},
        ReportPoll{"DeptZ", "tEcrRptSharp3300Dept", "tEcrRptSharp3300Dept-wide", 1, Counter::DepartmentZ1,
                   "ABCDEFGHIJKLMNOP"},
        ReportPoll{"EmployeeSalesX", "tEcrRptSharp3300EmplSls", "tEcrRptSharp3300EmplSls", 0, std::nullopt, "$12.50"},
        ReportPoll{"EmployeeSalesZ", "tEcrRptSharp3300EmplSls", "tEcrRptSharp3300EmplSls", 1, std::nullopt, "$15.75"},
        ReportPoll{"EmployeeTimeBadTime", "tEcrRptSharp3300EmplTim", "tEcrRptSharp3300EmplTim-badtime", 0,
                   std::nullopt, "Time-In", nullptr, "is not a time of day"},
        ReportPoll{"PluStockX", "tEcrRptSharp3300PluStck", "tEcrRptSharp3300PluStck", 0, std::nullopt,
                   "CHEESEBURGER LGE", "EMPTY"},
        ReportPoll{"PluStockZ", "tEcrRptSharp3300PluStck", "tEcrRptSharp3300PluStck-narrow", 1, std::nullopt, "COL"},
        ReportPoll{"TransactionsX", "tEcrRptSharp3300Trans", "tEcrRptSharp3300Trans", 0, Counter::TransactionZ1,
                   "Current GT 1", nullptr, "Repeated key"},
        ReportPoll{"TransactionsZ", "tEcrRptSharp3300Trans", "tEcrRptSharp3300Trans", 1, Counter::TransactionZ1,
                   "NET SALE"},
        ReportPoll{"TransactionsInLine", "tEcrRptSharp3300Trans", "tEcrRptSharp3300Trans-inline", 0,
                   Counter::TransactionZ1, "Consolidated GT 1"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });
// The reports that name their rows from the 3300's PLU and employee tables.
INSTANTIATE_TEST_SUITE_P(
    NamedReports, Sharp3300ReportPolls,
    ::testing::Values(
        ReportPoll{"DriveThruX", "tEcrRptSharp3300DrvThru", "tEcrRptSharp3300DrvThru", 0, Counter::DriveThru, "FRIES"},
        ReportPoll{"DriveThruZ", "tEcrRptSharp3300DrvThru", "tEcrRptSharp3300DrvThru", 1, Counter::DriveThru,
                   "Check Total:"},
        ReportPoll{"EmployeeTimeX", "tEcrRptSharp3300EmplTim", "tEcrRptSharp3300EmplTim", 0, std::nullopt, "25:10:00"},
        ReportPoll{"EmployeeTimeZ", "tEcrRptSharp3300EmplTim", "tEcrRptSharp3300EmplTim", 1, std::nullopt, "46:55:00"},
        ReportPoll{"PluX", "tEcrRptSharp3300Plu", "tEcrRptSharp3300Plu", 0, Counter::Plu, "COLA L2", "WATER L2"},
        ReportPoll{"PluZ", "tEcrRptSharp3300Plu", "tEcrRptSharp3300Plu-novalues", 1, Counter::Plu, "PLU Report",
                   "WATER L2"},
        ReportPoll{"PluSixLevels", "tEcrRptSharp3300Plu", "tEcrRptSharp3300Plu-sixlevels", 0, Counter::Plu, "COLA",
                   nullptr, "has no name for level 6"},
        ReportPoll{"PluByDeptX", "tEcrRptSharp3300PluByDept", "tEcrRptSharp3300PluByDept", 0, Counter::Plu,
                   "Group Totals:"},
        ReportPoll{"PluByDeptZ", "tEcrRptSharp3300PluByDept", "tEcrRptSharp3300PluByDept", 1, Counter::Plu, "COLA"}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });
