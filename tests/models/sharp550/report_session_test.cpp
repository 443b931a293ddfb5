// The 550's reports polled through the real link from the simulated register, read (X) and
// reset (Z) where the report allows it: every record of the register's report stored, a reset
// numbered one past the register's counter, and the printout made with zero skip off and on.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "tests/models/sharp550/session_550.h"
#include "tests/sim/report_fixture.h"

#include <gtest/gtest.h>

namespace {

using T550 = sim::Sharp550Tables;

// The register's counters, General Z1 first: no two alike.
const std::vector<int> kZCounters550 = {5, 6, 7, 8, 9, 10, 11, 12};

struct Poll550
{
    std::string name;
    const char* reportClass;
    const char* fixture;
    int mode;     // 0 X, 1 Z
    int area;     // 0 daily, 1 periodic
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
        RptZeroSkip = false;
        Sharp550Session::TearDown();
    }
};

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
};

} // namespace

TEST_P(ReportSession550, IsPolledImportedAndPrinted)
{
    const Poll550& c = GetParam();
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
        code = machine->Ecr()->FindRptByClass(c.reportClass)->GetRptCode();
    }
    m_reg.setReport(code, fixture->blockTexts);

    const std::optional<qint32> pollId = pollReport(c.reportClass, {{1, c.area}, {5, c.mode}, {7, 1}});
    ASSERT_TRUE(pollId.has_value());
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_reg.resets(), c.mode);

    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    ASSERT_TRUE(index.FindPoll(*pollId));
    db::Table& polls = index.tblAllPolls();
    EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kPollType)).asString(),
              c.mode == 1 ? QStringLiteral("Z") : QStringLiteral("X"));
    EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kZCounter)).asInteger(), c.zCounter);
    index.CloseAllPolls();

    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrRpt& rpt = *machine->Ecr()->FindRptByClass(c.reportClass);
    {
        std::unique_ptr<db::Table> table = OpenRptTable(rpt);
        int rows = 0;
        for (bool more = table->first(); more; more = table->next())
            if (table->field(QStringLiteral("Poll Id")).asInteger() == *pollId)
                ++rows;
        // The reset report keeps no row (-1: none whatever the register sent).
        EXPECT_EQ(rows, c.extraRows < 0 ? 0 : fixture->records + c.extraRows);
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

INSTANTIATE_TEST_SUITE_P(Reports, ReportSession550, ::testing::ValuesIn(kPolls550),
                         [](const ::testing::TestParamInfo<Poll550>& info) { return info.param.name; });
