// The consolidated grand totals complete the consolidated transaction poll waiting for them: once
// per receive, after the totals are stored, for the machine they came from.
#include "tests/models/sharp750/machine_750.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/work_file.h"
#include "models/sharp750/grand_totals.h"
#include "models/sharp750/trans_report.h"
#include "platform/db/table.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp750_report_register.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Both machines' polls land in one report table: grandTotals() opens it through m_ecr and still
// finds the rows of machine B's poll. What tells the machines apart is the lookup installed in
// SetUp.
class Sharp750GrandTotals : public Machine750Test
{
protected:
    void SetUp() override
    {
        // The base goes first: it registers the 750 classes that CreateModel needs and makes
        // m_ecr, which the lookup compares against.
        Machine750Test::SetUp();
        m_other.reset(static_cast<tEcrSharp750*>(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()).release()));
        // The call hands back the lookup that was installed before, which TearDown puts back. The
        // lambda tells models apart by address, so a model that is neither of the two gets no
        // machine.
        m_programLookup = SetPollMachineLookup([this](const tEcr& ecr) -> std::optional<PollMachine> {
            if (&ecr == m_ecr.get())
                return PollMachine{s("A"), 1, 1};
            if (&ecr == m_other.get())
                return PollMachine{s("B"), 1, 2};
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // The installed lambda captures this fixture, so it has to be replaced before the fixture
        // and its models go.
        SetPollMachineLookup(std::move(m_programLookup));
        // The second model goes before the base TearDown, which closes the databases.
        m_other.reset();
        Machine750Test::TearDown();
    }

    QString work(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // A transactions poll of `model`; over all registers (option 7 = 2) it waits for its totals.
    qint32 transPoll(tEcr& model, bool allRegisters)
    {
        tEcrRpt* rpt = model.FindRptByClass("tEcrRptSharp750Trans");
        // The option is set on each call, since the report object is shared by successive polls of
        // the same model.
        rpt->SetIntOpt(7, allRegisters ? 2 : 1);
        const QByteArray record = "0101" "000012345C" "00003C";
        workfile::write(work("TRANS.ECR"),
                        sim::workFileBlocks({"/HDR1/" "01" "01" "0000" "000000" "01" "01" + QByteArray(96, '0'),
                                             "0000" "01" "01" + record}));
        const ReportImportResult result = FileToTbl(*rpt, work("TRANS.ECR"));
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.pollId;
    }

    // A poll of another report, to move the transaction polls back in the index.
    void dailyPoll()
    {
        tEcrRpt* rpt = m_ecr->FindRptByClass("tEcrRptSharp750Daily");
        workfile::write(work("DAILY.ECR"),
                        sim::workFileBlocks({"/HDR1/" "01" "01" "0000" "000000" "01" "01" + QByteArray(96, '0'),
                                             "0000" "01" "01" "240301" "000000500C" "00001C"}));
        ASSERT_TRUE(FileToTbl(*rpt, work("DAILY.ECR")).ok);
    }

    // The consolidated grand totals received from `model`'s register, in cents.
    TransferResult receiveTotals(tEcr& model, qint64 gt1, qint64 gt2, qint64 gt3)
    {
        // The tables are local, so one call's totals cannot leak into the next. The result is
        // returned unchecked for the caller to assert on.
        sim::Sharp750Tables tables;
        tables.setRecords(sim::Sharp750ReportRegister::kConsolidatedGrandTotalsCode,
                          {sim::Sharp750ReportRegister::grandTotalRecord(gt1, gt2, gt3)});
        workfile::write(work("GT.ECR"),
                        sim::workFileBlocks(tables.tableBlocks(sim::Sharp750ReportRegister::kConsolidatedGrandTotalsCode)));
        return model.FindPrgByClass("tEcrPrgSharp750GTCnsldt")->FileToTbl(work("GT.ECR"));
    }

    bool isMarked(qint32 pollId)
    {
        TdmAllPolls& polls = dmAllPolls();
        // FindPoll puts the index table on the poll's row, and the value read next comes from that
        // row.
        EXPECT_TRUE(polls.FindPoll(pollId));
        const QVariant mark = polls.tblAllPolls().value(allpolls::MiscInfo(2));
        // A null mark would convert to 0, so it is ruled out before the number is compared.
        return !mark.isNull() && mark.toInt() == tEcrPrgSharp750GTCnsldt::kAwaitingTotals;
    }

    // "Amount" of the poll's rows "Function" 996 to 998.
    std::vector<double> grandTotals(qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(*m_ecr->FindRptByClass("tEcrRptSharp750Trans"));
        // Using the poll's number as both ends of the range leaves just that poll's rows to walk.
        rows->setRange({pollId}, {pollId});
        std::vector<double> amounts;
        for (bool more = rows->first(); more; more = rows->next())
            if (rows->field(s("Function")).asInteger() >= tEcrRptSharp750Trans::kFirstGrandTotalFunction)
                amounts.push_back(rows->field(s("Amount")).asFloat());
        return amounts;
    }

    std::unique_ptr<tEcrSharp750> m_other;
    PollMachineLookup m_programLookup;
};

} // namespace

TEST_F(Sharp750GrandTotals, CompleteTheNewestPollOfTheirOwnMachine)
{
    // The order matters: machine A's totals must get past B's poll and the stand-alone one, both
    // later in the index, to reach `newer`.
    const qint32 older = transPoll(*m_ecr, true);
    const qint32 newer = transPoll(*m_ecr, true);
    const qint32 standAlone = transPoll(*m_ecr, false);
    const qint32 otherMachine = transPoll(*m_other, true);
    EXPECT_FALSE(isMarked(standAlone));

    // Machine B's totals complete B's poll, not A's.
    ASSERT_TRUE(receiveTotals(*m_other, 500, 0, 0).ok);
    EXPECT_FALSE(isMarked(otherMachine));
    EXPECT_TRUE(isMarked(newer));
    // Amounts are stored in whole currency units, so 500 cents come back as 5.0.
    EXPECT_EQ(grandTotals(otherMachine), (std::vector<double>{5.0, 0.0, 0.0}));

    ASSERT_TRUE(receiveTotals(*m_ecr, 10000, -250, 7).ok);
    EXPECT_FALSE(isMarked(newer));
    EXPECT_EQ(grandTotals(newer), (std::vector<double>{100.0, -2.5, 0.07}));
    EXPECT_TRUE(isMarked(older)) << "each receive completes one poll";
    // The three total rows exist from the import on and hold zero until their receive arrives.
    EXPECT_EQ(grandTotals(older), (std::vector<double>{0.0, 0.0, 0.0}));

    // With the mark of `newer` gone, the same search now ends at `older`, and the figures already
    // stored in `newer` must stay as they are.
    ASSERT_TRUE(receiveTotals(*m_ecr, 1, 2, 3).ok);
    EXPECT_FALSE(isMarked(older));
    EXPECT_EQ(grandTotals(older), (std::vector<double>{0.01, 0.02, 0.03}));
    EXPECT_EQ(grandTotals(newer), (std::vector<double>{100.0, -2.5, 0.07}));
}

TEST_F(Sharp750GrandTotals, LookAtTheLastNinePollsOfAnyReport)
{
    // With 8 polls after it the transaction poll is the ninth from the end and is completed; with
    // 9 it is the tenth and keeps its mark.
    for (const int laterPolls : {8, 9}) {
        const qint32 poll = transPoll(*m_ecr, true);
        for (int i = 0; i < laterPolls; ++i)
            dailyPoll();
        // The receive itself succeeds in both rounds, even when no waiting poll is within reach.
        ASSERT_TRUE(receiveTotals(*m_ecr, 100, 200, 300).ok);
        EXPECT_EQ(isMarked(poll), laterPolls == 9) << laterPolls << " polls after it";
        // Out of reach from now on.
        for (int i = 0; i < 9; ++i)
            dailyPoll();
    }
}

TEST_F(Sharp750GrandTotals, AFailedReceiveCompletesNothing)
{
    const qint32 poll = transPoll(*m_ecr, true);
    sim::Sharp750Tables tables;
    tables.setRecords(sim::Sharp750ReportRegister::kConsolidatedGrandTotalsCode,
                      {sim::Sharp750ReportRegister::grandTotalRecord(100, 200, 300)});
    // The blocks are built here rather than by receiveTotals(), because one has to be altered
    // before the file is written.
    std::vector<QByteArray> blocks = sim::workFileBlocks(
        tables.tableBlocks(sim::Sharp750ReportRegister::kConsolidatedGrandTotalsCode));
    // The last block carries the record. One extra character, past the eight that lead the block,
    // makes its data length wrong.
    blocks.back().insert(12, "0"); // no longer a whole record
    workfile::write(work("GT.ECR"), blocks);
    EXPECT_FALSE(m_ecr->FindPrgByClass("tEcrPrgSharp750GTCnsldt")->FileToTbl(work("GT.ECR")).ok);
    EXPECT_TRUE(isMarked(poll));
    EXPECT_EQ(grandTotals(poll), (std::vector<double>{0.0, 0.0, 0.0}));
}
