// The 750's transactions, stock, hourly and server reports read from a simulated register over
// the real link, read (X) and, where the report's option form offers it, reset (Z); imported into
// their tables and the poll index and printed to PDF with zero skip on and off. The rows stored
// are the rows the decoder fixtures expect. Then the consolidated grand totals: a transaction poll
// of machine A over all registers waits for them, a receive from machine B leaves it waiting,
// A's next receive completes it.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "models/sharp750/trans_report.h"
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

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace {

using Counter = sim::Sharp750ReportRegister::ZCounter;

using testsupport::s;

// Has pdftotext write to standard output ("-") and keep the page's columns ("-layout"). The result
// is empty when the program cannot start, runs longer than 30 seconds or exits with an error. The
// test checks for that first, since an empty text would also pass a "does not contain" check.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(s("pdftotext"), {s("-layout"), path, s("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The fixture folder is a macro that must expand to a plain string literal, because it is joined
// to the literal after it at compile time. The same path also leads to the expected rows, through
// sim::expectedRowsPath.
QString fixturePath(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

// The Z counters of the simulated register, all different.
constexpr std::array<int, 12> kZCounters{5, 6, 7, 8, 9, 10, 11, 12, 13, 41, 17, 23};

// One poll of the parameterized test: what to ask the register for, and what the index and the two
// printouts must then show.
struct ReportPoll
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    // Must be 0 or 1: the test also compares it directly with the number of resets the register
    // saw.
    int mode;                         // option 5: 1 resets (Z)
    // Empty means that even a resetting poll is stored with Z counter 0, as for HourlyGroupZ. A
    // row that only reads may name a counter, but the poll must still be stored with 0.
    std::optional<Counter> zCounter;  // the counter a resetting read of it counts on
    bool inLine = false;              // the register is part of an in-line system
    // Looked for in both printouts without a null check, so a new row has to supply it despite the
    // default.
    const char* printedText = nullptr; // a text the printout shows with zero skip on
    const char* skippedText = nullptr; // a text it shows with zero skip off only (none: no row is skipped)
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const ReportPoll& row, std::ostream* os)
{
    *os << row.name;
}

// Two simulated registers on two mapped COM ports, with a machine record for each, plus the steps
// the tests share: queue an event and wait for it, look the poll up in the index, read its stored
// rows, print it. Index 0 is REGA with machine number 1 on COM1, index 1 is REGB with number 2 on
// COM2.
class ReportPollsEndToEnd : public sessiontest::SessionTest
{
protected:
    // Hides the base class's static function of the same name, so that one has to be called
    // explicitly. GoogleTest runs this once for each suite, and each instantiation of the
    // parameterized test is a suite of its own, so the registration is repeated within one
    // process.
    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp750Classes();
    }

    void SetUp() override
    {
        SessionTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            m_sims[i] = std::make_unique<sim::SimPort>();
            m_sims[i]->setResponder(&m_regs[i]);
            m_regs[i].setMachineNumber(i + 1);
            // Works on the responder of the same index: tests give report blocks to m_regs and set
            // counters and grand totals through m_registers, and both shape what the one simulated
            // machine answers.
            m_registers[i] = std::make_unique<sim::Sharp750ReportRegister>(m_regs[i], sim::Sharp750Tables());
            m_registers[i]->setZCounters(kZCounters);
            // Ties a report code to the counter that its reset raises. The codes must agree with
            // those the reports are asked with; 49 and 82 return in the tests below for the
            // transactions and server reports. The hourly group and the closed reports have no
            // entry here, and their rows expect no counter.
            m_registers[i]->countResets(49, Counter::TransactionZ1);
            m_registers[i]->countResets(97, Counter::Hourly);
            m_registers[i]->countResets(82, Counter::Server);
            m_registers[i]->countResets(17, Counter::Plu);
            m_registers[i]->countResets(145, Counter::Glu);
            m_registers[i]->countResets(147, Counter::DriveThru);
            sessiontest::mapCom(i + 1, m_sims[i]->devicePath());
            tMachine machine;
            machine.SetMachineId(machineId(i));
            // run() builds the same text from the machine index to name the port it starts, so the
            // two must stay alike.
            machine.SetCommPort(QStringLiteral("Direct to COM%1").arg(i + 1));
            machine.SetMachineNumber(i + 1);
            machine.SetStoreNumber(4);
            machine.SetBaudRate(9600);
            machine.SetEcr(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()));
            AddMachine(OpenMachineFile(), machine);
            DropCachedMachine();
        }
    }

    void TearDown() override
    {
        // The output function and the zero skip setting are globals that outlive the test. The
        // function still refers to a local variable of printed(), so it must not stay installed
        // for the next test.
        SetPrintoutOutput({});
        RptZeroSkip = false;
        // The register objects go before the base class takes the session down, and the program
        // database is closed only after that.
        for (auto& reg : m_registers)
            reg.reset();
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    // Index 0 gives "REGA" and 1 gives "REGB"; the printout test looks for "REGA" as the machine's
    // name.
    static QString machineId(int i) { return QStringLiteral("REG%1").arg(QChar(u'A' + i)); }

    // Queues and runs one event of `machine`; true when it succeeded.
    bool run(int machine, std::unique_ptr<tActn> actn)
    {
        // Results of earlier events in the same test stay in the list, so the end of this event is
        // recognized by the list growing, not by it being non-empty.
        const std::size_t before = results.size();
        const QString port = QStringLiteral("Direct to COM%1").arg(machine + 1);
        const tHistoryEvent event(false, s("User"), s("E2E"), machineId(machine), port, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        // The event has to be pending before its port is started, since the port is started to
        // work off what is queued for it.
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(port);
        EXPECT_TRUE(sim::waitUntil([&] { return results.size() > before; }, 60000));
        // The result can be reported before the session has wound down; waiting for idle keeps the
        // next event and the table reads that follow from overlapping with it.
        EXPECT_TRUE(waitIdle(60000));
        // The size is tested again because a failed EXPECT does not stop the function: after a
        // timeout, back() would be an earlier event's result, or undefined on an empty list.
        return results.size() > before && results.back() == int(EventResult::Succeeded);
    }

    // Reads the report of class `reportClass` from `machine`, its options as given; the poll's ID.
    qint32 poll(int machine, const char* reportClass, const std::vector<std::pair<int, int>>& options)
    {
        // The report belongs to this machine's model, so the machine must live until run()
        // returns.
        const std::unique_ptr<tMachine> found = FindMachine(machineId(machine));
        tEcrRpt* rpt = found->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        // A function that returns a value cannot use ASSERT, so it returns 0, which the callers
        // reject with ASSERT_GT.
        if (rpt == nullptr)
            return 0;
        // Applied in the order given, so a later pair overrides an earlier one with the same
        // option number.
        for (const auto& [n, value] : options)
            rpt->SetIntOpt(n, value);
        auto actn = tActn::Create<tActnRpt>(found.get(), *found->Ecr());
        actn->SetRpt(rpt);
        EXPECT_TRUE(run(machine, std::move(actn))) << reportClass;
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        // The last row is taken to be the poll just made, which holds because events run one at a
        // time and run() has waited for this one. If the run failed, the ID may belong to an older
        // poll, but the failure is already recorded above.
        EXPECT_TRUE(polls.last());
        return qint32(polls.field(s(allpolls::kPollId)).asInteger());
    }

    // Receives one program table from the register into the PC, as the grand totals test does to
    // deliver the consolidated totals.
    bool receive(int machine, const char* programClass)
    {
        const std::unique_ptr<tMachine> found = FindMachine(machineId(machine));
        auto actn = tActn::Create<tActnPrgRec>(found.get(), *found->Ecr());
        actn->SetPrg(found->Ecr()->FindPrgByClass(programClass));
        return run(machine, std::move(actn));
    }

    // FindPoll moves the index table to the poll's record and the value is read from there. The
    // index must already be open, which poll() sees to.
    QVariant pollField(qint32 pollId, const char* field)
    {
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        return index.tblAllPolls().value(s(field));
    }

    // The range with the same ID at both ends limits the table to this one poll. The text has one
    // line per row, with the fields separated by " | ". REGA's model serves only to find the
    // report class.
    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> found = FindMachine(machineId(0));
        std::unique_ptr<db::Table> rows = OpenRptTable(*found->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    // The printout of the poll in PDF, as pdftotext reads it.
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(s("poll.pdf"));
        // Without this, a second printing that produced nothing would be read as the first one's
        // PDF.
        QFile::remove(pdf);
        // The function captures the local path by reference, so it is valid only while this call
        // runs; each call installs its own before presenting the report.
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        const std::unique_ptr<tMachine> found = FindMachine(machineId(0));
        Present(*found->Ecr()->FindRptByClass(reportClass), true, pollId);
        return pdfText(pdf);
    }

    std::array<std::unique_ptr<sim::SimPort>, 2> m_sims;
    std::array<sim::SharpRegisterResponder, 2> m_regs;
    // Declared after m_regs because each is built on the responder there, so it is also destroyed
    // before it.
    std::array<std::unique_ptr<sim::Sharp750ReportRegister>, 2> m_registers;
    QTemporaryDir m_scratch;
};

// Adds the row parameter in a class of its own, so that the plain tests on the base fixture run
// once and need no row.
class ReportPollEndToEnd : public ReportPollsEndToEnd, public ::testing::WithParamInterface<ReportPoll>
{
};

} // namespace

// Sets up the PC's tables and the register from one fixture, polls through the real queue, then
// follows the poll outward: what the register saw, the index record, the stored rows and finally
// the printout with zero skip on and off.
TEST_P(ReportPollEndToEnd, IsReadStoredAndPrinted)
{
    const ReportPoll& row = GetParam();
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(fixturePath(row.fixture), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();

    // The PC's tables the report takes names from; the grand totals the register holds are the
    // ones the fixture's rows expect.
    {
        // The block ends this machine's life before poll() looks up its own copy, so the changes
        // reach the poll through the tables, not through this object.
        const std::unique_ptr<tMachine> found = FindMachine(machineId(0));
        sim::applyProgramRows(*fixture, *found->Ecr());
        // The grand totals on the PC are zero: the poll's can only come from the register.
        for (const char* totals : {"tEcrPrgSharp750GTCurnt", "tEcrPrgSharp750GTCnsldt"}) {
            tEcrPrg* prg = found->Ecr()->FindPrgByClass(totals);
            db::Table& table = prg->OpenTable();
            table.edit();
            for (int n = 1; n <= 3; ++n)
                table.setValue(QStringLiteral("GT %1").arg(n), 0.0);
            table.post();
            prg->CloseTable();
        }
        // With the in-line flag set, the transactions report is expected to print consolidated
        // grand totals, which the TransactionsInLine row looks for.
        if (row.inLine) {
            tEcrPrg* srv = found->Ecr()->FindPrgByClass("tEcrPrgSharp750Srv");
            db::Table& table = srv->OpenTable();
            table.edit();
            table.setValue(s("InLine System"), true);
            table.post();
            srv->CloseTable();
        }
    }
    // Amounts are in cents: 123456 is 1234.56 and -525 is -5.25. The third current total is 0 on
    // purpose, so "Current GT 3" appears only with zero skip off. None of the consolidated totals
    // below is zero, so the in-line row names no skipped text.
    m_registers[0]->setGrandTotals(false, 123456, -525, 0);
    m_registers[0]->setGrandTotals(true, 9999, 1, -700);

    std::vector<std::pair<int, int>> options = fixture->options;
    // Appended last so that the row's mode wins over an option 5 the fixture may contain.
    options.emplace_back(5, row.mode);
    {
        const std::unique_ptr<tMachine> found = FindMachine(machineId(0));
        tEcrRpt* rpt = found->Ecr()->FindRptByClass(row.reportClass);
        ASSERT_NE(rpt, nullptr);
        // The options are set before the code is asked for, so the register holds the blocks under
        // the code this choice of options yields. This object is then dropped, and poll() sets the
        // same options again on its own.
        for (const auto& [n, value] : options)
            rpt->SetIntOpt(n, value);
        m_regs[0].setReport(rpt->GetRptCode(), fixture->blockTexts);
    }
    const qint32 pollId = poll(0, row.reportClass, options);
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_regs[0].badBlocks().isEmpty());
    // Exactly one reset for Z and none for X, so a plain read that cleared the register would fail
    // here.
    EXPECT_EQ(m_regs[0].resets(), row.mode);

    EXPECT_EQ(pollField(pollId, allpolls::kPollType).toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, allpolls::kEcrRptClass).toString(), s(row.reportClass));
    const qint64 zCounter = pollField(pollId, allpolls::kZCounter).toLongLong();
    // A reset is stored with the raised counter: one that started at 5 is expected as 6. The 0
    // expected otherwise also accepts an empty field, since toLongLong() gives 0 for it.
    if (row.mode == 1 && row.zCounter)
        EXPECT_EQ(zCounter, kZCounters[std::size_t(*row.zCounter)] + 1);
    else
        EXPECT_EQ(zCounter, 0);
    if (row.mode == 1 && row.zCounter) {
        EXPECT_EQ(m_registers[0]->zCounters()[std::size_t(*row.zCounter)], kZCounters[std::size_t(*row.zCounter)] + 1)
            << "the reset counted on the register";
    }

    QFile expected(sim::expectedRowsPath(fixturePath(row.fixture)));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    QStringList expectedRows = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Lines starting with "note: " in the expected file are not table rows and must go before the
    // comparison, which is exact and in order.
    expectedRows.removeIf([](const QString& line) { return line.startsWith(QLatin1String("note: ")); });
    EXPECT_EQ(storedRows(row.reportClass, pollId).split(u'\n', Qt::SkipEmptyParts), expectedRows);

    const QString skipped = printed(row.reportClass, pollId, true);
    // Stops here when there is no text at all, for example because pdftotext is not installed,
    // rather than reporting each missing text separately.
    ASSERT_FALSE(skipped.isEmpty()) << "pdftotext gave nothing";
    EXPECT_TRUE(skipped.contains(s("REGA"))) << skipped.toStdString();
    EXPECT_TRUE(skipped.contains(s(row.printedText))) << skipped.toStdString();
    const QString all = printed(row.reportClass, pollId, false);
    EXPECT_TRUE(all.contains(s(row.printedText))) << all.toStdString();
    if (row.skippedText != nullptr) {
        EXPECT_FALSE(skipped.contains(s(row.skippedText))) << skipped.toStdString();
        EXPECT_TRUE(all.contains(s(row.skippedText))) << all.toStdString();
    }
}

// Where a report has an X and a Z row, the two often look for different texts and so cover more of
// the printout. The row's name becomes part of the test's name, so it may contain only letters,
// digits or underscores and must be unique within the instantiation.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportPollEndToEnd,
    ::testing::Values(
        ReportPoll{"TransactionsX", "tEcrRptSharp750Trans", "tEcrRptSharp750Trans", 0, Counter::TransactionZ1, false,
                   "Current GT 1", "Current GT 3"},
        ReportPoll{"TransactionsZ", "tEcrRptSharp750Trans", "tEcrRptSharp750Trans", 1, Counter::TransactionZ1, false,
                   "NET SALE", "Current GT 3"},
        ReportPoll{"TransactionsInLine", "tEcrRptSharp750Trans", "tEcrRptSharp750Trans-inline", 0,
                   Counter::TransactionZ1, true, "Consolidated GT 1", nullptr},
        ReportPoll{"PluStockX", "tEcrRptSharp750PluStck", "tEcrRptSharp750PluStck", 0, std::nullopt, false, "COLA",
                   "EMPTY"},
        ReportPoll{"IngredientStockX", "tEcrRptSharp750IngrdntStck", "tEcrRptSharp750IngrdntStck", 0, std::nullopt,
                   false, "FLOUR", "SALT"},
        ReportPoll{"HourlyX", "tEcrRptSharp750Hourly", "tEcrRptSharp750Hourly", 0, Counter::Hourly, false, "6:30 AM",
                   "12:00 AM"},
        ReportPoll{"HourlyZ", "tEcrRptSharp750Hourly", "tEcrRptSharp750Hourly", 1, Counter::Hourly, false, "11:30 PM",
                   "12:00 AM"},
        ReportPoll{"HourlyGroupX", "tEcrRptSharp750HourlyGrp", "tEcrRptSharp750HourlyGrp", 0, std::nullopt, false,
                   "LUNCH", "1:30 PM"},
        ReportPoll{"HourlyGroupZ", "tEcrRptSharp750HourlyGrp", "tEcrRptSharp750HourlyGrp", 1, std::nullopt, false,
                   "LUNCH", "1:30 PM"},
        ReportPoll{"ServerX", "tEcrRptSharp750Srvr", "tEcrRptSharp750Srvr", 0, Counter::Server, false, "SALES",
                   nullptr},
        ReportPoll{"ServerZ", "tEcrRptSharp750Srvr", "tEcrRptSharp750Srvr", 1, Counter::Server, false, "SALES",
                   nullptr}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });

// The PLU, drive-thru and GLU reports; the closed drive-thru and GLU reports have no Z counter.
INSTANTIATE_TEST_SUITE_P(
    CheckAndPluReports, ReportPollEndToEnd,
    ::testing::Values(
        ReportPoll{"PluX", "tEcrRptSharp750Plu", "tEcrRptSharp750Plu", 0, Counter::Plu, false, "COLA", "WATER"},
        ReportPoll{"PluZ", "tEcrRptSharp750Plu", "tEcrRptSharp750Plu", 1, Counter::Plu, false, "ONE L5", "WATER"},
        ReportPoll{"PluByDeptX", "tEcrRptSharp750PluByDept", "tEcrRptSharp750PluByDept", 0, Counter::Plu, false,
                   "Group Totals:", nullptr},
        ReportPoll{"PluByDeptZ", "tEcrRptSharp750PluByDept", "tEcrRptSharp750PluByDept", 1, Counter::Plu, false,
                   "COLA", nullptr},
        ReportPoll{"DriveThruX", "tEcrRptSharp750DrvThru", "tEcrRptSharp750DrvThru", 0, Counter::DriveThru, false,
                   "12/24/2003", nullptr},
        ReportPoll{"DriveThruZ", "tEcrRptSharp750DrvThru", "tEcrRptSharp750DrvThru", 1, Counter::DriveThru, false,
                   "Check Total:", nullptr},
        ReportPoll{"DriveThruClosedX", "tEcrRptSharp750DrvThruClsd", "tEcrRptSharp750DrvThruClsd", 0, std::nullopt,
                   false, "FRIES", nullptr},
        ReportPoll{"DriveThruClosedZ", "tEcrRptSharp750DrvThruClsd", "tEcrRptSharp750DrvThruClsd", 1, std::nullopt,
                   false, "Undefined", nullptr},
        ReportPoll{"GluX", "tEcrRptSharp750Glu", "tEcrRptSharp750Glu", 0, Counter::Glu, false, "7:05", nullptr},
        ReportPoll{"GluZ", "tEcrRptSharp750Glu", "tEcrRptSharp750Glu", 1, Counter::Glu, false, "Check Total:", nullptr},
        ReportPoll{"GluClosedX", "tEcrRptSharp750GluClsd", "tEcrRptSharp750GluClsd", 0, std::nullopt, false, "7:05",
                   nullptr},
        ReportPoll{"GluClosedZ", "tEcrRptSharp750GluClsd", "tEcrRptSharp750GluClsd", 1, std::nullopt, false,
                   "Check Total:", nullptr}),
    [](const ::testing::TestParamInfo<ReportPoll>& info) { return std::string(info.param.name); });

// The poll's "Misc Info 2" field carries the waiting mark. It must survive a receive from the
// other machine and be cleared by one from the poll's own.
TEST_F(ReportPollsEndToEnd, ConsolidatedGrandTotalsCompleteTheirOwnMachinesPoll)
{
    for (const auto& reg : m_registers)
        reg->setGrandTotals(true, 0, 0, 0);
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixturePath("tEcrRptSharp750Trans"), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    m_regs[0].setReport(49, fixture->blockTexts);

    // Over all registers: the poll waits for the consolidated totals.
    const qint32 pollId = poll(0, "tEcrRptSharp750Trans", {{7, 2}, {5, 0}});
    ASSERT_GT(pollId, 0);
    EXPECT_EQ(pollField(pollId, "Misc Info 2").toInt(), tEcrRptSharp750Trans::kAwaitingGrandTotals);

    m_registers[1]->setGrandTotals(true, 777, 0, 0);
    ASSERT_TRUE(receive(1, "tEcrPrgSharp750GTCnsldt"));
    EXPECT_EQ(pollField(pollId, "Misc Info 2").toInt(), tEcrRptSharp750Trans::kAwaitingGrandTotals)
        << "another machine's totals";

    m_registers[0]->setGrandTotals(true, 123456, -525, 1);
    ASSERT_TRUE(receive(0, "tEcrPrgSharp750GTCnsldt"));
    // The mark is removed altogether: the field has to be null, not merely a different number.
    EXPECT_TRUE(pollField(pollId, "Misc Info 2").isNull());
    const QStringList rows = storedRows("tEcrRptSharp750Trans", pollId).split(u'\n', Qt::SkipEmptyParts);
    // Guards the three row accesses below. The received totals are expected as the poll's first
    // rows, converted from cents: 123456, -525 and 1 become 1234.56, -5.25 and 0.01.
    ASSERT_GE(rows.size(), 3);
    EXPECT_TRUE(rows[0].contains(s("Function=996"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(s("Amount=1234.56"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(s("Amount=-5.25"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(s("Amount=0.01"))) << rows[2].toStdString();
}

// The runs given to the register name no server, so each one's server follows from its position in
// the server table.
TEST_F(ReportPollsEndToEnd, ServerRunsAreBookedInTheServerTablesOrder)
{
    using Register = sim::Sharp750ReportRegister;
    {
        const std::unique_ptr<tMachine> found = FindMachine(machineId(0));
        tEcrPrg* servers = found->Ecr()->FindPrgByClass("tEcrPrgSharp750Server");
        ASSERT_NE(servers, nullptr);
        db::Table& table = servers->OpenTable();
        // Deletes the first record until none is left, so only the two servers added below can be
        // matched to runs.
        while (table.first())
            table.deleteRecord();
        // Added in descending order on purpose: if runs were booked in the order of insertion, the
        // first would go to 12 and the test would fail.
        for (const int code : {12, 7}) {
            table.append();
            table.setValue(s("Server Code"), code);
            table.post();
        }
        servers->CloseTable();
    }
    // The table's key order is by code: server 7 first, then 12.
    m_regs[0].setReport(82, Register::serverReport({{Register::runStart(1000, 2), {0x1002, 250, 1}},
                                                    {Register::runStart(700, 3)}}));
    const qint32 pollId = poll(0, "tEcrRptSharp750Srvr", {{5, 0}});
    ASSERT_GT(pollId, 0);
    QStringList clerks;
    // Sections count from 0, so this takes the second field, the clerk.
    for (const QString& line : storedRows("tEcrRptSharp750Srvr", pollId).split(u'\n', Qt::SkipEmptyParts))
        clerks << line.section(QStringLiteral(" | "), 1, 1);
    // The first run has a start and one more entry, hence two rows for server 7; the second has
    // only its start, hence one row for 12.
    EXPECT_EQ(clerks, (QStringList{s("Clerk=7"), s("Clerk=7"), s("Clerk=12")}));
}
