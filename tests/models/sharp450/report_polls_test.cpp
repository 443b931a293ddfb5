// The 450's daily, department, hourly and Z-out reports read from the simulated 450 over the real
// link in whole sessions, read (X) and reset (Z): the rows stored are those the decoder fixtures
// (tests/fixtures/sharp450/reports) expect, a Z poll is numbered from the register's counter read
// just before it, only a Z poll resets the register, and the poll prints to PDF.
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/pdf_text.h"

#include <QFile>
#include <QTemporaryDir>

#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"

#include <gtest/gtest.h>

namespace {

using Tables450 = sim::Sharp450Tables;

struct Poll450
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int area;      // option 1: 1 the periodic area
    int mode;      // option 5: 1 resets (Z)
    int zCounter;  // "Z Counter" of the poll
    const char* printed; // a text its printout shows
};

void PrintTo(const Poll450& row, std::ostream* os)
{
    *os << row.name;
}

QString fixture450Path(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP450_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(fixture));
}

class Sharp450ReportPolls : public Sharp450Session, public ::testing::WithParamInterface<Poll450>
{
protected:
    // The rows of poll `pollId` of `reportClass` as a .rows file holds them.
    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }
    // The printout of the poll in PDF, as pdftotext reads it.
    QString printed(const char* reportClass, qint32 pollId)
    {
        const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        {
            const std::unique_ptr<tMachine> machine = FindMachine(machineId());
            Present(*machine->Ecr()->FindRptByClass(reportClass), true, pollId);
        }
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    QTemporaryDir m_scratch;
};

} // namespace

TEST_P(Sharp450ReportPolls, IsReadAndStoredAsTheRegisterSentIt)
{
    const Poll450& row = GetParam();
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(fixture450Path(row.fixture), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    // "Daily Z2" 8, "General Z1" 41.
    m_tables.setRecords(Tables450::kZCountsCode, {Tables450::zCounters450({41, 0, 3, 4, 5, 6, 7, 8, 0})});
    // The grand totals a transaction report is read after, signed as the register may sign
    // them: "C" positive, "B" negative.
    QByteArray totals = Tables450::grandTotals450({123456, 525, 0, 700});
    totals[13] = 'C';
    totals[27] = 'B';
    m_tables.setRecords(Tables450::kGrandTotalsCode, {totals});
    m_tables.installInto(m_reg);
    int code = 0;
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        sim::applyProgramRows(*fixture, *machine->Ecr());
        sim::applyFractional(*fixture, *machine->Ecr());
        code = machine->Ecr()->FindRptByClass(row.reportClass)->GetRptCode();
    }
    m_reg.setReport(code, fixture->blockTexts);

    std::vector<std::pair<int, int>> options = fixture->options;
    options.emplace_back(1, row.area);
    options.emplace_back(5, row.mode);
    const std::optional<qint32> pollId = pollReport(row.reportClass, options);
    ASSERT_TRUE(pollId.has_value());
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_reg.resets(), row.mode);
    TdmAllPolls& index = dmAllPolls();
    ASSERT_TRUE(index.FindPoll(*pollId));
    EXPECT_EQ(index.tblAllPolls().value(QString::fromLatin1(allpolls::kPollType)).toString(),
              row.mode == 1 ? QStringLiteral("Z") : QStringLiteral("X"));
    EXPECT_EQ(index.tblAllPolls().value(QString::fromLatin1(allpolls::kZCounter)).toInt(), row.zCounter);

    QFile expected(sim::expectedRowsPath(fixture450Path(row.fixture)));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    QStringList expectedRows = QString::fromUtf8(expected.readAll()).split(u'\n');
    expectedRows.removeIf([](const QString& line) { return line.startsWith(QLatin1String("note: ")); });
    EXPECT_EQ(storedRows(row.reportClass, *pollId).toStdString(), expectedRows.join(u'\n').toStdString());

    const QString text = printed(row.reportClass, *pollId);
    EXPECT_TRUE(text.contains(machineId())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(row.printed))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp450ReportPolls,
    ::testing::Values(Poll450{"DailyX", "tEcrRptSharp450Daily", "tEcrRptSharp450Daily", 1, 0, 0, "$455.64"},
                      Poll450{"DailyZ", "tEcrRptSharp450Daily", "tEcrRptSharp450Daily", 1, 1, 9, "$455.64"},
                      Poll450{"DepartmentFractional", "tEcrRptSharp450Department", "tEcrRptSharp450Department", 0, 0, 0, "DEPT 23"},
                      Poll450{"DepartmentWholeUnits", "tEcrRptSharp450Department",
                              "tEcrRptSharp450Department-whole", 0, 0, 0, "1,234.000"},
                      Poll450{"Hourly24", "tEcrRptSharp450Hourly", "tEcrRptSharp450Hourly", 0, 0, 0, "23:30 - 24:00"},
                      Poll450{"Hourly12", "tEcrRptSharp450Hourly", "tEcrRptSharp450Hourly-12hour", 0, 0, 0, "11:30 - 12:00 PM"},
                      // Area 1: "General Z1" 41, plus 1.
                      Poll450{"ZOut", "tEcrRptSharp450DepartmentTransZ", "tEcrRptSharp450DepartmentTransZ-tail", 0, 1, 42, "Department"},
                      // The grand totals read just before the report lead it.
                      Poll450{"TransactionX", "tEcrRptSharp450Transaction", "tEcrRptSharp450Transaction", 0, 0, 0, "Current Training"},
                      Poll450{"TransactionZ", "tEcrRptSharp450Transaction", "tEcrRptSharp450Transaction", 0, 1, 0, "$1,234.56"},
                      Poll450{"CashierX", "tEcrRptSharp450Cashier", "tEcrRptSharp450Cashier", 0, 0, 0, "BOB"},
                      Poll450{"CashierZ", "tEcrRptSharp450Cashier", "tEcrRptSharp450Cashier", 0, 1, 6, "BOB"},
                      Poll450{"PbluX", "tEcrRptSharp450PBLU", "tEcrRptSharp450PBLU", 0, 0, 0, "Previous Balance"},
                      Poll450{"PbluZ", "tEcrRptSharp450PBLU", "tEcrRptSharp450PBLU", 0, 1, 7, "Previous Balance"}),
    [](const ::testing::TestParamInfo<Poll450>& info) { return info.param.name; });
