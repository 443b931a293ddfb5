// The 3301's own printouts and presentations, on polls imported from the decoder fixtures
// (tests/fixtures/sharp3301/reports): the employee-time printout's worked times, the closed-check
// printouts' server groups and totals, and the reports that print with another family's
// printout named from the 3301's tables.
#include "models/sharp3301/report_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

std::string joined(const QStringList& texts)
{
    return texts.join(u'|').toStdString();
}

class Sharp3301Printouts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3301Classes();
        RptZeroSkip = false;
    }
    void TearDown() override
    {
        SetPrintoutOutput({});
        RptZeroSkip = false;
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // The report of class `rptClass` of a machine of `rom`, its poll of fixture `fixture` imported.
    tEcrRpt& imported(const TClass& rom, const char* rptClass, const char* fixture)
    {
        m_ecr = tEcr::CreateModel(rom);
        QString error;
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP3301_FIXTURES "/reports/%1.blocks").arg(s(fixture)), &error);
        EXPECT_TRUE(poll.has_value()) << error.toStdString();
        tEcrRpt* report = m_ecr->FindRptByClass(rptClass);
        EXPECT_NE(report, nullptr) << rptClass;
        sim::applyProgramRows(*poll, *m_ecr);
        const QString work = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(work, sim::workFileBlocks(poll->blockTexts));
        const ReportImportResult result = FileToTbl(*report, work);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        m_pollId = result.pollId;
        return *report;
    }

    // The poll as the report presents it, captured where it would be printed.
    QStringList presented(tEcrRpt& report, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        QStringList texts;
        SetPrintoutOutput([&](const report::Document& document, bool) {
            for (int page = 0; page < document.pageCount(); ++page)
                texts << document.texts(page);
        });
        report.Present(true, m_pollId);
        return texts;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    qint32 m_pollId = 0;
};

} // namespace

TEST_F(Sharp3301Printouts, EmployeeTimeShowsTheTimeWorkedBetweenPunches)
{
    tEcrRpt& clock = imported(tEcrSharp3301_1E::StaticClass(), "tEcrRptSharp3301EmplTim", "tEcrRptSharp3301EmplTim");
    const QStringList texts = presented(clock, false);
    EXPECT_TRUE(texts.contains(s("Employee Time"))) << joined(texts);
    EXPECT_TRUE(texts.contains(s("ANN")));
    // 7: 4:00 to the break, 4:45 after it, 8:45 in all; 8: 8:30 across midnight; 9: from the
    // edited 8:45 to 10:00 past a punch of no kind, 1:15.
    EXPECT_TRUE(texts.contains(s("4:00")));
    EXPECT_TRUE(texts.contains(s("4:45")));
    EXPECT_TRUE(texts.contains(s("8:45"))) << joined(texts);
    EXPECT_TRUE(texts.contains(s("8:30")));
    EXPECT_TRUE(texts.contains(s("1:15"))) << joined(texts);
    EXPECT_TRUE(texts.contains(s("Total Time:")));
    EXPECT_TRUE(texts.contains(s("18:30"))) << joined(texts);
    EXPECT_TRUE(texts.contains(s("CASHIER")));
    EXPECT_FALSE(texts.contains(s("0/0/2000")));
}

TEST_F(Sharp3301Printouts, EmployeeTimeZeroSkipIsTheOneSetForThePrint)
{
    tEcrRpt& clock = imported(tEcrSharp3301_1E::StaticClass(), "tEcrRptSharp3301EmplTim", "tEcrRptSharp3301EmplTim");
    TQrEcrRptSharp3301EmplTim printout(clock);
    ASSERT_EQ(printout.OpenPoll(m_pollId), TQrEcrRpt::PollState::Ready);
    RptZeroSkip = false;
    const QStringList first = printout.Layout().texts(0);
    // A second print of the same printout starts its totals afresh.
    const QStringList second = printout.Layout().texts(0);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second.contains(s("18:30"))) << joined(second);
}

TEST_F(Sharp3301Printouts, ClosedChecksTotalEachServerAndTheReport)
{
    tEcrRpt& checks = imported(tEcrSharp3301_1E::StaticClass(), "tEcrRptSharp3301GluClsd", "tEcrRptSharp3301GluClsd");
    const QStringList texts = presented(checks, false);
    EXPECT_TRUE(texts.contains(s("Glu Closed"))) << "titled with the report's name: " << joined(texts);
    EXPECT_TRUE(texts.contains(s("Order Number")));
    EXPECT_TRUE(texts.contains(s("ANN"))) << "server 3 named from the 3301's server table";
    EXPECT_EQ(texts.count(s("$20.00")), 2) << joined(texts);
    EXPECT_TRUE(texts.contains(s("$40.00"))) << joined(texts);
    EXPECT_FALSE(texts.contains(s("CONSOLIDATION")));
}

TEST_F(Sharp3301Printouts, ClosedDriveThruNamesCarsAndKeepsExactTotals)
{
    tEcrRpt& checks =
        imported(tEcrSharp3301_1E::StaticClass(), "tEcrRptSharp3301DrvThruClsd", "tEcrRptSharp3301DrvThruClsd");
    const QStringList texts = presented(checks, false);
    EXPECT_TRUE(texts.contains(s("Drive Thru Closed"))) << joined(texts);
    EXPECT_TRUE(texts.contains(s("Car Number")));
    EXPECT_TRUE(texts.contains(s("9:05")));
    // Server 1: 10.00 + 12.34; the report: 42.34 in all.
    EXPECT_TRUE(texts.contains(s("$22.34"))) << joined(texts);
    EXPECT_TRUE(texts.contains(s("$42.34"))) << joined(texts);
}

TEST_F(Sharp3301Printouts, GluOnAnRbe2eNamesItsServersFromThe3301ServerTable)
{
    // The open GLU report prints with the 750's GLU printout whatever its printout class says.
    tEcrRpt& glu = imported(tEcrSharp3301_2E::StaticClass(), "tEcrRptSharp3301Glu", "tEcrRptSharp3301Glu-rbe2e");
    EXPECT_EQ(glu.GetRptFormClass(), s("TQrEcrRptSharp600GLU"));
    const QStringList texts = presented(glu, false);
    EXPECT_TRUE(texts.contains(s("GLU"))) << joined(texts);
    const std::string all = joined(texts);
    EXPECT_NE(all.find("ANN"), std::string::npos) << all;
    EXPECT_NE(all.find("FRIES 2E"), std::string::npos) << all;
}
