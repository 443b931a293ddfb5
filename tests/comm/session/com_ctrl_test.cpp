/*
 * Drives whole polling sessions from queue to history and checks what they leave behind. A test
 * maps a port to a simulated register or modem, adds machines, queues reports, calls StartPort and
 * lets the event loop run until waitIdle returns. The outcome is then read from several sides:
 * callback results, slot numbers, history events, log rows and the error-text file. Tests of the
 * exchange itself use the register's own replies; tests of retries, cancels and stalls swap in a
 * ScriptedLink, whose static script must be set before StartPort, because a log-on can begin
 * inside that call.
 */
#include "comm/session/com_ctrl.h"
#include "comm/queue/actions.h"
#include "comm/queue/history_window.h"
#include "comm/queue/scripts.h"

#include "comm/session/comm_log.h"
#include "comm/session/communicate_window.h"
#include "comm/session/poll_session.h"
#include "core/machines/machine_file.h"
#include "core/model/forms/selection_forms.h"
#include "core/model/forms/widget_model_chooser.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/paths.h"
#include "tests/comm/session/session_rig.h"
#include "tests/core/storage/damage_row.h"
#include "tests/sim/fake_modem.h"
#include "tests/sim/wait.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/open_dialogs.h"
#include "tests/support/scripted_prompter.h"
#include "core/settings/settings_file.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

namespace sessiontest {
namespace {

using testsupport::kCom1;
// Must agree with the number given to SimRegister: tests that use this name also build
// SimRegister(2), which maps COM2 to a device.
const QString kCom2 = QStringLiteral("Direct to COM2");

// A file that cannot be opened reads as an empty string, so a later contains() check fails and a
// count() gives 0. Latin-1 turns each byte into one character, so no byte is rejected.
QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

// Accepts a null session and a session without a line, giving an empty list for both. Wait
// conditions rely on this: they ask for slot 2 again and again before a second session exists.
QStringList linesOf(const TPollSession* session)
{
    return session && session->Line() ? session->Line()->ProgressLines() : QStringList();
}

// Compares only the end of a line, so whatever stands before the text on a progress line does not
// matter.
bool anyLineEndsWith(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines) {
        if (line.endsWith(text))
            return true;
    }
    return false;
}

// A register on a pseudo-terminal behind "Direct to COMn".
struct SimRegister
{
    // Hands out the address of its own member, so an object of this type must stay where it was
    // built; a copy or a move would leave the port talking to the old register.
    explicit SimRegister(int com)
    {
        sim.setResponder(&reg);
        mapCom(com, sim.devicePath());
    }
    sim::SimPort sim;
    sim::SharpRegisterResponder reg;
};

// The prefix decides how narrow the count is: "ATD" takes in every dial command, "ATDT5551234"
// only the dials to that number.
int countCommands(const sim::FakeModemResponder& modem, const QByteArray& prefix)
{
    int count = 0;
    for (const QByteArray& command : modem.commands())
        count += command.startsWith(prefix) ? 1 : 0;
    return count;
}

using PollSessionTest = SessionTest;

// --- End to end on the simulated register -------------------------------------------------------

TEST_F(PollSessionTest, ReportPollRunsEndToEndAndThePortMovesOn)
{
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    addMachine(QStringLiteral("M2"), kCom1);
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M2"));

    // All three events are queued before the port starts, so the first session already finds M1's
    // second report and M2's waiting behind it.
    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle());

    // Both reports of M1 on one line in one session, then M2's session on the freed port,
    // started before the first released its slot.
    EXPECT_EQ(SessionProbeLink::reads, 3);
    EXPECT_EQ(slotsStarted, (std::vector<int>{1, 2}));
    // These are EventResult values as integers, in the order the events ended. Throughout these
    // tests 2 goes with an event that succeeded, with or without a retry, and 4 with one that
    // failed or was cancelled.
    EXPECT_EQ(results, (std::vector<int>{2, 2, 2}));
    // Slots are numbered from 1, so 0 means that no session holds one.
    EXPECT_EQ(ctrl->HighestSlot(), 0);
    EXPECT_FALSE(EnsureGlobalHistory().IsPortBusy(kCom1));
    EXPECT_TRUE(EnsureGlobalHistory().PendingList().isEmpty());
    for (const QString& machine : {QStringLiteral("M1"), QStringLiteral("M2")}) {
        for (const auto& event : historyEvents(machine)) {
            EXPECT_EQ(event->Success, THistoryStatus::Successful) << machine.toStdString();
            EXPECT_EQ(event->State, THistoryStatus::Polling);
            EXPECT_EQ(event->Mode, QStringLiteral("History"));
        }
    }
    EXPECT_EQ(historyEvents(QStringLiteral("M1")).size(), 2u);

    const auto rows = logRows();
    // Log rows belong to sessions, not to events: M1's two reports share the first row, and M2's
    // one report has the second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].machineId, QStringLiteral("M1"));
    EXPECT_EQ(rows[1].machineId, QStringLiteral("M2"));
    for (const auto& row : rows) {
        EXPECT_EQ(row.result, QStringLiteral("Successful"));
        EXPECT_TRUE(row.hasEnd);
        EXPECT_EQ(row.storeNumber, 7);
        EXPECT_EQ(row.machineNumber, 1);
        EXPECT_FALSE(row.duration.isEmpty());
        EXPECT_TRUE(row.logEntry.contains(QStringLiteral("Using Direct to COM1")));
        EXPECT_TRUE(row.logEntry.contains(QStringLiteral("Terminating Communications")));
    }
    // Rewritten by each session: the last one's progress only.
    const QString errorText = readFile(base::paths().commErrorFile());
    EXPECT_TRUE(errorText.contains(QStringLiteral("Terminating Communications")));
    EXPECT_EQ(errorText.count(QStringLiteral("Initiating Communications")), 1);
}

TEST_F(PollSessionTest, TwoPortsRunSideBySide)
{
    SimRegister first(1);
    SimRegister second(2);
    addMachine(QStringLiteral("M1"), kCom1);
    addMachine(QStringLiteral("M2"), kCom2);
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M2"));

    EnsureGlobalHistory().StartPort(kCom1);
    EnsureGlobalHistory().StartPort(kCom2);
    // Read before the event loop gets another turn: StartPort has taken the slot and marked the
    // port busy by the time it returns, so both sessions are known to overlap.
    EXPECT_EQ(ctrl->SessionCount(), 2);
    EXPECT_TRUE(EnsureGlobalHistory().IsPortBusy(kCom1));
    EXPECT_TRUE(EnsureGlobalHistory().IsPortBusy(kCom2));
    ASSERT_TRUE(waitIdle());

    EXPECT_EQ(results, (std::vector<int>{2, 2}));
    // Checks each register by itself. Two good results alone would not show that each session
    // spoke to the device on its own port.
    EXPECT_GE(first.reg.selects(), 2);
    EXPECT_GE(second.reg.selects(), 2);
    EXPECT_EQ(logRows().size(), 2u);
}

// Every slot of the controller busy at once: 128 registers, each on its own line, polled side
// by side in one event loop; every session ends and frees its port and slot.
TEST_F(PollSessionTest, AllSlotsRunSideBySideAndEveryOneEnds)
{
    constexpr int kSessions = 128;
    testsupport::ScriptedPrompter noMessages;
    // Held through pointers because a growing vector moves its elements, and a SimRegister must
    // not move once its port knows the register's address.
    std::vector<std::unique_ptr<SimRegister>> registers;
    for (int com = 1; com <= kSessions; ++com) {
        registers.push_back(std::make_unique<SimRegister>(com));
        // Pads the number to three digits: 7 gives "M007" and 128 gives "M128", while the port
        // name keeps the plain number, "Direct to COM7".
        const QString id = QStringLiteral("M%1").arg(com, 3, 10, QLatin1Char('0'));
        addMachine(id, QStringLiteral("Direct to COM%1").arg(com));
        queueReport(id);
    }
    // A second loop, so that every event is queued before the first port starts. No event loop
    // runs between the starts, so no session can finish before the count of 128 is taken.
    for (int com = 1; com <= kSessions; ++com)
        EnsureGlobalHistory().StartPort(QStringLiteral("Direct to COM%1").arg(com));
    EXPECT_EQ(ctrl->SessionCount(), kSessions);
    // Allows far more time than the other tests, since 128 exchanges take turns in one thread.
    ASSERT_TRUE(waitIdle(120000));

    // The parentheses matter: they make 128 elements of value 2, where braces would make the two
    // elements 128 and 2.
    EXPECT_EQ(results, std::vector<int>(kSessions, 2));
    EXPECT_EQ(ctrl->HighestSlot(), 0);
    EXPECT_TRUE(EnsureGlobalHistory().PendingList().isEmpty());
    EXPECT_EQ(logRows().size(), std::size_t(kSessions));
    for (const auto& reg : registers)
        EXPECT_GE(reg->reg.selects(), 2);
}

TEST_F(PollSessionTest, FailedReportIsRetriedOnTheSameLineThenDeferred)
{
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    const QString id = queueReport(QStringLiteral("M1"));
    // The log-on's status check goes through; every select after it is answered with EOT.
    bool faulted = false;
    // Sits between the port and the register and sees each batch of bytes first, so the register's
    // behaviour can be switched just before it answers.
    sim::FunctionResponder gate([&](QByteArrayView bytes) {
        // Both counts are needed. Once the status block is sent but not yet acknowledged, the
        // log-on is still in progress, and a fault set then would break the log-on instead of the
        // report. The flag makes the switch happen once.
        if (!faulted && reg.reg.statusBlocksSent() >= 1 && reg.reg.acksFromPc() >= 1) {
            faulted = true;
            reg.reg.setFault(sim::SharpRegisterResponder::Fault::EarlyEot, sim::SharpRegisterResponder::kAlways);
        }
        return reg.reg.respond(bytes);
    });
    // Replaces the register that the SimRegister constructor installed; the gate passes the bytes
    // on to it, so its counters keep working.
    reg.sim.setResponder(&gate);

    EnsureGlobalHistory().StartPort(kCom1);
    // Tried twice on the line, then the event waits for a later session, which waits out the
    // wait time before it connects.
    ASSERT_TRUE(sim::waitUntil([&] {
        return linesOf(ctrl->Session(2)).filter(QStringLiteral("Waiting for Deferred Retry in 30 seconds")).size() > 0;
    }));
    // One read for the first try and one for the retry on the same line.
    EXPECT_EQ(SessionProbeLink::reads, 2);
    // A deferral is not an end: the callback stays silent while the event is still pending.
    EXPECT_TRUE(results.empty());
    const std::unique_ptr<tHistoryEvent> event = pending(id);
    ASSERT_NE(event, nullptr);
    // DefRetryCount stands at -1 for an event not yet deferred, so 0 records the first deferral.
    // InitRetryCount is back at -1, which gives the later session its full number of immediate
    // retries again.
    EXPECT_EQ(event->DefRetryCount, 0);
    EXPECT_EQ(event->InitRetryCount, -1);
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].result, QStringLiteral("Failed"));
    EXPECT_EQ(rows[0].logEntry.count(QStringLiteral("Retry Number 1")), 1);
    // The waiting session already has its row, written without an end, so a row that lacks one
    // belongs to a session still under way.
    EXPECT_FALSE(rows[1].hasEnd);
}

// A report the machine's model lacks cannot come by waiting: the event ends failed in its first
// session, neither tried again on the line nor deferred, and the history window says why.
TEST_F(PollSessionTest, AFailureWaitingCannotMendIsNotRetriedAndTheHistorySaysWhy)
{
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    // Three retries of each kind are allowed, and a deferral would wait no time, so a wrongly
    // retried event would show up as extra sessions or retry lines before waitIdle returns.
    history.SetInitRetry(3);
    history.SetDefRetry(3);
    history.SetWaitTime(0);
    {
        // The machine, the report and the action live only inside this block. They are gone before
        // StartPort is called, so the queued event must not depend on them.
        const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M1"));
        ASSERT_NE(machine, nullptr);
        // Built by its default constructor rather than taken from the machine's own model, which
        // is what makes it a report the model lacks.
        const tEcrRpt foreign;
        auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
        actn->SetRpt(&foreign);
        const tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Script"), QStringLiteral("M1"),
                                  kCom1, *actn, [this](EventResult result) { results.push_back(int(result)); });
        history.AddPendingEvent(event);
    }
    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle());
    // Braces give a single element of value 4; parentheses would give four zeros.
    EXPECT_EQ(results, std::vector<int>{4});
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    EXPECT_EQ(events[0]->DefRetryCount, -1) << "never deferred";
    EXPECT_FALSE(events[0]->Reason.isEmpty());
    EXPECT_TRUE(history.PendingList().isEmpty());
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u) << "one session";
    EXPECT_FALSE(rows[0].logEntry.contains(QStringLiteral("Retry Number")));
    // The same reason text must reach three places: the history event, the session's log entry
    // and, below, the cell of the history window.
    EXPECT_TRUE(rows[0].logEntry.contains(events[0]->Reason)) << rows[0].logEntry.toStdString();

    // Created after the session has ended, so what it shows comes from the stored history and not
    // from a notification during the poll.
    TfmHistoryMaint window(QString::fromLatin1(TfmHistoryMaint::kHistoryName));
    ASSERT_EQ(window.grdHistory()->rowCount(), 1);
    const QTableWidgetItem* reason = window.grdHistory()->item(0, TfmHistoryMaint::ColReason);
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), events[0]->Reason);
    EXPECT_EQ(window.grdHistory()->horizontalHeaderItem(TfmHistoryMaint::ColReason)->text(), QStringLiteral("Reason"));
}

// A poll that failed on a register that did not answer is retried from the history window once
// the register is back, and succeeds through a real session on the simulator.
TEST_F(PollSessionTest, FailedEventRetriedFromTheHistoryWindowSucceeds)
{
    SimRegister reg(1);
    // Set before the port starts, so even the log-on's first select is answered with EOT.
    reg.reg.setFault(sim::SharpRegisterResponder::Fault::EarlyEot, sim::SharpRegisterResponder::kAlways);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    // With both bounds at 0 the first failure is final, giving exactly one result of 4. The bounds
    // stay at 0 for the retry from the window, which therefore has to succeed at its first try.
    history.SetInitRetry(0);
    history.SetDefRetry(0);
    history.SetWaitTime(0);
    queueReport(QStringLiteral("M1"));
    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(results, std::vector<int>{4});

    // The register must answer again before RetryClick, because that click itself brings the next
    // session about; no StartPort call follows it.
    reg.reg.setFault(sim::SharpRegisterResponder::Fault::None);
    // The window factories have to be installed before ShowHistoryWindow can open anything.
    installHistoryWindows();
    ShowHistoryWindow();
    TfmHistoryMaint* window = nullptr;
    // ShowHistoryWindow hands nothing back, so the window is looked up among the application's
    // top-level widgets. The type alone is not enough, as the class is built for a named list;
    // isHistoryWindow picks the right one.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TfmHistoryMaint*>(widget); found != nullptr && found->isHistoryWindow())
            window = found;
    }
    ASSERT_NE(window, nullptr);
    // The retry works on the selected rows, so the selection comes first. The failed event is the
    // only one in the history, hence row 0.
    window->selectRows({0});
    window->RetryClick();
    ASSERT_TRUE(waitIdle());

    // The event moved back to "Pending" and returns to "History" as the user's successful retry.
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Successful);
    EXPECT_EQ(events[0]->ScriptId, QStringLiteral("User Retry"));
    EXPECT_TRUE(history.PendingList().isEmpty());
    // The test does not own the window it opened, so it closes what is left; otherwise a later
    // search through the top-level widgets could find it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->close();
}

// --- Retries with a scripted link -----------------------------------------------------------------

struct LogonRetryRow
{
    const char* name;
    // How often a failed log-on is repeated at once, counted without the first try.
    int initRetry;
    // How often the event may be put off to a later session; each deferral brings a fresh set of
    // immediate retries.
    int defRetry;
    // The total number of log-ons, (initRetry + 1) * (defRetry + 1). Bounds of 1 and 1 give 2 * 2
    // = 4, bounds of 2 and 0 give 3 * 1 = 3, and 0 and 2 give 1 * 3 = 3.
    int attempts;
};

// Takes the parameter through WithParamInterface because SessionTest already is a fixture;
// TestWithParam would bring in a second Test base.
class LogonRetryTest : public SessionTest, public ::testing::WithParamInterface<LogonRetryRow>
{
};

TEST_P(LogonRetryTest, FailedLogOnRetriesUpToItsBoundThenFails)
{
    const LogonRetryRow& row = GetParam();
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    // Twenty refusals, well above the largest expected number of 4, so a retry loop that overran
    // its bound would meet another refusal and raise logOnCalls.
    ScriptedLink::script.logOns = std::deque<bool>(20, false);
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    history.SetInitRetry(row.initRetry);
    history.SetDefRetry(row.defRetry);
    // Lets a deferred retry start without waiting, so these cases measure only the number of
    // tries.
    history.SetWaitTime(0);
    queueReport(QStringLiteral("M1"));

    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle());

    EXPECT_EQ(ScriptedLink::script.logOnCalls, row.attempts);
    EXPECT_EQ(results, std::vector<int>{4});
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    // The state tells how far the event got: it ended at the log-on, before any polling.
    EXPECT_EQ(events[0]->State, THistoryStatus::Logon);
    EXPECT_TRUE(history.PendingList().isEmpty());
    // Each log-on retry has a row of its own, whereas a report retried on the same line stays
    // within its session's row.
    EXPECT_EQ(logRows().size(), std::size_t(row.attempts));
    for (const auto& logRow : logRows())
        EXPECT_EQ(logRow.result, QStringLiteral("Failed"));
    // Each retry is a new session that takes its slot before the one before it lets go.
    std::vector<int> climbing;
    // Four attempts give {1, 2, 3, 4}: the numbers climb instead of returning to 1, because a slot
    // is still held whenever the next one is taken.
    for (int slot = 1; slot <= row.attempts; ++slot)
        climbing.push_back(slot);
    EXPECT_EQ(slotsStarted, climbing);
    EXPECT_EQ(ctrl->HighestSlot(), 0);
}

// The lambda turns the row's name into the last part of the test name. GoogleTest accepts only
// letters, digits and underscores there, and the names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(Bounds, LogonRetryTest,
                         ::testing::Values(LogonRetryRow{"Defaults", 1, 1, 4}, LogonRetryRow{"NoRetries", 0, 0, 1},
                                           LogonRetryRow{"ImmediateOnly", 2, 0, 3},
                                           LogonRetryRow{"DeferredOnly", 0, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PollSessionTest, EarlierRetryThenSuccessEndsSuccessWithRetry)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    // One refusal, then success. The retry bounds are left as the fixture has them, so this test
    // needs them to allow at least one retry.
    ScriptedLink::script.logOns = {false, true};
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    queueReport(QStringLiteral("M1"));

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle());

    // The callback gives the same 2 as a success at the first try; only the history event tells
    // the two apart, with SuccessWithRetry.
    EXPECT_EQ(results, std::vector<int>{2});
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::SuccessWithRetry);
}

TEST_F(PollSessionTest, DeferredRetryWaitsOutTheWaitTimeOnTheClock)
{
    // In place before the session starts, so the wait is measured on this clock. The session's
    // timers go on expiring while the clock stands still, which lets the test separate the two.
    testsupport::FakeClock clock;
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    ScriptedLink::script.logOns = {false, true};
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    // Without immediate retries the first refusal leads straight to the deferral, so the waiting
    // session is the one in slot 2.
    history.SetInitRetry(0);
    history.SetDefRetry(1);
    history.SetWaitTime(30);
    queueReport(QStringLiteral("M1"));

    history.StartPort(kCom1);
    // The second session waits; a busy-timer expiry before the wait time has passed on the
    // clock only makes it wait again.
    const auto waitingLines = [&] {
        return linesOf(ctrl->Session(2)).filter(QStringLiteral("Waiting for Deferred Retry in 30 seconds")).size();
    };
    // The line is written each time the wait begins, so a second one proves that a timer has
    // expired without the clock having moved. The log-on count of 1 then shows that this expiry
    // did not start a try.
    ASSERT_TRUE(sim::waitUntil([&] { return waitingLines() >= 2; }));
    EXPECT_EQ(ScriptedLink::script.logOnCalls, 1);

    // Exactly the wait time and no more: the retry is due once 30 seconds have passed, not only
    // after them.
    clock.advance(std::chrono::seconds(30));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ScriptedLink::script.logOnCalls, 2);
    EXPECT_EQ(results, std::vector<int>{2});
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::SuccessWithRetry);
}

TEST_F(PollSessionTest, BusyTimerExpiriesAreBoundedAndFailThePhoneBusy)
{
    testsupport::FakeClock clock;
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    // One refusal is all the script needs, since the deferred session ends in its wait and does
    // not reach a second log-on.
    ScriptedLink::script.logOns = {false};
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    history.SetInitRetry(0);
    // Two deferrals are allowed, so the failure below comes from the limit on timer expiries and
    // not from running out of deferrals.
    history.SetDefRetry(2);
    history.SetWaitTime(30);
    queueReport(QStringLiteral("M1"));

    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle());
    // The clock never moves: five reconnects, and the sixth expiry fails the event.
    EXPECT_EQ(ScriptedLink::script.logOnCalls, 1);
    EXPECT_EQ(results, std::vector<int>{4});
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    // PhoneBusy rather than Logon: the event keeps the state of the wait in which it ended, not
    // that of the refused log-on before it.
    EXPECT_EQ(events[0]->State, THistoryStatus::PhoneBusy);
}

// --- Cancel -------------------------------------------------------------------------------------------

TEST_F(PollSessionTest, CancelEndsTheRunningActionAndCancelAllTheRest)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    // An action that does not end by itself gives the test a fixed point at which to press each
    // button.
    ScriptedLink::script.actionsHang = true;
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M1"));
    const QString third = queueReport(QStringLiteral("M1"));

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(sim::waitUntil([&] { return ScriptedLink::script.actionCalls == 1; }));
    // The same window serves the second click too, because the machine's next event runs in this
    // session and on this line.
    TfrmCommunicate* form = ctrl->Session(1)->Form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isCancelEnabled());
    form->btnCancelClick();

    // The next event of the machine runs on the same line.
    ASSERT_TRUE(sim::waitUntil([&] { return ScriptedLink::script.actionCalls == 2; }));
    // One result so far: Cancel ended the running event only, and the two behind it stayed queued.
    EXPECT_EQ(results, std::vector<int>{4});
    EXPECT_TRUE(anyLineEndsWith(linesOf(ctrl->Session(1)), QStringLiteral("Cancelling Sales")));
    sim::waitUntil([&] { return form->isCancelAllEnabled(); });
    form->btnCancelAllClick();
    ASSERT_TRUE(waitIdle());

    // The third event did not reach the link, yet it gets its callback and its history entry like
    // the two that ran.
    EXPECT_EQ(ScriptedLink::script.actionCalls, 2);
    EXPECT_EQ(results, (std::vector<int>{4, 4, 4}));
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 3u);
    // The callback's 4 does not tell a cancel from a failure; the history keeps the difference as
    // UserCancel.
    for (const auto& event : events)
        EXPECT_EQ(event->Success, THistoryStatus::UserCancel);
    EXPECT_EQ(pending(third), nullptr);
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, QStringLiteral("User Cancel"));
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Cancelling All Events for Machine:")));
}

TEST_F(PollSessionTest, CancelDuringLogOnCancelsEveryQueuedEventOfTheMachine)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    ScriptedLink::script.logOnHangs = true;
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    addMachine(QStringLiteral("M2"), kCom1);
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M1"));
    const QString other = queueReport(QStringLiteral("M2"));
    ScriptedLink::script.logOns = {};

    EnsureGlobalHistory().StartPort(kCom1);
    // Needs no wait: the log-on has been called by the time StartPort returns, and it hangs there
    // for the click on the next line.
    ASSERT_EQ(ScriptedLink::script.logOnCalls, 1);
    ctrl->Session(1)->Form()->btnCancelClick();
    ScriptedLink::script.logOnHangs = false; // for the next session on the port
    ASSERT_TRUE(waitIdle());

    // Before the log-on is through, a cancel takes all of the machine's queued events, unlike a
    // cancel during an action, which ends only the running one.
    EXPECT_EQ(historyEvents(QStringLiteral("M1")).size(), 2u);
    for (const auto& event : historyEvents(QStringLiteral("M1")))
        EXPECT_EQ(event->Success, THistoryStatus::UserCancel);
    // The other machine's event was not touched and ran in the next session.
    EXPECT_EQ(pending(other), nullptr);
    const auto others = historyEvents(QStringLiteral("M2"));
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]->Success, THistoryStatus::Successful);
    EXPECT_EQ(results, (std::vector<int>{4, 4, 2}));
}

// --- The window -----------------------------------------------------------------------------------------

struct WindowGoneRow
{
    const char* name;
    bool deleted; // else closed, as the user closes it
    // The EventResult passed to the event's callback, as an integer.
    int callback;
    THistoryStatus success;
    // The reason stored with the history event; empty when the event succeeds.
    const char* reason;
    const char* logResult;
};

class WindowGoneTest : public SessionTest, public ::testing::WithParamInterface<WindowGoneRow>
{
};

// The window goes while an action is under way. The line is the session's: a window deleted
// takes nothing with it, and the session runs on to its end; a window closed ends the session,
// its event failed. Either way the session's log row, error text and port are finished.
TEST_P(WindowGoneTest, SessionEndsOnItsOwnLineWhateverBecameOfTheWindow)
{
    const WindowGoneRow& row = GetParam();
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    // Long enough for the window to go while the action runs, but finite: with the window deleted,
    // the action must still be able to finish and succeed.
    ScriptedLink::script.actionTakesMs = 5000;
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    queueReport(QStringLiteral("M1"));

    tHistory& history = EnsureGlobalHistory();
    history.StartPort(kCom1);
    ASSERT_TRUE(sim::waitUntil([&] { return ScriptedLink::script.actionCalls == 1; }));
    TfrmCommunicate* form = ctrl->Session(1)->Form();
    ASSERT_NE(form, nullptr);
    // Deleting a widget sends no close event, while close() does, and only the latter tells the
    // session that the user is done. The pointer must not be used after this branch.
    if (row.deleted)
        delete form;
    else
        form->close();
    ASSERT_TRUE(waitIdle());

    EXPECT_EQ(results, std::vector<int>{row.callback});
    const auto events = historyEvents(QStringLiteral("M1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, row.success);
    EXPECT_EQ(events[0]->Reason, QString::fromLatin1(row.reason));
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].hasEnd);
    EXPECT_EQ(rows[0].result, QString::fromLatin1(row.logResult));
    // One line from before the window went and one from after it, so the log text has survived the
    // loss of the window as a whole.
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Action under way")));
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Terminating Communications")));
    EXPECT_TRUE(
        readFile(base::paths().commErrorFile()).contains(QStringLiteral("Terminating Communications")));
    EXPECT_FALSE(history.IsPortBusy(kCom1));
    // Closing the window is final: the failed event is not tried again, although this test sets no
    // retry bound to 0.
    EXPECT_EQ(ScriptedLink::script.actionCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowGoneTest,
                         ::testing::Values(WindowGoneRow{"Deleted", true, 2, THistoryStatus::Successful, "",
                                                         "Successful"},
                                           WindowGoneRow{"Closed", false, 4, THistoryStatus::Failed,
                                                         "The window was closed", "Failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Slots ---------------------------------------------------------------------------------------------

TEST_F(PollSessionTest, HighestSlotFallsBackOnlyWhenTheHighestSessionEnds)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    ScriptedLink::script.logOnHangs = true;
    SimRegister first(1);
    SimRegister second(2);
    addMachine(QStringLiteral("M1"), kCom1);
    addMachine(QStringLiteral("M2"), kCom2);
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M2"));

    EnsureGlobalHistory().StartPort(kCom1);
    // The first log-on has already begun and hangs, so clearing the flag here lets only the second
    // session run to its end.
    ScriptedLink::script.logOnHangs = false;
    EnsureGlobalHistory().StartPort(kCom2);
    EXPECT_EQ(ctrl->HighestSlot(), 2);
    // An ended session leaves its slot null. With slot 2 empty the highest number falls to 1,
    // which the first session still holds.
    ASSERT_TRUE(sim::waitUntil([&] { return ctrl->Session(2) == nullptr; }));
    EXPECT_EQ(ctrl->HighestSlot(), 1);

    ctrl->Session(1)->Form()->btnCancelClick();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ctrl->HighestSlot(), 0);
    // The order of release, the reverse of the order in which the slots were taken.
    EXPECT_EQ(slotsReleased, (std::vector<int>{2, 1}));
}

TEST_F(PollSessionTest, MessagesForAnEmptySlotAreDropped)
{
    // Three ways to miss a session: 5 is a possible slot with nothing in it, 0 lies below the
    // first slot, and 200 lies above the 128 slots. None of them may crash or create a session.
    ctrl->WMPollSession(5, tMpMessage::MpmSuccessfull);
    ctrl->PostPollSession(0, tMpMessage::MpmFailed);
    ctrl->WMPollSession(200, tMpMessage::MpmFailed);
    EXPECT_EQ(ctrl->SessionCount(), 0);
}

// --- Stalls and the error-text file -------------------------------------------------------------------

TEST_F(PollSessionTest, NoActivityEndsAStalledLogOn)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    ScriptedLink::script.logOnHangs = true;
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    // With no retries left, the stall leads directly to the final failure, so one result and one
    // log row are enough to check.
    history.SetInitRetry(0);
    history.SetDefRetry(0);
    queueReport(QStringLiteral("M1"));

    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle(10000));
    EXPECT_EQ(results, std::vector<int>{4});
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, QStringLiteral("Failed"));
    // The stall is handled as a failed log-on: the watch leaves its own line, and the ordinary
    // log-on failure follows in the same row.
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("No Activity. Closing")));
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Logon Failed")));
}

// An action that stalls is failed by the watch and retried in the same window; the retry is a
// long one and runs to its end: the watch that failed the first try does not close the window.
TEST_F(PollSessionTest, SessionThatRecoversFromAStallIsNotClosed)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    // Only the first action hangs; the next one takes the time set below and then finishes.
    ScriptedLink::script.hangingActions = 1;
    // Twice the closing delay, so a close still pending from the first stall would fall due during
    // the retry and end it.
    ScriptedLink::script.actionTakesMs = 2 * SessionLine::kNoActivityCloseMs;
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    tHistory& history = EnsureGlobalHistory();
    // Immediate retries only, so the recovery has to happen without a deferral to a later session.
    history.SetInitRetry(2);
    history.SetDefRetry(0);
    queueReport(QStringLiteral("M1"));

    history.StartPort(kCom1);
    ASSERT_TRUE(waitIdle(10000));
    EXPECT_EQ(ScriptedLink::script.actionCalls, 2);
    EXPECT_EQ(results, std::vector<int>{2});
    const auto rows = logRows();
    ASSERT_FALSE(rows.empty());
    // Joins the text of all rows, so the single "No Activity" line is counted over the whole run
    // and a failed check prints everything that was logged.
    QString log;
    for (const auto& row : rows)
        log += row.logEntry;
    EXPECT_EQ(rows.back().result, QStringLiteral("Successful")) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("No Activity. Closing")), 1);
    EXPECT_TRUE(rows.back().logEntry.contains(QStringLiteral("Action done")));
}

// A message box as the user meets it: while it is up the event loop runs on (other sessions go
// on exchanging) until `whileShown` says the user has read it.
class BoxPrompter final : public ui::Prompter
{
public:
    struct Shown
    {
        QString text;
        bool underFlag; // a queue list was held while the box was up
    };
    std::vector<Shown> shown;
    // Run inside message(), usually with an event loop of its own; the box counts as read when it
    // returns. Left empty, the box is answered at once.
    std::function<void()> whileShown;

    // The override lasts as long as this object. It is the last member, so it is destroyed first,
    // before the list and the function that message() uses.
    BoxPrompter() : m_override(*this) {}

    ui::Button message(ui::MessageKind, const QString& text, ui::Buttons, ui::Button, const QString&) override
    {
        // The flags are read as the box appears, before whileShown lets other sessions run and
        // take or release the lists themselves.
        shown.push_back({text, HistoryFileBusy().isBusy() || ScriptFileBusy().isBusy()});
        if (whileShown)
            whileShown();
        return ui::Button::Ok;
    }
    // Braces give an optional without a value, not an empty string, so each of these choosers
    // answers as if the user had picked nothing.
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> directory(const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }

private:
    ui::ScopedPrompterOverride m_override;
};

// A damaged pending event met while another session is mid-exchange: its notice waits until the
// queue's list is free, and the box the user reads does not hold the other session's updates.
TEST_F(PollSessionTest, NoticeOfADamagedEventHoldsNoOtherSession)
{
    SimRegister first(1);
    SimRegister second(2);
    addMachine(QStringLiteral("M1"), kCom1);
    addMachine(QStringLiteral("M2"), kCom2);
    queueReport(QStringLiteral("M1"));
    // The damaged event stands behind a good one of the same machine, so it is met once sessions
    // are already running.
    const QString damaged = queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M2"));
    queueReport(QStringLiteral("M2"));
    queueReport(QStringLiteral("M2"));
    // Done after queueing, which supplies the row's id, and before the ports start, so the
    // sessions find the row already damaged.
    storagetest::damageRow(QStringLiteral("Pending"), QStringLiteral("HisEvId"), damaged);

    BoxPrompter box;
    // Four is the number of readable events, one of M1 and three of M2. The box therefore stays up
    // until they have all ended, or until the time limit runs out.
    box.whileShown = [this] { time.runUntil([this] { return results.size() >= 4; }, 30000); };
    EnsureGlobalHistory().StartPort(kCom1);
    EnsureGlobalHistory().StartPort(kCom2);
    ASSERT_TRUE(waitIdle(30000));

    EXPECT_EQ(results, (std::vector<int>{2, 2, 2, 2}));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.startsWith(QStringLiteral("Event %1 in \"Pending\" cannot be read").arg(damaged)));
    EXPECT_FALSE(box.shown[0].underFlag);
    for (const auto& row : logRows())
        EXPECT_EQ(row.result, QStringLiteral("Successful")) << row.logEntry.toStdString();
    // The damaged record is kept for the user to see and delete.
    EXPECT_EQ(EnsureGlobalHistory().PendingList(), QStringList{damaged});
}

// After a "Prompted" report the session offers another one and waits for the answer without a
// loop of its own: the selector is up while the event loop (and the session's timers) run on; a
// pick is read on the same line, and the next offer, declined, ends the session.
TEST_F(PollSessionTest, OfferOfAnotherReportIsAnsweredWhileTheSessionWaits)
{
    // Installs the widget chooser for this test only. The order of the members matters: widgets
    // must exist before its address is passed on, and the destructor puts the former chooser back
    // before widgets is destroyed.
    struct InstalledChooser
    {
        WidgetModelChooser widgets;
        ModelChooser* previous = setModelChooser(&widgets);
        ~InstalledChooser() { setModelChooser(previous); }
    } chooser;
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    queueReport(QStringLiteral("M1"), QStringLiteral("Prompted"));
    EnsureGlobalHistory().StartPort(kCom1);

    const auto selectorUp = [] { return testsupport::openDialog<TfmEcrRptSlct>() != nullptr; };
    // Waits for the selector instead of for idleness, because the session stays open until the
    // offer is answered.
    ASSERT_TRUE(time.runUntil(selectorUp, 30000));
    EXPECT_EQ(SessionProbeLink::reads, 1);
    // Long after the stall watch would have closed a silent session, it still waits.
    time.advance(3 * SessionLine::kNoActivityIntervalMs);
    ASSERT_TRUE(selectorUp());
    EXPECT_EQ(ctrl->SessionCount(), 1);
    testsupport::clickListItem(testsupport::openDialog<TfmEcrRptSlct>()->lbRptSlct(), QStringLiteral("Sales"));

    // Both conditions are needed: the read count shows that the pick was carried out, so the
    // selector found now is the second offer and not the first one on its way out.
    ASSERT_TRUE(time.runUntil([&] { return SessionProbeLink::reads == 2 && selectorUp(); }, 30000));
    QTest::mouseClick(testsupport::openDialog<TfmEcrRptSlct>()->btnCancel(), Qt::LeftButton);
    ASSERT_TRUE(waitIdle());

    EXPECT_EQ(SessionProbeLink::reads, 2);
    EXPECT_TRUE(testsupport::openDialogCaptions().isEmpty()) << testsupport::openDialogCaptions().join(u',').toStdString();
    const auto events = historyEvents(QStringLiteral("M1"));
    // The picked report became an event of its own, with the script id of the first, although both
    // were read in one session and share one log row.
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) {
        EXPECT_EQ(event->ScriptId, QStringLiteral("Prompted"));
        EXPECT_EQ(event->Success, THistoryStatus::Successful);
    }
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
    EXPECT_FALSE(rows[0].logEntry.contains(QStringLiteral("No Activity")));
}

TEST_F(PollSessionTest, AnUnwritableErrorFileDoesNotStopTheEndSteps)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    // The second machine shares the port, so its session can start only if the first one got
    // through its end steps and freed the line.
    addMachine(QStringLiteral("M2"), kCom1);
    // A folder where the file should be: it cannot be opened for writing.
    setHistorySetting(QString::fromLatin1(commlog::kErrorFileKey), root.root());
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M2"));

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle());

    EXPECT_EQ(results, (std::vector<int>{2, 2}));
    EXPECT_FALSE(EnsureGlobalHistory().IsPortBusy(kCom1));
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.result, QStringLiteral("Successful"));
        EXPECT_TRUE(row.hasEnd);
        // The write failure is noted in the session's log entry and changes neither the result nor
        // the recorded end.
        EXPECT_TRUE(row.logEntry.contains(QStringLiteral("Cannot write")));
    }
}

TEST_F(PollSessionTest, AppendedErrorFileKeepsEverySession)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    SimRegister reg(1);
    addMachine(QStringLiteral("M1"), kCom1);
    addMachine(QStringLiteral("M2"), kCom1);
    // Changes the file from holding the last session only to collecting all of them. Two machines
    // on one port make two sessions, hence two closing lines below.
    setHistorySetting(QString::fromLatin1(commlog::kAppendKey), QStringLiteral("True"));
    queueReport(QStringLiteral("M1"));
    queueReport(QStringLiteral("M2"));

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(readFile(base::paths().commErrorFile()).count(QStringLiteral("Terminating Communications")), 2);
}

// --- A modem line ----------------------------------------------------------------------------------------

TEST_F(PollSessionTest, ModemRedialsAfterBusyAndPollsOnceConnected)
{
    sim::SimPort port;
    sim::SharpRegisterResponder reg;
    sim::FakeModemResponder modem;
    // Once the modem is connected, the bytes it receives are data and go to this register.
    modem.setDataResponder(&reg);
    modem.setDialOutcome(sim::FakeModemResponder::DialOutcome::Busy);
    sim::FunctionResponder line([&](QByteArrayView bytes) {
        // The reply is made before the outcome is changed, so the first dial still gets BUSY. The
        // count stays at 1 until the second dial, which then connects; setting the same outcome
        // repeatedly in between changes nothing.
        sim::Replies replies = modem.respond(bytes);
        if (countCommands(modem, "ATD") == 1)
            modem.setDialOutcome(sim::FakeModemResponder::DialOutcome::Connect, 9600);
        return replies;
    });
    port.setResponder(&line);
    // The entry holds the device path, optionally followed by a comma and a modem command; the
    // next test writes the path alone.
    settings::OpenSettingsFile(QStringLiteral("Modems"))
        ->writeString(QStringLiteral("Shop Modem"), port.devicePath() + QStringLiteral(",ATZ"));
    addMachine(QStringLiteral("M1"), QStringLiteral("Shop Modem"));
    tHistory& history = EnsureGlobalHistory();
    // Allows the one redial this test needs.
    history.SetInitRetry(1);
    history.SetWaitTime(1);
    queueReport(QStringLiteral("M1"));

    history.StartPort(QStringLiteral("Shop Modem"));
    EXPECT_EQ(DevicesInUse().count(QStringLiteral("Shop Modem")), 1u);
    ASSERT_TRUE(waitIdle(10000));

    EXPECT_EQ(countCommands(modem, "ATDT5551234"), 2);
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(SessionProbeLink::reads, 1);
    EXPECT_TRUE(DevicesInUse().empty());
    const auto rows = logRows();
    // The redial takes place within the session, so both calls share one row and its text still
    // contains the first BUSY.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("BUSY")));
}

TEST_F(PollSessionTest, ModemThatStaysBusyFailsTheConnection)
{
    tEcrSessionTest::linkFactory = [](QObject* owner) { return new ScriptedLink(owner); };
    sim::SimPort port;
    sim::FakeModemResponder modem;
    modem.setDialOutcome(sim::FakeModemResponder::DialOutcome::Busy);
    port.setResponder(&modem);
    settings::OpenSettingsFile(QStringLiteral("Modems"))->writeString(QStringLiteral("Shop Modem"), port.devicePath());
    addMachine(QStringLiteral("M1"), QStringLiteral("Shop Modem"));
    tHistory& history = EnsureGlobalHistory();
    history.SetInitRetry(0);
    // Neither a redial nor a deferral is allowed, so a single BUSY settles the event.
    history.SetDefRetry(0);
    history.SetWaitTime(1);
    queueReport(QStringLiteral("M1"));

    history.StartPort(QStringLiteral("Shop Modem"));
    ASSERT_TRUE(waitIdle(10000));
    EXPECT_EQ(countCommands(modem, "ATD"), 1);
    // The scripted link counts log-ons; none may be tried on a line that did not connect.
    EXPECT_EQ(ScriptedLink::script.logOnCalls, 0);
    EXPECT_EQ(results, std::vector<int>{4});
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Modem Connection Failed")));
}

} // namespace
} // namespace sessiontest
