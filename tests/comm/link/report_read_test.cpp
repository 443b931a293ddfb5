/*
 * Reads reports through the link from a simulated register and checks what is left behind: the
 * stored poll and its rows, the kept files, the commands sent and the result given. ReportRig
 * joins the link, the register and a Sharp model; a test sets faults or options, starts a read,
 * waits for the result and then looks at the traces. A command hook lets a test act or look in the
 * middle of an exchange. The last tests need no rig and check the request, consolidation and job
 * texts straight from their inputs.
 */
#include "comm/link/report_request.h"
#include "comm/link/tdm_comm_sharp.h"

#include "core/machines/machine.h"
#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "platform/db/table.h"
#include "tests/comm/link/link_rig.h"
#include "tests/comm/link/program_test_model.h"
#include "tests/comm/link/report_test_model.h"
#include "tests/sim/wait.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using Fault = sim::SharpRegisterResponder::Fault;
using linktest::ItemRow;
using linktest::LinkRig;
using linktest::SaleRow;

constexpr int kReadWaitMs = 20000;
// Passed as the number of times, so that the silence outlasts the link's retries.
constexpr int kReadAlways = sim::SharpRegisterResponder::kAlways;
constexpr int kZCountCode = 0x30;
constexpr int kGrandTotalCode = 0x31;

// Kept in ascending code order, because rowsOfPoll returns key order and the tests compare
// directly. Seven rows at six a block give a header and two data blocks. The rows include a
// negative amount, a zero and 99999, the largest amount that fits five digits.
const std::vector<SaleRow> kSales = {{1, 2500}, {2, -100}, {3, 0}, {5, 99999}, {8, 12}, {9, 7}, {11, 300}};

// The numbers start at -1, which no test expects, so a field left unfilled cannot pass for a
// stored 0.
struct PollRow
{
    QString type;
    QString area;
    qint64 zCounter = -1;
    QString machineId;
    qint64 store = -1;
    qint64 machineNumber = -1;
    QString reportName;
};

// A link, the simulated register and a Sharp model with a report and the programs a read needs.
class ReportRig
{
public:
    // The model takes ownership of the report and the programs, so the raw pointers are picked up
    // while it is being built. They stay valid after the model moves into the machine, since only
    // the owning pointer moves.
    explicit ReportRig(const QString& modelName = QStringLiteral("750"))
    {
        registerMachineClasses();
        auto model = std::make_unique<tEcrSharpLinkTest>(modelName);
        report = static_cast<tEcrRptSharpLinkSales*>(model->AddRpt(std::make_unique<tEcrRptSharpLinkSales>()));
        zCounts = static_cast<tEcrPrgSharpLinkItem*>(model->AddPrg(std::make_unique<tEcrPrgSharpLinkAlias>(
            linktest::aliasClass("tEcrPrgSharp750ZCounts"), QStringLiteral("Z Counts"), kZCountCode)));
        grandTotals = static_cast<tEcrPrgSharpLinkItem*>(model->AddPrg(std::make_unique<tEcrPrgSharpLinkAlias>(
            linktest::aliasClass("tEcrPrgSharp750GTCurnt"), QStringLiteral("Grand Totals"), kGrandTotalCode)));
        settingsPrg = static_cast<tEcrPrgSharpLinkSettings*>(
            model->AddPrg(std::make_unique<tEcrPrgSharpLinkSettings>(linktest::aliasClass("tEcrPrgSharp750Srv"))));
        preset = static_cast<tEcrPrgSharpLinkPreset*>(model->AddPrg(
            std::make_unique<tEcrPrgSharpLinkPreset>(linktest::aliasClass("tEcrPrgSharp750InlinePreset"))));
        rig.machine.SetMachineId(QStringLiteral("REG-7"));
        rig.machine.SetStoreNumber(5);
        rig.machine.SetEcr(std::move(model));
        rig.reg.setReport(tEcrRptSharpLinkSales::kCode, linktest::saleBlockTexts(kSales));
        // The price 42 of this single row is what BufToAllPoll later writes into the poll as its Z
        // counter.
        rig.reg.setTable(kZCountCode, linktest::itemBlockTexts(kZCountCode, {{1, 42, "Z"}}));
        rig.reg.setTable(kGrandTotalCode, linktest::itemBlockTexts(kGrandTotalCode, {{1, 777, "GT"}}));
    }
    ~ReportRig()
    {
        // Members are destroyed only after this body. The model is therefore taken out and
        // destroyed here by hand, while the databases are still open, and they are closed after
        // it.
        rig.machine.TakeEcr().reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Starts a read and returns; the outcome arrives later in the session's results. The area
    // counts from 0, so 1 is stored as "AREA 2". In the register mask, register n is bit n + 1.
    void read(int mode, int area = 0, int registers = 0)
    {
        report->SetIntOpt(1, area);
        report->SetIntOpt(5, mode);
        report->SetIntOpt(7, registers);
        rig.link.ReadRpt(*report);
    }
    bool waitForResult()
    {
        // Returns at once if an earlier result is still in the list, so a test that reads twice
        // clears the results in between.
        if (!sim::waitUntil([&] { return !rig.session.results.empty(); }, kReadWaitMs))
            return false;
        // The result can come before the line is quiet. Waiting for the simulated register lets
        // tests count commands and resets without racing it; a true return says only that a result
        // arrived.
        sim::waitUntil([&] { return rig.sim.isIdle(); }, kReadWaitMs);
        QCoreApplication::processEvents();
        return true;
    }
    ExchangeResult result() const { return rig.session.results.at(0).second; }
    // Copies the whole index of polls and closes it again, so the rows stay usable afterwards. It
    // is also called from a command hook, in the middle of an exchange.
    std::vector<PollRow> polls()
    {
        std::vector<PollRow> rows;
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& table = index.tblAllPolls();
        for (bool more = table.first(); more; more = table.next()) {
            const auto text = [&](const char* f) { return table.field(QString::fromLatin1(f)).asString(); };
            const auto number = [&](const char* f) { return table.field(QString::fromLatin1(f)).asInteger(); };
            rows.push_back({text(allpolls::kPollType), text(allpolls::kPolledArea), number(allpolls::kZCounter),
                            text(allpolls::kMachineId), number(allpolls::kStoreNumber),
                            number(allpolls::kMachineNumber), text(allpolls::kReportName)});
        }
        index.CloseAllPolls();
        return rows;
    }
    QStringList failedFiles() const
    {
        // Sorted by name, which the lost-report test relies on when it expects the .ECR file
        // before the .txt file.
        return QDir(rig.dataRoot.paths().failed()).entryList(QDir::Files, QDir::Name);
    }
    QByteArrayList commandNames() const
    {
        QByteArrayList names;
        for (const auto& command : rig.reg.commands())
            names << command.cmd + '-' + command.sub;
        return names;
    }
    // Finds the first line that ends with the heading and returns the one below it, where the step
    // codes stand. A heading on the very last line counts as not found, and the placeholder then
    // shows up in the failed comparison.
    QString codesAfter(const QString& heading) const
    {
        const QStringList& lines = rig.window.lines;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].endsWith(heading))
                return lines[i + 1];
        }
        return QStringLiteral("<no %1>").arg(heading);
    }
    std::string memo() const { return rig.window.lines.join('\n').toStdString(); }

    LinkRig rig;
    // These point into the model that the machine owns and must not be used once the destructor
    // has taken it.
    tEcrRptSharpLinkSales* report = nullptr;
    tEcrPrgSharpLinkItem* zCounts = nullptr;
    tEcrPrgSharpLinkItem* grandTotals = nullptr;
    tEcrPrgSharpLinkSettings* settingsPrg = nullptr;
    tEcrPrgSharpLinkPreset* preset = nullptr;
};

// --- X and Z reads, fault by fault -------------------------------------------------------------------

struct ReadRow
{
    const char* name;
    int mode; // 0 X, 1 Z
    Fault fault;
    int times;
    // Occasions that pass before the fault strikes, counted from the report's own first block; the
    // test adds those of the Z-count table.
    int after;
    const char* codes; // step codes of the report's blocks
};

class ReportRead : public testing::TestWithParam<ReadRow>
{
};

TEST_P(ReportRead, StoresThePollAndItsRowsOnceAndRunsTheJobAfterIt)
{
    const ReadRow& row = GetParam();
    ReportRig r;
    // A resetting read first receives the Z-count table (two blocks), whose occasions pass.
    const int zCountOccasions = row.mode == 0 ? 0 : (row.fault == Fault::EotBeforeLastBlock ? 1 : 2);
    // For the repeated block of a Z read, 1 + 2 = 3 occasions pass: the two Z-count blocks and the
    // report's header. The fault then meets the report's second block.
    r.rig.reg.setFault(row.fault, row.times, row.after + zCountOccasions);
    // The job that resets the register must find the data stored already.
    std::size_t pollsAtJob = 99;
    // The count keeps its starting 99 if no command 32 is ever sent, and the check for 1 below
    // then fails. A consolidation uses 32 as well, but this read names no registers, so the job is
    // what is seen here.
    r.rig.reg.setCommandHook([&](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd == "32")
            pollsAtJob = r.polls().size();
    });

    r.read(row.mode, 1);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    // A resend or a repeated block must not make the link report its result twice.
    ASSERT_EQ(r.rig.session.results.size(), 1u) << r.memo();
    EXPECT_EQ(r.result(), ExchangeResult::MpmSuccessfull) << r.memo();

    const std::vector<PollRow> polls = r.polls();
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].type, row.mode ? QStringLiteral("Z") : QStringLiteral("X"));
    EXPECT_EQ(polls[0].area, QStringLiteral("AREA 2"));
    // The Z count is read (nested) only before a resetting report.
    EXPECT_EQ(polls[0].zCounter, row.mode ? 42 : 0);
    EXPECT_EQ(polls[0].machineId, QStringLiteral("REG-7"));
    EXPECT_EQ(polls[0].store, 5);
    EXPECT_EQ(polls[0].machineNumber, 1);
    EXPECT_EQ(r.report->rowsOfPoll(r.report->PollId()), kSales);

    // This holds for X reads too: a job follows them as well. Only the job of a Z read resets the
    // register, which is why the number of resets equals the mode.
    EXPECT_EQ(pollsAtJob, 1u);
    EXPECT_EQ(r.rig.reg.resets(), row.mode);
    EXPECT_EQ(r.codesAfter(QStringLiteral(" Reading Report Sales")), QString::fromLatin1(row.codes)) << r.memo();
    EXPECT_TRUE(r.failedFiles().isEmpty());
}

// The three P of a clean read match the three blocks of kSales. A damaged block adds a C and a
// silence a T before the P of the block sent again, while a repeated block adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReportRead,
    testing::Values(ReadRow{"XClean", 0, Fault::None, 0, 0, "Ia>aPPPE"},
                    ReadRow{"ZClean", 1, Fault::None, 0, 0, "Ia>aPPPE"},
                    // The register did not hear our ACK and sends the block again: ACK, kept once.
                    ReadRow{"RepeatedBlock", 1, Fault::RepeatedBlock, 1, 1, "Ia>aPPPE"},
                    ReadRow{"BadCheckThenResend", 1, Fault::BadChecksum, 1, 1, "Ia>aPCPPE"},
                    ReadRow{"DroppedByteThenResend", 0, Fault::DroppedByte, 1, 2, "Ia>aPPCPE"},
                    // Silence between blocks: the time-out asks again with NAK.
                    ReadRow{"SilenceMidReport", 1, Fault::SilentTransfer, 1, 1, "Ia>aPTPPE"},
                    ReadRow{"EotBeforeLastBlock", 0, Fault::EotBeforeLastBlock, 1, 1, "Ia>aPP#TPE"}),
    [](const testing::TestParamInfo<ReadRow>& info) { return std::string(info.param.name); });

// --- A Z report that cannot be stored is kept, never read again blindly ---------------------------

struct LostRow
{
    const char* name;
    Fault fault;
    int times;
    // Handed to the register unchanged, so here the Z-count table counts too: 3 is its two blocks
    // and the report's header, and the line goes quiet before the first sales rows.
    int after;
    bool corruptBlock; // a record that does not decode: the import fails
};

class ZReportLost : public testing::TestWithParam<LostRow>
{
};

TEST_P(ZReportLost, KeepsTheBlocksInFailedAndFailsForGood)
{
    const LostRow& row = GetParam();
    ReportRig r;
    // An older poll, which the failure must leave alone.
    r.read(0);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    ASSERT_EQ(r.polls().size(), 1u);
    // Without this the next wait would end at once on the result of the X read.
    r.rig.session.results.clear();

    if (row.corruptBlock) {
        std::vector<QByteArray> blocks = linktest::saleBlockTexts(kSales);
        // The first data block has 8 leading characters and six records of 10, 68 in all. Cutting
        // it to 65 leaves the sixth record with half its amount. The damage lies in the data
        // itself, so the transfer succeeds and the import is what fails.
        blocks[1].chop(3);
        r.rig.reg.setReport(tEcrRptSharpLinkSales::kCode, blocks);
    }
    // Set only now, so that the X read above runs without a fault.
    r.rig.reg.setFault(row.fault, row.times, row.after);
    r.read(1);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    ASSERT_EQ(r.rig.session.results.size(), 1u);
    EXPECT_EQ(r.result(), ExchangeResult::MpmFailedNoRetry) << r.memo();
    EXPECT_TRUE(r.rig.window.hasLineEndingWith(QStringLiteral("F"))) << r.memo();

    const QStringList kept = r.failedFiles();
    ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
    EXPECT_TRUE(kept[0].endsWith(QStringLiteral(".ECR")));
    EXPECT_TRUE(kept[1].endsWith(QStringLiteral(".txt")));
    // The one poll left is the earlier X read; nothing of the failed Z read may remain in the
    // index.
    EXPECT_EQ(r.polls().size(), 1u);
    EXPECT_EQ(r.polls()[0].type, QStringLiteral("X"));
    // The register was not reset: its totals are still there for whoever imports the kept file.
    EXPECT_EQ(r.rig.reg.resets(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZReportLost,
                         testing::Values(LostRow{"LineGoesQuiet", Fault::SilentTransfer, kReadAlways, 3, false},
                                         LostRow{"ImportFails", Fault::None, 0, 0, true}),
                         [](const testing::TestParamInfo<LostRow>& info) { return std::string(info.param.name); });

TEST(ReportReadFailures, AnXReadThatFailsBeforeItsDataKeepsNothingAndMayBeRetried)
{
    ReportRig r;
    r.rig.reg.setFault(Fault::EotForCommand);
    // An X read asks for no Z count first, so the fault meets the report's own command and no
    // block has arrived that would be worth keeping.
    r.read(0);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    EXPECT_EQ(r.result(), ExchangeResult::MpmFailed);
    EXPECT_TRUE(r.rig.window.hasLineEndingWith(QStringLiteral(" BAD COMMAND F"))) << r.memo();
    EXPECT_TRUE(r.failedFiles().isEmpty());
    EXPECT_TRUE(r.polls().empty());
}

TEST(ReportReadFailures, AFailedJobEndsTheReadFailedWithTheReportStored)
{
    ReportRig r;
    // The read's command passes; the job's command is refused.
    r.rig.reg.setCommandHook([&](const sim::SharpRegisterResponder::Command& command) {
        // The fault has to strike this very command, so it depends on the hook running before the
        // register answers.
        if (command.cmd == "32")
            r.rig.reg.setFault(Fault::EotForCommand);
    });
    r.read(1);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    // A result of its own, since the data is stored while the register still holds its totals.
    // Nothing goes to the failed folder, because nothing was lost.
    EXPECT_EQ(r.result(), ExchangeResult::MpmFailedStoredNotReset) << r.memo();
    EXPECT_TRUE(r.rig.link.ReportJobFailed());
    EXPECT_EQ(r.polls().size(), 1u);
    EXPECT_EQ(r.rig.reg.resets(), 0);
    EXPECT_TRUE(r.failedFiles().isEmpty());
}

// --- Programs read around the report -------------------------------------------------------------

TEST(ReportReadAround, TransactionsReadTheirGrandTotalsFirstAndTheNextReadReadsNone)
{
    ReportRig r;
    r.settingsPrg->setInLine(false, 0);
    r.report->setName(QStringLiteral("Transactions"));
    r.report->setNeedsGrandTotals(true);
    r.read(0);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    EXPECT_EQ(r.result(), ExchangeResult::MpmSuccessfull) << r.memo();
    // The row the rig gave the register, now in the program's own table: the nested read was
    // imported, not just received.
    EXPECT_EQ(r.grandTotals->rows(), (std::vector<ItemRow>{{1, 777, "GT"}}));
    ASSERT_GE(r.rig.reg.commands().size(), 2u);
    // Codes travel as two hex digits, so 0x31 is sent as "31". The grand totals come before the
    // report, whose code is "21".
    EXPECT_EQ(r.rig.reg.commands()[0].params.value(0), QByteArray("31"));
    EXPECT_EQ(r.rig.reg.commands()[1].params.value(0), QByteArray("21"));

    // Stand-alone: the next read (of another report) reads no grand total.
    r.rig.session.results.clear();
    r.report->setName(QStringLiteral("Sales"));
    r.report->setNeedsGrandTotals(false);
    // The register's command list keeps growing, so this is the index of the second read's first
    // command.
    const std::size_t before = r.rig.reg.commands().size();
    r.read(0);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    EXPECT_EQ(r.rig.reg.commands()[before].params.value(0), QByteArray("21"));
}

TEST(ReportReadAround, AZCountTheRegisterLacksDoesNotStopTheRead)
{
    ReportRig r;
    // Replaces the table from the constructor with none. The poll is still stored, and its counter
    // falls back to 0.
    r.rig.reg.setTable(kZCountCode, {});
    r.read(1);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    EXPECT_EQ(r.result(), ExchangeResult::MpmSuccessfull) << r.memo();
    EXPECT_EQ(r.polls().at(0).zCounter, 0);
}

// --- Commands on the line -----------------------------------------------------------------------

TEST(ReportCommands, RequestJobAndConsolidationCarryTheirParameters)
{
    ReportRig r;
    // The mask 4 + 16 below picks the first and third entries, giving "000011,000033" in both the
    // consolidation and the job. The second is not chosen but still gets its label.
    r.preset->setRegisters({QStringLiteral("000011"), QStringLiteral("000022"), QStringLiteral("000033")});
    r.report->SetIntOpt(2, 2); // printing at the register
    r.report->SetIntOpt(6, 0); // zero skip
    // Registers 1 and 3: bits 2 and 4.
    r.read(1, 0, 4 + 16);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    EXPECT_EQ(r.result(), ExchangeResult::MpmSuccessfull) << r.memo();

    // Z count, consolidation, its status, the report, the job, its status.
    EXPECT_EQ(r.commandNames(), (QByteArrayList{"20-00", "32-30", "99-00", "20-02", "32-21", "99-00"}));
    const auto& commands = r.rig.reg.commands();
    EXPECT_EQ(commands[1].params, (QList<QByteArray>{"1117", "", "", "000011,000033"}));
    // In-line, single registers: "1010" padded to the pattern length of 8; zero skip: Code4.
    EXPECT_EQ(commands[3].params, (QList<QByteArray>{"21", "", "", "10100000", "00100000"}));
    EXPECT_EQ(commands[4].params, (QList<QByteArray>{"1117", "", "", "000011,000033"}));
    EXPECT_EQ(r.rig.link.RegisterLabel(2), QStringLiteral("000022"));
}

TEST(ReportCommands, AFailedConsolidationEndsTheReadFailedWithoutReadingIt)
{
    ReportRig r;
    r.rig.reg.setCommandHook([&](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd == "32")
            r.rig.reg.setFault(Fault::EotForCommand);
    });
    // The mask 2 sets only bit 1, which names no single register but still asks for a
    // consolidation. That is the first command 32, so the fault stops the read before the report
    // is requested.
    r.read(0, 0, 2);
    ASSERT_TRUE(r.waitForResult()) << r.memo();
    EXPECT_EQ(r.result(), ExchangeResult::MpmFailed) << r.memo();
    EXPECT_TRUE(r.rig.link.ConsolidationFailed());
    EXPECT_FALSE(r.commandNames().contains("20-02"));
    EXPECT_TRUE(r.polls().empty());
}

// --- The request, the consolidation and the job as texts ------------------------------------------

QByteArray requestText(const sharp::ReportRequestInput& in)
{
    const sharp::ReportRequest request = sharp::reportRequest(in);
    // Some requests come as a finished text in raw, which is used as it stands. The others are
    // assembled as command 20 with the sequence character 0.
    return request.raw.isEmpty() ? sharp::commandText('0', "20", request.sub, request.params) : request.raw;
}

TEST(ReportRequestText, FollowsOptionsModelAndReport)
{
    // One input is changed step by step, and each setting stays in force until the input is reset.
    // The order of the steps therefore matters to the expected texts.
    sharp::ReportRequestInput in;
    in.rules = linktest::standInRules(QStringLiteral("750"));
    in.patternLength = 12;
    in.reportCode = 1;
    EXPECT_EQ(requestText(in), "0/20-02/01///110000000000/010000000000/");
    // With opt6 at 0 the request is 20-02 and carries a second pattern; with 1 it is 20-00 and the
    // second pattern is gone.
    in.opt6 = 1;
    EXPECT_EQ(requestText(in), "0/20-00/01///110000000000/");
    in.opt1 = 1;
    in.opt8 = 0x1A;
    EXPECT_EQ(requestText(in), "0/20-00/01/1A//108000000000/");
    in.opt7 = 2;
    EXPECT_EQ(requestText(in), "0/20-00/01/1A//101000000000/");
    // Stand-alone overrides opt7: the pattern returns to 108000000000, as it was before opt7 was
    // set.
    in.alwaysStandAlone = true;
    EXPECT_EQ(requestText(in), "0/20-00/01/1A//108000000000/");
    // A parameter of 12 characters on a model of pattern length 20 is widened.
    in = {};
    in.patternLength = 20;
    in.opt6 = 1;
    in.code3 = "123456789012";
    EXPECT_EQ(requestText(in), "0/20-00/00///12345678901200000000/");
    in = {};
    in.rules = linktest::standInRules(QStringLiteral("770"));
    in.reportName = QStringLiteral("PLU");
    in.patternLength = 8;
    in.opt6 = 1;
    in.opt7 = 1;
    EXPECT_EQ(requestText(in), "0/20-00/00///01000000/");
    // The T-LOG and the key capture log are asked for by their fixed texts, whatever their names.
    in.request = SharpReportRequest::TLog;
    EXPECT_EQ(requestText(in), "0/20-00/88/");
    in.request = SharpReportRequest::KeyCapture;
    EXPECT_EQ(requestText(in), "0/20-00/A9/");
}

TEST(ReportJobText, ConsolidationAndJobParametersByModel)
{
    sharp::ConsolidationInput c;
    c.rules = linktest::standInRules(QStringLiteral("550"));
    c.pluRange = true;
    c.rjeCode = "20";
    // In both examples for the 550 the last two digits are the code plus 5: 20 gives 0125 and 3
    // gives 0108.
    EXPECT_EQ(sharp::commandText('0', "32", "30", *sharp::consolidationParams(c)), "0/32-30/0125//0001-9999/");
    c.rjeCode = "3";
    EXPECT_EQ(sharp::consolidationParams(c)->at(0), QByteArray("0108"));
    c.rjeCode = "";
    // Without a code there is no consolidation to send. The optional is empty, so it must be
    // tested before it is dereferenced.
    EXPECT_FALSE(sharp::consolidationParams(c).has_value());
    c = {};
    c.rules = linktest::standInRules(QStringLiteral("600"));
    c.pluRange = true;
    c.rjeCode = "30";
    c.registerList = "000001";
    // The 600 writes each end of the range with 12 digits where the 550 uses 4, and the register
    // list follows the range.
    EXPECT_EQ(sharp::commandText('0', "32", "30", *sharp::consolidationParams(c)),
              "0/32-30/1130//000000000001-999999999999/000001/07/");
    // A report that lists no PLUs gathers no PLU range.
    c.pluRange = false;
    // The range field stays in place but empty, so the register list keeps its position.
    EXPECT_EQ(sharp::commandText('0', "32", "30", *sharp::consolidationParams(c)),
              "0/32-30/1130///000001/07/");

    sharp::JobInput j;
    j.rules = linktest::standInRules(QStringLiteral("750"));
    j.rjeCode = "10";
    j.opt2 = 2;
    j.opt5 = 1;
    // An opt2 of 2 selects 32-21, and 0 below selects 32-00.
    EXPECT_EQ(sharp::commandText('0', "32", sharp::jobCommand(j).sub, sharp::jobCommand(j).params), "0/32-21/0110/");
    j.opt2 = 0;
    j.opt5 = 0;
    j.opt7 = 4;
    j.registerList = "R1";
    EXPECT_EQ(sharp::commandText('0', "32", sharp::jobCommand(j).sub, sharp::jobCommand(j).params),
              "0/32-00/1110///R1/");
    j.rules = linktest::standInRules(QStringLiteral("770"));
    j.reportName = QStringLiteral("Server");
    j.opt7 = 0;
    EXPECT_EQ(sharp::jobCommand(j).params[0], QByteArray("1110"));
    EXPECT_TRUE(sharp::jobCommand(j).serverOpt7ToOne);
    j.request = SharpReportRequest::TLog;
    j.rules = linktest::standInRules(QStringLiteral("700"));
    // This job is a finished text with command 31 instead of 32, so a sender has to look at raw
    // before it assembles sub and params.
    EXPECT_EQ(sharp::jobCommand(j).raw, QByteArray("0/31-00/5999////08/"));
}

TEST(ReportJobText, RegisterListsOfSmallAndLargeSystems)
{
    // Bits 2 and 3 choose registers 1 and 2. Labels are indexed by register number and exist for
    // unchosen registers too, such as 3.
    const sharp::RegisterList small =
        sharp::smallRegisterList(4 + 8, {QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")});
    EXPECT_EQ(small.list, QByteArray("11,22"));
    EXPECT_EQ(small.labels[3], QStringLiteral("33"));
    // On the 750, bit 1 drops the list even though register 1 is chosen as well. The 450 gets no
    // list even for a single register.
    EXPECT_EQ(sharp::jobRegisterList(linktest::standInRules(QStringLiteral("750")), 2 + 4, small.list), QByteArray());
    EXPECT_EQ(sharp::jobRegisterList(linktest::standInRules(QStringLiteral("450")), 4, small.list), QByteArray());

    // Registers 0 and 11 (characters 3 and 14 of the 256), register 1 is "000000" and left out.
    const QString first = QStringLiteral("000101000000000103000104000105000106000107000108000109000110");
    // Each register takes six characters. The first string holds registers 0 to 9 and the second
    // goes on with 10, so "000202" is register 11.
    const QString second = QStringLiteral("000201000202");
    // Character n of the mask is bit 64 - n of the first word: 3 is bit 61, 4 is bit 60 and 14 is
    // bit 50.
    const qint64 word0 = qint64((quint64(1) << 61) | (quint64(1) << 60) | (quint64(1) << 50));
    const sharp::RegisterList large = sharp::largeRegisterList({word0, 0, 0, 0}, {first, second});
    EXPECT_EQ(large.list, QByteArray("000101,000202"));
    // Labels count from 1 here, so register 11 has label 12.
    EXPECT_EQ(large.labels[12], QStringLiteral("000202"));
}

} // namespace
