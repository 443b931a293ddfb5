/*
 * Takes the program's start-up objects through a run on a test data folder and checks what the
 * first and later activations of the main window do. Most tests prepare the folder, call start()
 * and then call FormActivate() by hand. The first activation makes the global history and the
 * machine file, ends events left in "Pending" as failed and sends the "open" notice; later ones
 * send the notice only. Whatever an earlier run should have left must therefore be stored, and its
 * files or queue closed, before start(). The other tests cover the calendar timer, closing the
 * window and the regional formats.
 */
#include "shell/startup.h"

#include "comm/queue/history.h"
#include "comm/queue/scripts.h"
#include "core/machines/machine_file.h"
#include "core/settings/settings_file.h"
#include "core/settings/wait_message.h"
#include "platform/base/locale_profile.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/serial/timer_policy.h"
#include "shell/button_menus.h"
#include "shell/effector.h"
#include "shell/main_menu.h"
#include "shell/open_notice.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using shelltest::ShellTest;

using testsupport::kCom1;

class StartupTest : public ShellTest
{
protected:
    // Leaves `count` report events in "Pending" as a run that ended while they waited would.
    void leavePending(int count)
    {
        // The machine comes first because each event records its id and port.
        addMachine(QStringLiteral("M1"), kCom1);
        const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M1"));
        for (int i = 0; i < count; ++i) {
            const auto actn = reportAction(QStringLiteral("M1"));
            const tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Prompted"), machine->MachineId(),
                                      machine->CommPort(), *actn, {});
            EnsureGlobalHistory().AddPendingEvent(event);
        }
        // Lets go of the queue made above, so that start-up meets the events as stored rows, as a
        // new process would, and not a live queue.
        FreeGlobalHistory();
    }

    // Looks through all top-level widgets by type, hidden ones included, so false means that the
    // wait window is gone and not just out of sight.
    static bool waitWindowOpen()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<settings::TfrmWaitMessage*>(w) != nullptr)
                return true;
        return false;
    }
};

TEST_F(StartupTest, FirstActivationOnAnEmptyFolderMakesTheQueueAndSaysTheProgramIsOpen)
{
    shell::Startup& s = start();
    // Start-up order: the window and the command module exist and are the program's.
    EXPECT_EQ(frmMainMenu(), &s.mainForm());
    EXPECT_EQ(dmEffector(), &s.effector());
    EXPECT_EQ(s.mainForm().windowTitle(), QStringLiteral("ZELKOR Systems"));
    EXPECT_EQ(s.mainForm().DataDirectory(), root.root());
    // Nothing of the queue is made before the window is first activated.
    EXPECT_EQ(GlobalHistory(), nullptr);
    // Null here and set after FormActivate() below: together the checks pin the making of the file
    // to the activation.
    EXPECT_EQ(MachineFile(), nullptr);

    s.mainForm().FormActivate();

    EXPECT_FALSE(s.mainForm().isFirstActivationPending());
    // An ASSERT, since the checks that follow go through the pointer.
    ASSERT_NE(GlobalHistory(), nullptr);
    EXPECT_NE(MachineFile(), nullptr);
    EXPECT_TRUE(GlobalHistory()->PendingList().isEmpty());
    EXPECT_TRUE(GlobalHistory()->HistoryIds().isEmpty());
    EXPECT_FALSE(waitWindowOpen());
    EXPECT_EQ(s.notice().sent(), 1);
}

TEST_F(StartupTest, EventsLeftPendingByAnEarlierRunEndFailedInHistory)
{
    leavePending(3);
    shell::Startup& s = start();
    {
        // In place before the activation, so that any start the activation asked for would be
        // recorded in `started`.
        queuetest::FakeStarter starter;
        s.mainForm().FormActivate();
        // Failing them starts nothing.
        EXPECT_TRUE(starter.started.empty());
    }

    ASSERT_NE(GlobalHistory(), nullptr);
    EXPECT_TRUE(GlobalHistory()->PendingList().isEmpty());
    const QStringList ids = GlobalHistory()->HistoryIds();
    // One history record for each of the three events left pending; none is lost or doubled.
    ASSERT_EQ(ids.size(), 3);
    for (const QString& id : ids) {
        const auto event = GlobalHistory()->FindHistoryEvent(id);
        ASSERT_NE(event, nullptr) << id.toStdString();
        EXPECT_EQ(event->Success, THistoryStatus::Failed) << id.toStdString();
        EXPECT_EQ(event->MachId, QStringLiteral("M1"));
    }
    EXPECT_FALSE(waitWindowOpen());
}

TEST_F(StartupTest, DamagedFirstRowsDoNotStopTheStartUpAndCanBeDeleted)
{
    leavePending(3);
    // "A0" sorts before "M1", which makes the row to be damaged the first one. The pending events
    // belong to M1, which stays readable.
    addMachine(QStringLiteral("A0"), kCom1);
    const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M1"));
    for (const QString& id : {QStringLiteral("Alpha"), QStringLiteral("Zulu")}) {
        // Both scripts are made for M1's model, so the damage to A0 does not touch them.
        auto script = tScrpt::Create(machine->Ecr());
        script->ScrptID = id;
        AddScript(*script);
    }
    // The first machine, the first script and the first pending event cannot be read.
    damageRow(QStringLiteral("Machine"), QStringLiteral("MachineId"), QStringLiteral("A0"));
    damageRow(QStringLiteral("Scripts"), QStringLiteral("ScrptId"), QStringLiteral("Alpha"));
    damageRow(QStringLiteral("Pending"), QStringLiteral("HisEvId"), QStringLiteral("000001"));
    // Closed after the damage so that start-up opens both files afresh.
    CloseScriptFile();
    CloseMachineFile();

    testsupport::ScriptedPrompter prompter;
    // The answer has to be lined up before the activation that brings the box.
    prompter.expect(ui::MessageKind::Warning, ui::Button::Ok);
    shell::Startup& s = start();
    s.mainForm().FormActivate();
    QCoreApplication::sendPostedEvents(); // the queue's notices wait for the event loop
    // Three rows are damaged but one box appears: start-up reports the pending event, while the
    // machine and the script wait until their lists are read.
    ASSERT_EQ(prompter.shown().size(), 1u) << prompter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Event 000001 in \"Pending\" cannot be read")));
    EXPECT_EQ(s.notice().sent(), 1);
    ASSERT_NE(GlobalHistory(), nullptr);
    // Of the three events, the unreadable one stays in "Pending" and the other two move to the
    // history.
    EXPECT_EQ(GlobalHistory()->PendingList(), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(GlobalHistory()->HistoryIds().size(), 2);

    ASSERT_NE(MachineFile(), nullptr);
    const MachineIdList machines = ReadMachineIds(*MachineFile());
    // The damaged machine is still listed by its id, and counted as unreadable as well, so that
    // the user has something to delete.
    EXPECT_EQ(machines.ids, (QStringList{QStringLiteral("A0"), QStringLiteral("M1")}));
    ASSERT_EQ(machines.unreadable.size(), 1u);
    EXPECT_TRUE(DeleteMachine(*MachineFile(), QStringLiteral("A0")));
    EXPECT_EQ(ReadMachineIds(*MachineFile()).ids, QStringList{QStringLiteral("M1")});

    // Reading the script list meets the damaged "Alpha" and brings a warning of its own, so a
    // second answer is needed.
    prompter.expect(ui::MessageKind::Warning, ui::Button::Ok);
    EXPECT_EQ(ListScriptIds(nullptr).ids, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zulu")}));
    // Delivers that warning now, while its answer is waiting and before the script is deleted.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(DeleteScript(QStringLiteral("Alpha")));
    EXPECT_EQ(ListScriptIds(nullptr).ids, QStringList{QStringLiteral("Zulu")});
}

TEST_F(StartupTest, ADamagedTableIsNamedInAMessageBoxAndTheProgramGoesOn)
{
    addMachine(QStringLiteral("M1"), kCom1);
    CloseMachineFile();
    qint64 rootPage = 0;
    {
        // The inner block closes the database before its file is changed directly below.
        db::Database data(root.root());
        db::Query query(data);
        // `rootpage` is the number of the page where SQLite keeps the root of the table's b-tree.
        query.prepare(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'Machine'"));
        query.exec();
        ASSERT_TRUE(query.next());
        rootPage = query.value(0).toLongLong();
    }
    {
        QFile file(QDir(root.root()).filePath(QStringLiteral("kervale.db")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page 5 would start at byte 4 * 4096 = 16384. The sum
        // relies on a page size of 4096 bytes.
        file.seek((rootPage - 1) * 4096);
        // Overwrites the page header. Its first byte gives the page type, and 0xff is no valid
        // type, so SQLite reports corruption when it reads the table.
        file.write(QByteArray(16, '\xff'));
    }

    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, ui::Button::Ok);
    shell::Startup& s = start();
    s.mainForm().FormActivate();
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].text,
              QStringLiteral("This program has generated an error - The table Machine has been corrupted."));
    // The window stays, and the next activation goes on with its work.
    s.mainForm().FormActivate();
    // Two activations but one notice: the first was broken off by the error before it sent any.
    EXPECT_EQ(s.notice().sent(), 1);
}

TEST_F(StartupTest, LaterActivationsAndTheSetupMenuOnlyRepeatTheNotice)
{
    shell::Startup& s = start();
    s.mainForm().FormActivate();
    ASSERT_EQ(s.notice().sent(), 1);

    // Queued after start-up: no later activation may fail it.
    addMachine(QStringLiteral("M1"), kCom1);
    // Starters set here receive what the queue would start, so no real session is involved.
    queuetest::FakeStarter starter;
    const auto actn = reportAction(QStringLiteral("M1"));
    const tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Prompted"), QStringLiteral("M1"), kCom1,
                              *actn, {});
    GlobalHistory()->AddPendingEvent(event);

    s.mainForm().FormActivate();
    EXPECT_EQ(s.notice().sent(), 2);

    int menus = 0;
    // Receives the dialog instead of running it, so the click below does not block; returning
    // Rejected leaves the menu as Cancel would.
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        ++menus;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setup Menu"));
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(s.mainForm().bbtnSetup(), Qt::LeftButton);
    EXPECT_EQ(menus, 1);
    // The notices add up: one from the first activation, one from the second, one from the Setup
    // button.
    EXPECT_EQ(s.notice().sent(), 3);
    // The event is still waiting and the history is empty, so only the first activation clears out
    // "Pending".
    EXPECT_EQ(GlobalHistory()->PendingList(), QStringList{event.HisEvId});
    EXPECT_TRUE(GlobalHistory()->HistoryIds().isEmpty());
}

TEST_F(StartupTest, NoticeReachesAProgramWatchingItsFolder)
{
    shell::Startup& s = start();
    // The folder exists before the first notice for a listener that starts first.
    const QString folder = s.notice().folder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // QFileSystemWatcher can watch only a path that exists, hence the mkpath() before it.
    QFileSystemWatcher listener({folder});
    QSignalSpy heard(&listener, &QFileSystemWatcher::directoryChanged);

    s.mainForm().FormActivate();
    // The change may be signalled during FormActivate() already. wait() sees only signals that
    // come after it is called, so the count is looked at first.
    ASSERT_TRUE(heard.count() > 0 || heard.wait(5000));

    QFile file(s.notice().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Guards the indexes 0 to 3 used below; more lines are allowed.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("OrvaneOpen"));
    EXPECT_EQ(lines[1].toLongLong(), QCoreApplication::applicationPid());
    EXPECT_EQ(lines[2], QStringLiteral("1"));
    EXPECT_EQ(lines[3], clock.now().toString(Qt::ISODate));
    // Only the user can read it.
    EXPECT_EQ(QFile::permissions(folder) & 0x0077, QFileDevice::Permissions());
    // Qt keeps the group's permissions in 0x0070 and everyone else's in 0x0007, so the mask picks
    // out just the bits that must be clear.
    EXPECT_EQ(file.permissions() & 0x0077, QFileDevice::Permissions());
}

TEST_F(StartupTest, TimerTicksFirstAfterASecondThenEveryMinute)
{
    // Intervals scaled down a thousandfold: the same code path, in milliseconds.
    serial::ScopedTimerScale scale(0.001);
    // Made after the scale, because the timer takes its first interval during start-up.
    shell::Startup& s = start();
    QTimer* timer = s.mainForm().theTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), serial::timerPolicy().scaled(TfrmMainMenu::kFirstTickMs));

    std::vector<bool> ticks;
    // Replaces the calendar's work with a recorder; `first` is true for the opening tick only.
    s.mainForm().setCalendarTick([&](bool first) { ticks.push_back(first); });
    // Runs the event loop, without which the timer would not fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 5000));
    EXPECT_EQ(ticks[0], true);
    EXPECT_EQ(ticks[1], false);
    // After the first tick the timer has gone over to its regular, longer interval.
    EXPECT_EQ(timer->interval(), serial::timerPolicy().scaled(TfrmMainMenu::kTickMs));

    // Closing stops the timer, so no tick can reach the recorder after `ticks` has gone out of
    // scope.
    s.mainForm().close();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(StartupTest, ATickThatFailsIsShownAndTheTimerTicksOn)
{
    serial::ScopedTimerScale scale(0.001);
    shell::Startup& s = start();
    QTimer* timer = s.mainForm().theTimer();
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, QStringLiteral("This program has generated an error - boom"),
                    ui::Button::Ok);

    int ticks = 0;
    // Starts as true, so it can turn false only if a tick ran and found the timer stopped.
    bool activeDuringTick = true;
    s.mainForm().setCalendarTick([&](bool) {
        activeDuringTick = timer->isActive();
        // Only the first tick throws; the second shows that the timer was started again after the
        // error.
        if (++ticks == 1)
            throw std::runtime_error("boom");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
    EXPECT_FALSE(activeDuringTick) << "a tick never overlaps the next";
    EXPECT_TRUE(timer->isActive());
    // Stops the timer before the locals that the tick lambda refers to are destroyed.
    s.mainForm().close();
}

TEST_F(StartupTest, ClosingTheWindowEndsTheProgramAndStopsActivationWork)
{
    shell::Startup& s = start();
    QSignalSpy closed(&s.mainForm(), &TfrmMainMenu::closed);
    s.mainForm().close();
    EXPECT_EQ(closed.count(), 1);
    // Activating a closed window does nothing: the first activation stays pending and no notice is
    // sent.
    s.mainForm().FormActivate();
    EXPECT_TRUE(s.mainForm().isFirstActivationPending());
    EXPECT_EQ(s.notice().sent(), 0);
}

TEST_F(StartupTest, TheSettingsFileGivesTheProgramItsRegionalFormats)
{
    // The settings object is a temporary, released at the end of this statement, before the folder
    // is prepared again.
    settings::OpenSettingsFile(QStringLiteral("Locale"))
        ->writeString(QStringLiteral("ShortDateFormat"), QStringLiteral("dd.MM.yyyy"));
    // SetUp() has already prepared the folder once; the second call picks up the format just
    // written.
    ASSERT_EQ(shell::PrepareDataFolder(), QString());
    EXPECT_EQ(base::localeProfile().dateText(QDate(2007, 6, 1)), QStringLiteral("01.06.2007"));
    // The profile is shared by the whole process, so the default is put back for the tests that
    // follow.
    base::setLocaleProfile(base::LocaleProfile());
}

} // namespace
