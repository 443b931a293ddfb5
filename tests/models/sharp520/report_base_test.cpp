// The 520 report base: headers of 80 widths, the poll row numbered from the 520's Z counters,
// the registers of option 7, and report text that reads 253 and 255 as "~".
#include "models/sharp520/tecr_rpt_sharp520.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/models/test_totals_report.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// A 520 report for the tests under the name the test gives.
class tEcrRptSharp520TestTotals : public TestTotalsReport<tEcrRptSharp520>
{
public:
    // Public and changeable, so that one report object can pass for several: the Z counter is
    // looked up by report name.
    QString name = QStringLiteral("Daily Net");

    // 113 is 71 in hex, the code the allocation blocks in these tests carry.
    qint32 GetRptCode() const override { return 113; }
    QString GetRptName() const override { return name; }
    QString GetTableName() const override { return QStringLiteral("TestTotals520"); }
};

class Sharp520ReportBase : public Sharp520Machine
{
protected:
    void SetUp() override
    {
        Sharp520Machine::SetUp();
        // The owner comes from m_ecr, so the machine's own set-up has to run before this line.
        m_report.SetOwner(m_ecr.get());
    }

    // Takes the path of a finished transfer: the blocks are written to a work file, and the report
    // imports that file as one poll.
    ReportImportResult import(const std::vector<QByteArray>& blocks)
    {
        workfile::write(workFile("RPT.ECR"), blocks);
        return FileToTbl(m_report, workFile("RPT.ECR"));
    }

    tEcrRptSharp520TestTotals m_report;
};

} // namespace

TEST(tEcrRptSharp520, CountsZPollsOnTheFiveTwentysCounters)
{
    // The name must match in case as well, so "daily net" finds nothing. For Transactions the area
    // chooses the counter, 0 for General Z1 and 1 for General Z2, while Daily Net uses Daily Z2
    // for both. An empty field means that no counter applies.
    const struct
    {
        const char* report;
        qint32 area;
        const char* field;
    } cases[] = {
        {"Daily Net", 0, "Daily Z2"},       {"Daily Net", 1, "Daily Z2"},      {"PBLU", 1, "PBLU Z1"},
        {"PLU/UPC", 0, "PLU Z1"},           {"PLU/UPC By Dept", 1, "PLU Z1"},  {"Hourly", 1, "Hourly Z1"},
        {"Server", 0, "Server Z1"},         {"Transactions", 0, "General Z1"}, {"Transactions", 1, "General Z2"},
        {"Transactions", 2, ""},            {"Department", 0, ""},             {"Department/Trans Z Out", 1, ""},
        {"Dynamic UPC", 0, ""},             {"PLU/UPC Stock", 0, ""},          {"daily net", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tEcrRptSharp520::ZCounterField520(QString::fromLatin1(c.report), c.area), QString::fromLatin1(c.field))
            << c.report << " area " << c.area;
}

TEST_F(Sharp520ReportBase, AZPollIsNumberedOneAboveTheCounterTheRegisterHeld)
{
    // The first value is General Z1, the last two are General Z2 and Daily Z2. Held at 7, 12 and
    // 41, they give the polls the numbers 8, 13 and 42.
    serve("tEcrPrgSharp520ZCounts", sim::Sharp520Tables::zCounters520({7, 9999, 3, 4, 5, 6, 12, 41}));
    const QByteArray header = allocationBlock(0x71, 1, 2, {1, 2}, 80);
    // Two records of 6 characters, matching the header's widths of 1 and 2 bytes at two characters
    // a byte.
    const QByteArray records = dataBlock("011234" "020050", 2, true);
    const struct
    {
        const char* what;
        const char* report;
        int mode;
        int area;
        int selection;
        const char* type;
        const char* polledArea;
        int counter;
        const char* registers;
    } cases[] = {
        {"Daily Net, Z", "Daily Net", 1, 0, 1, "Z", "AREA 1", 42, "Stand Alone Register"},
        {"Transactions, Z of area 2", "Transactions", 1, 1, 0, "Z", "AREA 2", 13, "Stand Alone Register"},
        {"Transactions, Z of area 1", "Transactions", 1, 0, 2, "Z", "AREA 1", 8, "All Registers"},
        {"Department has no counter", "Department", 1, 0, 1, "Z", "AREA 1", 0, "Stand Alone Register"},
        {"an X poll counts nothing", "Daily Net", 0, 1, 1, "X", "AREA 2", 0, "Stand Alone Register"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_report.name = s(c.report);
        // Option 5 is the mode, with 1 for Z. Option 1 counts areas from 0, so 0 is stored as AREA
        // 1. Option 7 chooses the registers.
        m_report.SetIntOpt(5, c.mode);
        m_report.SetIntOpt(1, c.area);
        m_report.SetIntOpt(7, c.selection);
        const ReportImportResult result = import({header, records});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        db::Table& polls = dmAllPolls().tblAllPolls();
        // FindPoll moves the index to the poll's row, which the value calls below then read.
        ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
        EXPECT_EQ(polls.value(s("Poll Type")).toString(), s(c.type));
        EXPECT_EQ(polls.value(s("Polled Area")).toString(), s(c.polledArea));
        EXPECT_EQ(polls.value(s("Z Counter")).toInt(), c.counter);
        EXPECT_EQ(polls.value(s("Misc Data 1")).toString(), s(c.registers));
    }
}

TEST_F(Sharp520ReportBase, ReadsEightyWidthsAndTextAsTheRegisterWritesIt)
{
    EXPECT_EQ(m_report.GetMaxRecsInBlk(), 992 / 6);
    EXPECT_EQ(m_report.GetOptFrmClass(), s("TfmEcrRptOptSharp"));
    std::vector<int> widths(80, 0);
    // The last of the 80 widths is set, so the header has to be read to its end. 0x21 is 33 bytes,
    // which FieldLen gives as 66 characters.
    widths[79] = 0x21;
    m_report.ReadAllocHeader(allocationBlock(0x71, 1, 5, widths, 80));
    EXPECT_EQ(m_report.FieldLen(79), 66);
    // Eight characters are four bytes: 41 and 42 are A and B, and FD and FF (253 and 255) both
    // become a tilde.
    EXPECT_EQ(m_report.StrFromBuf("41FDFF42", 0, 8), QByteArray("A~~B"));

    const ReportImportResult result =
        import({allocationBlock(0x71, 1, 3, {}, 80), dataBlock("010100" "020200" "030300", 3, true)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    db::Table table(*OpenDataDatabase(), m_report.GetTableName());
    table.open();
    // The whole table is counted, not one poll's range, so this relies on the table being empty
    // before the import.
    EXPECT_EQ(table.recordCount(), 3);
}
