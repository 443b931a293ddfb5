/*
 * Checks what the link does outside a running exchange: it keeps received blocks in a work file,
 * refuses actions it cannot run, writes progress lines and reopens a line without CTS. Each test
 * drives the link of a LinkRig and then looks at what the rig's window, session, line and
 * simulated register have collected. Results reach the session through the event loop, so a test
 * has to run the loop before it reads them.
 */
#include "comm/link/tdm_comm_base.h"

#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "platform/base/paths.h"
#include "tests/comm/link/link_rig.h"
#include "tests/sim/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using linktest::LinkRig;

constexpr int kWaitMs = 10000; // bound of the event loop; a passing test never waits it out

// The check is a fixed "00", not computed, since the work file has to keep a block byte for byte.
QByteArray receivedBlock(const QByteArray& text)
{
    return '\x02' + text + "00\r";
}

class LinkWorkFile : public testing::Test
{
protected:
    LinkRig rig;
};

// The count is written last and so marks the file as complete: a transfer that breaks off leaves 0
// there, and the reader refuses the file.
TEST_F(LinkWorkFile, CountsNothingUntilTheTransferEnds)
{
    const QByteArray first = receivedBlock("1header");
    // With STX, sequence digit, check and CR this block is 5995 bytes long, so a cut to a smaller
    // size would show in the comparison below.
    const QByteArray second = receivedBlock(QByteArray("2") + QByteArray(5990, 'A'));
    // The buffer must be filled before the file is opened, because OpenWorkFile stores the current
    // block as the first one.
    rig.link.setBlockBuf(first);
    rig.link.OpenWorkFile();
    rig.link.setBlockBuf(second);
    rig.link.WriteBlock();
    // One block from OpenWorkFile and one from WriteBlock.
    EXPECT_EQ(rig.link.BlockCount(), 2);

    // Read before the end: the count on file is still 0, so no reader takes it for whole.
    QFile raw(rig.link.WorkFileName());
    // The file starts with the four bytes of the count.
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.read(4), QByteArray(4, '\0'));
    raw.close();
    EXPECT_THROW(workfile::read(rig.link.WorkFileName()), workfile::EWorkFile);

    rig.link.WriteBlockCount();
    const std::vector<QByteArray> blocks = workfile::read(rig.link.WorkFileName());
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], first); // as received: STX first, CR last
    EXPECT_EQ(blocks[1], second);
}

TEST_F(LinkWorkFile, OneBlockCountsOne)
{
    rig.link.setBlockBuf(receivedBlock("1only"));
    rig.link.OpenWorkFile();
    // No WriteBlock here: calling it after OpenWorkFile with the same buffer would store the first
    // block twice.
    rig.link.WriteBlockCount();
    EXPECT_EQ(workfile::read(rig.link.WorkFileName()).size(), 1u);
}

TEST_F(LinkWorkFile, LivesInTheSessionsWorkFolderUnderTheApplicationName)
{
    const QString expected = QDir(base::paths().workFolder(LinkRig::kSlot))
                                 .filePath(QCoreApplication::applicationName() + "WORKFILE3.ECR");
    EXPECT_EQ(rig.link.WorkFileName(), expected);
    // The test opens no work file, so the folder has to exist without one.
    EXPECT_TRUE(QDir(base::paths().workFolder(LinkRig::kSlot)).exists());
}

TEST_F(LinkWorkFile, OpeningAgainStartsAnewFile)
{
    rig.link.setBlockBuf(receivedBlock("1old"));
    rig.link.OpenWorkFile();
    // Leaves two blocks in the old file; the new one gets a single block, so anything left over
    // would show in the count or the content.
    rig.link.WriteBlock();
    rig.link.WriteBlockCount();
    rig.link.setBlockBuf(receivedBlock("1new"));
    rig.link.OpenWorkFile();
    rig.link.WriteBlockCount();
    const auto blocks = workfile::read(rig.link.WorkFileName());
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], receivedBlock("1new"));
}

TEST(LinkActions, ProgramTheModelLacksFailsTheAction)
{
    LinkRig rig;
    // A plain base object, which the rig's model does not hold as one of its programs.
    tEcrPrg foreign;
    rig.link.DoPrgAction(TdmCommBase::PrgAction::Send, foreign);
    // Posted, not called: the session hears of it from the event loop.
    EXPECT_TRUE(rig.session.results.empty());
    ASSERT_TRUE(sim::waitUntil([&] { return !rig.session.results.empty(); }, kWaitMs));
    ASSERT_EQ(rig.session.results.size(), 1u);
    EXPECT_EQ(rig.session.results[0].first, LinkRig::kSlot);
    // Waiting cannot give the model the program: no retry is to follow.
    EXPECT_EQ(rig.session.results[0].second, ExchangeResult::MpmFailedCannotMend);
    // The reason names the class of the program asked for and can still be read after the result
    // has arrived.
    EXPECT_EQ(rig.link.CannotMendReason(), QStringLiteral("Program not found in the register model: tEcrPrg"));
}

// What the link cannot run is said and failed at once, never left to the session's watch.
TEST(LinkActions, ReportTheModelLacksAndUnknownActionsFailAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(LinkRig&)> run;
        // Compared with the end of the line, as the time comes before it.
        QString line;
        ExchangeResult result;
    };
    // The first case captures this by reference, so it must outlive the calls in the loop below.
    const tEcrRpt foreign;
    const std::vector<Case> cases{
        {"report", [&](LinkRig& rig) { rig.link.StartRptAction(foreign, {}); },
         QStringLiteral(" Report not found in the register model: tEcrRpt"), ExchangeResult::MpmFailedCannotMend},
        {"unknown action", [](LinkRig& rig) { rig.link.ActionNotImplemented(); },
         QStringLiteral(" Action not implemented, [This should be an exceptions]"), ExchangeResult::MpmFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so that lines and results of one cannot pass for those of the
        // next.
        LinkRig rig;
        c.run(rig);
        // Checked before the event loop runs: the line is written during the call, while the
        // result follows later. An empty list must stop the test here, as last() needs an element.
        ASSERT_FALSE(rig.window.lines.isEmpty());
        EXPECT_TRUE(rig.window.lines.last().endsWith(c.line)) << rig.window.lines.last().toStdString();
        ASSERT_TRUE(sim::waitUntil([&] { return !rig.session.results.empty(); }, kWaitMs));
        EXPECT_EQ(rig.session.results[0].second, c.result);
        // The action is refused before a single byte goes out to the register.
        EXPECT_TRUE(rig.sim.received().isEmpty());
    }
}

TEST(LinkLines, ProgressLinesStartWithTheTime)
{
    LinkRig rig;
    // With true, the heading is followed by an empty line. ShowStatusMsg adds its codes to that
    // last line and AddMsgLine starts another, which makes three.
    rig.link.AddStatusLine("Status Check ", true);
    rig.link.ShowStatusMsg("I");
    rig.link.AddMsgLine("Next");
    ASSERT_EQ(rig.window.lines.size(), 3);
    // A 12-hour clock whose hour may have one digit, as in "9:05:07 AM Status Check "; the space
    // at the end belongs to the heading.
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d [AP]M Status Check $")
                    .match(rig.window.lines[0])
                    .hasMatch())
        << rig.window.lines[0].toStdString();
    EXPECT_EQ(rig.window.lines[1], "I"); // the codes go to the empty line after the heading
    EXPECT_TRUE(rig.window.lines[2].endsWith(" Next"));
}

class LineCheck : public testing::Test
{
protected:
    LinkRig rig;
    // A member, not a local, because the step may run from a timer after CheckLine has returned.
    bool ran = false;
};

TEST_F(LineCheck, LineWithCtsGoesStraightOn)
{
    rig.link.CheckLine([this] { ran = true; });
    // With CTS on, the step runs inside the call, with no turn of the event loop.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(rig.window.lines.isEmpty());
}

TEST_F(LineCheck, LineWithoutCtsIsOpenedAgainAfterAPause)
{
    ASSERT_TRUE(rig.lineOpened);
    rig.lineSignals.state().clearToSend = false;
    rig.link.CheckLine([this] { ran = true; });
    EXPECT_FALSE(ran); // the pause is a timer, not a wait
    // The line is closed for the whole pause, so nothing can be sent until the step runs.
    EXPECT_FALSE(rig.line.isOpen());
    // The limit of 10000 ms leaves room for the 5 seconds announced. CTS is still off when the
    // step runs: the line is reopened once and the exchange goes on, without a second check.
    ASSERT_TRUE(sim::waitUntil([&] { return ran; }, kWaitMs));
    EXPECT_TRUE(rig.line.isOpen());
    ASSERT_EQ(rig.window.lines.size(), 4);
    EXPECT_TRUE(rig.window.lines[0].endsWith(" Register Has Dropped Comm"));
    EXPECT_TRUE(rig.window.lines[1].endsWith(" Waiting 5 Seconds"));
    EXPECT_TRUE(rig.window.lines[2].endsWith(" Re-Establishing Comm"));
    // The line states go to the empty line after it; a pty shows no modem lines.
    EXPECT_EQ(rig.window.lines[3], "CTS: OFF  DSR: OFF  DCD: OFF");
    EXPECT_EQ(rig.window.monitorCalls, 1);
}

} // namespace
