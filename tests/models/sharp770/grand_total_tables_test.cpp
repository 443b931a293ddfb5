// The 770's grand totals: four signed totals received and shown, and the consolidated totals
// completing the in-line transactions poll of their own machine that waits for them.
#include "models/sharp770/grand_total_tables.h"

#include "core/model/receive_notes.h"
#include "core/model/work_file.h"
#include "models/sharp750/grand_totals.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp770/record_table_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"
#include "tests/sim/sharp770_tables.h"

#include <QDir>

using sim::Sharp770StaffGtRecords;

namespace {

const QString kTrans = QStringLiteral("tEcrRptSharp770Trans");

// Adds what completing a poll depends on: a lookup from model to machine, the transactions table
// and the open poll index. A test makes polls with poll(), runs a receive with receiveTotals(),
// then reads the effect back with amounts() and isMarked().
class Sharp770GrandTotals : public Sharp770RecordTables
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lookup below compares against m_ecr, which the
        // base class owns.
        Sharp770RecordTables::SetUp();
        m_other = tEcr::CreateModel<tEcrSharp770>();
        // The call hands back the lookup that was in force, and TearDown puts it back. The lambda
        // captures this fixture, so it must not stay installed once the fixture is gone.
        m_programLookup = SetPollMachineLookup([this](const tEcr& ecr) -> std::optional<PollMachine> {
            if (&ecr == m_ecr.get())
                return PollMachine{s("A"), 1, 1};
            // The second model exists so that a machine "B" is known besides "A". Any other model
            // gets no machine.
            if (&ecr == m_other.get())
                return PollMachine{s("B"), 1, 2};
            return std::nullopt;
        });
        db::Database& data = *OpenDataDatabase();
        static constexpr FieldSpec kFields[] = {
            {"Poll Id", db::FieldKind::LongInt, 0, true}, {"Label", db::FieldKind::LongInt},
            {"Function", db::FieldKind::LongInt},         {"Desc", db::FieldKind::Alpha, 16},
            {"Amount", db::FieldKind::Money},             {"Quantity", db::FieldKind::Number},
        };
        // The key starts with the poll and goes on with the label. That lets amounts() pick out
        // one poll by the first field alone and get its rows in label order.
        static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Label", true}};
        db::TableDef def = buildTableDef(kFields, kIndexes);
        def.name = kTrans;
        data.createTable(def);
        // poll() and isMarked() work on the index table directly, so it has to be open before a
        // test starts.
        dmAllPolls().OpenAllPolls();
    }
    void TearDown() override
    {
        // Restored while both models still exist, before m_other and the base class's objects are
        // released.
        SetPollMachineLookup(std::move(m_programLookup));
        m_other.reset();
        Sharp770RecordTables::TearDown();
    }

    // A transactions poll in the index, marked as waiting for its totals when `marked`, with
    // its four grand-total rows when `withTotals` and two register records (function codes 5
    // and 6) whose amounts are not grand totals.
    qint32 poll(const QString& machine, bool marked, bool withTotals, const QString& cls = kTrans)
    {
        // Writes the index row first and the transaction rows after it, because those rows need
        // the poll's id. The class goes into the index row alone: the rows land in kTrans whatever
        // `cls` is.
        db::Table& polls = dmAllPolls().tblAllPolls();
        polls.append();
        polls.setValue(QString::fromLatin1(allpolls::kEcrRptClass), cls);
        polls.setValue(QString::fromLatin1(allpolls::kMachineId), machine);
        // An unmarked poll leaves this field unset instead of writing another value, which is why
        // isMarked() tests for null as well.
        if (marked)
            polls.setValue(allpolls::MiscInfo(2), tEcrPrgSharp750GTCnsldt::kAwaitingTotals);
        polls.post();
        // No id is set above, so it is read back from the row just posted.
        const qint32 id = polls.value(QString::fromLatin1(allpolls::kPollId)).toInt();
        db::Table rows(*OpenDataDatabase(), kTrans);
        rows.open();
        const auto add = [&](int label, int function, double amount) {
            rows.append();
            rows.setValue(s("Poll Id"), id);
            rows.setValue(s("Label"), label);
            rows.setValue(s("Function"), function);
            rows.setValue(s("Amount"), amount);
            rows.post();
        };
        // Labels 1 to 4 get the functions 996 to 999 with a zero amount, so a total that arrives
        // shows up as a change from 0.0.
        if (withTotals)
            for (int n = 1; n <= 4; ++n)
                add(n, 995 + n, 0.0);
        // Labels 5 and 6 carry the functions 1 and 2. Their 11.0 and 22.0 must survive each
        // receive, which shows that rows are chosen by what they are and not merely by belonging
        // to the poll.
        add(5, 1, 11.0);
        add(6, 2, 22.0);
        return id;
    }
    // "Amount" of the poll's rows in key order.
    std::vector<double> amounts(qint32 pollId)
    {
        db::Table rows(*OpenDataDatabase(), kTrans);
        rows.open();
        // The same poll id at both ends limits the walk to that poll's rows; an id without rows
        // gives an empty vector.
        rows.setRange({pollId}, {pollId});
        std::vector<double> found;
        for (bool more = rows.first(); more; more = rows.next())
            found.push_back(rows.value(s("Amount")).toDouble());
        return found;
    }
    bool isMarked(qint32 pollId)
    {
        // FindPoll moves the index table to the poll, and the next line reads from that current
        // row, so the order matters.
        EXPECT_TRUE(dmAllPolls().FindPoll(pollId));
        const QVariant mark = dmAllPolls().tblAllPolls().value(allpolls::MiscInfo(2));
        return !mark.isNull() && mark.toInt() == tEcrPrgSharp750GTCnsldt::kAwaitingTotals;
    }
    // The totals received from `model`'s register as a whole work file; false when it failed.
    bool receiveTotals(tEcr& model, const char* cls, const std::vector<long long>& cents, bool damaged = false)
    {
        return receiveRecord(cls, Sharp770StaffGtRecords::grandTotals(cents), damaged, &model).ok;
    }
    TransferResult receiveRecord(const char* cls, const QByteArray& record, bool damaged = false, tEcr* owner = nullptr)
    {
        // Without an owner the record goes to the fixture's own model, machine "A".
        tEcr& model = owner != nullptr ? *owner : *m_ecr;
        sim::Sharp770Tables tables;
        const int code = model.FindPrgByClass(cls)->GetPrgCode();
        tables.setRecords(code, {record});
        std::vector<QByteArray> blocks = storedBlocks(tables.tableBlocks(code));
        // One extra character inside the last block spoils its layout while the blocks before it
        // stay intact. The tests expect FileToTbl to report failure for it.
        if (damaged)
            blocks.back().insert(14, "0");
        const QString path = QDir(m_root.path()).filePath(s("GT.ECR"));
        workfile::write(path, blocks);
        return model.FindPrgByClass(cls)->FileToTbl(path);
    }

    std::unique_ptr<tEcr> m_other;
    PollMachineLookup m_programLookup;
};

} // namespace

TEST_F(Sharp770GrandTotals, FourSignedTotalsReceivedAndNeverSent)
{
    for (const char* cls : {"tEcrPrgSharp770GTCurnt", "tEcrPrgSharp770GTCnsldt"}) {
        tEcrPrgSharp750& prg = program(cls);
        EXPECT_EQ(prg.GetPrgRecSize(), 70) << cls;
        EXPECT_EQ(prg.GetMaxRecsInBlk(), 14) << cls;
        EXPECT_EQ(prg.GetPrgCapSet().bits(), 6) << cls;
        EXPECT_EQ(prg.GetFormClass(), s("TfrmEcrPrgSharp770GT")) << cls;
        EXPECT_EQ(prg.GetTableName(), s(cls)) << cls;
        // A new table holds one row of zero totals.
        db::Table& fresh = prg.OpenTable();
        ASSERT_EQ(fresh.recordCount(), 1) << cls;
        ASSERT_TRUE(fresh.first());
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(fresh.value(QStringLiteral("GT %1").arg(n)).toDouble(), 0.0) << cls;
        // Closed again so that the later receive does not meet a table left open here.
        prg.CloseTable();
    }
    EXPECT_EQ(program("tEcrPrgSharp770GTCurnt").GetPrgCode(), 196);
    EXPECT_EQ(program("tEcrPrgSharp770GTCurnt").GetPrgName(), s("Grand Totals, Current"));
    EXPECT_EQ(program("tEcrPrgSharp770GTCnsldt").GetPrgCode(), 198);
    EXPECT_EQ(program("tEcrPrgSharp770GTCnsldt").GetPrgName(), s("Grand Totals, Consolidated"));

    // The values are in cents: -12345 becomes -123.45 and 1 becomes 0.01. The thirteen nines check
    // a total of full length, and the two negative ones check the sign at both ends of the record.
    ASSERT_TRUE(receiveTotals(*m_ecr, "tEcrPrgSharp770GTCurnt", {-12345, 1, 9999999999999, -7}));
    db::Table& table = program("tEcrPrgSharp770GTCurnt").OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    EXPECT_DOUBLE_EQ(table.value(s("GT 1")).toDouble(), -123.45);
    EXPECT_DOUBLE_EQ(table.value(s("GT 2")).toDouble(), 0.01);
    EXPECT_DOUBLE_EQ(table.value(s("GT 3")).toDouble(), 99999999999.99);
    EXPECT_DOUBLE_EQ(table.value(s("GT 4")).toDouble(), -0.07);
    program("tEcrPrgSharp770GTCurnt").CloseTable();
    // "B" is negative as "D" is; any other sign character positive.
    for (const auto& [sign, total] : {std::pair{'B', -123.45}, std::pair{'5', 123.45}}) {
        SCOPED_TRACE(sign);
        QByteArray record = Sharp770StaffGtRecords::grandTotals({12345, 200, 0, 0});
        // Character 13 holds the sign of the first total. Changing it in a finished record gives
        // sign characters that the record builder was not asked for.
        record[13] = sign;
        // Set up before the receive so that it can gather what the receive has to say. The empty
        // list afterwards shows that neither sign character causes a note.
        const ReceiveNotes notes;
        const TransferResult received = receiveRecord("tEcrPrgSharp770GTCurnt", record);
        ASSERT_TRUE(received.ok) << received.error.toStdString();
        EXPECT_TRUE(notes.lines().isEmpty());
        db::Table& signed770 = program("tEcrPrgSharp770GTCurnt").OpenTable();
        ASSERT_TRUE(signed770.first());
        EXPECT_DOUBLE_EQ(signed770.value(s("GT 1")).toDouble(), total);
        // The second total, 200 cents, is still 2.0, so the changed character affects its own
        // total and not its neighbour.
        EXPECT_DOUBLE_EQ(signed770.value(s("GT 2")).toDouble(), 2.0);
        program("tEcrPrgSharp770GTCurnt").CloseTable();
    }
}

TEST_F(Sharp770GrandTotals, ConsolidatedTotalsCompleteTheNewestWaitingPollOfTheirMachineOnly)
{
    // The order of creation is the order in the index. Behind `newer` lie an unmarked poll, one of
    // machine "B" and one of another class, so a search from the end has to pass over three polls
    // before it finds the right one.
    const qint32 older = poll(s("A"), true, true);
    const qint32 newer = poll(s("A"), true, true);
    const qint32 standAlone = poll(s("A"), false, true);
    const qint32 otherMachine = poll(s("B"), true, true);
    const qint32 otherClass = poll(s("A"), true, true, s("tEcrRptSharp750Trans"));
    // Labels 1 to 4 at zero, then the two ordinary records.
    const std::vector<double> untouched{0.0, 0.0, 0.0, 0.0, 11.0, 22.0};

    // The current totals complete nothing.
    ASSERT_TRUE(receiveTotals(*m_ecr, "tEcrPrgSharp770GTCurnt", {100, 200, 300, 400}));
    EXPECT_TRUE(isMarked(newer));
    EXPECT_EQ(amounts(newer), untouched);

    ASSERT_TRUE(receiveTotals(*m_ecr, "tEcrPrgSharp770GTCnsldt", {10000, -250, 7, 1}));
    EXPECT_FALSE(isMarked(newer));
    // The cents 10000, -250, 7 and 1 land in labels 1 to 4 in that order, and the last two rows
    // keep their amounts.
    EXPECT_EQ(amounts(newer), (std::vector<double>{100.0, -2.5, 0.07, 0.01, 11.0, 22.0}));
    EXPECT_TRUE(isMarked(older)) << "each receive completes one poll";
    EXPECT_EQ(amounts(older), untouched);
    EXPECT_EQ(amounts(standAlone), untouched);
    EXPECT_TRUE(isMarked(otherMachine));
    EXPECT_EQ(amounts(otherMachine), untouched);
    EXPECT_TRUE(isMarked(otherClass));

    // A failed receive completes nothing.
    EXPECT_FALSE(receiveTotals(*m_ecr, "tEcrPrgSharp770GTCnsldt", {1, 2, 3, 4}, true));
    // The mark must outlast a failed receive, or the next good one could not find this poll.
    EXPECT_TRUE(isMarked(older));
    EXPECT_EQ(amounts(older), untouched);

    // `newer` lost its mark in the first receive, so `older` is now the newest poll of machine "A"
    // that waits.
    ASSERT_TRUE(receiveTotals(*m_ecr, "tEcrPrgSharp770GTCnsldt", {1, 2, 3, 4}));
    EXPECT_FALSE(isMarked(older));
    EXPECT_EQ(amounts(older), (std::vector<double>{0.01, 0.02, 0.03, 0.04, 11.0, 22.0}));
    EXPECT_EQ(amounts(newer), (std::vector<double>{100.0, -2.5, 0.07, 0.01, 11.0, 22.0}));
}

TEST_F(Sharp770GrandTotals, APollWithoutGrandTotalRowsKeepsItsAmounts)
{
    const qint32 bare = poll(s("A"), true, false);
    ASSERT_TRUE(receiveTotals(*m_ecr, "tEcrPrgSharp770GTCnsldt", {100, 200, 300, 400}));
    EXPECT_EQ(amounts(bare), (std::vector<double>{11.0, 22.0}));
    // With no rows for the functions 996 to 999 the totals have nowhere to go. The receive itself
    // still succeeds, no rows are added, and the poll goes on waiting.
    EXPECT_TRUE(isMarked(bare));
}

TEST_F(Sharp770GrandTotals, OnlyTheLastNinePollsOfTheIndexAreLookedAt)
{
    // With 8 later polls the waiting one is ninth from the end and is completed; with 9 it is
    // tenth and keeps its mark. The later polls count although they are unmarked and of another
    // class.
    for (const int laterPolls : {8, 9}) {
        const qint32 waiting = poll(s("A"), true, true);
        for (int i = 0; i < laterPolls; ++i)
            poll(s("A"), false, false, s("tEcrRptSharp750Daily"));
        ASSERT_TRUE(receiveTotals(*m_ecr, "tEcrPrgSharp770GTCnsldt", {100, 200, 300, 400}));
        EXPECT_EQ(isMarked(waiting), laterPolls == 9) << laterPolls << " polls after it";
        // Nine more polls push this round's poll out of reach, so it cannot take the totals meant
        // for the next round.
        for (int i = 0; i < 9; ++i)
            poll(s("A"), false, false, s("tEcrRptSharp750Daily"));
    }
}
