// The 450 report base: the poll row of a lone register with the 450's Z counters, 1000
// characters of records a block and headers of 16 widths.
#include "models/sharp450/tecr_rpt_sharp450.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/models/test_totals_report.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// A 450 report for the tests: 6-character records, "Number" (two digits, the key within the
// poll) and "Amount" (four digits in cents).
class tEcrRptSharp450TestTotals : public TestTotalsReport<tEcrRptSharp450>
{
public:
    // The counter of a Z poll is chosen by this name: with it, area 0 takes "General Z1" and area
    // 1 "General Z2", the two fields the numbering test sets.
    QString name = QStringLiteral("Department/Trans Z Out");

    qint32 GetRptCode() const override { return 0x55; }
    QString GetRptName() const override { return name; }
    QString GetTableName() const override { return QStringLiteral("TestTotals450"); }
};

// Runs the test report on a 450 machine without a link: blocks made by hand are imported as if
// they had been polled. The base SetUp comes first, as the report's owner is that machine's
// register.
class Sharp450ReportBase : public Sharp450Machine
{
protected:
    void SetUp() override
    {
        Sharp450Machine::SetUp();
        m_report.SetOwner(m_ecr.get());
    }

    // Keeps a single row: the first call appends it and later ones edit it, so setting "General
    // Z1" leaves the "General Z2" set before it in place.
    void setCounter(const char* field, int value)
    {
        tEcrPrg* counts = m_ecr->FindPrgByClass("tEcrPrgSharp450CurrentZCount");
        ASSERT_NE(counts, nullptr);
        db::Table& table = counts->OpenTable();
        if (table.first())
            table.edit();
        else
            table.append();
        table.setValue(s(field), value);
        table.post();
        counts->CloseTable();
    }

    ReportImportResult import(const std::vector<QByteArray>& blocks)
    {
        // The import takes a path, not blocks, so they go through a work file in the test's own
        // folder.
        const QString path = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(path, blocks);
        return FileToTbl(m_report, path);
    }

    tEcrRptSharp450TestTotals m_report;
};

} // namespace

TEST(tEcrRptSharp450, CountsZPollsOnTheFourFiftysCounters)
{
    const struct
    {
        const char* report;
        qint32 area;
        // Empty where no counter belongs to the report and area. The last cases cover an area past
        // the second and a name in the wrong case, which matches nothing.
        const char* field;
    } cases[] = {
        {"Department/Trans Z Out", 0, "General Z1"}, {"Department/Trans Z Out", 1, "General Z2"},
        {"Hourly", 0, "Hourly Z1"},                  {"Hourly", 1, ""},
        {"PLU", 1, "PLU Z"},                         {"PLU By Dept", 0, "PLU Z"},
        {"Cashier", 1, "Cashier Z"},                 {"PBLU", 0, "PBLU Z1"},
        {"PBLU", 1, ""},                             {"Daily", 0, ""},
        {"Daily", 1, "Daily Z2"},                    {"Department", 0, ""},
        {"Transaction", 0, ""},                      {"UPCEAN", 0, ""},
        {"UPC By Department", 1, ""},                {"Department/Trans Z Out", 2, ""},
        {"daily", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tEcrRptSharp450::ZCounterField450(QString::fromLatin1(c.report), c.area), QString::fromLatin1(c.field))
            << c.report << " area " << c.area;
}

TEST_F(Sharp450ReportBase, AZPollIsNumberedOneAboveTheRegistersCounter)
{
    // The two counters differ, so a poll numbered from the wrong area's counter would show: 41
    // gives 42 for area 2, 7 gives 8 for area 1.
    setCounter("General Z2", 41);
    setCounter("General Z1", 7);
    const QByteArray header = allocationBlock(0x21, 1, 2, {2, 4}, 16);
    // Two records of six characters: number 01 with 12.34 and number 02 with 0.50.
    const QByteArray records = dataBlock("011234" "020050", 2, true);
    const struct
    {
        const char* what;
        // Only mode 1 takes a number from the counter. Mode 2 is still stored as a "Z" poll, but
        // with counter 0, like an X.
        int mode;
        int area;
        const char* type;
        const char* polledArea;
        int counter;
    } cases[] = {
        {"Z of area 2", 1, 1, "Z", "AREA 2", 42},
        {"Z of area 1", 1, 0, "Z", "AREA 1", 8},
        {"X", 0, 1, "X", "AREA 2", 0},
        {"another Z mode", 2, 1, "Z", "AREA 2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both options must be set before the import, which writes the poll's type, area and
        // counter from them. Areas count from 0 here, so 1 is stored as "AREA 2".
        m_report.SetIntOpt(5, c.mode);
        m_report.SetIntOpt(1, c.area);
        const ReportImportResult result = import({header, records});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        db::Table& polls = dmAllPolls().tblAllPolls();
        // FindPoll also moves the table to the poll's row, which the values below are read from.
        ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
        EXPECT_EQ(polls.value(s("Poll Type")).toString(), s(c.type));
        EXPECT_EQ(polls.value(s("Polled Area")).toString(), s(c.polledArea));
        EXPECT_EQ(polls.value(s("Z Counter")).toInt(), c.counter);
        EXPECT_EQ(polls.value(s("Misc Data 1")).toString(), s("Stand Alone Register"));
    }
}

TEST_F(Sharp450ReportBase, ReadsWholeRecordsOfAThousandCharacterBlocks)
{
    // 1000 / 6 is 166 whole records; the four characters left over hold no part of another.
    EXPECT_EQ(m_report.GetMaxRecsInBlk(), 166);
    EXPECT_TRUE(m_report.NeedsProgramsReadBefore());
    std::vector<int> widths(16, 0);
    // Only the last of the 16 widths is set. 0x21 is 33, and the field length counts two
    // characters for each, hence 66.
    widths[15] = 0x21;
    m_report.ReadAllocHeader(allocationBlock(0x21, 1, 5, widths, 16) + QByteArray(100, 'F'));
    EXPECT_EQ(m_report.FieldLen(15), 66);
    EXPECT_EQ(m_report.FieldLen(16), 0) << "characters past the 16 widths are no width";

    // This header gives no widths, yet the five six-character records must still be told apart.
    const ReportImportResult result =
        import({allocationBlock(0x21, 1, 5, {}, 16), dataBlock("010100" "020200" "030300" "040400" "050500", 5, true)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    db::Table table(*OpenDataDatabase(), m_report.GetTableName());
    table.open();
    // Counts the whole table, which works because this test imports a single poll.
    EXPECT_EQ(table.recordCount(), 5);
}
