/*
 * Drives report imports end to end: hand-built register blocks go into a work file, FileToTbl
 * imports that file, and the tests read back the poll row and the report's own rows. The fixture
 * first stores known Z counters in the machine's program table and makes that machine the report's
 * owner, since the next counter is worked out from them. The parameterized test varies the report
 * name and options and checks the poll row; the plain tests cover data rows, a malformed block and
 * a machine without programs.
 */
#include "tests/models/sharp750/machine_750.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/work_file.h"
#include "models/sharp750/tecr_rpt_sharp750.h"
#include "platform/db/table.h"
#include "tests/models/test_totals_report.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A 750 report for the tests, of eight-digit amounts. Its report name is set per test, as the Z
// counter depends on it.
class tEcrRptSharp750TestTotals : public TestTotalsReport<tEcrRptSharp750, 8>
{
    KV_OBJECT(tEcrRptSharp750TestTotals, tEcrRptSharp750)
public:
    QString name = QStringLiteral("Department");

    QString GetRptName() const override { return name; }
};

KV_DEFINE_OBJECT(tEcrRptSharp750TestTotals)

QByteArray headerBlock()
{
    // The start character stands in its own literal because a hex escape takes in every hex digit
    // after it: "\x020" would be the single character 0x20.
    return "\x02" "0/HDR1/" "1E" "01" "0002" "000000" "01" "01" + QByteArray(96, '0') + "00\r";
}

// The caller keeps count in step with records, as nothing here derives one from the other. A
// record is a two-digit key and eight amount digits with two implied decimals, so "0200000050" is
// key 2 with 0.50. Padding turns 2 into "02" but does not shorten, so a count above 99 would shift
// everything behind it.
QByteArray recordsBlock(const QByteArray& records, int count)
{
    return "\x02" "0" "0000" + QByteArray::number(count).rightJustified(2, '0') + "01" + records + "00\r";
}

struct PollCase
{
    // Becomes part of the gtest test name, so it must be unique and hold no spaces or punctuation.
    std::string name;
    const char* reportName;
    int mode;      // option 5
    int area;      // option 1
    // A bit mask: 0 or bit 0 gives the stand-alone text, bit 1 all registers, and bit n+1 register
    // n. Bits 2 and 4 therefore select registers 1 and 3, and 0x3FFFC, bits 2 to 17, selects all
    // sixteen.
    int registers; // option 7
    const char* pollType;
    const char* areaText;
    // For a reset, the stored counter plus one; 0 for a read, or where the report or area has no
    // stored counter.
    int zCounter;
    const char* registerText;
    bool awaitsGrandTotals;
};

void PrintTo(const PollCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750ReportBase : public Machine750Test, public ::testing::WithParamInterface<PollCase>
{
protected:
    // Also runs for the TEST_F tests below, which have no parameter, so GetParam() must not be
    // called here.
    void SetUp() override
    {
        Machine750Test::SetUp();
        // The register's Z counters as last received: Department Z1 17, Z2 41, Transaction Z1 5.
        tEcrPrgSharp750* counts = program("tEcrPrgSharp750ZCounts");
        db::Table& table = emptyTable(*counts);
        table.append();
        table.setValue(QStringLiteral("Department Z1"), 17);
        table.setValue(QStringLiteral("Department Z2"), 41);
        table.setValue(QStringLiteral("Transaction Z1"), 5);
        table.post();
        counts->CloseTable();
        m_report.SetOwner(m_ecr.get());
    }

    ReportImportResult import(const std::vector<QByteArray>& blocks)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RPT.ECR"));
        workfile::write(path, blocks);
        return FileToTbl(m_report, path);
    }

    testsupport::ScriptedPrompter m_prompter;
    tEcrRptSharp750TestTotals m_report;
};

} // namespace

TEST_P(Sharp750ReportBase, WritesThePollRowWithThe750Meanings)
{
    const PollCase& c = GetParam();
    m_report.name = QString::fromLatin1(c.reportName);
    m_report.SetIntOpt(5, c.mode);
    m_report.SetIntOpt(1, c.area);
    m_report.SetIntOpt(7, c.registers);
    const ReportImportResult result = import({headerBlock(), recordsBlock("0100001234" "0200000050", 2)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    db::Table& polls = dmAllPolls().tblAllPolls();
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_EQ(polls.value(QStringLiteral("Poll Type")).toString(), QString::fromLatin1(c.pollType));
    EXPECT_EQ(polls.value(QStringLiteral("Polled Area")).toString(), QString::fromLatin1(c.areaText));
    EXPECT_EQ(polls.value(QStringLiteral("Z Counter")).toInt(), c.zCounter);
    const QString text = QString::fromLatin1(c.registerText);
    EXPECT_EQ(polls.value(QStringLiteral("Misc Data 1")).toString(), text.left(32));
    // The text runs on over three 32-character columns, cut without regard to numbers. With all
    // sixteen registers it is 71 characters long: the second column ends in "15 " and the third
    // holds "  16   ". Spaces count in the comparison.
    EXPECT_EQ(polls.value(QStringLiteral("Misc Data 2")).toString(), text.mid(32, 32));
    EXPECT_EQ(polls.value(QStringLiteral("Misc Data 3")).toString(), text.mid(64, 32));
    // The other case tests for null because toInt() would turn a null field into 0 and hide the
    // difference.
    if (c.awaitsGrandTotals)
        EXPECT_EQ(polls.value(QStringLiteral("Misc Info 2")).toInt(), -13);
    else
        EXPECT_TRUE(polls.field(QStringLiteral("Misc Info 2")).isNull());
}

// The reset cases trace back to the counters stored in SetUp: 17 gives 18, 41 gives 42 and 5 gives
// 6. Area index 2 still reads "AREA 2" but has no counter.
INSTANTIATE_TEST_SUITE_P(
    Polls, Sharp750ReportBase,
    ::testing::Values(
        PollCase{"ReadLeavesTheCounter", "Department", 0, 0, 0, "X", "AREA 1", 0, "Stand Alone Register", false},
        PollCase{"ResetOfArea1", "Department", 1, 0, 1, "Z", "AREA 1", 18, "Stand Alone Register", false},
        PollCase{"ResetOfArea2", "Department", 1, 1, 0, "Z", "AREA 2", 42, "Stand Alone Register", false},
        PollCase{"AreaWithoutCounter", "Department", 1, 2, 0, "Z", "AREA 2", 0, "Stand Alone Register", false},
        PollCase{"ReportWithoutCounter", "Markdown", 1, 0, 0, "Z", "AREA 1", 0, "Stand Alone Register", false},
        PollCase{"SelectedRegisters", "Department", 0, 0, (1 << 2) | (1 << 4), "X", "AREA 1", 0, "1   3   ", false},
        PollCase{"AllSixteenRegisters", "Department", 0, 0, 0x3FFFC, "X", "AREA 1", 0,
                 "1   2   3   4   5   6   7   8   9   10   11   12   13   14   15   16   ", false},
        PollCase{"TransactionsOfAllRegisters", "Transactions", 1, 0, 2, "Z", "AREA 1", 6, "All Registers", true},
        PollCase{"TransactionsStandAlone", "Transactions", 0, 0, 1, "X", "AREA 1", 0, "Stand Alone Register", false}),
    [](const ::testing::TestParamInfo<PollCase>& info) { return info.param.name; });

TEST_F(Sharp750ReportBase, TurnsDataBlocksIntoRowsOfThePoll)
{
    const ReportImportResult result = import({headerBlock(), recordsBlock("0100001234" "0200000050", 2)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    std::unique_ptr<db::Table> rows = OpenRptTable(m_report);
    ASSERT_TRUE(rows->findKey({result.pollId, 2}));
    EXPECT_DOUBLE_EQ(rows->value(QStringLiteral("Amount")).toDouble(), 0.50);
    EXPECT_EQ(rows->recordCount(), 2) << "the first record fills the row of the header block";
}

TEST_F(Sharp750ReportBase, ABlockOfBrokenRecordsFailsTheImport)
{
    // Eleven characters are one too many for the single ten-character record announced.
    const ReportImportResult result = import({headerBlock(), recordsBlock("01000012340", 1)});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Block Size Mismatch, got: 11"))) << result.error.toStdString();
}

TEST_F(Sharp750ReportBase, AMachineWithoutZCountersGivesCounterZero)
{
    tEcrSharp750 plain; // no programs
    m_report.SetOwner(&plain);
    // Reset mode matters here: a read gives counter 0 even on a machine that has counters, so it
    // would prove nothing.
    m_report.SetIntOpt(5, 1);
    EXPECT_EQ(m_report.NextZCounter(), 0);
}
