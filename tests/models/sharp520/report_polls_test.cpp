// The 520's sales reports polled from the simulated 520 over the real link in whole sessions,
// read (X) and reset (Z): the request each asks with, the poll index row (a Z poll's counter the
// register's plus 1) and the rows stored are the fixtures'.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/paths.h"
#include "tests/models/sharp520/session_520.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"

#include <QDir>
#include <QFile>

#include <ostream>

namespace {

using testsupport::s;

struct ReportPoll520
{
    const char* name;
    const char* reportClass;
    int mode;         // option 5: 1 resets (Z)
    int zCounter;     // the poll's Z counter after a resetting read; 0 none
    int code;         // the report code asked for
    bool rows = true; // whether the fixture states the rows stored
};

void PrintTo(const ReportPoll520& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp520ReportPolls : public Sharp520Session, public ::testing::WithParamInterface<ReportPoll520>
{
protected:
    void SetUp() override
    {
        // A poll index left open by an earlier test would be read in place of this one's.
        dmAllPolls().CloseAllPolls();
        Sharp520Session::SetUp();
        // General Z1, the register's own, Hourly Z1, PLU Z1, Server Z1, PBLU Z1, General Z2, Daily Z2.
        m_tables.setRecords(sim::Sharp520Tables::kZCountsCode,
                            {sim::Sharp520Tables::zCounters520({3, 0, 4, 5, 6, 7, 8, 9})});
        // The totals the transactions fixture names.
        m_tables.setRecords(sim::Sharp520Tables::kGrandTotalsCode,
                            {sim::Sharp520Tables::grandTotals520({100000, 200000, 300000, 1250, 0})});
        m_tables.installInto(m_reg);
    }
    void TearDown() override
    {
        dmAllPolls().CloseAllPolls();
        Sharp520Session::TearDown();
    }

    static QString fixturePath(const char* reportClass)
    {
        return QStringLiteral(KERVALE_SHARP520_FIXTURES "/reports/%1.blocks").arg(s(reportClass));
    }

    // The fixture's program rows given to the machine and its blocks to the register under the
    // report's code.
    bool holdFixture(const char* reportClass)
    {
        QString error;
        const std::optional<sim::ReportFixture> read = sim::readReportFixture(fixturePath(reportClass), &error);
        EXPECT_TRUE(read.has_value()) << error.toStdString();
        if (!read)
            return false;
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        sim::applyProgramRows(*read, *machine->Ecr());
        const tEcrRpt* rpt = machine->Ecr()->FindRptByClass(reportClass);
        if (rpt == nullptr)
            return false;
        m_reg.setReport(rpt->GetRptCode(), read->blockTexts);
        return true;
    }

    QVariant pollField(qint32 pollId, const char* field)
    {
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        return index.tblAllPolls().value(s(field));
    }

    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    static QString expectedRows(const char* reportClass)
    {
        QFile file(sim::expectedRowsPath(fixturePath(reportClass)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::vector<sim::SharpRegisterResponder::Command> commandsOf(const char* cmd) const
    {
        std::vector<sim::SharpRegisterResponder::Command> found;
        for (const sim::SharpRegisterResponder::Command& command : m_reg.commands())
            if (command.cmd == cmd)
                found.push_back(command);
        return found;
    }
};

} // namespace

TEST_P(Sharp520ReportPolls, AsksReadsAndStoresTheReport)
{
    const ReportPoll520& row = GetParam();
    ASSERT_TRUE(holdFixture(row.reportClass));
    const std::optional<qint32> pollId = pollReport(row.reportClass, {{5, row.mode}, {7, 1}});
    ASSERT_TRUE(pollId.has_value());
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_reg.resets(), row.mode);

    const auto requests = commandsOf("20");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().params.value(0), QByteArray::number(row.code, 16).toUpper().rightJustified(2, '0'));
    EXPECT_FALSE(commandsOf("32").empty());

    EXPECT_EQ(pollField(*pollId, "Poll Type").toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(*pollId, "EcrRptClass").toString(), s(row.reportClass));
    EXPECT_EQ(pollField(*pollId, "Z Counter").toLongLong(), row.zCounter);
    if (row.rows) {
        EXPECT_EQ(storedRows(row.reportClass, *pollId).toStdString(), expectedRows(row.reportClass).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    SalesReports, Sharp520ReportPolls,
    ::testing::Values(ReportPoll520{"DailyX", "tEcrRptSharp520Daily", 0, 0, 113},
                      ReportPoll520{"DailyZ", "tEcrRptSharp520Daily", 1, 10, 113},
                      ReportPoll520{"DeptX", "tEcrRptSharp520Dept", 0, 0, 1},
                      ReportPoll520{"DeptTransZOut", "tEcrRptSharp520DepartmentTransZ", 1, 0, 1, false},
                      ReportPoll520{"HourlyX", "tEcrRptSharp520Hourly", 0, 0, 97},
                      ReportPoll520{"HourlyZ", "tEcrRptSharp520Hourly", 1, 5, 97},
                      ReportPoll520{"TransX", "tEcrRptSharp520Trans", 0, 0, 49},
                      ReportPoll520{"TransZ", "tEcrRptSharp520Trans", 1, 4, 49},
                      ReportPoll520{"SrvrX", "tEcrRptSharp520Srvr", 0, 0, 66},
                      ReportPoll520{"SrvrZ", "tEcrRptSharp520Srvr", 1, 7, 66}),
    [](const ::testing::TestParamInfo<ReportPoll520>& info) { return std::string(info.param.name); });

// The PLU/UPC and dynamic UPC reports, each asked for by the machine's allocation of the PLU
// file; a PLU/UPC Z poll counts on "PLU Z1".
INSTANTIATE_TEST_SUITE_P(
    PluReports, Sharp520ReportPolls,
    ::testing::Values(ReportPoll520{"PluX", "tEcrRptSharp520Plu", 0, 0, 17},
                      ReportPoll520{"PluZ", "tEcrRptSharp520Plu", 1, 6, 17},
                      ReportPoll520{"PluByDeptX", "tEcrRptSharp520PluByDept", 0, 0, 17},
                      ReportPoll520{"PluByDeptZ", "tEcrRptSharp520PluByDept", 1, 6, 17},
                      ReportPoll520{"PluStckX", "tEcrRptSharp520PluStck", 0, 0, 17},
                      ReportPoll520{"DynUpcX", "tEcrRptSharp520DynUpc", 0, 0, 50},
                      ReportPoll520{"DynUpcZ", "tEcrRptSharp520DynUpc", 1, 0, 50},
                      ReportPoll520{"DynUpcByDeptX", "tEcrRptSharp520DynUpcByDept", 0, 0, 50}),
    [](const ::testing::TestParamInfo<ReportPoll520>& info) { return std::string(info.param.name); });

// The machine holds no allocation row for the PLU file: the register is asked and sends, but the
// records' layout is not known, so the poll fails and the read is kept in "Failed".
TEST_F(Sharp520ReportPolls, APluPollWithoutThePluFilesAllocationLandsInFailed)
{
    ASSERT_TRUE(holdFixture("tEcrRptSharp520Plu"));
    withTable("tEcrPrgSharp520FileAlloc", [](db::Table& table) {
        while (table.first())
            table.deleteRecord();
    });
    EXPECT_FALSE(pollReport("tEcrRptSharp520Plu", {{5, 0}, {7, 1}}).has_value());
    const QStringList kept = QDir(base::paths().failed()).entryList({s("*.ECR")}, QDir::Files);
    EXPECT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    EXPECT_EQ(OpenRptTable(*machine->Ecr()->FindRptByClass("tEcrRptSharp520Plu"))->recordCount(), 0);
}
