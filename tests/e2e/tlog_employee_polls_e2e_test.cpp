// The 750's T-LOG and employee reports read from a simulated register over the real link, read
// (X) and, where the report's option form offers it, reset (Z); imported into their tables and
// the poll index and printed to PDF. A reset T-LOG is cleared on the register by its job only
// once its rows are committed, and not at all when they could not be imported.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp750_report_register.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// Runs the pdftotext program, whose last argument "-" sends the text to standard output. A tool
// that doesn't start, takes longer than 30 seconds or exits with an error gives an empty string,
// so a caller has to check for that before it searches the text.
QString tlogPdfText(const QString& path)
{
    QProcess process;
    process.start(s("pdftotext"), {s("-layout"), path, s("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The report class name is also the fixture's file name: tEcrRptSharp750TLog becomes
// reports/tEcrRptSharp750TLog.blocks. The directory macro has to be a string literal, since it is
// joined to the rest at compile time.
QString tlogFixturePath(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

const QString kTLogMachine = QStringLiteral("REGA");
// Names COM1, the port SetUp maps to the simulated device. The machine, the queued event and
// StartPort all have to use this same text.
const QString kPort = QStringLiteral("Direct to COM1");

// One report read in one mode. The class name picks the report on the machine, its fixture file
// and the table its rows are stored in.
struct Poll
{
    const char* name;
    const char* reportClass;
    int mode;                // option 5: 1 resets (Z)
    const char* printedText; // a text the printout shows
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its output
// instead of the struct's bytes.
void PrintTo(const Poll& row, std::ostream* os)
{
    *os << row.name;
}

// Sets up a machine on a simulated register for each test. The helpers look the machine up again
// by its ID on each call, so no test holds on to a machine or report between reads.
class TLogEmployeePolls : public sessiontest::SessionTest
{
protected:
    // This hides the base class's static function of the same name, so the base's suite setup has
    // to be called here by hand.
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp750Classes();
    }

    void SetUp() override
    {
        SessionTest::SetUp();
        // The port has to exist before COM1 is mapped to its device path, and its responder is set
        // before anything can send to it.
        m_sim = std::make_unique<sim::SimPort>();
        m_sim->setResponder(&m_reg);
        m_register = std::make_unique<sim::Sharp750ReportRegister>(m_reg, sim::Sharp750Tables());
        sessiontest::mapCom(1, m_sim->devicePath());
        tMachine machine;
        machine.SetMachineId(kTLogMachine);
        machine.SetCommPort(kPort);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(4);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }

    // The command hook and the printout output capture locals by reference, and those are gone
    // once the test body has returned. Both are therefore taken out before the register and the
    // session are torn down.
    void TearDown() override
    {
        SetPrintoutOutput({});
        m_reg.setCommandHook({});
        m_register.reset();
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    // Gives the register the poll `blocks` (none: it keeps what it holds) and the PC the
    // fixture's program rows, then reads the report with option 5 = mode; the poll's ID, 0 when
    // the read failed.
    qint32 poll(const char* reportClass, const std::vector<QByteArray>& blocks, int mode,
                const sim::ReportFixture* programs = nullptr)
    {
        const std::unique_ptr<tMachine> found = FindMachine(kTLogMachine);
        if (programs != nullptr)
            sim::applyProgramRows(*programs, *found->Ecr());
        tEcrRpt* rpt = found->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        if (rpt == nullptr)
            return 0;
        // The mode goes into the report before the action and its event are made from it: 0 reads
        // (X), 1 reads and resets (Z).
        rpt->SetIntOpt(5, mode);
        // Blocks are filed under the report's own code. An empty list leaves the register's
        // content alone, which lets a second read see what an earlier reset left behind.
        if (!blocks.empty())
            m_reg.setReport(rpt->GetRptCode(), blocks);
        auto actn = tActn::Create<tActnRpt>(found.get(), *found->Ecr());
        actn->SetRpt(rpt);
        // Results of earlier reads in the same test stay in the list. With one already there, the
        // wait below ends when the second arrives.
        const std::size_t before = results.size();
        const tHistoryEvent event(false, s("User"), s("E2E"), kTLogMachine, kPort, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kPort);
        // Waits for the event's callback and then for the queue to go idle. A timeout is reported
        // without leaving the function, and the check that follows turns a missing result into 0.
        EXPECT_TRUE(sim::waitUntil([&] { return results.size() > before; }, 60000));
        EXPECT_TRUE(waitIdle(60000));
        if (results.size() == before || results.back() != int(EventResult::Succeeded))
            return 0;
        return newestPoll();
    }

    // The index name is cleared so that last() does not follow an order set by an earlier user of
    // the shared index. An empty index gives 0, the same value poll() returns for a failed read.
    qint32 newestPoll()
    {
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        if (!polls.last())
            return 0;
        return qint32(polls.field(s(allpolls::kPollId)).asInteger());
    }

    // The range has the same lower and upper bound, which narrows the table to a single poll.
    // Callers count the newlines of the result as rows.
    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> found = FindMachine(kTLogMachine);
        std::unique_ptr<db::Table> rows = OpenRptTable(*found->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    // The former PDF is removed first. If Present then produced nothing, pdftotext would find no
    // file and the result would be empty, instead of repeating the text of an earlier poll.
    QString printed(const char* reportClass, qint32 pollId)
    {
        const QString pdf = m_scratch.filePath(s("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        const std::unique_ptr<tMachine> found = FindMachine(kTLogMachine);
        Present(*found->Ecr()->FindRptByClass(reportClass), true, pollId);
        return tlogPdfText(pdf);
    }

    // Counts the "31" commands whose first parameter is the given job, over all the register has
    // received in this test, not just in the last read.
    int jobsNumbered(const char* job) const
    {
        int count = 0;
        for (const sim::SharpRegisterResponder::Command& command : m_reg.commands())
            if (command.cmd == "31" && command.params.value(0) == job)
                ++count;
        return count;
    }

    std::unique_ptr<sim::SimPort> m_sim;
    sim::SharpRegisterResponder m_reg;
    // Built on m_reg and declared after it, so it is destroyed first even if TearDown has not
    // released it.
    std::unique_ptr<sim::Sharp750ReportRegister> m_register;
    QTemporaryDir m_scratch;
};

// A class of its own for the parameterised test, since the plain tests run on the base have no
// parameter to read.
class TLogEmployeePoll : public TLogEmployeePolls, public ::testing::WithParamInterface<Poll>
{
};

} // namespace

TEST_P(TLogEmployeePoll, IsReadStoredAndPrinted)
{
    const Poll& row = GetParam();
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(tlogFixturePath(row.reportClass), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();

    const qint32 pollId = poll(row.reportClass, fixture->blockTexts, row.mode, &*fixture);
    ASSERT_GT(pollId, 0);
    // The register saw no malformed block during the transfer, so the rows compared below come
    // from a clean exchange.
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // A reset runs its job: the T-LOG's clears the log, the others reset the totals.
    EXPECT_EQ(m_reg.resets() + m_reg.tLogClears(), row.mode);
    TdmAllPolls& index = dmAllPolls();
    // Finding the poll also places the index on its row, and the two value checks that follow read
    // from there.
    ASSERT_TRUE(index.FindPoll(pollId));
    EXPECT_EQ(index.tblAllPolls().value(s(allpolls::kPollType)).toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(index.tblAllPolls().value(s(allpolls::kEcrRptClass)).toString(), s(row.reportClass));

    QFile expected(sim::expectedRowsPath(tlogFixturePath(row.reportClass)));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    QStringList expectedRows = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Lines starting with "note: " are remarks in the expected file, not rows, and would upset the
    // comparison.
    expectedRows.removeIf([](const QString& line) { return line.startsWith(QLatin1String("note: ")); });
    QStringList rows = storedRows(row.reportClass, pollId).split(u'\n', Qt::SkipEmptyParts);
    // The T-LOG's counter numbers rows across every poll of its table.
    for (QStringList* list : {&expectedRows, &rows})
        for (QString& line : *list)
            line.remove(QRegularExpression(QStringLiteral("^Recor Counter=\\d+ \\| ")));
    EXPECT_EQ(rows, expectedRows);

    const QString text = printed(row.reportClass, pollId);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    EXPECT_TRUE(text.contains(kTLogMachine)) << text.toStdString();
    EXPECT_TRUE(text.contains(s(row.printedText))) << text.toStdString();
}

// Both T-LOG rows use the same fixture and differ in mode and in the printed text looked for. The
// names become test name suffixes, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Reports, TLogEmployeePoll,
    ::testing::Values(Poll{"TLogX", "tEcrRptSharp750TLog", 0, "Record Header"},
                      Poll{"TLogZ", "tEcrRptSharp750TLog", 1, "PLU/SUB Dept"},
                      Poll{"EmployeeSalesX", "tEcrRptSharp750EmplSls", 0, "ANN"},
                      Poll{"EmployeeTimeX", "tEcrRptSharp750EmplTim", 0, "CASHIER"},
                      Poll{"EmployeeTimeZ", "tEcrRptSharp750EmplTim", 1, "CASHIER"}),
    [](const ::testing::TestParamInfo<Poll>& info) { return std::string(info.param.name); });

TEST_F(TLogEmployeePolls, AResetTLogIsClearedOnlyAfterItsRowsAreCommitted)
{
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(tlogFixturePath("tEcrRptSharp750TLog"), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    // What the log holds once cleared: its header and a last block without records.
    const std::vector<QByteArray> emptyLog{fixture->blockTexts.front(), "0000" "00" "01"};
    m_reg.setReportAfterReset(sim::SharpRegisterResponder::kTLogCode, emptyLog);

    // Both start at values that fail the checks below, so a hook that never ran cannot pass for a
    // clear that came at the right time.
    int rowsWhenCleared = -1;
    bool openTransactionWhenCleared = true;
    m_reg.setCommandHook([&](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd != "31" || command.params.value(0) != "5999")
            return;
        // The hook looks at the database at the moment the register receives the clearing job. The
        // transaction state is noted as well as the row count, because a connection also sees its
        // own uncommitted rows.
        db::Database* data = OpenDataDatabase();
        openTransactionWhenCleared = data->inTransaction();
        db::Table log(*data, s("tEcrRptSharp750TLog"));
        log.open();
        rowsWhenCleared = int(log.recordCount());
    });
    const qint32 pollId = poll("tEcrRptSharp750TLog", fixture->blockTexts, 1, &*fixture);
    ASSERT_GT(pollId, 0);
    EXPECT_EQ(m_reg.tLogClears(), 1);
    EXPECT_EQ(jobsNumbered("5999"), 1);
    EXPECT_FALSE(openTransactionWhenCleared);
    // The hook counted the whole table, which equals this poll's rows as long as no other poll is
    // stored in it.
    EXPECT_EQ(rowsWhenCleared, int(storedRows("tEcrRptSharp750TLog", pollId).count(u'\n')));
    EXPECT_GT(rowsWhenCleared, 20);

    // Read again, the log is empty: the poll holds the row of its header alone.
    m_reg.setCommandHook({});
    // No blocks are passed, so the register answers with the short log it was given for after the
    // reset.
    const qint32 again = poll("tEcrRptSharp750TLog", {}, 0);
    ASSERT_GT(again, pollId);
    EXPECT_EQ(storedRows("tEcrRptSharp750TLog", again).count(u'\n'), 1);
    EXPECT_EQ(jobsNumbered("5999"), 1) << "a read (X) clears nothing";
}

TEST_F(TLogEmployeePolls, ATLogThatCannotBeImportedIsNotCleared)
{
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(tlogFixturePath("tEcrRptSharp750TLog"), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    std::vector<QByteArray> blocks = fixture->blockTexts;
    // A data block one character short of whole records.
    blocks[2].chop(1);
    // Taken before the read, so the later comparison holds whether or not the index already has
    // polls.
    const qint32 before = newestPoll();
    EXPECT_EQ(poll("tEcrRptSharp750TLog", blocks, 1, &*fixture), 0);
    EXPECT_EQ(m_reg.tLogClears(), 0);
    EXPECT_EQ(jobsNumbered("5999"), 0);
    EXPECT_EQ(newestPoll(), before) << "the failed import leaves no poll";
    const QStringList kept = QDir(base::paths().failed()).entryList({s("*.ECR")}, QDir::Files);
    EXPECT_EQ(kept.size(), 1) << "the received log is kept to import again";
}

// Looks for each entry one character past the start of the one before. A hit at 120 makes the next
// search start at 121, so the closing "Record Header" has to be a second one further down.
TEST_F(TLogEmployeePolls, TheTLogPrintsItsEntriesInTheOrderReceived)
{
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(tlogFixturePath("tEcrRptSharp750TLog"), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    const qint32 pollId = poll("tEcrRptSharp750TLog", fixture->blockTexts, 0, &*fixture);
    ASSERT_GT(pollId, 0);
    const QString text = printed("tEcrRptSharp750TLog", pollId);
    qsizetype at = 0;
    for (const char* entry : {"Record Header", "Department", "PLU/SUB Dept", "Subtotal % 1", "Cash 1", "No Sale",
                              "RA 1 (Direct)", "RA 1 Empl Sales", "Record Header"}) {
        const qsizetype found = text.indexOf(s(entry), at);
        ASSERT_GE(found, 0) << entry << " after " << at << "\n" << text.toStdString();
        at = found + 1;
    }
}
