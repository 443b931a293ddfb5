/*
 * Checks one communication session from the outside: the bytes that select a port switch, the
 * window with its cancel buttons, and the SessionLine that holds the progress lines and the log
 * row. The switch tests run a queued report through the global history with a scripted link on a
 * simulated port. The window tests build a SessionLine and, where needed, a TfrmCommunicate on it
 * directly; commands leave the line as sessionMessage signals, and EndComm completes the row. The
 * line normally outlives its window, and one test reverses that.
 */
#include "comm/session/communicate_window.h"

#include "comm/session/comm_log.h"
#include "core/machines/machine.h"
#include "core/settings/settings_file.h"
#include "platform/base/paths.h"
#include "platform/ui/window_placement.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace sessiontest {
namespace {

using testsupport::kCom1;

struct SwitchRow
{
    const char* name;
    const char* type;
    int number;
    // All that the port may receive; empty means that no switch is selected.
    QByteArray expected;
};

class CommunicateSwitch : public SessionTest, public ::testing::WithParamInterface<SwitchRow>
{
};

TEST_P(CommunicateSwitch, PortSwitchIsSelectedBeforeTheLogOn)
{
    const SwitchRow& row = GetParam();
    // The link is replaced by a scripted one, so the bytes compared below are expected to be the
    // switch selection and nothing of a real log-on.
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    sim::SimPort port;
    mapCom(1, port.devicePath());
    addMachine(QStringLiteral("M1"), kCom1, 1, QString::fromLatin1(row.type), row.number);
    queueReport(QStringLiteral("M1"));

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle());
    // With an empty expectation this is true at once, and the comparison after it then proves that
    // nothing was sent.
    ASSERT_TRUE(sim::waitUntil([&] { return port.received().size() >= row.expected.size(); }, 1000));
    EXPECT_EQ(port.received(), row.expected);
    EXPECT_EQ(ScriptedLink::script.logOnCalls, 1);
    // The report session tests expect the same 2 beside a history event that ended Successful.
    EXPECT_EQ(results, std::vector<int>{2});
}

// The Distributed rows carry the number as two hex digits (10 gives 0A, 1 gives 01), and 4 Port
// number 2 gives the letter B. Numbers 0 and 5 in their rows send nothing, nor does a machine
// without a switch type. The literals are split before 0A, 01 and B because a hex escape would
// otherwise swallow those characters as further digits.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommunicateSwitch,
    ::testing::Values(SwitchRow{"Distributed10", "Distributed", 10, QByteArray("\x13\x12\x12\x04\x13" "0A\x01", 8)},
                      SwitchRow{"Distributed1", "Distributed", 1, QByteArray("\x13\x12\x12\x04\x13" "01\x01", 8)},
                      SwitchRow{"DistributedZero", "Distributed", 0, QByteArray()},
                      SwitchRow{"FourPort2", "4 Port", 2, QByteArray("\x1b\x14\x04\x1b\x14" "B", 6)},
                      SwitchRow{"FourPort5", "4 Port", 5, QByteArray()},
                      SwitchRow{"NoSwitch", "", 3, QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

using CommunicateWindow = SessionTest;

TEST_F(CommunicateWindow, OpensItsLogRowAndCancelTellsTheSession)
{
    tMachine machine;
    machine.SetMachineId(QStringLiteral("Front Till"));
    machine.SetStoreNumber(12);
    machine.SetMachineNumber(4);
    machine.SetCommPort(kCom1);
    SessionLine line(nullptr, 3, machine, 9);
    TfrmCommunicate window(line, machine);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Communicating with: Front Till"));
    // The row must exist as soon as the window is up, before any connection is made.
    ASSERT_GT(line.LogRowId(), 0);
    {
        const auto rows = logRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].machineId, QStringLiteral("Front Till"));
        EXPECT_EQ(rows[0].storeNumber, 12);
        EXPECT_EQ(rows[0].machineNumber, 4);
        // The row stays open until EndComm below.
        EXPECT_FALSE(rows[0].hasEnd);
    }

    std::vector<std::pair<int, tMpMessage>> posted;
    QObject::connect(&line, &SessionLine::sessionMessage, &window,
                     [&](int slot, tMpMessage message) { posted.emplace_back(slot, message); });
    line.AddStatusLine(QStringLiteral("Initiating Communications"));
    // ShowStatusMsg adds to the end of the last progress line without a space, so the two texts
    // run together in the checks below.
    line.ShowStatusMsg(QStringLiteral("IaE"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    ASSERT_EQ(posted.size(), 1u);
    // The message carries the slot given to the SessionLine constructor, here 3, so that a
    // receiver can tell which session it came from.
    EXPECT_EQ(posted[0], std::make_pair(3, tMpMessage::MpmUserCancel));
    // One cancel turns off both buttons, so a second command cannot follow from the window.
    EXPECT_FALSE(window.isCancelEnabled());
    EXPECT_FALSE(window.isCancelAllEnabled());
    EXPECT_TRUE(line.ProgressLines().last().endsWith(QStringLiteral("Initiating CommunicationsIaE")));
    // Cancel saves the progress so far.
    QFile saved(base::paths().commErrorFile());
    // Read before EndComm is called, so the click alone must have written the file.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Initiating CommunicationsIaE"));

    line.EndComm(tMpMessage::MpmUserCancel);
    // The first call settles the row: its result must stay User Cancel although Failed comes after
    // it.
    line.EndComm(tMpMessage::MpmFailed); // once only
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, QStringLiteral("User Cancel"));
    EXPECT_TRUE(rows[0].hasEnd);
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Terminating Communications")));
}

TEST_F(CommunicateWindow, CancelAllPostsAfterItsPause)
{
    tMachine machine;
    machine.SetMachineId(QStringLiteral("M1"));
    SessionLine line(nullptr, 1, machine, 9);
    TfrmCommunicate window(line, machine);
    std::vector<tMpMessage> posted;
    QObject::connect(&line, &SessionLine::sessionMessage, &window,
                     [&](int, tMpMessage message) { posted.push_back(message); });
    window.btnCancelAllClick();
    // The click handler returns before anything is posted; the message comes only after the pause.
    EXPECT_TRUE(posted.empty());
    // The no-activity watch must not be running during the pause, so it cannot end the session
    // ahead of the cancel.
    EXPECT_FALSE(line.isNoActivityActive());
    ASSERT_TRUE(sim::waitUntil([&] { return !posted.empty(); }, 2000));
    EXPECT_EQ(posted, std::vector<tMpMessage>{tMpMessage::MpmUserCancelAll});
}

// The line is the session's and goes when the session ends: a window still up keeps what it
// shows and passes no command on to the line that is gone.
TEST_F(CommunicateWindow, WindowLeftWithoutItsLineKeepsWhatItShows)
{
    tMachine machine;
    machine.SetMachineId(QStringLiteral("M1"));
    // Held by pointer so that it can be destroyed while the window, which was given a reference to
    // it, is still up.
    auto line = std::make_unique<SessionLine>(nullptr, 1, machine, 9);
    TfrmCommunicate window(*line, machine);
    window.show();
    line->AddStatusLine(QStringLiteral("Initiating Communications"));
    line.reset();

    window.btnCancelClick();
    window.btnCancelAllClick();
    // With a live line the click would have disabled the button; still enabled, it shows that the
    // handler did nothing.
    EXPECT_TRUE(window.isCancelEnabled());
    const auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("mmoProgress"));
    ASSERT_NE(memo, nullptr);
    // The memo is polled because its text need not be there at once, and what was added before the
    // line went must still arrive.
    EXPECT_TRUE(sim::waitUntil(
        [&] { return memo->toPlainText().endsWith(QStringLiteral(" Initiating Communications")); }));
    EXPECT_TRUE(window.close());
}

TEST_F(CommunicateWindow, DeviceThatCannotBeOpenedIsReportedAndRaised)
{
    // A path inside the fresh temporary root, so that no device of the host can match it.
    const QString device = root.root() + QStringLiteral("/no-such-tty");
    mapCom(3, device);
    tMachine machine;
    machine.SetMachineId(QStringLiteral("M1"));
    SessionLine line(nullptr, 1, machine, 9);
    // The device and where it is set, not the system's bare text.
    const QString why =
        QStringLiteral("Direct to COM3 (%1): no such device; see [Ports] in %2")
            .arg(device,
                 QDir::toNativeSeparators(settings::OpenSettingsFile(QStringLiteral("Ports"))->fileName()));
    try {
        line.Connect(QStringLiteral("Direct to COM3"), QString());
        ADD_FAILURE() << "Connect did not raise";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), why);
    }
    const QStringList lines = line.ProgressLines();
    // The reason must also be among the progress lines, not only in the exception.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Initiating Communications")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" Using Direct to COM3")));
    EXPECT_TRUE(lines[3].endsWith(QLatin1Char(' ') + why));
    // A failed Connect leaves no link behind.
    EXPECT_EQ(line.Link(), nullptr);
}

TEST_F(CommunicateWindow, IsAWindowOfItsOwnInsideTheScreen)
{
    QWidget opener;
    opener.show();
    tMachine machine;
    machine.SetMachineId(QStringLiteral("M1"));
    machine.SetCommPort(kCom1);
    SessionLine line(nullptr, 1, machine, 9);
    TfrmCommunicate window(line, machine, &opener);
    window.show();
    // A QWidget with a parent is embedded in it unless it has a window flag, so passing opener
    // must not make this one a child area.
    EXPECT_TRUE(window.isWindow());
    // frameGeometry takes in the title bar and borders, which have to fit as well.
    EXPECT_TRUE(ui::availableArea(&window).contains(window.frameGeometry()));
}

TEST_F(CommunicateWindow, ARetryShowsTheTryBeforeItFirst)
{
    tMachine machine;
    machine.SetMachineId(QStringLiteral("M1"));
    SessionLine line(nullptr, 1, machine, 9);
    line.ShowPreviousTry(
        {QStringLiteral("9:00:01 AM Logon Failed"), QStringLiteral("9:00:02 AM Retry Number 2")});
    line.AddStatusLine(QStringLiteral("Initiating Communications"));
    const QStringList lines = line.ProgressLines();
    // The heading, the two carried lines, a blank line and the line's own first entry make five.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" The try before this one:")));
    // Carried lines keep the time they already have and are only indented by four spaces.
    EXPECT_EQ(lines[1], QStringLiteral("    9:00:01 AM Logon Failed"));
    EXPECT_EQ(lines[2], QStringLiteral("    9:00:02 AM Retry Number 2"));
    EXPECT_EQ(lines[3], QString());
    // Only its own lines go on to the try after it.
    ASSERT_EQ(line.OwnProgressLines().size(), 1);
    // Were the carried lines included here, each retry would repeat all the tries before it.
    EXPECT_TRUE(line.OwnProgressLines()[0].endsWith(QStringLiteral(" Initiating Communications")));
}

TEST_F(CommunicateWindow, ModemInUseByAnotherSessionIsRefused)
{
    tMachine machine;
    machine.SetMachineId(QStringLiteral("M1"));
    SessionLine line(nullptr, 1, machine, 9);
    // Stands in for the other session: a device counts as taken while its name is in this set, and
    // Connect must throw for that name.
    DevicesInUse().insert(QStringLiteral("Shop Modem"));
    EXPECT_THROW(line.Connect(QStringLiteral("Shop Modem"), QStringLiteral("5551234")), EAlreadyOpen);
}

} // namespace
} // namespace sessiontest
