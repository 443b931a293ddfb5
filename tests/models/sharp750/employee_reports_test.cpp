// The 750's employee reports beyond their decoder fixtures: the request codes, one report object
// polled twice, and the time-keeping answer over a polled employee-time report.
#include "tests/models/sharp750/machine_750.h"

#include "core/model/polls/report_import.h"
#include "core/model/work_file.h"
#include "models/sharp750/employee_reports.h"
#include "platform/db/table.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

class Sharp750EmployeeReports : public Machine750Test
{
protected:
    // Imports the fixture's poll with `report` (the fixture's program rows given to the machine
    // first); the poll's ID.
    qint32 importFixture(tEcrRpt& report, const char* fixture)
    {
        QString error;
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(s(fixture)), &error);
        EXPECT_TRUE(poll.has_value()) << error.toStdString();
        if (!poll)
            return 0;
        sim::applyProgramRows(*poll, *m_ecr);
        const QString work = QDir(m_root.path()).filePath(QStringLiteral("RPT.ECR"));
        workfile::write(work, sim::workFileBlocks(poll->blockTexts));
        const ReportImportResult result = FileToTbl(report, work);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.pollId;
    }

    QString rowsOf(tEcrRpt& report, qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report);
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }
};

} // namespace

TEST(Sharp750EmployeeRequests, SalesAskForTheirResetJobOnAZRead)
{
    tEcrRptSharp750EmplSls sales;
    EXPECT_EQ(sales.GetRptCode(), 92);
    EXPECT_EQ(sales.GetCode3(), QByteArray("800000000000"));
    EXPECT_EQ(sales.GetRjeCode(), QByteArray("58"));
    sales.SetIntOpt(5, 1);
    EXPECT_EQ(sales.GetRjeCode(), QByteArray("59"));
    tEcrRptSharp750EmplTim time;
    EXPECT_EQ(time.GetRptCode(), 93);
    EXPECT_EQ(time.GetRjeCode(), QByteArray("55"));
    time.SetIntOpt(5, 1);
    EXPECT_EQ(time.GetRjeCode(), QByteArray("55"));
}

TEST_F(Sharp750EmployeeReports, OneObjectPolledTwiceGivesTheSameRows)
{
    for (const char* className : {"tEcrRptSharp750EmplTim", "tEcrRptSharp750EmplSls"}) {
        tEcrRpt* report = m_ecr->FindRptByClass(className);
        ASSERT_NE(report, nullptr) << className;
        const qint32 first = importFixture(*report, className);
        const qint32 second = importFixture(*report, className);
        ASSERT_GT(first, 0);
        ASSERT_NE(first, second);
        const QString rows = rowsOf(*report, first);
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_EQ(rowsOf(*report, second), rows) << className;
    }
}

TEST_F(Sharp750EmployeeReports, TimeKeepingAnswerSumsAPolledTimeReport)
{
    tEcrRpt* report = m_ecr->FindRptByClass("tEcrRptSharp750EmplTim");
    ASSERT_NE(report, nullptr);
    const qint32 pollId = importFixture(*report, "tEcrRptSharp750EmplTim");
    ASSERT_GT(pollId, 0);
    QStringList lines{s("38323")};
    m_ecr->GetTKPoll(lines, QString::number(pollId));
    // Employee 7 worked 8:15 on job 1; employee 8 clocked in at an edited 9:00 and out the next
    // day at 15:15, 30 hours and 15 minutes: two pairs. The entries that open an employee and
    // the entry without a type name count no time.
    EXPECT_EQ(lines, (QStringList{s("6"), s("7, Job 0"), s("00:00"), s("7, Job 1"), s("08:15"), s("7, Job 2"),
                                  s("00:00"), s("8, Job 0"), s("00:00"), s("8, Job 1"), s("23:15"), s("8, Job 1"),
                                  s("07:00")}));
}
