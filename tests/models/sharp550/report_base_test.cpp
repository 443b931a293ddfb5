// The 550 report base: headers of 16 widths, 242 characters of records a block, the poll row
// numbered from the 550's "Current Z Counter" by report name and area, the registers of option 7,
// and a consolidated transaction poll marked until its grand totals come.
#include "models/sharp550/tecr_rpt_sharp550.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/models/test_totals_report.h"

#include <gtest/gtest.h>

namespace {

// A 550 report for the tests under the name the test gives.
class tEcrRptSharp550TestTotals : public TestTotalsReport<tEcrRptSharp550>
{
public:
    // Open to the tests because the base picks the Z counter, and whether a poll waits for grand
    // totals, by the report's name; changing it makes one object stand for several reports.
    QString name = QStringLiteral("PLU");

    QString GetRptName() const override { return name; }
    QString GetTableName() const override { return QStringLiteral("TestTotals550"); }
};

class Sharp550ReportBase : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        Sharp550Machine::SetUp();
        // The report gets a plain pointer to m_ecr and does not own it; through it the base
        // reaches the register's saved tables, such as the Z counters.
        m_report.SetOwner(m_ecr.get());
    }

    ReportImportResult import(const std::vector<QByteArray>& blocks)
    {
        // The blocks are written as they come, without storedBlocks(), because allocationBlock()
        // and dataBlock() already give the stored form. Each import overwrites the same work file.
        workfile::write(workFile("RPT.ECR"), blocks);
        return FileToTbl(m_report, workFile("RPT.ECR"));
    }
    int rowsOfReport()
    {
        // Counts the rows of every poll in the report's table, not just the last one's.
        db::Table table(*OpenDataDatabase(), m_report.GetTableName());
        table.open();
        return int(table.recordCount());
    }

    tEcrRptSharp550TestTotals m_report;
};

} // namespace

TEST(tEcrRptSharp550, NumbersAZPollFromTheCounterOfItsNameAndArea)
{
    struct Case
    {
        const char* report;
        qint32 area;
        const char* field;
    };
    // Areas count from 0 here, so area 1 in this list is AREA 2 of a poll row. An empty field
    // means that no counter belongs to the pair: hourly and PLU have one in the first area only,
    // the daily net in the second only, and the department and transaction Z in both.
    const Case cases[] = {
        {"Hourly Totalizer", 0, "Hourly Z1"},
        {"Hourly Totalizer", 1, ""},
        {"PLU", 0, "PLU Z1"},
        {"PLU", 1, ""},
        {"PLU By Dept", 0, ""},
        {"Cashier", 0, "Cashier Z1"},
        {"Daily Net Totalizer", 1, "Daily Net Z2"},
        {"Daily Net Totalizer", 0, ""},
        {"Department And Transaction Z", 0, "General Z1"},
        {"Department And Transaction Z", 1, "General Z2"},
        {"Transaction Totalizer", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tEcrRptSharp550::ZCounterField550(QString::fromLatin1(c.report), c.area),
                  QString::fromLatin1(c.field))
            << c.report << " area " << c.area + 1;
}

TEST_F(Sharp550ReportBase, ReadsHeadersOfSixteenWidthsAndBlocksOf242Characters)
{
    EXPECT_EQ(m_report.Framing().allocWidths, 16);
    EXPECT_EQ(m_report.GetMaxRecsInBlk(), 40) << "242 div 6";
    std::vector<int> widths(16, 0);
    // The last of the 16 places, which a reader of fewer widths would miss. 0x21 is 33 bytes, two
    // characters each, so 66.
    widths[15] = 0x21;
    m_report.ReadAllocHeader(allocationBlock(0x11, 1, 5, widths, 16));
    EXPECT_EQ(m_report.FieldLen(15), 66);

    ASSERT_TRUE(import({allocationBlock(0x11, 1, 3, {}, 16), dataBlock("010100"
                                                                       "020200"
                                                                       "030300",
                                                                       3, true)})
                    .ok);
    EXPECT_EQ(rowsOfReport(), 3);
    // A second poll without records. The table counts all polls, so the number staying at 3 shows
    // that nothing was added.
    ASSERT_TRUE(import({allocationBlock(0x11, 1, 0, {}, 16), dataBlock("", 0, true)}).ok);
    EXPECT_EQ(rowsOfReport(), 3) << "a block of 13 characters stores no row";
}

TEST_F(Sharp550ReportBase, WritesThePollRowOfItsModeAreaCounterAndRegisters)
{
    // The counters hold the last finished Z, and a Z poll is numbered one higher: 41 gives PLU 42,
    // 3 gives hourly 4, and 12 gives 13 for General Z2.
    serve("tEcrPrgSharp550CurrentZ", {sim::Sharp550Tables::zCounters550({7, 2, 3, 41, 5, 12, 7, 8})});
    const QByteArray header = allocationBlock(0x11, 1, 2, {1, 2}, 16);
    const QByteArray records = dataBlock("011234"
                                         "020050",
                                         2, true);
    // Each number is followed by three spaces: nine of 4 characters and seven of 5 make 36 + 35 =
    // 71.
    QString seventyOne;
    for (int n = 1; n <= 16; ++n)
        seventyOne += QString::number(n) + QStringLiteral("   ");
    struct Case
    {
        const char* what;
        const char* report;
        int mode;
        int area;
        int selection;
        const char* type;
        const char* polledArea;
        int counter;
        QString registers;
        bool awaitsTotals;
    };
    // In the selection, bit 0 is the stand-alone register, bit 1 all registers and bit n + 1
    // register n: 4 + 256 is registers 1 and 7, 0x3FFFC is bits 2 to 17, all sixteen. Selection 0
    // reads as stand alone. Only the transaction reports wait for totals, and only when the
    // selection is not the stand-alone register.
    const Case cases[] = {
        {"PLU, Z of area 1", "PLU", 1, 0, 1, "Z", "AREA 1", 42, QStringLiteral("Stand Alone Register"),
         false},
        {"PLU, Z of area 2: no counter", "PLU", 1, 1, 0, "Z", "AREA 2", 0,
         QStringLiteral("Stand Alone Register"), false},
        {"an X poll counts nothing", "PLU", 0, 0, 2, "X", "AREA 1", 0, QStringLiteral("All Registers"),
         false},
        {"registers 1 and 7 wait for their totals", "Transaction Totalizer", 0, 0, 4 + 256, "X", "AREA 1", 0,
         QStringLiteral("1   7   "), true},
        {"the stand-alone register waits for none", "Transaction Totalizer", 0, 0, 1, "X", "AREA 1", 0,
         QStringLiteral("Stand Alone Register"), false},
        {"General Z2 counts the Z of area 2", "Department And Transaction Z", 1, 1, 2, "Z", "AREA 2", 13,
         QStringLiteral("All Registers"), true},
        {"all sixteen registers: 71 characters", "Hourly Totalizer", 1, 0, 0x3FFFC, "Z", "AREA 1", 4,
         seventyOne, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_report.name = QString::fromLatin1(c.report);
        // Option 5 is the mode (0 for X, 1 for Z), option 1 the area from 0, option 7 the
        // registers. They are set before the import, which writes them into the poll row.
        m_report.SetIntOpt(5, c.mode);
        m_report.SetIntOpt(1, c.area);
        m_report.SetIntOpt(7, c.selection);
        const ReportImportResult result = import({header, records});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        db::Table& polls = dmAllPolls().tblAllPolls();
        // Moves the polls table to this import's row; the values below are read from that current
        // row.
        ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
        EXPECT_EQ(polls.value(QStringLiteral("Poll Type")).toString(), QString::fromLatin1(c.type));
        EXPECT_EQ(polls.value(QStringLiteral("Polled Area")).toString(), QString::fromLatin1(c.polledArea));
        EXPECT_EQ(polls.value(QStringLiteral("Z Counter")).toInt(), c.counter);
        // A long list of registers is spread over three fields, so they are joined before
        // comparing.
        const QString registers = polls.value(QStringLiteral("Misc Data 1")).toString() +
                                  polls.value(QStringLiteral("Misc Data 2")).toString() +
                                  polls.value(QStringLiteral("Misc Data 3")).toString();
        EXPECT_EQ(registers, c.registers);
        // -13 marks a poll still waiting for its grand totals; an empty field counts as not
        // waiting.
        const QVariant mark = polls.value(QStringLiteral("Misc Info 2"));
        EXPECT_EQ(!mark.isNull() && mark.toInt() == -13, c.awaitsTotals);
    }
}
