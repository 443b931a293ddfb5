/*
 * Drives program receives and sends through the Sharp link against a simulated register and judges
 * them from four sides: the result the session got, the step codes in the progress memo, what the
 * register saw, and what the program's table, LastSvd and LastSnt then hold. A test fills the
 * register or the program first, sets a fault if it wants one, starts the exchange and then runs
 * the event loop until the outcome is there. Later tests chain programs, add an in-line broadcast
 * and nest one exchange in another, where the session must still get no more than one result.
 */
#include "comm/link/tdm_comm_sharp.h"

#include "core/model/sharp/file_alloc.h"
#include "core/settings/databases.h"
#include "platform/db/table.h"
#include "tests/comm/link/link_rig.h"
#include "tests/comm/link/program_test_model.h"
#include "tests/sim/wait.h"
#include "tests/support/scripted_prompter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Fault = sim::SharpRegisterResponder::Fault;
using linktest::ItemRow;
using linktest::LinkRig;

constexpr int kExchangeWaitMs = 20000; // bound of the event loop; a passing test never waits it out
constexpr int kExchangeAlways = sim::SharpRegisterResponder::kAlways;

// The codes are ascending, and the rows include a negative value, a zero and a name with ~ and `.
// 4660 is 1234 in hex, so it fills the four hex characters a code has in a block.
const std::vector<ItemRow> kRegisterRows = {
    {1, 150, "COLA"}, {2, 275, "TEA"}, {7, -30, "DISC"}, {12, 99999, "WINE"}, {4660, 0, "A~B`C"}};
// Codes 3 and 5 do not occur in kRegisterRows, so a receive that mixed new rows into the old ones,
// or cleared the table too early, would show.
const std::vector<ItemRow> kOldRows = {{3, 10, "OLD"}, {5, 20, "KEEP"}};

// Puts expected rows into code order, the order in which a program's table gives them back and
// sends them. kRegisterRows is in that order already, so the sort starts to matter once that list
// is edited.
std::vector<ItemRow> sortedByCode(std::vector<ItemRow> rows)
{
    std::sort(rows.begin(), rows.end(), [](const ItemRow& a, const ItemRow& b) { return a.code < b.code; });
    return rows;
}

// Makes rows with the codes 3, 6, 9 and so on, already in code order, so callers compare them
// without sorting. The second value is negative up to the fourth row: row 1 gives -399, row 4
// gives -96 and row 5 gives 5.
std::vector<ItemRow> manyRows(int count)
{
    std::vector<ItemRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({i * 3, i * 101 - 500, QStringLiteral("N%1").arg(i)});
    return rows;
}

// A link, the simulated register and a Sharp model with the programs the exchanges need.
class ProgramRig
{
public:
    // The link rig comes up with a 750 model of its own first; this model then takes its place in
    // the machine, so modelName decides what the link finds there.
    explicit ProgramRig(const QString& modelName = QStringLiteral("750"))
    {
        auto model = std::make_unique<tEcrSharpLinkTest>(modelName);
        items = add(*model, std::make_unique<tEcrPrgSharpLinkItem>());
        ram = add(*model, std::make_unique<tEcrPrgSharpLinkAlias>(linktest::aliasClass("tEcrPrgSharpLinkRam"),
                                                                  QStringLiteral("Link RAM Items"), 0xC8));
        alloc = static_cast<tEcrPrgSharpFileAlloc*>(model->AddPrg(std::make_unique<tEcrPrgSharpFileAlloc>()));
        // Taken before the move, which leaves model null. The machine owns the model and its
        // programs from here on; ecr, items, ram and alloc merely point into it.
        ecr = model.get();
        rig.machine.SetEcr(std::move(model));
    }
    // The body runs before the rig member is destroyed, so the temporary data folder is still
    // there while the tables and the database close. Once the model is gone, pointers to its
    // programs must not be used.
    ~ProgramRig()
    {
        // The programs close their tables before the program database goes.
        rig.machine.TakeEcr().reset();
        settings::CloseProgDatabase();
    }

    template <class T> T* add(tEcr& model, std::unique_ptr<T> prg)
    {
        return static_cast<T*>(model.AddPrg(std::move(prg)));
    }
    // Adds to the model that is already in the machine; it needs ecr, which is set by the end of
    // the constructor.
    template <class T> T* add(std::unique_ptr<T> prg) { return add(*ecr, std::move(prg)); }

    // Runs the event loop until the session has its result, then until the line is quiet, so
    // that a second, wrong result would show.
    bool waitForResult(std::size_t count = 1)
    {
        // The results of earlier exchanges still count here, so a test that runs a second exchange
        // has to clear the list or ask for a higher count; otherwise this returns on the old
        // result.
        if (!sim::waitUntil([&] { return rig.session.results.size() >= count; }, kExchangeWaitMs))
            return false;
        // The outcome of this wait is ignored: a line that does not get quiet costs the time limit
        // but does not fail the test here.
        sim::waitUntil([&] { return rig.sim.isIdle(); }, kExchangeWaitMs);
        QCoreApplication::processEvents();
        return true;
    }
    // Wants exactly one result, so a second post makes this false even if both were successes.
    bool succeeded() const
    {
        return rig.session.results.size() == 1 &&
               rig.session.results[0].second == ExchangeResult::MpmSuccessfull;
    }
    // The progress line after the line that ends with `heading`: the step codes go there.
    QString codesAfter(const QString& heading) const
    {
        // Takes the first matching heading, so after a repeat of the same program the codes of the
        // earlier run come back. A heading on the last line counts as missing, and the text
        // returned then names it in the failed comparison.
        const QStringList& lines = rig.window.lines;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].endsWith(heading))
                return lines[i + 1];
        }
        return QStringLiteral("<no %1>").arg(heading);
    }
    // Lists the commands since the rig was built, in order. Clearing the session's results does
    // not clear them, so a second exchange adds to the list.
    QByteArrayList commandNames() const
    {
        QByteArrayList names;
        for (const auto& command : rig.reg.commands())
            names << command.cmd;
        return names;
    }
    // A std::string, so that gtest prints the memo as readable text when a check fails.
    std::string memo() const { return rig.window.lines.join('\n').toStdString(); }

    LinkRig rig;
    tEcrSharpLinkTest* ecr = nullptr;
    tEcrPrgSharpLinkItem* items = nullptr;
    tEcrPrgSharpLinkItem* ram = nullptr;
    tEcrPrgSharpFileAlloc* alloc = nullptr;
};

// --- Receive, fault by fault ------------------------------------------------------------------------

struct ReceiveRow
{
    const char* name;
    Fault fault;
    int times;
    int after; // occasions that pass before the fault
    bool succeeds;
    // Step codes expected on the line after the heading; E closes a success and F a failure.
    const char* codes;
    // NAKs the register counted from the PC: one for each C or T that is followed by another try,
    // so five T before the F go with four NAKs.
    int naksFromPc;
};

class ProgramReceive : public testing::TestWithParam<ReceiveRow>
{
};

// The program starts with old rows and an unset LastSvd, and both have to stay as they are unless
// the whole table came in. The register holds five rows in three blocks.
TEST_P(ProgramReceive, ReplacesTheRowsOnlyWhenTheWholeTableCame)
{
    const ReceiveRow& row = GetParam();
    ProgramRig p;
    p.items->setRows(kOldRows);
    // 0A is the code this program asks for. Without a table of that code the register would refuse
    // the request, as in RefusedReceive.
    p.rig.reg.setTable(0x0A, linktest::itemBlockTexts(0x0A, kRegisterRows));
    p.rig.reg.setFault(row.fault, row.times, row.after);

    p.rig.link.GetPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();

    ASSERT_EQ(p.rig.session.results.size(), 1u);
    EXPECT_EQ(p.succeeded(), row.succeeds) << p.memo();
    EXPECT_EQ(p.codesAfter(QStringLiteral(" Saving Program Link Items")), QString::fromLatin1(row.codes))
        << p.memo();
    EXPECT_EQ(p.rig.reg.naksFromPc(), row.naksFromPc);
    EXPECT_TRUE(p.rig.reg.badBlocks().isEmpty());
    // Every step ended: no timer left to fire into a finished exchange.
    EXPECT_FALSE(p.rig.link.isBlockTimerActive());
    if (row.succeeds) {
        EXPECT_EQ(p.items->rows(), sortedByCode(kRegisterRows));
        EXPECT_TRUE(p.items->LastSvd().isValid());
        EXPECT_TRUE(
            p.rig.window.hasLineEndingWith(QStringLiteral("Saving Program to Database Save Completed")));
    } else {
        EXPECT_EQ(p.items->rows(), kOldRows);
        EXPECT_FALSE(p.items->LastSvd().isValid());
    }
}

// In the clean run the three P go with the three blocks. With after set to 1 the first block gets
// through before the fault, so BadCheckThenResend reads P, then C for the spoiled second block, P
// for its resend and P for the third. NakSelectFourTimes ends at the fourth I, before any request
// is made, while a refused request starts again from the select and ends after five rounds.
INSTANTIATE_TEST_SUITE_P(
    ProgramExchange, ProgramReceive,
    testing::Values(ReceiveRow{"Clean", Fault::None, 0, 0, true, "Ia>aPPPE", 0},
                    // Our ACK of the first data block was lost: the register sends it again; it is
                    // acknowledged and kept once (a second copy would repeat the table's keys).
                    ReceiveRow{"RepeatedBlock", Fault::RepeatedBlock, 1, 1, true, "Ia>aPPPE", 0},
                    ReceiveRow{"BadCheckThenResend", Fault::BadChecksum, 1, 1, true, "Ia>aPCPPE", 1},
                    ReceiveRow{"DroppedByte", Fault::DroppedByte, 1, 1, true, "Ia>aPCPPE", 1},
                    // Four NAKs for one block; the fifth bad block ends the receive.
                    ReceiveRow{"BadCheckEveryTime", Fault::BadChecksum, kExchangeAlways, 1, false, "Ia>aPCCCCCF", 4},
                    // EOT before the block that closes the table: the wait goes on and a NAK asks for more.
                    ReceiveRow{"EarlyEot", Fault::EotBeforeLastBlock, 1, 0, true, "Ia>aP#TPPE", 1},
                    ReceiveRow{"SilentTransfer", Fault::SilentTransfer, kExchangeAlways, 0, false, "Ia>aTTTTTF", 4},
                    ReceiveRow{"NakSelectFourTimes", Fault::NakSelect, 4, 0, false, "IIIIF", 0},
                    // Refused requests select again, bounded across selects.
                    ReceiveRow{"NakCommandEveryTime", Fault::NakCommand, kExchangeAlways, 0, false,
                               "Ia>Ia>Ia>Ia>Ia>F", 0}),
    [](const testing::TestParamInfo<ReceiveRow>& info) { return info.param.name; });

// Option 9 sets the start key: 300 is 12C in hex and goes out as 000012C0, which is 300 times 16
// in eight digits. The first parameter is the table code, and the two between them stay empty.
TEST(ProgramReceiveRequest, CarriesTheProgramCodeAndStartKey)
{
    ProgramRig p;
    p.rig.reg.setTable(0x0A, linktest::itemBlockTexts(0x0A, kRegisterRows));
    p.items->SetIntOpt(9, 300);
    p.rig.link.GetPrg(*p.items);
    ASSERT_TRUE(p.waitForResult());
    ASSERT_EQ(p.rig.reg.commands().size(), 1u);
    const auto& command = p.rig.reg.commands()[0];
    EXPECT_EQ(command.sequence, '0');
    EXPECT_EQ(command.cmd, "20");
    EXPECT_EQ(command.sub, "00");
    EXPECT_EQ(command.params, (QList<QByteArray>{"0A", "", "", "000012C0"}));
}

// A pair of status numbers for the register to report, and the verdict the link has to reach from
// it.
struct SkipRow
{
    const char* name;
    int statusA;
    int statusB;
    bool succeeds;
    const char* verdict;
};

class RefusedReceive : public testing::TestWithParam<SkipRow>
{
};

// With no table set, the register refuses command 20, and the link asks for its status with
// command 99 to judge why. 4/2 and 1/10 count as a skipped file, a success that saves nothing; 1/5
// is a failure. The old rows stay in either case.
TEST_P(RefusedReceive, IsJudgedByTheRegistersStatus)
{
    const SkipRow& row = GetParam();
    ProgramRig p;
    p.items->setRows(kOldRows);
    p.rig.reg.setStatus(row.statusA, row.statusB); // and no table of code 0A
    p.rig.link.GetPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_EQ(p.succeeded(), row.succeeds);
    // One 20 and one 99: this refusal sends the link straight to the status check, whereas
    // NakCommandEveryTime in the table above has the request made again.
    EXPECT_EQ(p.commandNames(), (QByteArrayList{"20", "99"}));
    const QString expected = QStringLiteral("  Got Status: %1 %2.").arg(row.statusA).arg(row.statusB);
    EXPECT_TRUE(p.rig.window.lines.join('\n').contains(" Exception ")) << p.memo();
    EXPECT_TRUE(p.rig.window.lines.join('\n').contains(expected)) << p.memo();
    // The verdict has to stand in the last line, so nothing may be written to the memo after it.
    EXPECT_TRUE(p.rig.window.lines.last().contains(QString::fromLatin1(row.verdict))) << p.memo();
    EXPECT_EQ(p.items->rows(), kOldRows);
}

INSTANTIATE_TEST_SUITE_P(ProgramExchange, RefusedReceive,
                         testing::Values(SkipRow{"NoSuchFile", 4, 2, true, " File Skipped "},
                                         SkipRow{"NoSuchFileOther", 1, 10, true, " File Skipped "},
                                         SkipRow{"OtherStatus", 1, 5, false, " Failed F"}),
                         [](const testing::TestParamInfo<SkipRow>& info) { return info.param.name; });

// An allocation entry as the register sends it: file number at position 8 of the block.
QByteArray allocEntry(int fileNumber, int records)
{
    // Upper-case hex, filled up with zeros on the left. rightJustified does not cut here, so a
    // value too wide for its field would shift what follows it: records must not exceed 65535, nor
    // the file number 255.
    auto hex = [](int value, int width) {
        return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
    };
    // allocEntry(0x11, 500) starts with 000000 11 01 01F4 000000 03 09, written without the
    // spaces. These 24 characters and the 96 from the loop below make an entry of 120.
    QByteArray text =
        "000000" + hex(fileNumber, 2) + hex(1, 2) + hex(records, 4) + "000000" + hex(3, 2) + hex(9, 2);
    for (int k = 0; k < 48; ++k)
        text += hex(k % 7, 2);
    return text;
}

// The entries go in as 11, B8 and 01 and come back as 01, 11 and B8, so the table is read in the
// order of the file numbers; the record counts 99, 500 and 20 show which entry each name belongs
// to. There is one P per entry and none for a closing block.
TEST(FileAllocationReceive, AsksWithNinetyAndKeepsOneRowPerEntry)
{
    ProgramRig p;
    p.rig.reg.setFileAllocTable({allocEntry(0x11, 500), allocEntry(0xB8, 20), allocEntry(0x01, 99)});
    p.rig.link.GetPrg(*p.alloc);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_TRUE(p.succeeded()) << p.memo();
    ASSERT_EQ(p.rig.reg.commands().size(), 1u);
    // Neither a table code nor a start key goes with command 90, so its parameter list is empty.
    EXPECT_EQ(p.rig.reg.commands()[0].cmd, "90");
    EXPECT_EQ(p.rig.reg.commands()[0].sub, "00");
    EXPECT_TRUE(p.rig.reg.commands()[0].params.isEmpty());
    EXPECT_TRUE(p.rig.link.FileAllocRcv());
    EXPECT_EQ(p.codesAfter(QStringLiteral(" Saving Program File Allocations")), QStringLiteral("Ia>aPPPE"));

    db::Table& table = p.alloc->OpenTable();
    QStringList names;
    QList<qint64> records;
    for (bool more = table.first(); more; more = table.next()) {
        names << table.field(QStringLiteral("Table Name")).asString();
        records << table.field(QStringLiteral("Records")).asInteger();
    }
    p.alloc->CloseTable();
    EXPECT_EQ(names, (QStringList{"Depart. Preset", "PLU", "Bill Buffer"}));
    EXPECT_EQ(records, (QList<qint64>{99, 500, 20}));
}

// The only entry is the first and the last at once, so the receive has to see the end on its first
// block: one P, then E.
TEST(FileAllocationReceive, RegisterWithOneFileEndsAfterItsOnlyEntry)
{
    ProgramRig p;
    p.rig.reg.setFileAllocTable({allocEntry(0x11, 500)});
    p.rig.link.GetPrg(*p.alloc);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_TRUE(p.succeeded()) << p.memo();
    EXPECT_EQ(p.codesAfter(QStringLiteral(" Saving Program File Allocations")), QStringLiteral("Ia>aPE"));
    db::Table& table = p.alloc->OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.field(QStringLiteral("Table Name")).asString(), QStringLiteral("PLU"));
    EXPECT_FALSE(table.next());
    p.alloc->CloseTable();
}

// The failure comes after the transfer, while the rows are being saved. The table, LastSvd and the
// session's result then have to agree that nothing was taken, even though the first block was
// good.
TEST(ProgramReceiveSave, BlockThatDoesNotDecodeKeepsTheOldRows)
{
    ProgramRig p;
    testsupport::ScriptedPrompter noDialog; // a receive may run unattended: the reason goes to the memo
    p.items->setRows(kOldRows);
    std::vector<QByteArray> blocks = linktest::itemBlockTexts(0x0A, kRegisterRows);
    // Cut before the register is given its table, so the fault lies in the text and not in the
    // transfer; asking for the block again would bring the same text.
    blocks[1].chop(1); // a record one character short
    p.rig.reg.setTable(0x0A, blocks);

    p.rig.link.GetPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_FALSE(p.succeeded());
    EXPECT_TRUE(p.rig.window.lines.last().endsWith('F')) << p.memo();
    EXPECT_EQ(p.items->rows(), kOldRows);
    EXPECT_FALSE(p.items->LastSvd().isValid());
    EXPECT_NE(p.memo().find("was not saved from the register; the table keeps its rows."), std::string::npos) << p.memo();
}

// --- Receive, then send: the register gets back what it gave ----------------------------------------

struct RoundTripRow
{
    const char* name;
    // 0A picks the item program and any other value picks ram, which the rig made with C8, so a
    // new code here needs a program of its own.
    int code;
    // Row count for manyRows; 30 rows make eleven blocks, which is what takes the sequence digit
    // past 9.
    int rows;
};

class RoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

// Compares the block texts and not just the rows, so a field that is read in one form and written
// in another would show. One program object serves both ways, and its table carries the rows from
// the receive to the send.
TEST_P(RoundTrip, SendGivesBackTheBytesTheReceiveTook)
{
    const RoundTripRow& row = GetParam();
    ProgramRig p;
    tEcrPrgSharpLinkItem* prg = row.code == 0x0A ? p.items : p.ram;
    const std::vector<ItemRow> rows = manyRows(row.rows);
    const std::vector<QByteArray> texts = linktest::itemBlockTexts(row.code, rows);
    p.rig.reg.setTable(row.code, texts);

    p.rig.link.GetPrg(*prg);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    ASSERT_TRUE(p.succeeded()) << p.memo();
    EXPECT_EQ(prg->rows(), rows);

    // Cleared because succeeded() wants a single result and waitForResult would otherwise be
    // content with the one from the receive.
    p.rig.session.results.clear();
    p.rig.link.SndPrg(*prg);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_TRUE(p.succeeded()) << p.memo();
    ASSERT_EQ(p.rig.reg.receivedTables().size(), 1u);
    EXPECT_EQ(p.rig.reg.receivedTables()[0], texts);
    // Sequence digits ran on past 9 to 0 without a fault, and every block was well framed.
    EXPECT_TRUE(p.rig.reg.sequenceFaults().isEmpty());
    EXPECT_TRUE(p.rig.reg.badBlocks().isEmpty());
    // The receive is a single command 20, while the send is command 10 followed by the status
    // check, 99.
    EXPECT_EQ(p.commandNames(), (QByteArrayList{"20", "10", "99"}));
    EXPECT_EQ(p.rig.link.BlocksToSend(), qint32(texts.size()));
}

INSTANTIATE_TEST_SUITE_P(ProgramExchange, RoundTrip,
                         testing::Values(RoundTripRow{"ElevenBlocks", 0x0A, 30},
                                         RoundTripRow{"RamFile", 0xC8, 7}),
                         [](const testing::TestParamInfo<RoundTripRow>& info) { return info.param.name; });

// --- Send, fault by fault -------------------------------------------------------------------------

struct SendRow
{
    const char* name;
    Fault fault;
    int times;
    int after;
    bool succeeds;
    const char* codes;
    // Whether the register ended up with the table. This is kept apart from succeeds, because a
    // send can fail after the register has taken every block.
    bool tableStored;
    bool lastSntSet;
};

class ProgramSend : public testing::TestWithParam<SendRow>
{
};

// LastSnt may be set only once the status check has passed, not when the last block is
// acknowledged; set too early, it would make a failed program look as if it were no longer due.
TEST_P(ProgramSend, SetsLastSentOnlyWhenTheRegisterHasTheWholeTable)
{
    const SendRow& row = GetParam();
    ProgramRig p;
    p.items->setRows(kRegisterRows);
    p.rig.reg.setFault(row.fault, row.times, row.after);

    p.rig.link.SndPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();

    ASSERT_EQ(p.rig.session.results.size(), 1u);
    EXPECT_EQ(p.succeeded(), row.succeeds) << p.memo();
    EXPECT_EQ(p.codesAfter(QStringLiteral(" Sending Program Link Items")), QString::fromLatin1(row.codes))
        << p.memo();
    // The code line need not hold the final letter: for EotForBlock it stops at BAD COMMAND, and
    // the status check goes on in later lines. The end of the memo therefore has to be checked as
    // well.
    EXPECT_TRUE(p.rig.window.lines.last().endsWith(row.succeeds ? 'E' : 'F')) << p.memo();
    // The send command replaces the register's table.
    for (const auto& command : p.rig.reg.commands()) {
        // The status check's 99 is passed over, as the sub-code in question belongs to the send.
        // When the register answers no select, there may be no command at all, and the loop checks
        // nothing.
        if (command.cmd != "99") {
            EXPECT_EQ(command.cmd, "10");
            EXPECT_EQ(command.sub, "01");
        }
    }
    EXPECT_TRUE(p.rig.reg.badBlocks().isEmpty());
    EXPECT_TRUE(p.rig.reg.sequenceFaults().isEmpty());
    if (row.tableStored) {
        ASSERT_EQ(p.rig.reg.receivedTables().size(), 1u);
        EXPECT_EQ(p.rig.reg.receivedTables()[0], linktest::itemBlockTexts(0x0A, sortedByCode(kRegisterRows)));
    } else {
        EXPECT_TRUE(p.rig.reg.receivedTables().empty());
    }
    EXPECT_EQ(p.items->LastSnt().isValid(), row.lastSntSet);
    EXPECT_FALSE(p.rig.link.isBlockTimerActive());
}

// NakBlockFourTimes gets four N for the first block, then its fifth copy is taken and the other
// two blocks follow, hence NNNNAAA. One refusal more ends the send at five N with no table stored.
// EotForBlock lets one block pass, so one A stands before the break. StatusCheckFails has the same
// codes and the same stored table as Clean; it differs in the result and in LastSnt.
INSTANTIATE_TEST_SUITE_P(
    ProgramExchange, ProgramSend,
    testing::Values(
        SendRow{"Clean", Fault::None, 0, 0, true, "Ia>aAAA", true, true},
        // A refused block goes again, four times at most.
        SendRow{"NakBlockFourTimes", Fault::NakBlock, 4, 0, true, "Ia>aNNNNAAA", true, true},
        SendRow{"NakBlockFiveTimes", Fault::NakBlock, kExchangeAlways, 0, false, "Ia>aNNNNNF", false, false},
        SendRow{"SilentTransfer", Fault::SilentTransfer, kExchangeAlways, 0, false, "Ia>aTTTTTF", false, false},
        // The register breaks off: its status is asked for, the send has failed.
        SendRow{"EotForBlock", Fault::EotForBlock, 1, 1, false, "Ia>aA BAD COMMAND ", false, false},
        SendRow{"EotForCommand", Fault::EotForCommand, 1, 0, false, "Ia> BAD COMMAND F", false, false},
        SendRow{"NakSelectFourTimes", Fault::NakSelect, 4, 0, false, "IIIIF", false, false},
        // The register has the table, but the status check after it fails: the event fails,
        // and the program is still due, so a retry sends it again.
        SendRow{"StatusCheckFails", Fault::EarlyEot, 1, 1, false, "Ia>aAAA", true, false}),
    [](const testing::TestParamInfo<SendRow>& info) { return info.param.name; });

// Having nothing to send is a success, decided before the line is used, so the register sees no
// select. LastSnt stays unset, since the register was given nothing.
TEST(ProgramSendStart, EmptyTableEndsWithoutTheRegister)
{
    ProgramRig p;
    p.items->setRows({});
    p.rig.link.SndPrg(*p.items);
    ASSERT_TRUE(p.waitForResult());
    EXPECT_TRUE(p.succeeded());
    EXPECT_EQ(p.rig.reg.selects(), 0);
    EXPECT_TRUE(p.rig.window.hasLineEndingWith(QStringLiteral(" No Data for: Link Items")));
    EXPECT_FALSE(p.items->LastSnt().isValid());
}

TEST(ProgramSendStart, TableThatCannotBeEncodedSendsNothing)
{
    ProgramRig p;
    std::vector<ItemRow> rows = kRegisterRows;
    // 70000 is 11170 in hex, five digits. The row stands last, so a link that encoded block by
    // block while sending would already have selected the register, and the check for no selects
    // would fail.
    rows.push_back({70000, 1, "BIG"}); // a code wider than its four hex characters
    p.items->setRows(rows);
    p.rig.link.SndPrg(*p.items);
    ASSERT_TRUE(p.waitForResult());
    EXPECT_FALSE(p.succeeded());
    EXPECT_EQ(p.rig.reg.selects(), 0);
    EXPECT_FALSE(p.items->LastSnt().isValid());
    EXPECT_TRUE(p.rig.window.lines.last().endsWith('F')) << p.memo();
    // Sending it again would fail the same way: the session is told not to retry.
    ASSERT_EQ(p.rig.session.results.size(), 1u);
    EXPECT_EQ(p.rig.session.results[0].second, ExchangeResult::MpmFailedCannotMend);
}

// The file allocations can be received, but the model does not list them as a program to send. The
// refusal comes before any select and is final, as a retry would meet the same list.
TEST(ProgramSendStart, ProgramTheModelDoesNotListForSendingIsRefusedUntouched)
{
    ProgramRig p;
    p.rig.link.SndPrg(*p.alloc);
    ASSERT_TRUE(p.waitForResult());
    ASSERT_EQ(p.rig.session.results.size(), 1u);
    EXPECT_EQ(p.rig.session.results[0].second, ExchangeResult::MpmFailedCannotMend);
    EXPECT_EQ(p.rig.reg.selects(), 0);
    EXPECT_TRUE(p.rig.window.hasLineEndingWith(
        QStringLiteral(" File Allocations cannot be sent: the 750 model does not list it for sending")))
        << p.memo();
    EXPECT_FALSE(p.alloc->LastSnt().isValid());
}

// "Send All": a table that holds nothing the register ever gave is passed by, a follow-on
// program alike, and nothing follows what is passed by; one the register gave, or asked for on
// its own, still goes.
struct SendAllRow
{
    const char* name;
    bool sendAll;
    bool firstEmpty;    // the program sent holds no rows
    bool firstReceived; // ... but was saved from the register once
    bool followEmpty;   // its follow-on program holds no rows, never received
    // Tables the register has stored by the end, over the whole chain.
    int tablesStored;
    const char* passedBy; // the program said to have nothing to send, if any
};

class SendAll : public testing::TestWithParam<SendAllRow>
{
};

// The follow-on is a second program, of another class, which items names through setNext. LastSvd
// tells whether a table ever came from the register, so firstReceived sets it by hand in place of
// a real receive.
TEST_P(SendAll, PassesByTablesTheRegisterNeverGave)
{
    const SendAllRow& row = GetParam();
    ProgramRig p;
    const TClass& followClass = linktest::aliasClass("tEcrPrgSharpLinkFollow");
    auto* follow = p.add(std::make_unique<tEcrPrgSharpLinkAlias>(followClass, QStringLiteral("Link Follow")));
    follow->setRows(row.followEmpty ? std::vector<ItemRow>{} : manyRows(2));
    p.items->setRows(row.firstEmpty ? std::vector<ItemRow>{} : kRegisterRows);
    if (row.firstReceived)
        p.items->SetLastSvd(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    p.items->setNext(&followClass);

    p.rig.link.SetSendAll(row.sendAll);
    p.rig.link.SndPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_TRUE(p.succeeded()) << p.memo();
    EXPECT_EQ(int(p.rig.reg.receivedTables().size()), row.tablesStored) << p.memo();
    const QString passedBy = QString::fromLatin1(row.passedBy);
    // If the row names no program, the text shrinks to its fixed ending, which would match the
    // line of whichever program was passed by. Such a row therefore demands that none was.
    EXPECT_EQ(p.rig.window.hasLineEndingWith(passedBy + QStringLiteral(": nothing to send")), !passedBy.isEmpty())
        << p.memo();
}

// FollowOnNeverReceivedIsPassedBy stores one table, the first program's, and still succeeds.
// EmptyNeverReceivedIsPassedByWithItsFollowOn stores none, although its follow-on holds two rows.
// The last row is the first one with sendAll off, and there no program is reported as passed by.
INSTANTIATE_TEST_SUITE_P(
    ProgramExchange, SendAll,
    testing::Values(SendAllRow{"FollowOnNeverReceivedIsPassedBy", true, false, false, true, 1, "Link Follow"},
                    SendAllRow{"EmptyNeverReceivedIsPassedByWithItsFollowOn", true, true, false, false, 0,
                               "Link Items"},
                    // An empty table the register once gave goes: the user emptied it.
                    SendAllRow{"EmptyOnceReceivedGoes", true, true, true, false, 1, ""},
                    SendAllRow{"WholeChainGoes", true, false, false, false, 2, ""},
                    // Asked for on its own, an empty follow-on goes as the user asked.
                    SendAllRow{"SingleSendSendsTheEmptyFollowOn", false, false, false, true, 1, ""}),
    [](const testing::TestParamInfo<SendAllRow>& info) { return info.param.name; });

struct SubCodeRow
{
    const char* name;
    const char* className;
    const char* prgName;
    const char* sub;
    bool addsRows = false; // what the class states
};

class SendSubCode : public testing::TestWithParam<SubCodeRow>
{
};

// Sub-code 01 has the register replace its table and 00 has it add to it, so a wrong one would
// either wipe rows that should stay or leave old ones behind. The link goes by what the class
// states, which setAddsRows sets here.
TEST_P(SendSubCode, SaysWhetherTheRegisterReplacesItsTable)
{
    const SubCodeRow& row = GetParam();
    ProgramRig p;
    auto* prg = p.add(std::make_unique<tEcrPrgSharpLinkAlias>(linktest::aliasClass(row.className),
                                                              QString::fromLatin1(row.prgName)));
    prg->setAddsRows(row.addsRows);
    prg->setRows(kRegisterRows);
    p.rig.link.SndPrg(*prg);
    ASSERT_TRUE(p.waitForResult());
    // An assert, since the next line reads the first command. That one is the send; the status
    // check comes after it.
    ASSERT_FALSE(p.rig.reg.commands().empty());
    EXPECT_EQ(p.rig.reg.commands()[0].sub, row.sub);
}

// Append and NamedAppend share the class and the program name and differ in addsRows alone, which
// turns the expected 00 into 01.
INSTANTIATE_TEST_SUITE_P(
    ProgramExchange, SendSubCode,
    testing::Values(SubCodeRow{"Replace", "tEcrPrgSharpLinkPlu", "PLU", "01"},
                    SubCodeRow{"Append", "tEcrPrgSharpLinkPlu", "PLU Append", "00", true},
                    SubCodeRow{"ChangesOnly", "tEcrPrgSharpLinkPlu", "PLU Changes Only", "00", true},
                    // The name decides nothing: a class that states nothing replaces the table.
                    SubCodeRow{"NamedAppend", "tEcrPrgSharpLinkPlu", "PLU Append", "01", false},
                    SubCodeRow{"DirectKeys", "tEcrPrgSharp3300DirectKey", "Direct Keys", "00", true},
                    SubCodeRow{"KeysSentWhole", "tEcrPrgSharp3301DirectKey", "Direct Keys", "01", false}),
    [](const testing::TestParamInfo<SubCodeRow>& info) { return info.param.name; });

// --- Follow-on programs ------------------------------------------------------------------------------

struct ChainRow
{
    const char* name;
    bool nextInModel;
    // Makes the follow-on name the first program as its own next. It takes effect only together
    // with nextInModel, because it is read inside that branch.
    bool loop;
    Fault fault;
    int after;
    bool succeeds;
    int tablesStored;
};

class FollowOnSend : public testing::TestWithParam<ChainRow>
{
};

// The session hears once, at the end of the chain. A later program that fails makes the whole
// chain fail, even though the first program's table is already stored.
TEST_P(FollowOnSend, GivesTheSessionOneResultForTheChain)
{
    const ChainRow& row = GetParam();
    ProgramRig p;
    const TClass& followClass = linktest::aliasClass("tEcrPrgSharpLinkFollow");
    p.items->setRows(kRegisterRows);
    p.items->setNext(&followClass);
    if (row.nextInModel) {
        auto* follow =
            p.add(std::make_unique<tEcrPrgSharpLinkAlias>(followClass, QStringLiteral("Link Follow")));
        follow->setRows(manyRows(4));
        if (row.loop)
            follow->setNext(&tEcrPrgSharpLinkItem::StaticClass());
    }
    // Once it has begun the fault lasts, so the resends of the block it hits are refused too;
    // after decides where in the chain it begins.
    p.rig.reg.setFault(row.fault, kExchangeAlways, row.after);

    p.rig.link.SndPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    ASSERT_EQ(p.rig.session.results.size(), 1u) << p.memo();
    EXPECT_EQ(p.succeeded(), row.succeeds) << p.memo();
    EXPECT_EQ(int(p.rig.reg.receivedTables().size()), row.tablesStored) << p.memo();
    // The loop is left out, as it stores more tables and gives more commands than the two pairs
    // compared here. In the plain chain each program has a status check of its own.
    if (row.tablesStored >= 2 && !row.loop) {
        EXPECT_EQ(p.rig.reg.receivedTables()[1], linktest::itemBlockTexts(0x0A, manyRows(4)));
        EXPECT_EQ(p.commandNames(), (QByteArrayList{"10", "99", "10", "99"}));
    }
}

// ProgramsNameEachOther runs items, follow, items, follow, items: five tables are stored, then the
// link stops the chain and reports a failure. Without that bound the send would go round for ever.
INSTANTIATE_TEST_SUITE_P(
    ProgramExchange, FollowOnSend,
    testing::Values(ChainRow{"NextIsSent", true, false, Fault::None, 0, true, 2},
                    // The first program's three blocks pass; the next program's are refused.
                    ChainRow{"NextFails", true, false, Fault::NakBlock, 3, false, 1},
                    // A class the model lacks: the send ends as one without a next program.
                    ChainRow{"NextNotInModel", false, false, Fault::None, 0, true, 1},
                    // Programs naming each other are sent a bounded number of times.
                    ChainRow{"ProgramsNameEachOther", true, true, Fault::None, 0, false, 5}),
    [](const testing::TestParamInfo<ChainRow>& info) { return info.param.name; });

// --- In-line broadcast -----------------------------------------------------------------------------------

struct BroadcastRow
{
    const char* name;
    const char* model;
    const char* settingsClass;
    bool inLine;
    // With 1 the register passes the program on itself and the link sends no job. With 0 the link
    // sends command 31, provided inLine is set.
    int broadcastComm;
    Fault fault;
    bool succeeds;
    QByteArrayList commands;
    // Parameters expected of command 31; they are not looked at when commands holds no 31.
    QList<QByteArray> jobParams;
};

class InLineBroadcast : public testing::TestWithParam<BroadcastRow>
{
};

// The job goes out between the rows and the status check, and its first parameter is the code
// given to setRjeCode.
TEST_P(InLineBroadcast, FollowsTheSendWhenTheRegisterDoesNotBroadcastItself)
{
    const BroadcastRow& row = GetParam();
    ProgramRig p(QString::fromLatin1(row.model));
    auto* settings =
        p.add(std::make_unique<tEcrPrgSharpLinkSettings>(linktest::aliasClass(row.settingsClass)));
    settings->setInLine(row.inLine, row.broadcastComm);
    p.items->setRjeCode("1234");
    p.items->setRows(kRegisterRows);
    p.rig.reg.setFault(row.fault, 1, 1); // the send's own command passes

    p.rig.link.SndPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_EQ(p.succeeded(), row.succeeds) << p.memo();
    EXPECT_EQ(p.commandNames(), row.commands);
    if (row.commands.contains("31")) {
        // Index 1 is the job, because the send's command 10 comes first; the comparison of the
        // command names above checks that order.
        const auto& job = p.rig.reg.commands()[1];
        EXPECT_EQ(job.sequence, '0');
        EXPECT_EQ(job.sub, "00");
        EXPECT_EQ(job.params, row.jobParams);
        EXPECT_TRUE(p.rig.window.hasLineEndingWith(QStringLiteral(" RJE "))) << p.memo();
    }
    // InLine() tells about the system and not about who broadcasts: it is true for
    // RegisterBroadcastsItself too, where the link sends no job.
    EXPECT_EQ(p.rig.link.InLine(), row.inLine);
    // Sent means sent everywhere: a failed broadcast leaves the program due.
    EXPECT_EQ(p.items->LastSnt().isValid(), row.succeeds);
}

// For 600 the job carries the code, three empty parameters and 07, the jobTail that standInRules
// gives for that model; for 3300 it carries the code alone. BroadcastRefused gives the same
// commands as LinkBroadcasts, so the failure shows in the result and in LastSnt, not in the
// command list.
INSTANTIATE_TEST_SUITE_P(
    ProgramExchange, InLineBroadcast,
    testing::Values(
        BroadcastRow{"LinkBroadcasts",
                     "3300",
                     "tEcrPrgSharp3300Srv",
                     true,
                     0,
                     Fault::None,
                     true,
                     {"10", "31", "99"},
                     {"1234"}},
        BroadcastRow{"RegisterBroadcastsItself",
                     "3300",
                     "tEcrPrgSharp3300Srv",
                     true,
                     1,
                     Fault::None,
                     true,
                     {"10", "99"},
                     {}},
        BroadcastRow{"NotInLine", "750", "tEcrPrgSharp750Srv", false, 0, Fault::None, true, {"10", "99"}, {}},
        BroadcastRow{"Sharp600Tail",
                     "600",
                     "tEcrPrgSharp600Srv",
                     true,
                     0,
                     Fault::None,
                     true,
                     {"10", "31", "99"},
                     {"1234", "", "", "", "07"}},
        // A failed broadcast fails the event; the status check still runs.
        BroadcastRow{"BroadcastRefused",
                     "3300",
                     "tEcrPrgSharp3300Srv",
                     true,
                     0,
                     Fault::EotForCommand,
                     false,
                     {"10", "31", "99"},
                     {"1234"}}),
    [](const testing::TestParamInfo<BroadcastRow>& info) { return info.param.name; });

// Here the register takes the job, and the failure is read from the line: without clear-to-send
// after the job, the link holds the program to be not broadcast and fails the event.
TEST(InLineBroadcastLine, NoCtsAfterTheJobMeansNotBroadcast)
{
    ProgramRig p(QStringLiteral("3300"));
    auto* settings =
        p.add(std::make_unique<tEcrPrgSharpLinkSettings>(linktest::aliasClass("tEcrPrgSharp3300Srv")));
    settings->setInLine(true, 0);
    p.items->setRjeCode("1234");
    p.items->setRows(kRegisterRows);
    p.rig.link.SndPrg(*p.items);
    // The line drops while the register passes the program on.
    ASSERT_TRUE(sim::waitUntil([&] { return p.commandNames().contains("31"); }, kExchangeWaitMs));
    // Changed on the fake signals the link was given and not on the simulated port, so bytes still
    // pass and the status check can run.
    p.rig.lineSignals.state().clearToSend = false;
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_FALSE(p.succeeded());
    EXPECT_TRUE(p.rig.window.hasLineEndingWith(QStringLiteral(" INLINE ERROR"))) << p.memo();
    EXPECT_TRUE(p.rig.window.hasLineEndingWith(QStringLiteral(" Programming NOT Broadcast"))) << p.memo();
    EXPECT_EQ(p.commandNames(), (QByteArrayList{"10", "31", "99"}));
    EXPECT_FALSE(p.items->LastSnt().isValid());

    // The retry, with the line back, sends the rows and the job again.
    p.rig.lineSignals.state().clearToSend = true;
    p.rig.session.results.clear();
    p.rig.link.SndPrg(*p.items);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_TRUE(p.succeeded()) << p.memo();
    EXPECT_EQ(p.commandNames(), (QByteArrayList{"10", "31", "99", "10", "31", "99"}));
    // The first attempt's rows had reached the register before the line dropped, so the retry
    // makes it two tables.
    EXPECT_EQ(p.rig.reg.receivedTables().size(), 2u);
    EXPECT_TRUE(p.items->LastSnt().isValid());
}

// --- Nested exchanges ------------------------------------------------------------------------------------

class CustomerPreset : public testing::Test
{
protected:
    // Builds a 600 model in which the presets refer to the customer sales. The sales hold four
    // rows from manyRows and the presets the five of kRegisterRows, so a stored table tells which
    // program it came from.
    CustomerPreset()
    {
        auto customerPreset = std::make_unique<tEcrPrgSharpLinkAlias>(
            linktest::aliasClass("tEcrPrgSharpLinkPreset"), QStringLiteral("Customer Preset"));
        customerPreset->setRefersToCustomerSales(true);
        preset = p.add(std::move(customerPreset));
        // The class name is read from the 600 rules, so this program is the one those rules name
        // as the prerequisite.
        sales = p.add(std::make_unique<tEcrPrgSharpLinkAlias>(
            linktest::aliasClass(linktest::standInRules(QStringLiteral("600")).customerPresetPrerequisite.constData()),
            QStringLiteral("Customer Sales")));
        preset->setRows(kRegisterRows);
        sales->setRows(manyRows(4));
    }

    ProgramRig p{QStringLiteral("600")};
    tEcrPrgSharpLinkItem* preset = nullptr;
    tEcrPrgSharpLinkItem* sales = nullptr;
};

// Asking for the presets alone brings on the sales first, as a nested send with its own status
// check. The session gets one result for the two, and NestedSend() is off again at the end.
TEST_F(CustomerPreset, SendsTheCustomerSalesFirstAndPostsOnce)
{
    p.rig.link.SndPrg(*preset);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_TRUE(p.succeeded());
    EXPECT_EQ(p.commandNames(), (QByteArrayList{"10", "99", "10", "99"}));
    ASSERT_EQ(p.rig.reg.receivedTables().size(), 2u);
    EXPECT_EQ(p.rig.reg.receivedTables()[0], linktest::itemBlockTexts(0x0A, manyRows(4)));
    EXPECT_EQ(p.rig.reg.receivedTables()[1], linktest::itemBlockTexts(0x0A, sortedByCode(kRegisterRows)));
    EXPECT_FALSE(p.rig.link.NestedSend());
}

// Five refusals use up both the tries for the first sales block and the fault itself, so the
// presets then go through. LastSnt is kept per program: the presets count as sent although the
// event fails, and the sales stay due.
TEST_F(CustomerPreset, PresetsFollowAFailedCustomerSalesButTheEventFails)
{
    p.rig.reg.setFault(Fault::NakBlock, 5); // the customer sales' first block, five times
    p.rig.link.SndPrg(*preset);
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    ASSERT_EQ(p.rig.session.results.size(), 1u);
    EXPECT_FALSE(p.succeeded());
    ASSERT_EQ(p.rig.reg.receivedTables().size(), 1u);
    EXPECT_EQ(p.rig.reg.receivedTables()[0], linktest::itemBlockTexts(0x0A, sortedByCode(kRegisterRows)));
    EXPECT_FALSE(sales->LastSnt().isValid());
    EXPECT_TRUE(preset->LastSnt().isValid());
}

TEST_F(CustomerPreset, CancelDuringTheNestedSendEndsBoth)
{
    // Silence keeps the nested send waiting for an answer to its select, so the cancel comes while
    // the inner and the outer exchange are both open.
    p.rig.reg.setFault(Fault::Silence, kExchangeAlways);
    p.rig.link.SndPrg(*preset);
    ASSERT_TRUE(sim::waitUntil([&] { return p.rig.reg.selects() >= 1; }, kExchangeWaitMs));
    ASSERT_TRUE(p.rig.link.NestedSend());

    p.rig.link.ClearHandler(); // the user's Cancel
    EXPECT_FALSE(p.rig.link.NestedSend());
    EXPECT_TRUE(p.rig.link.isIdle());
    EXPECT_FALSE(p.rig.link.isBlockTimerActive());

    // The next exchange runs alone: the cancelled presets never follow it.
    p.rig.reg.setFault(Fault::None, 0);
    p.rig.link.LogOn();
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    // succeeded() wants a single result, so this also shows that the cancel posted none of its
    // own.
    EXPECT_TRUE(p.succeeded());
    EXPECT_EQ(p.commandNames(), (QByteArrayList{"99"}));
    EXPECT_FALSE(preset->LastSnt().isValid());
}

// A nested receive reports through the callback given by its parent and posts nothing to the
// session, since the outer exchange is the one to give the result. The second round checks that a
// failure takes the same way.
TEST(NestedReceive, TellsItsParentAndPostsNothing)
{
    ProgramRig p;
    p.rig.reg.setTable(0x0A, linktest::itemBlockTexts(0x0A, kRegisterRows));
    p.rig.link.receiveNested(*p.items);
    ASSERT_TRUE(sim::waitUntil([&] { return !p.rig.link.nestedOutcomes.empty(); }, kExchangeWaitMs));
    EXPECT_EQ(p.rig.link.nestedOutcomes, std::vector<bool>{true});
    EXPECT_EQ(p.items->rows(), sortedByCode(kRegisterRows));

    // A refused request with a status that is no skipped file: a failure, told the same way.
    p.rig.reg.setTable(0x0A, {});
    // 1/5 is the status that fails in RefusedReceive; 4/2 would there count as a skipped file and
    // so as a success.
    p.rig.reg.setStatus(1, 5);
    p.rig.link.receiveNested(*p.items);
    ASSERT_TRUE(sim::waitUntil([&] { return p.rig.link.nestedOutcomes.size() == 2; }, kExchangeWaitMs));
    EXPECT_FALSE(p.rig.link.nestedOutcomes[1]);
    // Lets the line go quiet and queued events run first, so that a wrongly posted result has had
    // its chance to arrive before the list is checked.
    sim::waitUntil([&] { return p.rig.sim.isIdle(); }, kExchangeWaitMs);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.rig.session.results.empty());
    EXPECT_FALSE(p.rig.link.NestedReceive());
}

TEST(NestedReceive, CancelEndsTheReceiveAndItsParent)
{
    ProgramRig p;
    p.rig.reg.setTable(0x0A, linktest::itemBlockTexts(0x0A, kRegisterRows));
    p.rig.reg.setFault(Fault::SilentTransfer, kExchangeAlways);
    p.rig.link.receiveNested(*p.items);
    // One NAK shows that the request was taken and that the receive is asking again for a block
    // that does not come, so the cancel hits it halfway.
    ASSERT_TRUE(sim::waitUntil([&] { return p.rig.reg.naksFromPc() >= 1; }, kExchangeWaitMs));
    ASSERT_TRUE(p.rig.link.NestedReceive());

    p.rig.link.ClearHandler();
    EXPECT_FALSE(p.rig.link.NestedReceive());
    EXPECT_FALSE(p.rig.link.isBlockTimerActive());

    p.rig.reg.setFault(Fault::None, 0);
    p.rig.link.LogOn();
    ASSERT_TRUE(p.waitForResult()) << p.memo();
    EXPECT_TRUE(p.succeeded());
    // The cancel drops the parent's callback with the receive: it is told neither success nor
    // failure, not even after a later exchange has run.
    EXPECT_TRUE(p.rig.link.nestedOutcomes.empty());
    EXPECT_FALSE(p.rig.window.hasLineEndingWith(QStringLiteral("Save Completed")));
}

} // namespace
