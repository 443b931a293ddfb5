// A 3301's transactions poll over several registers waits for the consolidated grand totals;
// the 3301's own consolidated grand totals, received next from the same machine, complete it.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "models/sharp750/grand_totals.h"
#include "models/sharp750/trans_report.h"
#include "platform/db/table.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp3301_tables.h"
#include "tests/sim/sharp750_report_register.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

class Sharp3301TransGrandTotals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel(tEcrSharp3301_1E::StaticClass());
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Work files live under the temporary root, so they vanish with the fixture.
    QString work(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // A transactions poll over all registers (option 7 = 2), in the 3301's blocks.
    qint32 transPoll()
    {
        tEcrRpt* rpt = m_ecr->FindRptByClass("tEcrRptSharp3301Trans");
        rpt->SetIntOpt(7, 2);
        sim::Sharp3301Tables tables;
        // The three literals join into one string, so the poll carries a single record.
        tables.setRecords(49, {"0101" "000012345C" "00003C"});
        workfile::write(work("TRANS.ECR"), sim::workFileBlocks(tables.tableBlocks(49)));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // A failed import still returns its pollId, which is why the test asserts that the id is
        // positive.
        const ReportImportResult result = FileToTbl(*rpt, work("TRANS.ECR"));
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.pollId;
    }

    // Takes the three totals in cents and receives them as a program table of the same model, not
    // as a report: 10000 is read back as 100.0, -250 as -2.5 and 7 as 0.07.
    TransferResult receiveTotals(qint64 gt1, qint64 gt2, qint64 gt3)
    {
        sim::Sharp3301Tables tables;
        tables.setRecords(sim::Sharp750ReportRegister::kConsolidatedGrandTotalsCode,
                          {sim::Sharp750ReportRegister::grandTotalRecord(gt1, gt2, gt3)});
        workfile::write(work("GT.ECR"),
                        sim::workFileBlocks(tables.tableBlocks(sim::Sharp750ReportRegister::kConsolidatedGrandTotalsCode)));
        return m_ecr->FindPrgByClass("tEcrPrgSharp3301GTCnsldt")->FileToTbl(work("GT.ECR"));
    }

    QVariant mark(qint32 pollId)
    {
        // FindPoll moves the polls table to the poll's row, and the value is then read from that
        // current row, so the lookup has to come first.
        TdmAllPolls& polls = dmAllPolls();
        EXPECT_TRUE(polls.FindPoll(pollId));
        return polls.tblAllPolls().value(allpolls::MiscInfo(2));
    }

    std::vector<double> grandTotals(qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(*m_ecr->FindRptByClass("tEcrRptSharp3301Trans"));
        // The same id at both ends limits the walk to this poll. The function test then leaves out
        // the poll's ordinary transaction rows, so an uncompleted poll gives an empty list.
        rows->setRange({pollId}, {pollId});
        std::vector<double> amounts;
        for (bool more = rows->first(); more; more = rows->next())
            if (rows->field(s("Function")).asInteger() >= tEcrRptSharp750Trans::kFirstGrandTotalFunction)
                amounts.push_back(rows->field(s("Amount")).asFloat());
        return amounts;
    }

    // The members are destroyed in reverse order, so the folder outlives the model and the
    // databases TearDown closes.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST_F(Sharp3301TransGrandTotals, TheNextConsolidatedTotalsCompleteThePoll)
{
    const qint32 pollId = transPoll();
    ASSERT_GT(pollId, 0);
    // Asserted before the number is compared, because toInt on a null QVariant gives 0 and would
    // hide that the mark is missing.
    ASSERT_FALSE(mark(pollId).isNull());
    EXPECT_EQ(mark(pollId).toInt(), tEcrPrgSharp750GTCnsldt::kAwaitingTotals);

    // The totals name no poll: the pending mark is what ties them to the one just received.
    // Completing it clears the mark and adds the three amounts to that poll, in the order sent.
    ASSERT_TRUE(receiveTotals(10000, -250, 7).ok);
    EXPECT_TRUE(mark(pollId).isNull()) << "the 3301's poll is completed";
    EXPECT_EQ(grandTotals(pollId), (std::vector<double>{100.0, -2.5, 0.07}));
}
