/*
 * Drives the event queue: tests queue events for machines, start a port through the global
 * tHistory, and read back the "Pending" and "History" tables, the port records and the results
 * given to callbacks. FakeStarter takes the place of a session, so a started event is merely
 * recorded and the test plays the session's end itself: set the result, call UpdateEvent, free the
 * port, start it again. Freeing the global queue in mid-test stands for a program restart, as the
 * next access works from the stored tables. Machines A and B share COM1 while C has COM2.
 */
#include "comm/queue/history.h"

#include "core/settings/settings_file.h"
#include "core/storage/object_stream.h"
#include "tests/comm/queue/queue_fixture.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

namespace {

using queuetest::FakeStarter;
using queuetest::QueueTest;

using testsupport::kCom1;
const QString kCom2 = QStringLiteral("Direct to COM2");

class HistoryTest : public QueueTest
{
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        addMachine(QStringLiteral("A"), kCom1);
        addMachine(QStringLiteral("B"), kCom1);
        addMachine(QStringLiteral("C"), kCom2);
    }

    // Queues one report event of `machine` and answers its ID; deferred rounds as given.
    QString queue(const QString& machine, int defRetryCount = -1, EventCallback callback = {})
    {
        const std::unique_ptr<tMachine> m = FindMachine(machine);
        auto actn = reportAction(machine);
        tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Prompted"), machine, m->CommPort(), *actn,
                            std::move(callback));
        // The count goes in before the event is added, so the queue first sees it with its rounds:
        // -1 is an event not deferred yet, 0 one that has been deferred once.
        event.DefRetryCount = defRetryCount;
        EnsureGlobalHistory().AddPendingEvent(event);
        return event.HisEvId;
    }

    // Asks for the global queue at each call. A reference kept in the fixture would dangle once a
    // test has called FreeGlobalHistory, whereas this makes the queue anew on its next use.
    tHistory& history() { return EnsureGlobalHistory(); }
};

TEST(HistoryStatusTest, TextsAndPadding)
{
    EXPECT_EQ(StatusText(THistoryStatus::UserCancel), QStringLiteral("User Cancel"));
    EXPECT_EQ(StatusText(THistoryStatus::SuccessWithRetry), QStringLiteral("Success With Retry"));
    EXPECT_EQ(StatusText(THistoryStatus::LogonSuccessful), QStringLiteral("Logon Successful"));
    EXPECT_EQ(StatusText(9), QStringLiteral("Undefined"));
    EXPECT_EQ(StatusText(0), QStringLiteral("Undefined"));
    EXPECT_EQ(ZeroPad(7, 6), QStringLiteral("000007"));
    // The width is a minimum: 7 grows to six digits, while 1234567 keeps its seven, so a number
    // past 999999 loses nothing.
    EXPECT_EQ(ZeroPad(1234567, 6), QStringLiteral("1234567"));
    // The minus sign is dropped before padding, so -7 and 7 give the same text.
    EXPECT_EQ(ZeroPad(-7, 6), QStringLiteral("000007"));
}

// Why each try of an event failed, as its history row and the session's notice tell it: the
// first reason whole, and a retry that failed as the one before it in two words, so the device
// and where it is set are not repeated at every retry.
struct FailureReasonCase
{
    const char* name;
    // Causes in the order of the tries. The first belongs to the original try; the one at index n
    // appears in the result as "Retry n".
    std::vector<const char*> tries;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureReasonCase. Without it a failing case is printed as raw bytes.
void PrintTo(const FailureReasonCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailureReasons : public HistoryTest, public ::testing::WithParamInterface<FailureReasonCase>
{
};

TEST_P(FailureReasons, SayEachNewCauseOnce)
{
    auto actn = reportAction(QStringLiteral("A"));
    tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Prompted"), QStringLiteral("A"), kCom1,
                        *actn, {});
    // Each call adds one part to Reason and compares with the cause just before it, not with the
    // first or an earlier one. The tries X, Y, Y, X thus give "X; Retry 1: Y; Retry 2: the same;
    // Retry 3: X".
    for (const char* why : GetParam().tries)
        event.AddFailureReason(QString::fromUtf8(why));
    EXPECT_EQ(event.Reason, QString::fromUtf8(GetParam().reason));
}

const char* const kGone = "Direct to COM1: the line's device went away (no such device)";
const char* const kMissing =
    "Direct to COM1 (/dev/ttyUSB0): no such device; see [Ports] in /home/shop/ipsh634.cgr";

// GoneThenMissing step by step: kGone is told whole, the second kGone becomes "Retry 1: the same",
// kMissing differs and is told whole as Retry 2, and the second kMissing becomes "Retry 3: the
// same". BackToTheFirstCause ends on a cause already told at the start and still gets it whole,
// because the try before it failed otherwise.
INSTANTIATE_TEST_SUITE_P(
    Tries, FailureReasons,
    ::testing::Values(
        FailureReasonCase{"OneTry", {kMissing}, kMissing},
        FailureReasonCase{
            "EveryRetryAlike",
            {kMissing, kMissing, kMissing},
            "Direct to COM1 (/dev/ttyUSB0): no such device; see [Ports] in /home/shop/ipsh634.cgr; "
            "Retry 1: the same; Retry 2: the same"},
        FailureReasonCase{
            "GoneThenMissing",
            {kGone, kGone, kMissing, kMissing},
            "Direct to COM1: the line's device went away (no such device); Retry 1: the same; Retry 2: "
            "Direct to COM1 (/dev/ttyUSB0): no such device; see [Ports] in /home/shop/ipsh634.cgr; "
            "Retry 3: the same"},
        FailureReasonCase{"BackToTheFirstCause",
                          {"Logon Failed", "No Activity", "No Activity", "Logon Failed"},
                          "Logon Failed; Retry 1: No Activity; Retry 2: the same; Retry 3: Logon Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, EventRoundTripsThroughPendingAndReopen)
{
    clock.setNow(QDateTime(QDate(2001, 9, 27), QTime(14, 5, 3)));
    bool called = false;
    const QString id = queue(QStringLiteral("A"), -1, [&](EventResult) { called = true; });
    EXPECT_EQ(id, QStringLiteral("000001"));

    FreeGlobalHistory(); // as at the next start: the IDs come back, the callbacks do not
    EXPECT_EQ(history().PendingList(), QStringList{id});
    // The event found is an object of the caller's own. Changes made to it reach the queue through
    // UpdateEvent or one of the moves.
    const auto event = history().FindPendingEvent(id);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->MachId, QStringLiteral("A"));
    // A waiting event has its port's name as its Mode; a finished one has "History" there.
    EXPECT_EQ(event->Mode, kCom1);
    EXPECT_EQ(event->ComPort, kCom1);
    EXPECT_EQ(event->ScriptId, QStringLiteral("Prompted"));
    EXPECT_EQ(event->SchedId, QStringLiteral("User"));
    EXPECT_EQ(event->Success, THistoryStatus::Pending);
    EXPECT_EQ(event->State, THistoryStatus::Pending);
    // Both counts start one below zero, so that 0 already means one retry or one deferred round
    // used.
    EXPECT_EQ(event->InitRetryCount, -1);
    EXPECT_EQ(event->DefRetryCount, -1);
    EXPECT_EQ(event->Created, QDateTime(QDate(2001, 9, 27), QTime(14, 5, 3)));
    ASSERT_NE(event->Actn(), nullptr);
    EXPECT_EQ(event->Actn()->DispTitle(), QStringLiteral("REPORT POLL - Sales"));
    EXPECT_TRUE(event->Actn()->IsAttached());
    EXPECT_FALSE(event->Callback);
    EXPECT_FALSE(called);
}

TEST_F(HistoryTest, IdsNumberPendingAndHistorySeparately)
{
    const QString first = queue(QStringLiteral("A"));
    const QString second = queue(QStringLiteral("A"));
    // An event added to an empty "Pending" gets 000001, whereas one moved into an empty table, as
    // further down, gets 000000.
    EXPECT_EQ(first, QStringLiteral("000001"));
    EXPECT_EQ(second, QStringLiteral("000002"));

    auto event = history().FindPendingEvent(first);
    event->Success = THistoryStatus::Failed;
    // A finished result makes UpdateEvent move the event: it leaves "Pending", enters "History"
    // under that table's next number, and the caller's object takes on the new ID. With Pending or
    // Active as its result the event would stay where it is.
    history().UpdateEvent(*event);
    EXPECT_EQ(event->HisEvId, QStringLiteral("000000")); // the first in an empty "History"
    event = history().FindPendingEvent(second);
    event->Success = THistoryStatus::Successful;
    history().UpdateEvent(*event);
    // Pending number 000002 becomes history number 000001: the two tables count apart, so the same
    // ID in both can mean different events.
    EXPECT_EQ(event->HisEvId, QStringLiteral("000001"));
    EXPECT_TRUE(history().PendingList().isEmpty());
    EXPECT_EQ(history().HistoryIds(), (QStringList{QStringLiteral("000000"), QStringLiteral("000001")}));

    // A user retry into an empty "Pending" takes "000000" and leaves "History".
    auto retry = history().FindHistoryEvent(QStringLiteral("000000"));
    ASSERT_NE(retry, nullptr);
    retry->Success = THistoryStatus::Pending;
    history().MoveToPending(*retry);
    EXPECT_EQ(retry->HisEvId, QStringLiteral("000000"));
    EXPECT_EQ(history().PendingList(), QStringList{QStringLiteral("000000")});
    EXPECT_EQ(history().HistoryIds(), QStringList{QStringLiteral("000001")});
}

// StartPort on a queue of events (machine, deferred rounds); DefRetry as given.
struct StartCase
{
    const char* name;
    std::vector<std::pair<const char*, int>> queue;
    int defRetry;
    int expectedIndex; // the queued event started, -1: none
};

class StartPortTest : public HistoryTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(StartPortTest, TakesTheFirstEventWithTheFewestDeferredRounds)
{
    const StartCase& c = GetParam();
    std::vector<QString> ids;
    for (const auto& [machine, rounds] : c.queue)
        ids.push_back(queue(QString::fromLatin1(machine), rounds));
    history().SetDefRetry(c.defRetry);
    FakeStarter starter;
    history().StartPort(kCom1);
    if (c.expectedIndex < 0) {
        EXPECT_TRUE(starter.started.empty());
        EXPECT_FALSE(history().IsPortBusy(kCom1));
        return;
    }
    ASSERT_EQ(starter.started.size(), 1u);
    // The index counts the whole queue, other ports' events included: in FirstOfItsPort entry 0 is
    // C on COM2, so entry 1, B, is the first for COM1.
    EXPECT_EQ(starter.started[0].hisEvId, ids[std::size_t(c.expectedIndex)]);
    EXPECT_TRUE(history().IsPortBusy(kCom1));
}

// Rounds decide before queue order, and the port before both. In NeverDeferredFirst B at -1 passes
// A at 0 although A came first; in DeferredWhenNothingElseWaits C at -1 is fresher but waits for
// COM2, so A at 0 runs. In BeyondDefRetryNeverAgain both events stand at 2 with a limit of 1, so
// COM1 starts nothing though two events are queued for it.
INSTANTIATE_TEST_SUITE_P(
    Queues, StartPortTest,
    ::testing::Values(StartCase{"FirstOfItsPort", {{"C", -1}, {"B", -1}, {"A", -1}}, 1, 1},
                      StartCase{"NeverDeferredFirst", {{"A", 0}, {"B", -1}}, 1, 1},
                      StartCase{"DeferredOnceAfterTheFresh", {{"A", 1}, {"B", 0}}, 1, 1},
                      StartCase{"DeferredWhenNothingElseWaits", {{"A", 0}, {"C", -1}}, 1, 0},
                      StartCase{"BeyondDefRetryNeverAgain", {{"A", 2}, {"B", 2}}, 1, -1},
                      StartCase{"OtherPortOnly", {{"C", -1}}, 1, -1}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The queue chooses by port, machine and deferred rounds without reading every event: what it
// keeps of them must follow an update, and be read anew for the events of an earlier run.
TEST_F(HistoryTest, ChoiceFollowsUpdatesAndEventsOfAnEarlierRun)
{
    const QString a1 = queue(QStringLiteral("A"));
    const QString b = queue(QStringLiteral("B"));
    const QString a2 = queue(QStringLiteral("A"));
    {
        auto event = history().FindPendingEvent(a1);
        event->DefRetryCount = 0; // A's first event now waits a deferred round
        history().UpdateEvent(*event);
    }
    // Two passes expect the same answers: the first from the queue that took the update, the
    // second from a new queue that has nothing but the table to go by.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "as queued");
        if (reopened)
            FreeGlobalHistory();
        FakeStarter starter;
        history().StartPort(kCom1);
        ASSERT_EQ(starter.started.size(), 1u);
        EXPECT_EQ(starter.started[0].hisEvId, b) << "the fresh event goes before the deferred one";
        // GetNextEvent looks from the event it is given and puts the next one in its place. Here
        // a1 itself still waits at round 0, but a2 on the same machine is at -1 and goes first,
        // while B's event between them is not considered.
        std::unique_ptr<tHistoryEvent> onA = history().FindPendingEvent(a1);
        ASSERT_TRUE(history().GetNextEvent(onA));
        EXPECT_EQ(onA->HisEvId, a2) << "the same machine's next event, past another machine's";
        history().SetPortBusy(kCom1, false);
    }
}

TEST_F(HistoryTest, OnePortRunsOneSessionWhileAnotherPortRunsBeside)
{
    queue(QStringLiteral("A"));
    queue(QStringLiteral("B"));
    const QString onCom2 = queue(QStringLiteral("C"));
    FakeStarter starter;
    history().StartPort(kCom1);
    history().StartPort(kCom1); // busy: nothing more
    history().StartPort(kCom2);
    ASSERT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(starter.started[0].port, kCom1);
    EXPECT_EQ(starter.started[1].hisEvId, onCom2);

    // The session on COM1 ends: the port is freed and takes its next event.
    auto finished = std::move(starter.started[0].event);
    finished->Success = THistoryStatus::Successful;
    finished->Mode = QStringLiteral("History");
    // Has to come before the next StartPort: until it is stored as done, A's event still waits
    // first in the queue and would be chosen again.
    history().UpdateEvent(*finished);
    history().SetPortBusy(kCom1, false);
    history().StartPort(kCom1);
    ASSERT_EQ(starter.started.size(), 3u);
    EXPECT_EQ(starter.started[2].machineId, QStringLiteral("B"));
}

TEST_F(HistoryTest, MissingMachineIsReportedAndFreesThePort)
{
    queue(QStringLiteral("A"));
    auto event = history().FindPendingEvent(QStringLiteral("000001"));
    event->MachId = QStringLiteral("GONE");
    history().UpdateEvent(*event);
    FakeStarter starter;
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, QStringLiteral("Machine GONE does not exist"), ui::Button::Ok);
    history().StartPort(kCom1);
    EXPECT_TRUE(starter.started.empty());
    EXPECT_FALSE(history().IsPortBusy(kCom1));
    EXPECT_EQ(history().PendingList(), QStringList{QStringLiteral("000001")});
}

TEST_F(HistoryTest, PortIsFreedWhenStartingThrows)
{
    queue(QStringLiteral("A"));
    struct ThrowingStarter final : SessionStarter
    {
        // Installs itself and keeps the starter that was set before; the destructor puts that one
        // back, so no pointer to this local object stays installed after the test.
        ThrowingStarter() : previous(setSessionStarter(this)) {}
        ~ThrowingStarter() override { setSessionStarter(previous); }
        void startSession(const tMachine&, const tHistoryEvent&) override { throw std::runtime_error("no line"); }
        SessionStarter* previous;
    } starter;
    EXPECT_THROW(history().StartPort(kCom1), std::runtime_error);
    // No session runs: the port is free again, and so is the queue's own flag.
    EXPECT_FALSE(history().IsPortBusy(kCom1));
    EXPECT_FALSE(HistoryFileBusy().isBusy());
}

TEST_F(HistoryTest, NextEventIsTheSameMachinesOnTheSameLine)
{
    std::vector<EventResult> results;
    const QString a1 = queue(QStringLiteral("A"), -1, [&](EventResult r) { results.push_back(r); });
    queue(QStringLiteral("B"));
    const QString a2 = queue(QStringLiteral("A"), -1, [&](EventResult r) { results.push_back(r); });
    FakeStarter starter;
    history().StartPort(kCom1);
    ASSERT_EQ(starter.started.size(), 1u);
    std::unique_ptr<tHistoryEvent> running = std::move(starter.started[0].event);
    EXPECT_EQ(running->HisEvId, a1);

    running->Success = THistoryStatus::Successful;
    running->Mode = QStringLiteral("History");
    history().UpdateEvent(*running);
    // UpdateEvent stores the result but does not report it; the caller who queued the event hears
    // it through CallBack. So results ends up with exactly the two calls made in this test.
    running->CallBack(EventResult::Succeeded);
    // Passed by reference: the finished event goes in and A's next one comes out, so one session
    // can work through its machine's events.
    ASSERT_TRUE(history().GetNextEvent(running));
    EXPECT_EQ(running->HisEvId, a2); // A's next event, although B's is ahead
    EXPECT_EQ(history().PortRecord(kCom1)->CurrentEventId, a2);
    running->CallBack(EventResult::Failed); // the callback came back with the event
    EXPECT_EQ(results, (std::vector<EventResult>{EventResult::Succeeded, EventResult::Failed}));

    running->Success = THistoryStatus::Successful;
    history().UpdateEvent(*running);
    EXPECT_FALSE(history().GetNextEvent(running)); // B waits for a session of its own
}

TEST_F(HistoryTest, FailAllPendingMovesEverythingToHistory)
{
    queue(QStringLiteral("A"));
    queue(QStringLiteral("C"));
    queue(QStringLiteral("B"), 0);
    FreeGlobalHistory();
    history().FailAllPending();
    EXPECT_TRUE(history().PendingList().isEmpty());
    const QStringList ids = history().HistoryIds();
    ASSERT_EQ(ids.size(), 3);
    for (const QString& id : ids) {
        const auto event = history().FindHistoryEvent(id);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->Success, THistoryStatus::Failed);
        EXPECT_EQ(event->Mode, QStringLiteral("History"));
    }
}

TEST_F(HistoryTest, DamagedEventIsReportedOnceAndStays)
{
    queue(QStringLiteral("A"));
    const QString damaged = queue(QStringLiteral("B"));
    // Spoils the stored row while leaving its ID readable, so the queue can still name the event
    // in its message.
    damageRow(QStringLiteral("Pending"), QStringLiteral("HisEvId"), damaged);
    // A new queue has to read the row from the table; the one that queued the event may still know
    // it from memory.
    FreeGlobalHistory();

    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Warning, ui::Button::Ok);
    history().FailAllPending();
    history().StartPort(kCom1); // looks at it again: no second message
    showNotices();
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Event 000002 in \"Pending\" cannot be read")));
    EXPECT_EQ(history().PendingList(), QStringList{damaged});
    EXPECT_EQ(OpenPendingFile().StoredKeys(), QStringList{damaged});
    EXPECT_EQ(history().HistoryIds().size(), 1);
    const auto failed = history().FindHistoryEvent(history().HistoryIds().front());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Reason, QStringLiteral("The program ended before the event was done"));
    EXPECT_FALSE(history().IsPortBusy(kCom1));
}

TEST_F(HistoryTest, CancelClosesOnlyThatMachinesWaitingEvents)
{
    std::vector<EventResult> results;
    auto record = [&](EventResult r) { results.push_back(r); };
    queue(QStringLiteral("A"), -1, record);
    const QString b = queue(QStringLiteral("B"), -1, record);
    const QString active = queue(QStringLiteral("A"), -1, record);
    auto event = history().FindPendingEvent(active);
    // An Active event belongs to a running session, which has to end it; closing it here would
    // take it from under that session.
    event->Success = THistoryStatus::Active;
    history().UpdateEvent(*event);

    history().CancelAllEvents(QStringLiteral("A"), QStringLiteral("Logon Failed"));
    EXPECT_EQ(history().PendingList(), (QStringList{b, active}));
    // One result for two events of A: the waiting one was closed, the active one not. The caller
    // is told Failed, though the stored result is User Cancel.
    EXPECT_EQ(results, std::vector<EventResult>{EventResult::Failed});
    const auto cancelled = history().FindHistoryEvent(QStringLiteral("000000"));
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->Success, THistoryStatus::UserCancel);
    EXPECT_EQ(cancelled->Reason, QStringLiteral("Logon Failed")) << "why the machine's events were closed";
}

// Counts from {-1, -1}: failures one and two raise InitRetryCount to 0 and 1; the third finds the
// InitRetry of 2 used up, sets the count back to -1 and raises DefRetryCount to 0. The same three
// steps lead on to {-1, 1}, and two more failures to {1, 1}. The ninth failure finds both limits
// reached and closes the event as Failed.
TEST_F(HistoryTest, LogonFailureRetriesDefersThenFails)
{
    history().SetInitRetry(2);
    history().SetDefRetry(2);
    std::vector<EventResult> results;
    const QString id = queue(QStringLiteral("A"), -1, [&](EventResult r) { results.push_back(r); });
    auto look = [&] { return history().FindPendingEvent(id); };

    // Two tries a round (one immediate retry), two deferred rounds after the first.
    const std::vector<std::pair<int, int>> expected{{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& [init, def] : expected) {
        history().RetryMachineEventsLater(QStringLiteral("A"), QStringLiteral("Logon Failed"));
        const auto event = look();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->InitRetryCount, init);
        EXPECT_EQ(event->DefRetryCount, def);
        EXPECT_EQ(event->Success, THistoryStatus::Retry);
    }
    EXPECT_TRUE(results.empty());
    const auto closed = history().RetryMachineEventsLater(QStringLiteral("A"), QStringLiteral("Logon Failed"));
    EXPECT_EQ(look(), nullptr) << "out of tries";
    EXPECT_EQ(results, std::vector<EventResult>{EventResult::Failed});
    // Every try's reason is kept, the first one first.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]->Success, THistoryStatus::Failed);
    const auto failed = history().FindHistoryEvent(QStringLiteral("000000"));
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->Reason.startsWith(QStringLiteral("Logon Failed; Retry 1: the same; Retry 2: ")))
        << failed->Reason.toStdString();
    // Nine failures make the first reason and eight retries, the last seven of them at least as
    // short as this one when the cause stays the same.
    EXPECT_TRUE(failed->Reason.endsWith(QStringLiteral("; Retry 8: the same"))) << failed->Reason.toStdString();
    EXPECT_EQ(history().FindHistoryEvent(QStringLiteral("000000"))->Success, THistoryStatus::Failed);
}

TEST_F(HistoryTest, RetrySettingsComeFromTheSettingsFile)
{
    {
        const auto ini = settings::OpenSettingsFile(QStringLiteral("History"));
        ini->writeInteger(QStringLiteral("InitRetry"), 3);
        ini->writeInteger(QStringLiteral("WaitTime"), 45);
    }
    EXPECT_EQ(history().InitRetry(), 3);
    // DefRetry was not written, so its default of 1 applies.
    EXPECT_EQ(history().DefRetry(), 1);
    EXPECT_EQ(history().WaitTime(), 45);
}

TEST_F(HistoryTest, PortRecordsLiveWhileBusyOrWindowed)
{
    EXPECT_EQ(history().PortIndex(kCom1), -1);
    history().SetPortBusy(kCom1, true);
    history().SetPortBusy(kCom2, true);
    EXPECT_EQ(history().PortIndex(kCom2), 1);
    history().SetPortBusy(kCom1, false);
    // Neither busy nor shown in a window, COM1 loses its record, and COM2 moves down from index 1
    // to 0. An index is therefore good only until the records next change.
    EXPECT_EQ(history().PortIndex(kCom1), -1);
    EXPECT_EQ(history().PortIndex(kCom2), 0);
    EXPECT_FALSE(history().IsPortBusy(QStringLiteral("Direct to COM9")));
}

TEST_F(HistoryTest, ListsPortsAndTheirEventsInQueueOrder)
{
    queue(QStringLiteral("C"));
    const QString a = queue(QStringLiteral("A"));
    const QString b = queue(QStringLiteral("B"));
    // Ports come in the order of their first waiting event, not by name: C was queued first, so
    // COM2 leads.
    EXPECT_EQ(history().ListPorts(), (QStringList{kCom2, kCom1}));
    const auto events = history().ListPortEvents(kCom1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->HisEvId, a);
    EXPECT_EQ(events[1]->HisEvId, b);
}

TEST_F(HistoryTest, ReplacedActionIsQueuedUnderTheOldName)
{
    FakeChooser chooser;
    chooser.reportAnswer = QStringLiteral("Sales");
    queue(QStringLiteral("A"));
    auto event = history().FindPendingEvent(QStringLiteral("000001"));
    const auto machine = FindMachine(QStringLiteral("A"));
    std::unique_ptr<tActn> picked;
    // The choice is answered through a callback that receives the new action, or null when the
    // user picks none. The offer leaves the event as it is; the change is made by
    // ReplaceEventActn.
    history().OfferAnotherActn(*event, *machine, [&](std::unique_ptr<tActn> actn) { picked = std::move(actn); });
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->DispTitle(), QStringLiteral("REPORT POLL - Sales"));
    // On success the pointer holds the newly queued event: it has the new ID 000002 and the chosen
    // action, but keeps the script name of the one it replaces.
    ASSERT_TRUE(history().ReplaceEventActn(event, *machine, *picked));
    EXPECT_EQ(event->HisEvId, QStringLiteral("000002"));
    EXPECT_EQ(event->ScriptId, QStringLiteral("Prompted"));
    EXPECT_EQ(event->Actn()->DispTitle(), QStringLiteral("REPORT POLL - Sales"));

    chooser.reportAnswer.reset();
    // Needed because the check inside the callback would pass unnoticed if the callback were never
    // called.
    bool answered = false;
    history().OfferAnotherActn(*event, *machine, [&](std::unique_ptr<tActn> actn) {
        answered = true;
        EXPECT_EQ(actn, nullptr);
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(event->HisEvId, QStringLiteral("000002"));
}

// After "Send a Prog" the offer is of another program to send, from the send list.
TEST_F(HistoryTest, OfferAfterAProgramSendIsOfAnotherSend)
{
    FakeChooser chooser;
    chooser.programAnswer = QStringLiteral("Items");
    // The table holds no rows: its send clears the register's, and is asked about first.
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Confirmation,
                    QStringLiteral("Items holds no rows: sending it clears the register's own Items table.\n\n"
                                   "Send it all the same?"),
                    ui::Button::Yes);
    const auto machine = FindMachine(QStringLiteral("A"));
    auto sent = tActn::Create<tActnPrgSnd>(machine.get(), *machine->Ecr());
    sent->SetPrg(machine->Ecr()->ClonePrgByName(QStringLiteral("Items")).get());
    // This event is not queued: the offer goes by the kind of its action, and a program send leads
    // to the list of programs instead of the reports.
    const tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Send a Prog"), QStringLiteral("A"),
                              machine->CommPort(), *sent, {});
    std::unique_ptr<tActn> picked;
    history().OfferAnotherActn(event, *machine, [&](std::unique_ptr<tActn> actn) { picked = std::move(actn); });
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->DispTitle(), QStringLiteral("PROGRAM SEND - Items"));
    QStringList sendList;
    machine->Ecr()->PrgsForList(ModelChooser::ProgramList::ToSend, sendList);
    EXPECT_EQ(chooser.programNames, sendList);
}

// A send of a table with no rows the user chose asks first, "No" the default: No queues nothing,
// Yes the send; a table with rows is sent without a question.
TEST_F(HistoryTest, ASendOfAnEmptyTableTheUserChoseIsAskedAbout)
{
    FakeChooser chooser;
    chooser.programAnswer = QStringLiteral("Items");
    FakeStarter starter;
    const auto machine = FindMachine(QStringLiteral("A"));
    const QString question =
        QStringLiteral("Items holds no rows: sending it clears the register's own Items table.\n\nSend it all the same?");
    // No comes first so that it leaves the queue empty and the single event after Yes can come
    // from that answer alone.
    for (const ui::Button answer : {ui::Button::No, ui::Button::Yes}) {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Confirmation, question, answer);
        history().SendAPrg(*machine);
        EXPECT_EQ(prompter.shown().back().buttons, ui::Button::Yes | ui::Button::No);
        EXPECT_EQ(history().ListPortEvents(kCom1).size(), answer == ui::Button::Yes ? 1u : 0u);
    }
    // Takes away the send queued by Yes; otherwise the last count would be 2 and not the 1 of the
    // send without a question.
    history().ClearAllEvents();

    tEcrPrg& items = *machine->Ecr()->FindPrgByClass(tEcrPrgTestItem::StaticClass().Name());
    db::Table& rows = items.OpenTable();
    rows.append();
    rows.setValue(QStringLiteral("PLU Num"), 7);
    rows.post();
    items.CloseTable();
    testsupport::ScriptedPrompter quiet; // nothing is asked
    history().SendAPrg(*machine);
    EXPECT_EQ(history().ListPortEvents(kCom1).size(), 1u);
}

TEST_F(HistoryTest, SendAllQueuesEveryProgramOfTheSendAllList)
{
    FakeStarter starter;
    const auto machine = FindMachine(QStringLiteral("A"));
    // Queues the programs and also starts the port, which is why the starter has a session
    // although no StartPort is called here.
    history().SendAllPrg(*machine);
    const auto events = history().ListPortEvents(kCom1);
    ASSERT_EQ(events.size(), 1u); // "Flags" is left out of "send all"
    EXPECT_EQ(events[0]->ScriptId, QStringLiteral("Send All"));
    EXPECT_EQ(events[0]->Actn()->DispTitle(), QStringLiteral("PROGRAM SEND - Items"));
    EXPECT_EQ(starter.started.size(), 1u);
}

TEST_F(HistoryTest, ClearAllEventsEmptiesBothTablesAndTheQueue)
{
    const QString finished = queue(QStringLiteral("A"));
    auto event = history().FindPendingEvent(finished);
    ASSERT_NE(event, nullptr);
    history().MoveToHistory(*event);
    queue(QStringLiteral("B"));
    const QString damaged = queue(QStringLiteral("C"));
    // An unreadable row has to go too. Clearing by way of the readable events would leave it
    // behind.
    damageRow(QStringLiteral("Pending"), QStringLiteral("HisEvId"), damaged);
    ASSERT_EQ(history().PendingList().size(), 2);

    history().ClearAllEvents();
    EXPECT_TRUE(OpenPendingFile().IsEmpty());
    EXPECT_TRUE(OpenHistoryFile().IsEmpty());
    EXPECT_TRUE(history().PendingList().isEmpty());
    EXPECT_EQ(history().NextPendingId(), QStringLiteral("000001"));
    // The queue goes on from the empty tables.
    FakeStarter starter;
    queue(QStringLiteral("A"));
    history().StartPort(kCom1);
    EXPECT_EQ(starter.started.size(), 1u);
}

TEST_F(HistoryTest, AnyPortBusyWhileASessionRuns)
{
    EXPECT_FALSE(history().AnyPortBusy());
    history().SetPortBusy(kCom2, true);
    EXPECT_TRUE(history().AnyPortBusy());
    history().SetPortBusy(kCom2, false);
    EXPECT_FALSE(history().AnyPortBusy());
}

} // namespace
