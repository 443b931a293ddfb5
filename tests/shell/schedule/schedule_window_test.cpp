/*
 * Drives the window that runs a schedule and the one that offers an overdue run, with no real
 * waiting and no real polling. The tests call the timer handlers by hand, move a fake clock and
 * answer the queued steps through their CallBack, then look at the row texts, colours and timer
 * interval. A run starts its events tick by tick, then watches until the last has finished and
 * lets the schedule go. The last tests check the record that keeps an event from running twice for
 * the same due moment. Windows may delete themselves, so they are held in a QPointer.
 */
#include "shell/schedule/schedule_window.h"

#include "shell/schedule/event_runs.h"
#include "tests/shell/schedule/schedule_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using queuetest::FakeStarter;
using schedtest::ScheduleTest;

using testsupport::kCom1;
// A second port gives REG2 a queue of its own, so its steps can stay open while those of REG1 are
// answered.
const QString kCom2 = QStringLiteral("Direct to COM2");

// A widget deleted through deleteLater goes when the event loop gets to it, and these tests run
// none. Sending the deferred deletes explicitly makes the window disappear here, so that a
// QPointer can be checked right after.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Collects the message boxes that do not block, recognised by their object name. They stay open
// beside the run, so tests can read them after the tick that raised them.
QList<QMessageBox*> notices()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box != nullptr && box->objectName() == "Notice" && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

class ScheduleWindowTest : public ScheduleTest
{
protected:
    // The last argument is the number of steps: Two queues two, One queues a single step. Two
    // steps are the fewest that can end mixed, which the Partial row needs.
    void SetUp() override
    {
        ScheduleTest::SetUp();
        addMachine(QStringLiteral("REG1"), kCom1);
        addMachine(QStringLiteral("REG2"), kCom2);
        addScript(QStringLiteral("Two"), QStringLiteral("REG1"), 2);
        addScript(QStringLiteral("One"), QStringLiteral("REG1"), 1);
    }

    // The notices and the window go first and the pending deletes are flushed, so that no widget
    // outlives what the base fixture takes down. If the window has already deleted itself, the
    // pointer is null and the delete does nothing.
    void TearDown() override
    {
        for (QMessageBox* box : notices())
            delete box;
        delete window.data();
        flushDeletes();
        ScheduleTest::TearDown();
    }

    // Three events, run as a list now: the rows stand as REG1 One, REG1 Two, REG2 One.
    TfmSchedule* runThree(int runMode = tSchedule::RunAsListNow)
    {
        // The events are added out of row order, so the row checks also show that the window sorts
        // them. All have the same time, which leaves machine and script to decide.
        auto s = schedule(QStringLiteral("Nightly"));
        s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Two"), QTime(10, 0)));
        s->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("One"), QTime(10, 0)));
        s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("One"), QTime(10, 0)));
        s->RunMode = runMode;
        window = tSchedule::Run(std::move(s), 0);
        return window;
    }

    // The queued steps of `port`, each answered in turn.
    void answer(const QString& port, std::initializer_list<EventResult> results)
    {
        // The list is taken once, before the first answer, so an answer that changes the queue
        // does not shift the ones still to come. The count must match, or the index would run past
        // the end.
        auto events = GlobalHistory()->ListPortEvents(port);
        ASSERT_EQ(events.size(), results.size());
        std::size_t i = 0;
        for (EventResult result : results)
            events[i++]->CallBack(result);
    }

    // Turns null when the window is destroyed, whoever does it, so tests can check for that and
    // TearDown never deletes twice.
    QPointer<TfmSchedule> window;
    FakeStarter starter;
};

TEST_F(ScheduleWindowTest, RowsEndGreenRedOrMaroonAsTheirStepsEnd)
{
    runThree();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Schedule"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->PollTimer()->isActive());
    EXPECT_EQ(window->PollTimer()->interval(), TfmSchedule::kStartIntervalMs);
    ASSERT_EQ(window->lbSchedule()->count(), 3);
    EXPECT_TRUE(window->RowText(0).contains(QStringLiteral("REG1  One  Pending")));

    // Each tick starts one event, so three ticks start all three rows.
    for (int i = 0; i < 3; ++i)
        window->PollTimerTimer();
    EXPECT_EQ(window->Started(), 3);
    EXPECT_EQ(window->RowColor(0), QColor(Qt::blue));
    EXPECT_TRUE(window->RowText(2).endsWith(QStringLiteral("In Process")));
    // Both ports started; the steps carry the schedule's name.
    EXPECT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(GlobalHistory()->ListPortEvents(kCom1).front()->SchedId, QStringLiteral("Nightly"));

    // REG1's queue holds One's step (the first row started first), then Two's two.
    auto reg1 = GlobalHistory()->ListPortEvents(kCom1);
    ASSERT_EQ(reg1.size(), 3u);
    // One has a single step and it fails, so its row ends red. Two gets one success and one
    // failure, so it ends Partial and maroon. REG2's step is left open for now.
    reg1[0]->CallBack(EventResult::Failed);
    reg1[1]->CallBack(EventResult::Succeeded);
    reg1[2]->CallBack(EventResult::Failed);
    // With nothing left to start, this tick moves the timer to the watch interval. The schedule
    // must stay, since the open step still reports to one of its events.
    window->PollTimerTimer();
    EXPECT_EQ(window->PollTimer()->interval(), TfmSchedule::kWatchIntervalMs) << "REG2 is still polling";
    EXPECT_NE(window->Schedule(), nullptr);
    answer(kCom2, {EventResult::Succeeded});

    window->PollTimerTimer();
    EXPECT_EQ(window->Schedule(), nullptr) << "released once every event finished";
    EXPECT_FALSE(window->PollTimer()->isActive());
    // The schedule is gone by now, so the window has to keep the colours and texts of its rows
    // itself.
    EXPECT_EQ(window->RowColor(0), QColor(255, 0, 0)); // REG1 One: failed
    EXPECT_EQ(window->RowColor(1), QColor(128, 0, 0)); // REG1 Two: mixed
    EXPECT_EQ(window->RowColor(2), QColor(0, 128, 0)); // REG2 One: succeeded
    EXPECT_TRUE(window->RowText(1).endsWith(QStringLiteral("REG1  Two  Partial")));
    // Nothing but the rows' texts is printed.
    for (const QString& line : window->PrintLines()) {
        EXPECT_FALSE(line.contains(u'\t')) << line.toStdString();
        EXPECT_FALSE(line.isEmpty());
    }
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no installed printer, and the file size shows that something
    // was written.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("rows.pdf")));
    window->PrintRows(printer);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("rows.pdf"))).size(), 0);
}

TEST_F(ScheduleWindowTest, ClosingWhileStepsAreQueuedLeavesTheirReportsNothingToReach)
{
    runThree();
    for (int i = 0; i < 3; ++i)
        window->PollTimerTimer();
    // Cancel is pressed with all four steps still open; the flush then really destroys the window,
    // and the schedule with it.
    window->btnCancel()->click();
    flushDeletes();
    EXPECT_EQ(window, nullptr);
    // The queue still holds the steps; their reports now reach no freed event.
    answer(kCom1, {EventResult::Succeeded, EventResult::Failed, EventResult::Succeeded});
    answer(kCom2, {EventResult::Succeeded});
}

TEST_F(ScheduleWindowTest, AsScheduledCountsDownOnTheClockThenStarts)
{
    // The fake clock stands at 09:30:00.
    runThree(tSchedule::RunAsScheduled);
    // From 09:30:00 to 10:00 is 30 minutes. The next full minute is 60 s away, so the wait is held
    // to 20 s. The tick selects the row that is due next.
    window->PollTimerTimer();
    EXPECT_EQ(window->Started(), 0);
    EXPECT_EQ(window->lbNextPollTime()->text(), QStringLiteral("30 minutes."));
    EXPECT_EQ(window->PollTimer()->interval(), 20000);
    EXPECT_EQ(window->lbSchedule()->currentRow(), 0);
    // 09:30:00 plus 29 min 15 s is 09:59:15, which leaves 45 s. From here the text counts seconds,
    // so the timer has to tick each second. Another 45 s reach the due moment, and that tick
    // starts the event.
    clock.advanceMs(29 * 60 * 1000 + 15 * 1000);
    window->PollTimerTimer();
    EXPECT_EQ(window->lbNextPollTime()->text(), QStringLiteral("45 seconds."));
    EXPECT_EQ(window->PollTimer()->interval(), 1000);
    clock.advanceMs(45 * 1000);
    window->PollTimerTimer();
    EXPECT_EQ(window->Started(), 1);
    EXPECT_EQ(window->PollTimer()->interval(), TfmSchedule::kStartIntervalMs);
}

TEST_F(ScheduleWindowTest, MissingMachineOrScriptFailsItsEventWithoutAModalBox)
{
    testsupport::ScriptedPrompter prompter; // any modal box fails the test
    auto s = schedule(QStringLiteral("Broken"));
    s->AddEvent(event(QStringLiteral("GONE"), QStringLiteral("One"), QTime(10, 0)));
    s->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("Deleted"), QTime(10, 0)));
    s->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("One"), QTime(10, 0)));
    s->RunMode = tSchedule::RunAsListNow;
    // The 1 passed to Run marks this as a calendar run; the check of Calendar on the queued step
    // shows that it is carried that far.
    window = tSchedule::Run(std::move(s), 1);
    for (int i = 0; i < 3; ++i)
        window->PollTimerTimer();
    EXPECT_EQ(window->RowColor(0), QColor(255, 0, 0));
    EXPECT_EQ(window->RowColor(1), QColor(255, 0, 0));
    EXPECT_EQ(window->RowColor(2), QColor(Qt::blue)) << "the other events go on";
    QStringList texts;
    for (QMessageBox* box : notices())
        texts.append(box->text());
    // Qt promises no order for top-level widgets, so the texts are sorted before they are
    // compared.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Machine GONE does not exist"),
                                  QStringLiteral("Script Deleted does not exist")}));
    EXPECT_TRUE(GlobalHistory()->ListPortEvents(kCom2).front()->Calendar);
    EXPECT_EQ(GlobalHistory()->ListPortEvents(kCom2).size(), 1u) << "nothing ran for the missing script";
}

TEST_F(ScheduleWindowTest, AnEventThatCannotStartFailsAndTheRunGoesOn)
{
    runThree();
    {
        // The script list is held: the first event's script cannot be read now.
        BusyGuard held(ScriptFileBusy());
        window->PollTimerTimer();
    }
    // The failed event still counts as started. If it did not, the next tick would try it again
    // and the run would never get past it.
    EXPECT_EQ(window->Started(), 1);
    EXPECT_TRUE(window->PollTimer()->isActive());
    EXPECT_EQ(window->RowColor(0), QColor(255, 0, 0));
    ASSERT_EQ(notices().size(), 1);
    EXPECT_TRUE(notices().front()->text().contains(QStringLiteral("in use")));
    window->PollTimerTimer();
    EXPECT_EQ(window->RowColor(1), QColor(Qt::blue));
}

TEST_F(ScheduleWindowTest, RunWithNoEventsReleasesOnItsFirstTick)
{
    window = tSchedule::Run(schedule(QStringLiteral("Empty")), 0);
    // Run itself leaves the empty schedule in place; the first tick finds nothing to start or wait
    // for, releases it and stops the timer.
    window->PollTimerTimer();
    EXPECT_EQ(window->Schedule(), nullptr);
    EXPECT_FALSE(window->PollTimer()->isActive());
}

TEST_F(ScheduleWindowTest, OverdueWindowRunsAfterAHundredTicksOrNotAtAll)
{
    // The overdue window takes the schedule over and closes by itself, so the caller gets a
    // QPointer to see when it has gone.
    auto offer = [] {
        auto s = schedule(QStringLiteral("Late"));
        s->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("One"), QTime(10, 0)));
        auto* overdue = new TfrmOvedueSched(std::move(s));
        overdue->show();
        return QPointer<TfrmOvedueSched>(overdue);
    };
    // Counts the visible run windows, which shows whether the offer led to a run without the
    // overdue window having to report it.
    auto scheduleWindows = [] {
        int n = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            n += qobject_cast<TfmSchedule*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
        return n;
    };

    QPointer<TfrmOvedueSched> overdue = offer();
    EXPECT_EQ(overdue->windowTitle(), QStringLiteral("Schedule Overdue"));
    EXPECT_EQ(overdue->lblName()->text(), QStringLiteral("Late"));
    overdue->btnNo()->click();
    flushDeletes();
    EXPECT_EQ(overdue, nullptr);
    EXPECT_EQ(scheduleWindows(), 0);

    overdue = offer();
    // The countdown shows the ticks left, so after 99 it reads 1 and nothing has started. The
    // hundredth tick counts as consent: the run window opens and the offer closes.
    for (int i = 0; i < 99; ++i)
        overdue->TheTimerTimer();
    EXPECT_EQ(overdue->lblTimeLeft()->text(), QStringLiteral("1"));
    EXPECT_EQ(scheduleWindows(), 0);
    overdue->TheTimerTimer();
    flushDeletes();
    EXPECT_EQ(overdue, nullptr);
    ASSERT_EQ(scheduleWindows(), 1);
    // The run window was opened from inside the overdue one and is not handed back, so it has to
    // be looked up here. Storing it in the fixture's pointer lets TearDown delete it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* running = qobject_cast<TfmSchedule*>(widget)) {
            ASSERT_NE(running->Schedule(), nullptr);
            EXPECT_EQ(running->Schedule()->Calendar, 1);
            window = running;
        }
    }
}

TEST_F(ScheduleWindowTest, AnEventWhoseScriptHasNoStepsEndsAtOnce)
{
    addScript(QStringLiteral("Nothing"), QStringLiteral("REG1"), 0);
    auto s = schedule(QStringLiteral("Idle"));
    s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Nothing"), QTime(10, 0)));
    s->RunMode = tSchedule::RunAsListNow;
    window = tSchedule::Run(std::move(s), 0);
    // With no step to report back, nothing would ever finish this event later, so the tick that
    // starts it must also end it. It counts as a success, and the next tick ends the run.
    window->PollTimerTimer();
    EXPECT_TRUE(window->RowText(0).endsWith(QStringLiteral("REG1  Nothing  Successfull")));
    window->PollTimerTimer();
    EXPECT_EQ(window->Schedule(), nullptr) << "the run lets the schedule go";
    // The history may not have been created yet, since nothing was queued, so null is accepted as
    // well as an empty list.
    EXPECT_TRUE(GlobalHistory() == nullptr || GlobalHistory()->ListPortEvents(kCom1).empty())
        << "nothing was queued";
}

// An event runs once for the moment it is due, whichever window would run it: a second run as
// scheduled while the first holds the moment leaves it out, and once it ran, a run the calendar
// plans for that moment leaves it out too.
TEST_F(ScheduleWindowTest, AnEventRunsOnceForItsDueMomentWhicheverWindowRunsIt)
{
    // The fake clock stands at 09:30: today's 10:00.
    runThree(tSchedule::RunAsScheduled);
    // runThree stores its window in the fixture's pointer, so the first one is kept here before
    // the second call replaces it.
    QPointer<TfmSchedule> first = window;
    ASSERT_EQ(first->lbSchedule()->count(), 3);
    runThree(tSchedule::RunAsScheduled);
    // The first window has started nothing yet, but its plan already claims the three moments. The
    // second window therefore ends up with no rows and gives one notice for each event left out.
    EXPECT_EQ(window->lbSchedule()->count(), 0);
    ASSERT_EQ(notices().size(), 3);
    EXPECT_TRUE(notices().front()->text().contains(QStringLiteral("is not run again for")))
        << notices().front()->text().toStdString();
    delete window.data();

    // 09:30 plus 30 minutes is exactly 10:00, so all three events are due and each tick starts
    // one.
    clock.advanceMs(30 * 60 * 1000);
    for (int i = 0; i < 3; ++i)
        first->PollTimerTimer();
    EXPECT_EQ(first->Started(), 3);
    // With the first window gone, its claim can no longer be what holds the events back. What
    // follows tests the lasting record that they ran.
    delete first.data();
    flushDeletes();

    auto planned = schedule(QStringLiteral("Nightly"));
    planned->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Two"), QTime(10, 0)));
    planned->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("One"), QTime(10, 0)));
    planned->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("One"), QTime(10, 0)));
    // The keys are worked out from a newly built schedule with the same ID and events. They must
    // match those of the first run, or the record would not be found. Keys are counted from 0 and
    // events from 1.
    const QStringList keys = schedruns::EventKeys(*planned);
    for (qint32 i = 1; i <= planned->EventCount(); ++i) {
        tSchEvent& e = *planned->Event(i);
        // Due, RunKey and NextRun are set by hand, in the place of a planning step, to the very
        // moment the first window ran.
        e.Due = {clock.now().date(), QTime(10, 0)};
        e.RunKey = keys.at(i - 1);
        EXPECT_TRUE(schedruns::RanFor(e.RunKey, e.Due, 0));
        e.NextRun = clock.now();
    }
    window = tSchedule::RunAsPlanned(std::move(planned), 1);
    EXPECT_EQ(window->lbSchedule()->count(), 0);
}

TEST_F(ScheduleWindowTest, DoNotRunKeepsTheMissedMomentAsRun)
{
    auto s = schedule(QStringLiteral("Late"));
    // At 09:30 the first event is overdue and the second still ahead. Both use the same machine
    // and script, so a refusal noted too broadly would also block the 12:00 run.
    s->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("One"), QTime(9, 0)));
    s->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("One"), QTime(12, 0)));
    const QStringList keys = schedruns::EventKeys(*s);
    const QDate today = clock.now().date();
    s->Event(1)->Due = {today, QTime(9, 0)};
    s->Event(2)->Due = {today, QTime(12, 0)};
    for (qint32 i = 1; i <= 2; ++i)
        s->Event(i)->RunKey = keys.at(i - 1);
    auto* overdue = new TfrmOvedueSched(std::move(s));
    // Refusing records the 09:00 moment as run although nothing ran, so it is not offered again.
    // The 12:00 moment stays open for its normal run.
    overdue->btnNo()->click();
    flushDeletes();
    EXPECT_TRUE(schedruns::RanFor(keys.at(0), {today, QTime(9, 0)}, 0)) << "offered once";
    EXPECT_FALSE(schedruns::RanFor(keys.at(1), {today, QTime(12, 0)}, 0)) << "still ahead: not run";
}

} // namespace
