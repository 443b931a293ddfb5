// The 3300 report printouts, on polls imported from the decoder fixtures
// (tests/fixtures/sharp3300/reports): what each prints with zero skip on and off, its totals,
// and the presentations that title the printout and hand it the employee table.
#include "models/sharp3300/report_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// Each test gets a new machine in its own data root. imported() runs a fixture through the normal
// import and leaves the poll's number in m_pollId; page() and presented() then lay out that poll,
// so imported() has to come first, and a second import would turn both to the newer poll.
class Sharp3300Printouts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel(tEcrSharp33002A::StaticClass());
        // The zero skip switch is global and outlives a test, so it is put back both here and in
        // TearDown; no test then depends on which one ran before it.
        RptZeroSkip = false;
    }
    void TearDown() override
    {
        // The output installed by presented() refers to a local of that call, so it is dropped
        // here before anything else can print through it.
        SetPrintoutOutput({});
        RptZeroSkip = false;
        // The machine goes first, then the databases it works on. The data root is a member and is
        // destroyed only after TearDown, so its files are closed by then.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // The report of class `rptClass` of the machine, its poll of fixture `fixture` imported.
    tEcrRpt& imported(const char* rptClass, const char* fixture)
    {
        QString error;
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP3300_FIXTURES "/reports/%1.blocks").arg(s(fixture)), &error);
        // The ASSERT_ macros return without a value and so cannot be used in a function that
        // returns a reference; the checks in this helper are EXPECT_ for that reason.
        EXPECT_TRUE(poll.has_value()) << error.toStdString();
        tEcrRpt* report = m_ecr->FindRptByClass(rptClass);
        EXPECT_NE(report, nullptr) << rptClass;
        // The fixture's program rows go in before the blocks are imported, so the import and the
        // later layout both see the same programmed machine.
        sim::applyProgramRows(*poll, *m_ecr);
        const QString work = QDir(m_root.path()).filePath(s("RPT.ECR"));
        // The blocks take the route of a received report: they are written to a work file, and
        // FileToTbl reads that file into the report's tables.
        workfile::write(work, sim::workFileBlocks(poll->blockTexts));
        const ReportImportResult result = FileToTbl(*report, work);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        m_pollId = result.pollId;
        return *report;
    }

    // Builds the printout class directly, without the report's presentation, so nothing that
    // Present() adds can appear here. Zero skip is set before the printout is constructed, and the
    // poll must be Ready before Layout() is called. The template argument has to be the printout
    // that belongs to the report passed in.
    template <class Printout> QStringList page(tEcrRpt& report, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        Printout printout(report);
        EXPECT_EQ(printout.OpenPoll(m_pollId), TQrEcrRpt::PollState::Ready);
        return printout.Layout().texts(0);
    }

    // The poll as the report presents it, captured where it would be printed.
    QStringList presented(tEcrRpt& report, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        QStringList texts;
        // Present() returns no document, so the texts are copied out while the output is being
        // called. If it were not called, the list would stay empty: checks that a text is present
        // would then fail, but checks that one is absent would still pass.
        SetPrintoutOutput([&](const report::Document& document, bool) { texts = document.texts(0); });
        report.Present(true, m_pollId);
        return texts;
    }

    // Members are destroyed in reverse order, so the data root, declared first, outlives the clock
    // and the machine.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    qint32 m_pollId = 0;
};

// Puts all the texts into the failure message, so a failed check shows what was printed instead.
std::string joined(const QStringList& texts)
{
    return texts.join(u'|').toStdString();
}

} // namespace

TEST_F(Sharp3300Printouts, DepartmentsSkipLinesWithoutValuesAndTotal)
{
    tEcrRpt& dept = imported("tEcrRptSharp3300Dept", "tEcrRptSharp3300Dept");
    // The same imported poll is laid out twice. Only the EMPTY line may differ between the rounds;
    // the heading, the other lines and the total have to stay.
    for (const bool zeroSkip : {true, false}) {
        const QStringList texts = page<TQrEcrRptSharp3300Dept>(dept, zeroSkip);
        EXPECT_TRUE(texts.contains(s("Department Report")));
        EXPECT_TRUE(texts.contains(s("Polled Register:")));
        EXPECT_FALSE(texts.contains(s("CONSOLIDATION")));
        EXPECT_TRUE(texts.contains(s("MILK")));
        EXPECT_TRUE(texts.contains(s("A~B")));
        EXPECT_EQ(texts.contains(s("EMPTY")), !zeroSkip) << joined(texts);
        EXPECT_TRUE(texts.contains(s("Total:")));
        // The total is the same with and without zero skip, because a skipped line has nothing to
        // add to it.
        EXPECT_TRUE(texts.contains(s("$36.34"))) << joined(texts);
    }
}

TEST_F(Sharp3300Printouts, DriveThruLinesFollowTheirKindAndGrandTotalsAreHalved)
{
    tEcrRpt& drive = imported("tEspLhkCnnhl5549DmvWecd", "tEspLhkCnnhl5549DmvWecd");
    // Goes through Present() and not page(), because the title checked next is handed over by the
    // presentation.
    const QStringList texts = presented(drive, false);
    EXPECT_TRUE(texts.contains(s("Drive Thru"))) << "titled with the report's name: " << joined(texts);
    EXPECT_TRUE(texts.contains(s("3/7/2024")));
    EXPECT_TRUE(texts.contains(s("9:05")));
    EXPECT_TRUE(texts.contains(s("10:30")));
    EXPECT_TRUE(texts.contains(s("FRIES")));
    EXPECT_TRUE(texts.contains(s("Undefined")));
    EXPECT_EQ(texts.count(s("Check Total:")), 2);
    EXPECT_FALSE(texts.contains(s("12345678"))) << "kind 7 prints no line";
    // Items 4.00 + 3.00 + 2.00 and check totals 7.00 + 2.00, halved.
    EXPECT_TRUE(texts.contains(s("Grand Total:")));
    // The items come to 9.00 and the check totals to 9.00 again. Adding both kinds of line gives
    // 18.00, which counts each sale twice; half of it is the 9.00 expected here.
    EXPECT_TRUE(texts.contains(s("$9.00"))) << joined(texts);
}

TEST_F(Sharp3300Printouts, EmployeeSalesNameTheEmployeesFromTheEmployeeTable)
{
    tEcrRpt& sales = imported("tEqbMueUbkij0447OvqkVyu", "tEqbMueUbkij0447OvqkVyu");
    tEcrPrg* employees = m_ecr->FindPrgByClass("tEcrPrgSharp3300Employee");
    ASSERT_NE(employees, nullptr);
    db::Table& table = employees->OpenTable();
    // These rows are written after the poll was imported, so the names are not part of the poll
    // and have to be looked up in the employee table when it is presented.
    for (const auto& [code, name] : std::vector<std::pair<int, const char*>>{{7, "ANN"}, {8, "BOB"}}) {
        table.append();
        table.setValue(s("Employee Code"), code);
        table.setValue(s("Name"), s(name));
        table.post();
    }
    // The rows are posted and the table closed before the report is presented, so the presentation
    // has to reach them on its own.
    employees->CloseTable();

    const QStringList skipped = presented(sales, true);
    EXPECT_TRUE(skipped.contains(s("Employee Sales")));
    EXPECT_TRUE(skipped.contains(s("ANN"))) << joined(skipped);
    EXPECT_FALSE(skipped.contains(s("BOB"))) << "employee 8 sold nothing";
    EXPECT_TRUE(skipped.contains(s("$12.50")));
    EXPECT_TRUE(skipped.contains(s("$15.75"))) << joined(skipped);
    // The poll is not imported again, yet BOB now appears: zero skip leaves lines out of the
    // printout only and removes nothing from the stored poll.
    const QStringList all = presented(sales, false);
    EXPECT_TRUE(all.contains(s("BOB")));
}

TEST_F(Sharp3300Printouts, PluLinesAndTotals)
{
    tEcrRpt& plu = imported("tEtcHpaUlnoy3516Miy", "tEtcHpaUlnoy3516Miy");
    const QStringList skipped = page<TQrEcrRptSharp3300PLU>(plu, true);
    EXPECT_TRUE(skipped.contains(s("PLU Report")));
    EXPECT_TRUE(skipped.contains(s("COLA L2")));
    // Zero skip judges each price level's line by itself, so one level of a PLU can be left out
    // without regard to its other levels.
    EXPECT_FALSE(skipped.contains(s("WATER L2"))) << "level 2 of PLU 5 sold nothing";
    EXPECT_TRUE(skipped.contains(s("Totals:")));
    EXPECT_TRUE(skipped.contains(s("$16.75"))) << joined(skipped);
    EXPECT_TRUE(page<TQrEcrRptSharp3300PLU>(plu, false).contains(s("WATER L2")));
}

TEST_F(Sharp3300Printouts, PluByDepartmentGroupsAddUpExactly)
{
    tEcrRpt& byDept = imported("tEhrRwrRlacg2941UsjYgDwib", "tEhrRwrRlacg2941UsjYgDwib");
    const QStringList texts = page<TQrEcrRptSharp3300PLUByDept>(byDept, true);
    EXPECT_TRUE(texts.contains(s("PLU By Dept Report")));
    // Three departments have lines in this poll, and each needs exactly one heading and one line
    // of group totals. A group opened twice or never closed would make the two counts differ from
    // 3.
    EXPECT_EQ(texts.count(s("Dept:")), 3) << joined(texts);
    EXPECT_EQ(texts.count(s("Group Totals:")), 3);
    // Department 2: PLU 1 at 1.5 and 1.0 for 2.50 and 3.00; department 1 starts again from 0.
    EXPECT_TRUE(texts.contains(s("5.50"))) << joined(texts);
    // 2.50 is the first amount of department 2 and also what 1.5 and 1.0 add up to. If the sums
    // were not cleared between groups, the next department's amount would come out 5.50 too high.
    EXPECT_TRUE(texts.contains(s("2.50")));
    EXPECT_TRUE(texts.contains(s("2.25")));
    EXPECT_TRUE(texts.contains(s("10.00")));
}

TEST_F(Sharp3300Printouts, PluStockSkipsPlusWithoutStock)
{
    tEcrRpt& stock = imported("tEloKyvHfogi0680ScqPzhv", "tEloKyvHfogi0680ScqPzhv");
    const QStringList skipped = page<TQrEcrRptSharp3300PLUStck>(stock, true);
    EXPECT_TRUE(skipped.contains(s("PLU Stock")));
    EXPECT_TRUE(skipped.contains(s("Minimum Stock")));
    // Stock is expected with three decimals, also where the last ones are zero.
    EXPECT_TRUE(skipped.contains(s("12.500"))) << joined(skipped);
    // This name is 16 characters long and has to be printed in full.
    EXPECT_TRUE(skipped.contains(s("CHEESEBURGER LGE")));
    EXPECT_FALSE(skipped.contains(s("EMPTY")));
    EXPECT_TRUE(page<TQrEcrRptSharp3300PLUStck>(stock, false).contains(s("EMPTY")));
}

TEST_F(Sharp3300Printouts, EmployeeTimeTotalsEachEmployeeAndTheReport)
{
    tEcrRpt& times = imported("tEmhYryKwpsc9107CnsgHvu", "tEmhYryKwpsc9107CnsgHvu");
    // Every expectation in the loop is the same for both settings: zero skip may not drop an
    // employee or change a time here.
    for (const bool zeroSkip : {true, false}) {
        const QStringList texts = page<TQrEcrRptSharp3300EmplTim>(times, zeroSkip);
        EXPECT_TRUE(texts.contains(s("Employee Time")));
        EXPECT_EQ(texts.count(s("Employee Time:")), 5) << joined(texts);
        // One total for each of the five employees. 25:10:00 shows that hours are counted on past
        // 24 and do not start again as a time of day would.
        for (const char* total : {"8:30:00", "8:00:00", "4:00:00", "25:10:00", "1:15:00"})
            EXPECT_TRUE(texts.contains(s(total))) << total << ": " << joined(texts);
        EXPECT_TRUE(texts.contains(s("Total Time:")));
        // 8:30 + 8:00 + 4:00 + 25:10 + 1:15 = 46:55, so the report's total is the sum of the
        // employees' totals and also runs past 24 hours.
        EXPECT_TRUE(texts.contains(s("46:55:00"))) << joined(texts);
        // An entry without a date has to leave its place blank and not print a date made of zeros.
        EXPECT_FALSE(texts.contains(s("0/0/2000")));
        EXPECT_TRUE(texts.contains(s("CASHIER")));
        EXPECT_FALSE(texts.contains(s("COOK"))) << "a break start shows no job";
        EXPECT_TRUE(texts.contains(s("5:30:00 PM")));
    }

    // And on paper.
    const QString pdf = QDir(m_root.path()).filePath(s("times.pdf"));
    RptZeroSkip = false;
    // Built here and not through page(), since the PDF writer needs the laid out document itself
    // and page() gives back only its texts.
    TQrEcrRptSharp3300EmplTim printout(times);
    ASSERT_EQ(printout.OpenPoll(m_pollId), TQrEcrRpt::PollState::Ready);
    report::writePdf(printout.Layout(), pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(Sharp3300Printouts, AConsolidatedPollIsMarked)
{
    tEcrRpt& dept = imported("tEcrRptSharp3300Dept", "tEcrRptSharp3300Dept");
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    // FindPoll places the index table on the poll's row, and the edit below changes whichever row
    // is current, so the test must stop if the poll was not found.
    ASSERT_TRUE(index.FindPoll(m_pollId));
    db::Table& polls = index.tblAllPolls();
    polls.edit();
    polls.setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
    polls.post();
    // The mark is set after the import and read when the printout is built, so no new import is
    // needed. The department test checks the opposite case, where an unmarked poll does not print
    // the word.
    EXPECT_TRUE(page<TQrEcrRptSharp3300Dept>(dept, false).contains(s("CONSOLIDATION")));
}
