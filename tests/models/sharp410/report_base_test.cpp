// The 410 and 420 report base: the poll row of a lone register, numbered from the machine's own
// "Current Z Counters", 1000 characters of records a block and headers of 16 widths.
#include "models/sharp410/tecr_rpt_sharp410.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/test_totals_report.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// A 410 report for the tests under the name the test gives: 6-character records, "Number" (two
// digits) and "Amount" (four digits in cents).
class tEcrRptSharp410TestTotals : public TestTotalsReport<tEcrRptSharp410>
{
public:
    // The tests here leave it at "Cashier", a name that ZCounterField410 maps to "Cashier Z" in
    // both areas, so a Z poll of this report has a counter to be numbered from.
    QString name = QStringLiteral("Cashier");

    // 82 is 0x52, the code that import() puts in the allocation block; the two must stay equal.
    qint32 GetRptCode() const override { return 82; }
    QString GetRptName() const override { return name; }
    QString GetTableName() const override { return QStringLiteral("TestTotals410"); }
};

class Sharp410ReportBase : public Sharp410Machine
{
protected:
    // Stores one counter in the machine's counter program. An existing first row is edited, so its
    // other counters stay, and an empty table gets a new row. A failed assertion ends only this
    // helper, not the test that called it.
    void setCounter(const char* counterClass, const char* field, int value)
    {
        tEcrPrg* counts = m_ecr->FindPrgByClass(counterClass);
        ASSERT_NE(counts, nullptr) << counterClass;
        db::Table& table = counts->OpenTable();
        if (table.first())
            table.edit();
        else
            table.append();
        table.setValue(s(field), value);
        table.post();
        counts->CloseTable();
    }

    // Runs the import from a work file instead of a link. The widths 2 and 4 cut "011234" into
    // number 1 and 12.34, and "020050" into number 2 and 0.50.
    ReportImportResult import(tEcrRptSharp410TestTotals& report)
    {
        const QString path = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(path, {allocationBlock(0x52, 1, 2, {2, 4}, 16), dataBlock("011234" "020050", 2, true)});
        return FileToTbl(report, path);
    }
};

} // namespace

// Areas count from 0, so area 1 is the periodic one. An empty field name means the poll has no
// counter. The last two rows show that an area above 1 has none and that the report name must
// match in case: "cashier" finds nothing.
TEST(tEcrRptSharp410, CountsZPollsOnTheFamilysCounters)
{
    const struct
    {
        const char* report;
        qint32 area;
        const char* field;
    } cases[] = {
        {"Department/Trans Z Out", 0, "General Z1"}, {"Department/Trans Z Out", 1, "General Z2"},
        {"Hourly", 0, "Hourly Z1"},                  {"Hourly", 1, ""},
        {"PLU", 0, "PLU Z"},                         {"PLU", 1, "PLU Z"},
        {"PLU/UPC", 1, "PLU Z"},                     {"Cashier", 0, "Cashier Z"},
        {"Cashier", 1, "Cashier Z"},                 {"PBLU", 0, "PBLU Z1"},
        {"PBLU", 1, ""},                             {"Daily Net", 0, ""},
        {"Daily Net", 1, "Daily Z2"},                {"Daily", 1, "Daily Z2"},
        {"Department", 0, ""},                       {"Transaction", 1, ""},
        {"Cashier", 2, ""},                          {"cashier", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tEcrRptSharp410::ZCounterField410(QString::fromLatin1(c.report), c.area), QString::fromLatin1(c.field))
            << c.report << " area " << c.area;
}

// The register's counter stands at 41, so the reset being polled is number 42. The X row has the
// same 41 stored and still expects 0, which shows that a read takes no number.
TEST_F(Sharp410ReportBase, AZPollIsNumberedOneAboveTheMachinesOwnCounter)
{
    const struct
    {
        const char* what;
        const TClass* model;
        const char* counters;
        int mode;
        const char* type;
        int counter;
    } cases[] = {
        {"Z on a 410", &tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410CurrentZCount", 1, "Z", 42},
        {"Z on a 420", &tEcrSharp4202A::StaticClass(), "tEcrPrgSharp420CurrentZCount", 1, "Z", 42},
        {"X", &tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410CurrentZCount", 0, "X", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make(*c.model);
        // The counter has to be in the table before the import, which numbers the poll from it.
        setCounter(c.counters, "Cashier Z", 41);
        tEcrRptSharp410TestTotals report;
        // This report is built by hand and not taken from the machine's list, so it needs its
        // owner set to reach that machine's counters.
        report.SetOwner(m_ecr.get());
        report.SetIntOpt(5, c.mode);
        report.SetIntOpt(1, 1);
        const ReportImportResult result = import(report);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        db::Table& polls = dmAllPolls().tblAllPolls();
        // FindPoll also moves the index table to the poll's row, and the value() calls below read
        // from there.
        ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
        EXPECT_EQ(polls.value(s("Poll Type")).toString(), s(c.type));
        EXPECT_EQ(polls.value(s("Polled Area")).toString(), s("AREA 2"));
        EXPECT_EQ(polls.value(s("Z Counter")).toInt(), c.counter);
        EXPECT_EQ(polls.value(s("Misc Data 1")).toString(), s("Stand Alone Register"));
    }
}

TEST(tEcrRptSharp410, StatesItsOptionFormAndBlocks)
{
    tEcrRptSharp410TestTotals report;
    EXPECT_EQ(report.GetOptFrmClass(), QStringLiteral("TfmEcrRptOptSharp410"));
    // 1000 div 6 = 166 whole records, 996 characters; a record is not split to fill the last four.
    EXPECT_EQ(report.GetMaxRecsInBlk(), 166);
    EXPECT_EQ(report.Framing().allocWidths, 16);
    EXPECT_TRUE(report.NeedsProgramsReadBefore());
}
