// Walks every command of the main window and of its two button menus as a user would, and looks
// at each window a command opens as the window walker does (tests/shell/window_walker.h). One row
// reaches a command by the keyboard alone.

#include "comm/queue/history.h"
#include "comm/session/comm_log.h"
#include "core/machines/machine_list_form.h"
#include "core/model/polls/all_polls.h"
#include "platform/db/database.h"
#include "platform/base/clock.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "shell/all_polls_form.h"
#include "shell/button_menus.h"
#include "shell/main_menu.h"
#include "tests/shell/poll_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/window_walker.h"
#include "tests/support/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <map>

namespace {

using shelltest::ClosingPrompter;
using shelltest::click;
using shelltest::frameOf;
using shelltest::kCeilingMs;
using shelltest::kSmallScreen;
using shelltest::ShellTest;
using shelltest::WindowWalker;

// Swallows the data folder the desktop would open.
class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    // Qt finds this by the name given to setUrlHandler, as text, so it has to stay a slot of a
    // Q_OBJECT class and keep its name; a rename still compiles.
    void handleUrl(const QUrl& url) { urls.push_back(url); }

public:
    // In the order they were asked for; the walk expects exactly one at its end.
    std::vector<QUrl> urls;
};

// Fills the program with a little of everything before the walk starts. The name matters outside
// this file: the window-shots runs pick their tests with the filter "WindowWalk*" and fail when it
// finds none.
class WindowWalk : public ShellTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, so the base's set-up runs
        // only because it is called here.
        ShellTest::SetUpTestSuite();
        polltest::registerTestReports();
    }

    void SetUp() override
    {
        ShellTest::SetUp();
        // Something in every list, so that the windows show what they are for.
        addMachine(QStringLiteral("Front Till"), QStringLiteral("Direct to COM1"));
        addMachine(QStringLiteral("Back Till"), QStringLiteral("Direct to COM2"));
        QDir().mkpath(root.paths().helpFolder());
        QFile contents(QDir(root.paths().helpFolder()).filePath(QStringLiteral("Contents.htm")));
        // Opening for writing is enough to create the page, which stays empty. A fatal failure in
        // here, or in a helper called from here, makes the test framework leave out the test body.
        ASSERT_TRUE(contents.open(QIODevice::WriteOnly));
        start();
        finishedEvent(QStringLiteral("Front Till"));
        logRow(QStringLiteral("Front Till"));
        // A poll to consolidate.
        polltest::PollSpec poll;
        poll.machineId = QStringLiteral("Front Till");
        // The one poll is the row that the walk's "All Polls" step clicks and consolidates, so
        // without it that step stops at its row count check.
        polltest::addDeptPoll(poll, {{1, QStringLiteral("GROCERY"), 12.5, 3}});
    }

    // Takes an event through the queue the way a failed call would: added as pending, given its
    // outcome, then moved to the history. `machineId` must name a machine already added, as the
    // machine found is asked for its port.
    static void finishedEvent(const QString& machineId)
    {
        tHistory& history = EnsureGlobalHistory();
        const std::unique_ptr<tMachine> machine = FindMachine(machineId);
        auto actn = reportAction(machineId);
        tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Prompted"), machineId,
                            machine->CommPort(), *actn, {});
        history.AddPendingEvent(event);
        // The outcome is set on the event the queue finds by its id, not on the local one above,
        // and before the move, so that the history receives it complete.
        auto pending = history.FindPendingEvent(event.HisEvId);
        pending->Success = THistoryStatus::Failed;
        pending->State = THistoryStatus::Logon;
        pending->Mode = QString::fromLatin1(tHistory::kHistoryMode);
        history.MoveToHistory(*pending);
    }

    // Writes one finished row to the communications log in the log's own two steps: the start
    // gives the row its id, and the completion adds the end, the result and the session's lines.
    // The checks return from this function only, which is why it returns nothing.
    static void logRow(const QString& machineId)
    {
        db::Database* database = OpenDataDatabase();
        ASSERT_NE(database, nullptr);
        commlog::RowStart start;
        start.startTime = base::clock().now();
        start.commType = QStringLiteral("Report");
        start.machineId = machineId;
        const qint64 id = commlog::AppendRow(*database, start);
        ASSERT_GT(id, 0);
        ASSERT_TRUE(commlog::CompleteRow(*database, id, base::clock().now(), QStringLiteral("0:00:12"),
                                         QStringLiteral("Failed"),
                                         {QStringLiteral("10:15:32 AM Initiating Communications"),
                                          QStringLiteral("10:15:32 AM Logon Failed")}));
    }
};

// Each `walkInto` below leaves steps for the next window with that caption, and the walker drops
// them once used. A later window with the same caption is looked at and closed without them, so
// the expected captions depend on the order in which the commands run.
TEST_F(WindowWalk, EveryCommandOpensWindowsOfTheirOwnThatFitAndClose)
{
    // Answers each message with Cancel, else No, else its default, so no question holds up the
    // walk, and keeps the text for the check at the end. It is declared before the override so
    // that it outlives it.
    ClosingPrompter prompter;
    ui::ScopedPrompterOverride answers(prompter);
    UrlSink desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "handleUrl");

    TfrmMainMenu& mainForm = startup->mainForm();
    // With the variable unset the folder is empty and no pictures are taken.
    WindowWalker walker(qEnvironmentVariable("KERVALE_WINDOW_SHOTS"));
    // Told before the window is shown, because the walker notices windows by their Show event and
    // closes each one it has looked at; the main window must stay open for the whole walk.
    walker.ignore(&mainForm);
    mainForm.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mainForm.isFirstActivationPending(); }, kCeilingMs));
    if (shelltest::underWindowManager()) {
        EXPECT_TRUE(shelltest::waitForFrame(QPointer<QWidget>(&mainForm)));
    }
    // The walker leaves the main window out, so its fit is checked here.
    EXPECT_TRUE(kSmallScreen.contains(frameOf(mainForm)));

    // Inside the windows that lead further: the machine form (and its port picker) and a printout
    // from the machine list, the properties of an event, the lines behind the communications setup, the log's
    // printout.
    walker.walkInto(QStringLiteral("Machine List"), [](QWidget& window) {
        // Steps are chosen by caption alone, so this cast holds only while no other kind of window
        // is called "Machine List".
        auto& list = static_cast<TfmMachSelct&>(window);
        // Both buttons work on the chosen machine. The order of the clicks is the order of the
        // captions expected below: the machine form and its port picker, then the listing.
        list.MachineList()->setCurrentRow(0);
        click(window, QStringLiteral("btnEdit"));
        click(window, QStringLiteral("btnListing"));
    });
    // The port picker, from the keyboard.
    walker.walkInto(QStringLiteral("Machine Maintenance"), [](QWidget& window) {
        // A failed ASSERT leaves only this step; the walker still closes the window and goes on.
        auto* port = window.findChild<QLineEdit*>(QStringLiteral("EdtComPort"));
        ASSERT_NE(port, nullptr);
        QTest::keyClick(port, Qt::Key_F4);
    });
    walker.walkInto(QStringLiteral("History"), [](QWidget& window) {
        auto* grid = window.findChild<QTableWidget*>(QStringLiteral("grdHistory"));
        ASSERT_NE(grid, nullptr);
        // The row comes from `finishedEvent`; its properties open under the caption "Sales".
        ASSERT_GT(grid->rowCount(), 0);
        grid->selectRow(0);
        click(window, QStringLiteral("btnProperties"));
    });
    walker.walkInto(QStringLiteral("Communications Setup"),
                    [](QWidget& window) { click(window, QStringLiteral("btnModemSetup")); });
    walker.walkInto(QStringLiteral("View Comm Log"),
                    [](QWidget& window) { click(window, QStringLiteral("btnPrintTable")); });
    // The poll chosen by a click and consolidated: the ranges asked for.
    walker.walkInto(QStringLiteral("All Polls"), [](QWidget& window) {
        ui::TableGrid* grid = static_cast<TfrmAllPolls&>(window).DBGrid1();
        ASSERT_GT(grid->model()->rowCount(), 0);
        // `visualRect` is in the viewport's coordinates, so the click goes to the viewport and not
        // to the grid around it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 0)).center());
        click(window, QStringLiteral("btnCons"));
    });

    // A new schedule from the schedule list, and a new event in it.
    walker.walkInto(QStringLiteral("Schedule List"), [](QWidget& window) { click(window, QStringLiteral("btnAdd")); });
    walker.walkInto(QStringLiteral("Schedule Maintenance"),
                    [](QWidget& window) { click(window, QStringLiteral("btnAdd")); });

    const QString list = QStringLiteral("Machine List");
    const QString schedules = QStringLiteral("Schedule List");
    // The captions each command must open, in the order they are looked at; an empty list means no
    // window at all. For example, "Communicate > Scheduled" uses up the schedule steps and meets
    // three windows, so "Setup > Schedules" later meets the list alone.
    const std::map<QString, QStringList> menuWindows = {
        // The first machine list is walked into.
        {QStringLiteral("Communicate > Prompted"),
         {list, QStringLiteral("Machine Maintenance"), QStringLiteral("Select Device"),
          QStringLiteral("Machine Listing")}},
        {QStringLiteral("Communicate > Scripted"), {list}},
        {QStringLiteral("Communicate > Scheduled"),
         {schedules, QStringLiteral("Schedule Maintenance"), QStringLiteral("Scheduled Event")}},
        {QStringLiteral("Communicate > Save Programs > A Program"), {list}},
        {QStringLiteral("Communicate > Save Programs > Programs"), {list}},
        {QStringLiteral("Communicate > Save Programs > All Programs"), {list}},
        {QStringLiteral("Communicate > Send Programs > A Program"), {list}},
        {QStringLiteral("Communicate > Send Programs > Programs"), {list}},
        {QStringLiteral("Communicate > Send Programs > All Programs"), {list}},
        {QStringLiteral("Data > Polled Data"),
         {QStringLiteral("All Polls"), QStringLiteral("Consolidation Ranges")}},
        {QStringLiteral("Data > Polling Logs"),
         {QStringLiteral("View Comm Log"), QStringLiteral("Log Table")}},
        {QStringLiteral("Data > Open Data Directory"), {}},
        {QStringLiteral("Data > History"), {QStringLiteral("History"), QStringLiteral("Sales")}},
        {QStringLiteral("Maintain > Maintain Programs"), {list}},
        {QStringLiteral("Setup > Schedules"), {schedules}},
        {QStringLiteral("Setup > Scripts"), {list}},
        {QStringLiteral("Setup > Machines"), {list}},
        {QStringLiteral("Setup > Communications"),
         {QStringLiteral("Communications Setup"), QStringLiteral("Modem Setup")}},
        {QStringLiteral("Help > Contents"), {}},
        {QStringLiteral("Help > About"), {QStringLiteral("About Polling")}},
    };
    // Every item but Exit, which ends the walk; an item added to the menus must be added here.
    for (const QString& path : mainForm.menuPaths()) {
        if (path == QStringLiteral("Exit > Exit Zelkor"))
            continue;
        const auto expected = menuWindows.find(path);
        ASSERT_NE(expected, menuWindows.end()) << path.toStdString() << " is not walked";
        QAction* action = mainForm.menuAction(path);
        // A wrong list is reported without ending the test, so the remaining commands are still
        // walked.
        EXPECT_EQ(walker.run(path, [action] { action->trigger(); }), expected->second) << path.toStdString();
    }

    // The keyboard alone: Alt and the menu's letter open "Data", the arrow key reaches
    // "Polling Logs" and Enter runs it.
    mainForm.activateWindow();
    // Keyboard shortcuts answer only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainForm, kCeilingMs));
    QString openedMenu;
    EXPECT_EQ(walker.run(QStringLiteral("Alt+D, Down, Enter"),
                         [&] {
                             QTest::keyClick(&mainForm, Qt::Key_D, Qt::AltModifier);
                             // The walker passes over popups, so the open menu has to be fetched
                             // here and never appears among the captions.
                             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                             ASSERT_NE(menu, nullptr) << "Alt+D opened no menu";
                             // Copied out while the menu is open, to be compared once the run is
                             // over.
                             openedMenu = menu->title();
                             QTest::keyClick(menu, Qt::Key_Down);
                             QTest::keyClick(menu, Qt::Key_Return);
                         }),
              QStringList{QStringLiteral("View Comm Log")});
    EXPECT_EQ(openedMenu, QStringLiteral("&Data"));

    // The button menus, and every command button on them.
    const auto buttonsOf = [](QWidget& menu) {
        // Goes through the whole tree below the menu, so a push button inside a panel counts too.
        QStringList names;
        for (const QPushButton* button : menu.findChildren<QPushButton*>())
            names << button->objectName();
        return names;
    };
    // Filled by the step while the menu is open and read after it has closed, so it has to live
    // outside the step.
    QStringList commMenuCommands;
    walker.walkInto(QStringLiteral("Communications Menu"), [&](QWidget& menu) {
        commMenuCommands = buttonsOf(menu);
        // These runs take place inside the run that opened the menu. Each keeps its own captions
        // and puts the outer ones back, so the outer run still returns just "Communications Menu".
        for (const QString& name : commMenuCommands)
            EXPECT_EQ(walker.run(name, [&] { click(menu, name); }),
                      QStringList{name == QStringLiteral("btnSchedule") ? schedules : list})
                << name.toStdString();
    });
    EXPECT_EQ(walker.run(QStringLiteral("bbtnComm"),
                         [&] { QTest::mouseClick(mainForm.bbtnComm(), Qt::LeftButton); }),
              QStringList{QStringLiteral("Communications Menu")});
    // Also proves that the step ran: with no buttons found, the loop would have checked nothing.
    EXPECT_EQ(commMenuCommands.size(), 9);

    // The export asks for its file first; left without one, it opens nothing more.
    walker.walkInto(QStringLiteral("Preferences"),
                    [](QWidget& window) { click(window, QStringLiteral("btnModemSetup")); });
    // Only the buttons that open something other than a lone machine list; any button missing here
    // is expected to open just that list.
    const std::map<QString, QStringList> setupWindows = {
        {QStringLiteral("btnExprts"), {QStringLiteral("Change File Name")}},
        {QStringLiteral("btnSched"), {schedules}},
        {QStringLiteral("btnFlNames"), {QStringLiteral("Preferences"), QStringLiteral("Modem Setup")}},
        {QStringLiteral("btnCal"),
         {QStringLiteral("Schedule Calendar"), QStringLiteral("Auto scheduled sets browser"),
          QStringLiteral("Auto Schedule options")}},
    };
    // The calendar's own forms: the sets browser, and a new set from it.
    walker.walkInto(QStringLiteral("Schedule Calendar"),
                    [](QWidget& window) { click(window, QStringLiteral("btnAutoScheduleSets")); });
    // With the step above this makes a chain of three windows from one click on `btnCal`, each
    // opened from the one before.
    walker.walkInto(QStringLiteral("Auto scheduled sets browser"),
                    [](QWidget& window) { click(window, QStringLiteral("btnNew")); });
    QStringList setupMenuCommands;
    walker.walkInto(QStringLiteral("Setup Menu"), [&](QWidget& menu) {
        setupMenuCommands = buttonsOf(menu);
        for (const QString& name : setupMenuCommands) {
            const auto windows = setupWindows.find(name);
            EXPECT_EQ(walker.run(name, [&] { click(menu, name); }),
                      windows != setupWindows.end() ? windows->second : QStringList{list})
                << name.toStdString();
        }
    });
    EXPECT_EQ(walker.run(QStringLiteral("bbtnSetup"),
                         [&] { QTest::mouseClick(mainForm.bbtnSetup(), Qt::LeftButton); }),
              QStringList{QStringLiteral("Setup Menu")});
    EXPECT_EQ(setupMenuCommands.size(), 6);

    // The steps for "All Polls" were used up by "Data > Polled Data", so no "Consolidation Ranges"
    // follows this time.
    EXPECT_EQ(walker.run(QStringLiteral("bbtnData"),
                         [&] { QTest::mouseClick(mainForm.bbtnData(), Qt::LeftButton); }),
              QStringList{QStringLiteral("All Polls")});
    EXPECT_EQ(walker.run(QStringLiteral("bbtnMaint"),
                         [&] { QTest::mouseClick(mainForm.bbtnMaint(), Qt::LeftButton); }),
              QStringList{list});
    EXPECT_EQ(walker.run(QStringLiteral("bbtnHelp"),
                         [&] { QTest::mouseClick(mainForm.bbtnHelp(), Qt::LeftButton); }),
              QStringList{});
    // One from "Help > Contents" and one from `bbtnHelp`, neither of which opens a window.
    EXPECT_EQ(helpPages.size(), 2u);
    EXPECT_EQ(desktop.urls.size(), 1u);
    // Taken back after the last command that may need it and before `desktop` goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Any message shown along the way fails the test, even though it was answered.
    EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join(QStringLiteral(" | ")).toStdString();
    if (!qEnvironmentVariableIsEmpty("KERVALE_WINDOW_SHOTS")) {
        EXPECT_GT(walker.shotCount(), 0);
    }

    // Both ways out close the main window.
    EXPECT_EQ(walker.run(QStringLiteral("Exit > Exit Zelkor"),
                         [&] { mainForm.menuAction(QStringLiteral("Exit > Exit Zelkor"))->trigger(); }),
              QStringList{});
    EXPECT_FALSE(mainForm.isVisible());
    // Shown again for the second way out. The walker still ignores it, so the expected list stays
    // empty.
    mainForm.show();
    EXPECT_EQ(walker.run(QStringLiteral("BBtnClose"),
                         [&] { QTest::mouseClick(mainForm.BBtnClose(), Qt::LeftButton); }),
              QStringList{});
    EXPECT_FALSE(mainForm.isVisible());
}

} // namespace

#include "window_walk_test.moc"
