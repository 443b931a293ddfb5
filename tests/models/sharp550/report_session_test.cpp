// The 550's reports polled through the real link from the simulated register, read (X) and
// reset (Z) where the report allows it, stand-alone and over the in-line registers: every record
// of the register's report stored, a reset numbered one past the register's counter, and the
// printout made with zero skip off and on. A cashier poll the register would answer with every
// register's totals is refused before the line.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp550/financial_reports.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "tests/models/sharp550/session_550.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"

#include <map>

#include <gtest/gtest.h>

namespace {

using T550 = sim::Sharp550Tables;

// The register's counters, General Z1 first: no two alike.
const std::vector<int> kZCounters550 = {5, 6, 7, 8, 9, 10, 11, 12};

// One poll of a stand-alone register and what must come of it. The area and mode are handed to the
// poll as options 1 and 5, and the mode doubles as the number of resets the register should see.
struct Poll550
{
    std::string name;
    const char* reportClass;
    const char* fixture;
    int mode;     // 0 X, 1 Z
    int area;     // 0 daily, 1 periodic
    // Added to the fixture's record count to give the rows expected in the report's table. A value
    // of -1 means no rows at all, and the test then ends before printing.
    int extraRows; // rows besides the register's records (grand totals, the poll's own row)
    int zCounter;  // of a Z poll: the register's counter plus 1; 0 when the report has none
};

void PrintTo(const Poll550& c, std::ostream* os)
{
    *os << c.name;
}

class ReportSession550 : public Sharp550Session, public ::testing::WithParamInterface<Poll550>
{
protected:
    void TearDown() override
    {
        // The test's last printout runs with zero skip on, and the flag is global, so it has to be
        // put back for the next test.
        RptZeroSkip = false;
        Sharp550Session::TearDown();
    }
};

// The reset rows name their counter by its place in kZCounters550: the cashier's is entry 4, so 9
// + 1 = 10 is expected, and the hourly one is entry 2, so 7 + 1 = 8. Since no two counters are
// alike, a report numbered from the wrong one fails. The department and transaction reset takes
// entry 0 for the daily area and entry 5 for the periodic one. PLU by department polls the plain
// PLU fixture.
const Poll550 kPolls550[] = {
    {"TransactionX", "tEcrRptSharp550TranactnTotal", "tEcrRptSharp550TranactnTotal", 0, 0, 4, 0},
    {"CashierX", "tEcrRptSharp550CashrTotal", "tEcrRptSharp550CashrTotal", 0, 0, 1, 0},
    {"CashierZ", "tEcrRptSharp550CashrTotal", "tEcrRptSharp550CashrTotal", 1, 0, 1, kZCounters550[4] + 1},
    {"DepartmentX", "tEcrRptSharp550Dept", "tEcrRptSharp550Dept", 0, 0, 0, 0},
    {"DepartmentAndTransactionZ1", "tEcrRptSharp550DeptTransZ", "tEcrRptSharp550DeptTransZ", 1, 0, -1,
     kZCounters550[0] + 1},
    {"DepartmentAndTransactionZ2", "tEcrRptSharp550DeptTransZ", "tEcrRptSharp550DeptTransZ", 1, 1, -1,
     kZCounters550[5] + 1},
    {"DailyNetX", "tEcrRptSharp550DlyTotal", "tEcrRptSharp550DlyTotal", 0, 1, 0, 0},
    {"DailyNetZ", "tEcrRptSharp550DlyTotal", "tEcrRptSharp550DlyTotal", 1, 1, 0, kZCounters550[7] + 1},
    {"DailyNetConsolidationZ", "tEcrRptSharp550DlyConTotal", "tEcrRptSharp550DlyConTotal", 1, 1, 0, 0},
    {"HourlyX", "tEcrRptSharp550HrlyTotal", "tEcrRptSharp550HrlyTotal", 0, 0, 0, 0},
    {"HourlyZ", "tEcrRptSharp550HrlyTotal", "tEcrRptSharp550HrlyTotal", 1, 0, 0, kZCounters550[2] + 1},
    {"PluX", "tEcrRptSharp550PLU", "tEcrRptSharp550PLU", 0, 0, 0, 0},
    {"PluZ", "tEcrRptSharp550PLU", "tEcrRptSharp550PLU", 1, 0, 0, kZCounters550[3] + 1},
    {"PluByDeptX", "tEcrRptSharp550PLUByDept", "tEcrRptSharp550PLU", 0, 0, 0, 0},
    {"DailyNetConsolidationX", "tEcrRptSharp550DlyConTotal", "tEcrRptSharp550DlyConTotal", 0, 1, 0, 0},
    // The register's PLU totals reset; only the plain PLU report is numbered from "PLU Z1".
    {"PluByDeptZ", "tEcrRptSharp550PLUByDept", "tEcrRptSharp550PLU", 1, 0, 0, 0},
};

} // namespace

TEST_P(ReportSession550, IsPolledImportedAndPrinted)
{
    const Poll550& c = GetParam();
    // These setRecords calls only fill the test's tables; installInto hands them to the simulated
    // register, so it has to come after the last of them.
    m_tables.setRecords(T550::kSModeCode, T550::sModeOptions550(false));
    m_tables.setRecords(T550::kCurrentGTCode, {T550::grandTotals550({123456, -525, 0, 700})});
    m_tables.setRecords(T550::kConsolidationGTCode, {T550::grandTotals550({223456, 0, -1, 70})});
    m_tables.setRecords(T550::kCurrentZCode, {T550::zCounters550(kZCounters550)});
    m_tables.installInto(m_reg);
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
        QStringLiteral(KERVALE_SHARP550_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(c.fixture)), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    qint32 code = 0;
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        // The simulated register keeps its reports by code, so the code is asked of the report
        // class rather than written into the table. The machine is needed for this alone and is
        // gone before the poll begins.
        code = machine->Ecr()->FindRptByClass(c.reportClass)->GetRptCode();
    }
    m_reg.setReport(code, fixture->blockTexts);

    const std::optional<qint32> pollId = pollReport(c.reportClass, {{1, c.area}, {5, c.mode}, {7, 1}});
    ASSERT_TRUE(pollId.has_value());
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // An X poll must leave the register's totals alone and a Z poll must reset them exactly once,
    // so the mode, 0 or 1, is itself the expected count.
    EXPECT_EQ(m_reg.resets(), c.mode);

    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    // FindPoll leaves the index on the poll's row, which the field reads below depend on; it needs
    // the index opened first.
    ASSERT_TRUE(index.FindPoll(*pollId));
    db::Table& polls = index.tblAllPolls();
    EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kPollType)).asString(),
              c.mode == 1 ? QStringLiteral("Z") : QStringLiteral("X"));
    EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kZCounter)).asInteger(), c.zCounter);
    index.CloseAllPolls();

    // Looked up again after the poll. It must outlive rpt, which is reached through it and used
    // down to the last printout.
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrRpt& rpt = *machine->Ecr()->FindRptByClass(c.reportClass);
    {
        std::unique_ptr<db::Table> table = OpenRptTable(rpt);
        // Counts this poll's rows alone, so rows other polls may have left in the table do not
        // matter. For the transaction report the sum is the fixture's records plus 4 grand totals.
        int rows = 0;
        for (bool more = table->first(); more; more = table->next())
            if (table->field(QStringLiteral("Poll Id")).asInteger() == *pollId)
                ++rows;
        // The reset report keeps no row (-1: none whatever the register sent).
        EXPECT_EQ(rows, c.extraRows < 0 ? 0 : fixture->records + c.extraRows);
    }
    if (c.extraRows < 0)
        return;
    // The same stored poll is presented twice. Zero skip may thin out rows but must not suppress
    // the document or split it, so exactly one is expected each time.
    for (bool zeroSkip : {false, true}) {
        RptZeroSkip = zeroSkip;
        int documents = 0;
        // Counts documents without rendering them. The function refers to a counter that lives for
        // one pass of the loop, so it is taken out again before the pass ends.
        SetPrintoutOutput([&](const report::Document&, bool) { ++documents; });
        Present(rpt, true, *pollId);
        SetPrintoutOutput({});
        EXPECT_EQ(documents, 1) << (zeroSkip ? "zero skip on" : "zero skip off");
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportSession550, ::testing::ValuesIn(kPolls550),
                         [](const ::testing::TestParamInfo<Poll550>& info) { return info.param.name; });

// --- Over the in-line registers ------------------------------------------------------------------

namespace {

using testsupport::s;

// The register's consolidated totals before the consolidation and after it.
const std::vector<qint64> kStaleTotals550 = {100, 200, 300, 400};
// Differs from the stale set in all four places, so the amounts stored with a poll tell whether
// the totals were read before or after the consolidation.
const std::vector<qint64> kGatheredTotals550 = {990000, -1250, 7, 8800};

// One poll over several registers and the jobs it must send. Where Poll550 checks the Z counter,
// this checks the job code, the range and the list of registers.
struct InLinePoll550
{
    std::string name;
    const char* reportClass;
    const char* fixture;
    int mode;
    int area;
    // A sum of bits: 4, 8 and 16 stand for registers 000101, 000102 and 000103, and 2 alone for
    // all of them. So 4 + 16 polls the first and the third. A 0 here is a placeholder for rows
    // whose fixture brings its own option 7.
    int registers;       // option 7, unless the fixture gives it
    const char* jobCode; // the report's job code + 5
    const char* range;   // the consolidation's third parameter
    int extraRows;
};

void PrintTo(const InLinePoll550& c, std::ostream* os)
{
    *os << c.name;
}

// Shared by the parameterised session tests and the two single tests at the end. Each calls
// receiveInLineSettings() itself before it polls.
class InLine550 : public Sharp550Session
{
protected:
    void TearDown() override
    {
        RptZeroSkip = false;
        Sharp550Session::TearDown();
    }
    // An in-line 550, registers 000101 to 000103, whose settings the PC has received.
    void receiveInLineSettings()
    {
        m_tables.setRecords(T550::kSModeCode, T550::sModeOptions550(true));
        m_tables.setRecords(T550::kInlinePresetCode, {T550::inlinePreset550({"000101", "000102", "000103"})});
        m_tables.setRecords(T550::kCurrentGTCode, {T550::grandTotals550({1, 2, 3, 4})});
        m_tables.setRecords(T550::kConsolidationGTCode, {T550::grandTotals550(kStaleTotals550)});
        m_tables.setRecords(T550::kCurrentZCode, {T550::zCounters550(kZCounters550)});
        m_tables.installInto(m_reg);
        // Loading the register is not enough: the PC has to receive the mode options and the
        // in-line preset to know that the machine is in-line and which registers it has. These
        // exchanges are themselves commands on the line, which is why the tests note the command
        // count afterwards.
        ASSERT_TRUE(receive("tEcrPrgSharp550SModeOptions"));
        ASSERT_TRUE(receive("tEcrPrgSharp550InlinePreset"));
    }
};

class InLineSession550 : public InLine550, public ::testing::WithParamInterface<InLinePoll550>
{
};

// The rows vary the choice of registers: one alone, two next to each other, two with a gap, and
// all. The job code is given in its raised form, as the consolidation sends it; the test works out
// the plain form where that is due.
const InLinePoll550 kInLinePolls550[] = {
    {"TransactionX", "tEcrRptSharp550TranactnTotal", "tEcrRptSharp550TranactnTotal-inline", 0, 0, 0, "35", "",
     4},
    {"CashierOfRegister1Z", "tEcrRptSharp550CashrTotal", "tEcrRptSharp550CashrTotal", 1, 0, 4, "55", "", 1},
    {"CashierOfAllX", "tEcrRptSharp550CashrTotal", "tEcrRptSharp550CashrTotal", 0, 0, 2, "55", "", 1},
    {"DepartmentX", "tEcrRptSharp550Dept", "tEcrRptSharp550Dept", 0, 0, 4 + 16, "15", "", 0},
    {"DepartmentAndTransactionZ", "tEcrRptSharp550DeptTransZ", "tEcrRptSharp550DeptTransZ", 1, 1, 2, "05", "",
     -1},
    {"DailyNetZ", "tEcrRptSharp550DlyTotal", "tEcrRptSharp550DlyTotal", 1, 1, 8, "75", "", 0},
    {"DailyNetConsolidationX", "tEcrRptSharp550DlyConTotal", "tEcrRptSharp550DlyConTotal", 0, 1, 2, "75", "",
     0},
    {"HourlyZ", "tEcrRptSharp550HrlyTotal", "tEcrRptSharp550HrlyTotal", 1, 0, 4 + 8, "65", "", 0},
    {"PluX", "tEcrRptSharp550PLU", "tEcrRptSharp550PLU-inline", 0, 0, 0, "25", "0001-9999", 0},
    // The consolidation names the PLU range for the report named "PLU" alone.
    {"PluByDeptZ", "tEcrRptSharp550PLUByDept", "tEcrRptSharp550PLU", 1, 0, 4 + 16, "25", "", 0},
};

} // namespace

TEST_P(InLineSession550, IsConsolidatedPolledImportedAndPrinted)
{
    const InLinePoll550& c = GetParam();
    receiveInLineSettings();
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
        QStringLiteral(KERVALE_SHARP550_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(c.fixture)),
        &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    std::vector<std::pair<int, int>> options = {{1, c.area}, {5, c.mode}, {7, c.registers}};
    // The fixture's options go behind the table's, so that an option 7 of its own comes last and
    // is the one found by the next line.
    options.insert(options.end(), fixture->options.begin(), fixture->options.end());
    // Only the last option is looked at. Without fixture options that is the table's own option 7,
    // which gives the same value; a fixture that sets option 7 must list it last, or the expected
    // register list below would be wrong.
    const int registers = options.back().first == 7 ? options.back().second : c.registers;
    qint32 code = 0;
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        code = machine->Ecr()->FindRptByClass(c.reportClass)->GetRptCode();
    }
    m_reg.setReport(code, fixture->blockTexts);
    // The consolidation gathers the registers' totals.
    m_reg.setCommandHook([this](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd == "32" && command.sub == "30") {
            m_tables.setRecords(T550::kConsolidationGTCode, {T550::grandTotals550(kGatheredTotals550)});
            m_reg.setTable(T550::kConsolidationGTCode, m_tables.tableBlocks(T550::kConsolidationGTCode));
        }
    });
    // Marks where the poll's own commands start, past those that received the settings.
    const std::size_t before = m_reg.commands().size();

    const std::optional<qint32> pollId = pollReport(c.reportClass, options);
    m_reg.setCommandHook({});
    ASSERT_TRUE(pollId.has_value());
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_reg.resets(), c.mode);

    // The consolidation and the job: "32" with the job code + 5 and the registers chosen (none
    // when all are).
    const QByteArray area = c.area == 0 ? "1" : "2";
    // The job of a poll over all registers keeps the plain job code: the register is taken for
    // in-line only where the job names its registers.
    const QByteArray jobCode =
        registers == 2 ? QByteArray::number(QByteArray(c.jobCode).toInt() - 5).rightJustified(2, '0')
                       : QByteArray(c.jobCode);
    // The register list expected for each choice used in the table; all registers give an empty
    // list. A new row with another combination needs an entry here, since at() throws for a key it
    // does not know.
    const std::map<int, QByteArray> lists = {
        {2, ""}, {4, "000101"}, {8, "000102"}, {4 + 8, "000101,000102"}, {4 + 16, "000101,000103"}};
    const QByteArray list = lists.at(registers);
    std::vector<sim::SharpRegisterResponder::Command> jobs;
    for (std::size_t i = before; i < m_reg.commands().size(); ++i)
        if (m_reg.commands()[i].cmd == "32")
            jobs.push_back(m_reg.commands()[i]);
    ASSERT_EQ(jobs.size(), 2u) << "the consolidation and the report's job";
    EXPECT_EQ(jobs[0].sub, QByteArray("30"));
    // The consolidation carries the raised code whatever the registers, while the report's job may
    // carry the plain one. A periodic daily net poll of register 2 sends "0275" in both; a daily
    // cashier poll of all registers sends "0155" here and "0150" in the job.
    EXPECT_EQ(jobs[0].params.value(0), "0" + area + c.jobCode);
    EXPECT_EQ(jobs[0].params.value(2), QByteArray(c.range));
    EXPECT_EQ(jobs[0].params.value(3), list);
    EXPECT_EQ(jobs[1].params.value(0), "0" + area + jobCode);
    EXPECT_EQ(jobs[1].params.value(3), list);

    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrRpt& rpt = *machine->Ecr()->FindRptByClass(c.reportClass);
    // Kept in the table's order, because the check of the grand totals below relies on them being
    // the first four rows of the poll.
    std::vector<double> amounts;
    {
        std::unique_ptr<db::Table> table = OpenRptTable(rpt);
        for (bool more = table->first(); more; more = table->next())
            if (table->field(s("Poll Id")).asInteger() == *pollId)
                amounts.push_back(table->field(s("Amount")).asFloat());
    }
    EXPECT_EQ(int(amounts.size()), c.extraRows < 0 ? 0 : fixture->records + c.extraRows);
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    ASSERT_TRUE(index.FindPoll(*pollId));
    // Copied out while the index is open and still on the poll's row; it is checked further down,
    // after the index has closed.
    const QVariant mark = index.tblAllPolls().value(s("Misc Info 2"));
    index.CloseAllPolls();
    // Only the transaction poll has 4 extra rows, its grand totals. They are stored in currency
    // units and not in cents, so 990000 is expected as 9900.00 and -1250 as -12.50. The stale
    // totals would give 1.00 and 2.00 instead.
    if (c.extraRows == 4) {
        // The poll ended the session, and still carries the totals gathered for it.
        ASSERT_GE(amounts.size(), 4u);
        for (std::size_t n = 0; n < 4; ++n)
            EXPECT_DOUBLE_EQ(amounts[n], double(kGatheredTotals550[n]) / 100) << n;
        EXPECT_NE(mark.toInt(), -13) << "the poll waits no more";
    }
    if (c.extraRows < 0)
        return;
    for (bool zeroSkip : {false, true}) {
        RptZeroSkip = zeroSkip;
        int documents = 0;
        SetPrintoutOutput([&](const report::Document&, bool) { ++documents; });
        Present(rpt, true, *pollId);
        SetPrintoutOutput({});
        EXPECT_EQ(documents, 1) << (zeroSkip ? "zero skip on" : "zero skip off");
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, InLineSession550, ::testing::ValuesIn(kInLinePolls550),
                         [](const ::testing::TestParamInfo<InLinePoll550>& info) { return info.param.name; });

// Option 5 at 1 and option 7 at 8 ask for a reset of register 000102 alone. The refusal must come
// before any consolidation or job, as a reset sent to the line could not be taken back.
TEST_F(InLine550, ACashierPollOfAnotherRegisterAloneIsRefusedWithNothingOnTheLine)
{
    receiveInLineSettings();
    const std::size_t before = m_reg.commands().size();
    // As a stored script or schedule brings it, past the form.
    EXPECT_FALSE(pollReport("tEcrRptSharp550CashrTotal", {{5, 1}, {7, 8}}).has_value());
    for (std::size_t i = before; i < m_reg.commands().size(); ++i)
        EXPECT_EQ(m_reg.commands()[i].cmd, QByteArray("99")) << "only the log-on's status check";
    EXPECT_EQ(m_reg.resets(), 0);
    // The refusal also has to reach the machine's history. The last event is the refused poll, and
    // its reason names the register asked for first and 000101 second.
    const auto events = historyEvents(machineId());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()->Success, THistoryStatus::Failed);
    EXPECT_EQ(events.back()->DefRetryCount, -1) << "no retry mends it";
    EXPECT_EQ(events.back()->Reason,
              tEcrRptSharp550CashrTotal::LoneRegisterRefusal(s("000102"), s("000101")));
}

// Guards against state carried from one report to the next within a session. An in-line
// transaction poll reads the consolidated totals a second time at its end, and a plain department
// poll queued behind it must not do so again.
TEST_F(InLine550, TheSessionsNextReportDoesNotReadTheTotalsAnInLineTransactionPollReadAfterIt)
{
    receiveInLineSettings();
    // The order matters: the transaction poll, over registers 1 and 3, has to run first for
    // anything to be left over. The department poll has option 7 at 1, as the stand-alone polls
    // have.
    const std::pair<const char*, int> polls[] = {{"tEcrRptSharp550TranactnTotal", 4 + 16},
                                                 {"tEcrRptSharp550Dept", 1}};
    const std::size_t before = m_reg.commands().size();
    {
        // Both events queued before the port starts: one session runs them on one line.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        for (const auto& [reportClass, registers] : polls) {
            tEcrRpt* rpt = machine->Ecr()->FindRptByClass(reportClass);
            ASSERT_NE(rpt, nullptr) << reportClass;
            const std::optional<sim::ReportFixture> fixture =
                sim::readReportFixture(QStringLiteral(KERVALE_SHARP550_FIXTURES "/reports/%1.blocks")
                                           .arg(QString::fromLatin1(reportClass)));
            ASSERT_TRUE(fixture.has_value()) << reportClass;
            // Both reports are loaded before the port starts, each under its own code, so the
            // register can answer the second poll without the test stepping in between.
            m_reg.setReport(rpt->GetRptCode(), fixture->blockTexts);
            rpt->SetIntOpt(5, 0);
            rpt->SetIntOpt(7, registers);
            auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
            actn->SetRpt(rpt);
            queueAction(*actn, s("Poll"));
        }
    }
    // Runs the queued events and gives one result for each. Both must succeed, or the count of
    // reads below would say nothing about the second poll.
    const std::vector<int> ended = startPort(60000);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], int(EventResult::Succeeded));
    EXPECT_EQ(ended[1], int(EventResult::Succeeded));
    int consolidatedTotals = 0;
    // Command "20" with "C6" is a read of the consolidated totals. The transaction poll accounts
    // for two of them, so a third would mean that the department poll had repeated the read.
    for (std::size_t i = before; i < m_reg.commands().size(); ++i)
        if (m_reg.commands()[i].cmd == "20" && m_reg.commands()[i].params.value(0) == "C6")
            ++consolidatedTotals;
    EXPECT_EQ(consolidatedTotals, 2) << "before the transaction poll and right after it, not again";
}
