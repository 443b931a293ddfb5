/*
 * Opens the event window on events put into the queue by the test, and checks its grid, its
 * buttons and what they do to the "Pending" and "History" tables. The name given to
 * TfmHistoryMaint decides its kind: "History" lists finished events to retry or delete, a port's
 * name lists the events waiting for that port to cancel. A typical test puts the rows in place
 * first, then makes the window, selects rows, clicks, and reads the tables back through the global
 * tHistory. Closed windows are deleted by posted events, which a test has to send before it can
 * find one gone.
 */
#include "comm/queue/history_window.h"

#include "comm/queue/history.h"
#include "platform/ui/window_placement.h"
#include "tests/comm/queue/queue_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using queuetest::FakeStarter;
using queuetest::QueueTest;

using testsupport::kCom1;
const QString kHistoryCom2 = QStringLiteral("Direct to COM2");
const QString kHistory = QStringLiteral("History");

class HistoryWindowTest : public QueueTest
{
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        addMachine(QStringLiteral("A"), kCom1);
        addMachine(QStringLiteral("B"), kCom1);
        addMachine(QStringLiteral("C"), kHistoryCom2);
    }

    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // No event loop runs between tests, so the deletions are sent by hand. They have to be
        // done before the base class takes down what the windows show.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QueueTest::TearDown();
    }

    tHistory& history() { return EnsureGlobalHistory(); }

    // Queues one report event of `machine`; answers its pending ID.
    QString queue(const QString& machine, EventCallback callback = {})
    {
        const std::unique_ptr<tMachine> m = FindMachine(machine);
        auto actn = reportAction(machine);
        tHistoryEvent event(false, QStringLiteral("Sched1"), QStringLiteral("Prompted"), machine,
                            m->CommPort(), *actn, std::move(callback));
        history().AddPendingEvent(event);
        return event.HisEvId;
    }

    // Queues an event of `machine` and finishes it as `success`; answers its history ID.
    QString finished(const QString& machine, THistoryStatus success)
    {
        auto event = history().FindPendingEvent(queue(machine));
        event->Success = success;
        // These values differ from those of a fresh event: State is Polling, the counts are 1 and
        // 0 rather than -1, Calendar is true. A retry that forgot to reset one of them, or a form
        // that showed a default, is caught by that.
        event->State = THistoryStatus::Polling;
        event->InitRetryCount = 1;
        event->DefRetryCount = 0;
        event->Calendar = true;
        event->Mode = kHistory;
        history().MoveToHistory(*event);
        return event->HisEvId;
    }

    static QString cell(const TfmHistoryMaint& window, int row, int column)
    {
        const QTableWidgetItem* item = window.grdHistory()->item(row, column);
        // A cell without an item answers an empty text, so a missing one fails the comparison
        // instead of crashing the test.
        return item != nullptr ? item->text() : QString();
    }

    // deleteLater waits for an event loop to take control back; this carries out the pending
    // deletions at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

struct ColorCase
{
    const char* name;
    THistoryStatus success;
    // A colour as one number with red in the low byte, green in the middle and blue in the high
    // one: maroon is 128, half red; navy is 8388608, which is 128 * 65536, half blue; olive,
    // 32896, is 128 + 128 * 256, red and green.
    qint32 value;
};

class HistoryRowColorTest : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(HistoryRowColorTest, StoredValueOfTheResult)
{
    EXPECT_EQ(HistoryRowColorValue(GetParam().success), GetParam().value);
}

// Grey has 128 in each of the three bytes, purple in red and blue. Logon is a phase of a session
// and not an end result; it gets the same white as Successful.
INSTANTIATE_TEST_SUITE_P(
    Results, HistoryRowColorTest,
    ::testing::Values(ColorCase{"ActiveMaroon", THistoryStatus::Active, 128},
                      ColorCase{"PendingNavy", THistoryStatus::Pending, 8388608},
                      ColorCase{"RetryTeal", THistoryStatus::Retry, 8421376},
                      ColorCase{"UserCancelOlive", THistoryStatus::UserCancel, 32896},
                      ColorCase{"FailedGrey", THistoryStatus::Failed, 8421504},
                      ColorCase{"RetrySuccessPurple", THistoryStatus::SuccessWithRetry, 8388736},
                      ColorCase{"SuccessfulWhite", THistoryStatus::Successful, 16777215},
                      ColorCase{"PhaseCodeWhite", THistoryStatus::Logon, 16777215}),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

TEST_F(HistoryWindowTest, ListsFinishedEventsInKeyOrder)
{
    clock.setNow(QDateTime(QDate(2003, 2, 7), QTime(15, 4, 9)));
    finished(QStringLiteral("A"), THistoryStatus::Failed);
    finished(QStringLiteral("C"), THistoryStatus::Successful);
    queue(QStringLiteral("B")); // still queued: not in the history window

    TfmHistoryMaint window(kHistory);
    EXPECT_EQ(window.windowTitle(), kHistory);
    EXPECT_TRUE(window.pnlHistory()->isEnabled());
    // Of the two button panels one is enabled, by the kind of window: this one has no port whose
    // events could be cancelled.
    EXPECT_FALSE(window.pnlComPort()->isEnabled());
    ASSERT_EQ(window.grdHistory()->rowCount(), 2);
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColId), QStringLiteral("000000"));
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColMachineId), QStringLiteral("A"));
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColType), QStringLiteral("Report"));
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColEventName), QStringLiteral("Sales"));
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColSuccessful), QStringLiteral("Failed"));
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColDate), QStringLiteral("02/07/2003"));
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColTime), QStringLiteral("3:04:09 PM"));
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColColor), QStringLiteral("8421504"));
    EXPECT_EQ(cell(window, 1, TfmHistoryMaint::ColId), QStringLiteral("000001"));
    EXPECT_EQ(cell(window, 1, TfmHistoryMaint::ColColor), QStringLiteral("16777215"));
    EXPECT_TRUE(window.grdHistory()->isColumnHidden(TfmHistoryMaint::ColColor));
}

TEST_F(HistoryWindowTest, IsAWindowOfItsOwnWithEveryTimeShownWhole)
{
    // A two-digit hour and the long "Success With Retry" give wide cells, which columns sized for
    // shorter values would cut off.
    clock.setNow(QDateTime(QDate(2003, 12, 28), QTime(22, 48, 59)));
    finished(QStringLiteral("A"), THistoryStatus::SuccessWithRetry);

    QWidget mainWindow;
    TfmHistoryMaint window(kHistory, &mainWindow);
    // A QWidget with a parent is normally placed inside it, so having mainWindow as parent must
    // not turn this one into a child area.
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(ui::availableArea(&window).contains(window.frameGeometry()));
    const QFontMetrics metrics(window.grdHistory()->font());
    for (int column : {int(TfmHistoryMaint::ColTime), int(TfmHistoryMaint::ColDate),
                       int(TfmHistoryMaint::ColSuccessful)}) {
        // The cell's text starts 2 units in.
        EXPECT_GE(window.grdHistory()->columnWidth(column),
                  metrics.horizontalAdvance(cell(window, 0, column)) + 2)
            << cell(window, 0, column).toStdString();
    }
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColTime), QStringLiteral("10:48:59 PM"));

    // Ten events in view, and the window still on a 1024x768 screen.
    window.show();
    QTableWidget* grid = window.grdHistory();
    EXPECT_GE(grid->viewport()->height(), TfmHistoryMaint::kRowsInView * grid->verticalHeader()->defaultSectionSize());
    EXPECT_LE(window.frameGeometry().height(), 768);
}

TEST_F(HistoryWindowTest, RetryQueuesAFailedEventAgainAndStartsItsPort)
{
    finished(QStringLiteral("A"), THistoryStatus::Failed);
    const QString kept = finished(QStringLiteral("B"), THistoryStatus::Successful);
    // The clock moves on between the end of the event and its retry, so Created can be seen to be
    // the time of the retry.
    clock.setNow(QDateTime(QDate(2004, 5, 6), QTime(7, 8, 9)));
    FakeStarter starter;

    // Made on the heap, because the window is deleted after a Retry that succeeds; the QPointer
    // turns null when that happens.
    QPointer<TfmHistoryMaint> window = new TfmHistoryMaint(kHistory);
    window->show();
    window->selectRows({0});
    window->button(QStringLiteral("Retry"))->click();

    ASSERT_EQ(history().PendingList(), QStringList{QStringLiteral("000000")}); // the first of an empty queue
    EXPECT_EQ(history().HistoryIds(), QStringList{kept});
    ASSERT_EQ(starter.started.size(), 1u);
    const tHistoryEvent& started = *starter.started[0].event;
    EXPECT_EQ(started.HisEvId, QStringLiteral("000000"));
    EXPECT_EQ(started.MachId, QStringLiteral("A"));
    EXPECT_EQ(started.ScriptId, QStringLiteral("User Retry"));
    EXPECT_EQ(started.SchedId, QStringLiteral("User"));
    EXPECT_EQ(started.Mode, kCom1);
    EXPECT_EQ(started.Success, THistoryStatus::Pending);
    EXPECT_EQ(started.State, THistoryStatus::Pending);
    // The finished event had 1 and 0 here. Back at -1, it has its full number of tries again.
    EXPECT_EQ(started.InitRetryCount, -1);
    EXPECT_EQ(started.DefRetryCount, -1);
    EXPECT_FALSE(started.Calendar);
    EXPECT_EQ(started.Created, clock.now());
    ASSERT_NE(started.Actn(), nullptr);
    EXPECT_EQ(started.Actn()->DispTitle(), QStringLiteral("REPORT POLL - Sales"));
    EXPECT_TRUE(history().IsPortBusy(kCom1));

    // The history window no longer matches "History" and has gone.
    flushDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(HistoryWindowTest, RetryOfEventsOnTwoPortsStartsEachPortOnce)
{
    finished(QStringLiteral("A"), THistoryStatus::Failed);
    finished(QStringLiteral("B"), THistoryStatus::UserCancel);
    finished(QStringLiteral("C"), THistoryStatus::Successful);
    FakeStarter starter;

    auto* window = new TfmHistoryMaint(kHistory);
    // Failed, User Cancel and Successful can each be retried; what counts is that the event is
    // finished, not how it ended.
    window->selectRows({0, 1, 2});
    window->RetryClick();

    EXPECT_EQ(history().PendingList().size(), 3);
    EXPECT_TRUE(history().HistoryIds().isEmpty());
    ASSERT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(starter.started[0].port, kCom1);
    EXPECT_EQ(starter.started[0].machineId, QStringLiteral("A")); // first seen, first started
    EXPECT_EQ(starter.started[1].port, kHistoryCom2);
}

TEST_F(HistoryWindowTest, RetryOfAnEventNotYetFinishedIsRefused)
{
    // An event left Active (a session was cut off) may stand in "History".
    auto event = history().FindPendingEvent(queue(QStringLiteral("A")));
    event->Success = THistoryStatus::Active;
    // MoveToHistory takes the event with the result it has, so an Active one can get there. The ID
    // for the message is read after the move, which changes it.
    history().MoveToHistory(*event);
    const QString id = event->HisEvId;
    FakeStarter starter;
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, QStringLiteral("Event %1 must be canceled first").arg(id),
                    ui::Button::Ok);

    auto* window = new TfmHistoryMaint(kHistory);
    window->selectRows({0});
    window->RetryClick();

    EXPECT_TRUE(history().PendingList().isEmpty());
    EXPECT_EQ(history().HistoryIds(), QStringList{id});
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(HistoryWindowTest, DeleteRemovesTheSelectedRowsWithoutAsking)
{
    finished(QStringLiteral("A"), THistoryStatus::Failed);
    const QString second = finished(QStringLiteral("B"), THistoryStatus::Successful);
    finished(QStringLiteral("C"), THistoryStatus::Successful);
    testsupport::ScriptedPrompter prompter; // no confirmation

    TfmHistoryMaint window(kHistory);
    // Rows with a gap between them: removing row 0 first makes row 2 into row 1, so the events
    // have to be settled before the grid changes.
    window.selectRows({0, 2});
    window.DeleteClick();

    EXPECT_EQ(history().HistoryIds(), QStringList{second});
    ASSERT_EQ(window.grdHistory()->rowCount(), 1);
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColId), second);

    window.selectRows({});
    window.DeleteClick(); // nothing selected: nothing happens
    EXPECT_EQ(history().HistoryIds(), QStringList{second});
}

TEST_F(HistoryWindowTest, RecordsThatCannotBeReadAreListedAndDeletedFromTheirOwnTable)
{
    const QString damagedDone = finished(QStringLiteral("A"), THistoryStatus::Failed);
    const QString kept = finished(QStringLiteral("B"), THistoryStatus::Successful);
    // Each finished event left "Pending" empty behind it, and they took 000000 and 000001 in
    // "History". C is therefore queued as 000001 again, the ID that B's finished event has.
    const QString damagedQueued = queue(QStringLiteral("C"));
    const QString stillQueued = queue(QStringLiteral("A"));
    // The queued record has the ID of a history record, which its deletion must leave alone.
    ASSERT_EQ(damagedQueued, kept);
    damageRow(QStringLiteral("History"), QStringLiteral("HisEvId"), damagedDone);
    damageRow(QStringLiteral("Pending"), QStringLiteral("HisEvId"), damagedQueued);

    testsupport::ScriptedPrompter prompter;
    // One warning for each damaged record. The count is checked again at the end, since opening a
    // second window, retrying and deleting meet the same records without a further message.
    prompter.expect(ui::MessageKind::Warning, ui::Button::Ok).expect(ui::MessageKind::Warning, ui::Button::Ok);
    TfmHistoryMaint window(kHistory);
    // Two rows come from "History" and one from "Pending". The queued record is listed here
    // because it cannot be read; A's readable one is left to the port's window.
    ASSERT_EQ(window.grdHistory()->rowCount(), 3);
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColId), damagedDone);
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColSuccessful), QStringLiteral("Cannot be read"));
    // An unreadable record cannot tell its event name, so this column says which table it is in.
    // That is what tells row 1 from row 2, which have the same ID.
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColEventName), QStringLiteral("History"));
    EXPECT_EQ(cell(window, 1, TfmHistoryMaint::ColId), kept);
    EXPECT_EQ(cell(window, 1, TfmHistoryMaint::ColSuccessful), QStringLiteral("Successful"));
    EXPECT_EQ(cell(window, 2, TfmHistoryMaint::ColId), damagedQueued);
    EXPECT_EQ(cell(window, 2, TfmHistoryMaint::ColEventName), QStringLiteral("Pending"));

    // Neither is queued again; both go with Delete, each from its own table.
    FakeStarter starter;
    // A second window, as RetryClick may close and delete the one it is called on; the first is
    // still needed for Delete.
    QPointer<TfmHistoryMaint> retried = new TfmHistoryMaint(kHistory);
    retried->selectRows({0, 2});
    retried->RetryClick();
    flushDeletes();
    EXPECT_TRUE(starter.started.empty());
    EXPECT_EQ(history().HistoryIds().size(), 2);
    window.selectRows({0, 2});
    window.DeleteClick();
    EXPECT_EQ(history().HistoryIds(), QStringList{kept});
    EXPECT_EQ(history().PendingList(), QStringList{stillQueued});
    EXPECT_EQ(OpenPendingFile().StoredKeys(), QStringList{stillQueued});
    showNotices();
    EXPECT_EQ(prompter.shown().size(), 2u) << prompter.texts().join(u'\n').toStdString();
}

TEST_F(HistoryWindowTest, PropertiesShowEveryFieldWithRetryCountsAsTries)
{
    clock.setNow(QDateTime(QDate(2003, 2, 7), QTime(9, 0, 5)));
    finished(QStringLiteral("A"), THistoryStatus::SuccessWithRetry);
    std::map<QString, QString> shown;
    QString caption;
    // Takes the place of running the dialog: the function gets it, reads the fields and answers as
    // if it had been accepted, so PropertiesClick returns without a user.
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        // A cast to a reference throws when another dialog turns up, so the test fails instead of
        // reading from null.
        auto& form = dynamic_cast<TfmHistoryEventMaint&>(dialog);
        caption = form.windowTitle();
        for (const char* label : {"Event Id", "Machine Id", "Type", "Event Name", "Successful", "Date",
                                  "Time", "Mode", "State", "Initial Retry Count", "Deferred Retry Count",
                                  "Started By Calendar", "Schedule Id", "Script Id", "ComPort"})
            shown[QString::fromLatin1(label)] = form.fieldText(QString::fromLatin1(label));
        return int(QDialog::Accepted);
    });

    TfmHistoryMaint window(kHistory);
    window.selectRows({0});
    window.PropertiesClick();

    EXPECT_EQ(caption, QStringLiteral("Sales"));
    EXPECT_EQ(shown[QStringLiteral("Event Id")], QStringLiteral("000000"));
    EXPECT_EQ(shown[QStringLiteral("Machine Id")], QStringLiteral("A"));
    EXPECT_EQ(shown[QStringLiteral("Type")], QStringLiteral("Report"));
    EXPECT_EQ(shown[QStringLiteral("Successful")], QStringLiteral("Success With Retry"));
    EXPECT_EQ(shown[QStringLiteral("Date")], QStringLiteral("02/07/2003"));
    EXPECT_EQ(shown[QStringLiteral("Time")], QStringLiteral("9:00:05 AM"));
    EXPECT_EQ(shown[QStringLiteral("Mode")], kHistory);
    EXPECT_EQ(shown[QStringLiteral("State")], QStringLiteral("Polling"));
    // Counts are stored from -1 and shown as tries used, one higher: stored 1 reads 2, stored 0
    // reads 1.
    EXPECT_EQ(shown[QStringLiteral("Initial Retry Count")], QStringLiteral("2"));
    EXPECT_EQ(shown[QStringLiteral("Deferred Retry Count")], QStringLiteral("1"));
    EXPECT_EQ(shown[QStringLiteral("Started By Calendar")], QStringLiteral("True"));
    EXPECT_EQ(shown[QStringLiteral("Schedule Id")], QStringLiteral("Sched1"));
    EXPECT_EQ(shown[QStringLiteral("Script Id")], QStringLiteral("Prompted"));
    EXPECT_EQ(shown[QStringLiteral("ComPort")], kCom1);
}

TEST_F(HistoryWindowTest, NewEventShowsNoTriesUsed)
{
    const QString id = queue(QStringLiteral("A"));
    const auto event = history().FindPendingEvent(id);
    // The form works on an event alone, without the list window. An unused count is stored as -1
    // and shown as 0.
    TfmHistoryEventMaint form(*event);
    EXPECT_EQ(form.fieldText(QStringLiteral("Initial Retry Count")), QStringLiteral("0"));
    EXPECT_EQ(form.fieldText(QStringLiteral("Deferred Retry Count")), QStringLiteral("0"));
    EXPECT_EQ(form.fieldText(QStringLiteral("Started By Calendar")), QStringLiteral("False"));
}

TEST_F(HistoryWindowTest, PortWindowCancelsQueuedEventsAsUserCancel)
{
    std::vector<EventResult> results;
    const QString first = queue(QStringLiteral("A"), [&](EventResult r) { results.push_back(r); });
    queue(QStringLiteral("C")); // COM2: not this port's
    const QString third = queue(QStringLiteral("B"));

    TfmHistoryMaint window(kCom1);
    EXPECT_TRUE(window.pnlComPort()->isEnabled());
    EXPECT_FALSE(window.pnlHistory()->isEnabled());
    ASSERT_EQ(window.EventList().size(), 2u);
    ASSERT_EQ(window.grdHistory()->rowCount(), 2);
    EXPECT_EQ(cell(window, 1, TfmHistoryMaint::ColId), third);
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColSuccessful), QStringLiteral("Pending"));

    window.selectRows({0});
    window.button(QStringLiteral("Cancel Event"))->click();

    // The callback is told Failed for a cancel; that it was the user's doing is found in the
    // stored event.
    EXPECT_EQ(results, std::vector<EventResult>{EventResult::Failed});
    EXPECT_FALSE(history().PendingList().contains(first));
    ASSERT_EQ(history().HistoryIds().size(), 1);
    const auto cancelled = history().FindHistoryEvent(history().HistoryIds().front());
    EXPECT_EQ(cancelled->Success, THistoryStatus::UserCancel);
    EXPECT_EQ(cancelled->Mode, kHistory);
    // The window follows the queue.
    ASSERT_EQ(window.grdHistory()->rowCount(), 1);
    EXPECT_EQ(cell(window, 0, TfmHistoryMaint::ColId), third);

    window.CancelAllClick();
    EXPECT_TRUE(window.EventList().empty());
    EXPECT_EQ(history().PendingList().size(), 1); // COM2's event stays
    EXPECT_EQ(history().HistoryIds().size(), 2);
}

TEST_F(HistoryWindowTest, PortWindowPressesCancelOfTheRunningSession)
{
    auto event = history().FindPendingEvent(queue(QStringLiteral("A")));
    // An Active event is in the hands of a session, so the window does not move it to "History"
    // itself; it has to ask the session to stop.
    event->Success = THistoryStatus::Active;
    history().UpdateEvent(*event);

    // The session's window, as the queue sees it: its caption and its Cancel button.
    QWidget session;
    session.setWindowTitle(QStringLiteral("Communicating with: A"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &session);
    // The button goes by this object name and its window by the machine in the caption. The second
    // window has the same button name and differs in caption alone, so a search by button name
    // could press the wrong one.
    cancel->setObjectName(QStringLiteral("btnCancel"));
    int presses = 0;
    QObject::connect(cancel, &QPushButton::clicked, &session, [&] { ++presses; });
    QWidget other;
    other.setWindowTitle(QStringLiteral("Communicating with: B"));
    auto* otherCancel = new QPushButton(QStringLiteral("Cancel"), &other);
    otherCancel->setObjectName(QStringLiteral("btnCancel"));
    int otherPresses = 0;
    QObject::connect(otherCancel, &QPushButton::clicked, &other, [&] { ++otherPresses; });
    session.show();
    other.show();

    TfmHistoryMaint window(kCom1);
    window.selectRows({0});
    window.CancelEventClick();

    EXPECT_EQ(presses, 1);
    EXPECT_EQ(otherPresses, 0);
    EXPECT_EQ(history().PendingList().size(), 1); // the session finishes it
}

TEST_F(HistoryWindowTest, PortWindowRefusesRetryAndDeleteOfQueuedEvents)
{
    const QString id = queue(QStringLiteral("A"));
    finished(QStringLiteral("B"), THistoryStatus::Failed); // history 000000 must stay untouched
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, QStringLiteral("Event %1 must be canceled first").arg(id),
                    ui::Button::Ok);
    prompter.expect(ui::MessageKind::Information, QStringLiteral("Event %1 must be canceled first").arg(id),
                    ui::Button::Ok);
    FakeStarter starter;

    TfmHistoryMaint window(kCom1);
    window.selectRows({0});
    window.RetryClick();
    window.DeleteClick();

    EXPECT_EQ(history().HistoryIds(), QStringList{QStringLiteral("000000")});
    EXPECT_EQ(history().PendingList(), QStringList{id});
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(HistoryWindowTest, MovesKeepWithinTheRows)
{
    for (int i = 0; i < 3; ++i)
        finished(QStringLiteral("A"), THistoryStatus::Successful);
    TfmHistoryMaint window(kHistory);
    // Row by row: First gives 0, Prev stays at 0, Next gives 1, Last gives 2 and Next stays at 2.
    // The selection neither wraps around nor becomes empty at the ends.
    window.FirstClick();
    window.PrevClick();
    EXPECT_EQ(window.selectedRows(), std::vector<int>{0});
    window.NextClick();
    EXPECT_EQ(window.selectedRows(), std::vector<int>{1});
    window.LastClick();
    window.NextClick();
    EXPECT_EQ(window.selectedRows(), std::vector<int>{2});
}

TEST_F(HistoryWindowTest, QueueOpensOneWindowPerNameAndForgetsItOnClose)
{
    // Connects the queue to the window class before ShowHistory asks for a window; the queue's own
    // record holds a plain QWidget.
    installHistoryWindows();
    history().ShowHistory(kHistory);
    // The record is looked up under the window's name, "History", as a port's is under the port.
    // This pointer is not used after the window closes, because the record goes with it.
    const tHisMaint* record = history().PortRecord(kHistory);
    ASSERT_NE(record, nullptr);
    QPointer<QWidget> window = record->Window;
    ASSERT_FALSE(window.isNull());
    EXPECT_NE(qobject_cast<TfmHistoryMaint*>(window.data()), nullptr);

    ShowHistoryWindow(); // raises the open one
    EXPECT_EQ(history().PortRecord(kHistory)->Window.data(), window.data());

    // Escape closes it, as it closes a dialog.
    window->activateWindow();
    // Key handling that goes through a shortcut works in the active window alone, so the test
    // waits until this one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    QTest::keyClick(window.data(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(window.isNull());
    // With the window gone and nothing busy under that name, the record is dropped and no longer
    // points to a closed window.
    EXPECT_EQ(history().PortRecord(kHistory), nullptr);
}

} // namespace
