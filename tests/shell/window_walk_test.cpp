// Walks every command of the main window and of its two button menus as a user would, and looks
// at each window a command opens: it must be a window of its own (not drawn inside the window
// that opened it), carry its caption, lie inside a 1024x768 screen, be the active window and
// close. One row reaches a command by the keyboard alone.
//
// Offscreen it runs with the other shell tests. With KERVALE_WINDOW_SHOTS naming a folder (the
// run on a virtual X display does that) it also saves a picture of the whole screen with each
// window open; with KERVALE_WINDOW_MANAGER set (the run under a window manager) it checks each
// window with the frame the manager put around it.

#include "comm/queue/history.h"
#include "comm/session/comm_log.h"
#include "core/machines/machine_list_form.h"
#include "core/model/polls/all_polls.h"
#include "platform/db/database.h"
#include "platform/base/clock.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_placement.h"
#include "shell/button_menus.h"
#include "shell/main_menu.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/qt_printers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <functional>
#include <map>
#include <utility>

namespace {

using shelltest::ShellTest;

const QRect kSmallScreen(0, 0, 1024, 768);
// Every wait is for an event the walk expects; the ceiling only ends a walk that went wrong.
constexpr int kCeilingMs = 30000;

// The run under a window manager (KERVALE_WINDOW_MANAGER names it): windows get their frames,
// title bars among them, after they are shown, and the manager hands out the focus.
bool underWindowManager()
{
    return !qEnvironmentVariableIsEmpty("KERVALE_WINDOW_MANAGER");
}

// Answers every box as if it were closed and every chooser as cancelled, and keeps the texts:
// the walk itself asks nothing of the user.
class ClosingPrompter final : public ui::Prompter
{
public:
    ui::Button message(ui::MessageKind, const QString& text, ui::Buttons buttons, ui::Button defaultButton,
                       const QString& = {}) override
    {
        texts << text;
        if (buttons.testFlag(ui::Button::Cancel))
            return ui::Button::Cancel;
        if (buttons.testFlag(ui::Button::No))
            return ui::Button::No;
        return defaultButton;
    }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QString> directory(const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }

    QStringList texts;
};

// Swallows the data folder the desktop would open.
class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    void handleUrl(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// Where the window and its frame are, as the window system has them (the widget's own copy of
// the frame is renewed only when it moves).
QRect frameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameGeometry() : window.frameGeometry();
}

// Under a window manager the frame comes after the show, and the window may move once more to
// fit with it; a busy machine may take its time over both. Waits for the fit too, for as long as
// the walk waits for anything: the checks after it say what is wrong if it never comes.
bool waitForFrame(const QPointer<QWidget>& window)
{
    const bool framed = QTest::qWaitFor(
        [&] { return window.isNull() || frameOf(*window) != window->geometry(); }, kCeilingMs);
    static_cast<void>(QTest::qWaitFor(
        [&] { return window.isNull() || kSmallScreen.contains(frameOf(*window)); }, kCeilingMs));
    return framed;
}

bool isTransient(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

// Watches every window shown while the walk runs. Each one is looked at once it has been placed
// (a queued call, so that a modal window is looked at from inside its own loop), walked into
// when the walk has steps for it, and closed.
class WindowWalker final : public QObject
{
public:
    using Steps = std::function<void(QWidget& window)>;

    explicit WindowWalker(QString shotFolder) : m_shotFolder(std::move(shotFolder))
    {
        qApp->installEventFilter(this);
    }
    ~WindowWalker() override { qApp->removeEventFilter(this); }

    // Steps to take inside the first window with `caption`, before it is closed.
    void walkInto(const QString& caption, Steps steps) { m_steps[caption] = std::move(steps); }
    void ignore(QWidget* window) { m_seen.insert(window); }

    // Runs `command` and answers the captions of the windows it opened, in the order they
    // opened, each checked and closed by then.
    // A command given inside a window the walk is in (a button menu's) nests.
    QStringList run(const QString& name, const std::function<void()>& command)
    {
        const QString outerCommand = std::exchange(m_command, name);
        const QStringList outerCaptions = std::exchange(m_captions, {});
        const QSet<QWidget*> before = liveWidgets();
        command();
        settle();
        checkNothingDrawnInside(before);
        m_command = outerCommand;
        return std::exchange(m_captions, outerCaptions);
    }

    int shotCount() const { return m_shots; }

    // Lets every look that was queued run (nested windows included).
    void settle()
    {
        if (!QTest::qWaitFor([this] { return m_pending == 0; }, kCeilingMs))
            ADD_FAILURE() << m_command.toStdString() << ": a window was never looked at";
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !isTransient(widget) && !m_seen.contains(widget)) {
                m_seen.insert(widget);
                // A window opened later may get the address of one that has gone.
                connect(widget, &QObject::destroyed, this, [this, widget] { m_seen.remove(widget); });
                ++m_pending;
                QMetaObject::invokeMethod(
                    this, [this, window = QPointer<QWidget>(widget)] { look(window); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static QSet<QWidget*> liveWidgets()
    {
        const QWidgetList all = QApplication::allWidgets();
        return QSet<QWidget*>(all.begin(), all.end());
    }

    // A form given a window as parent without being a window itself is drawn inside that window.
    void checkNothingDrawnInside(const QSet<QWidget*>& before) const
    {
        for (QWidget* widget : QApplication::allWidgets()) {
            QWidget* parent = widget->parentWidget();
            if (before.contains(widget) || widget->isWindow() || !widget->isVisible() || parent == nullptr ||
                !parent->isWindow() || !before.contains(parent))
                continue;
            ADD_FAILURE() << m_command.toStdString() << ": a " << widget->metaObject()->className()
                          << " was drawn inside \"" << parent->windowTitle().toStdString()
                          << "\" instead of opening as a window";
        }
    }

    void look(QPointer<QWidget> window)
    {
        --m_pending;
        // Progress meters come and go inside a command; they are gone by the time they are looked at.
        if (window.isNull() || !window->isVisible())
            return;
        const QString caption = window->windowTitle();
        m_captions << caption;
        const std::string where = m_command.toStdString() + " > \"" + caption.toStdString() + "\"";

        EXPECT_TRUE(window->isWindow()) << where;
        EXPECT_FALSE(caption.isEmpty()) << where << ": no caption";
        EXPECT_GE(window->width(), ui::captionWidth(*window)) << where << ": the title bar cuts the caption";
        if (underWindowManager()) {
            EXPECT_TRUE(waitForFrame(window)) << where << ": never framed";
            if (window.isNull())
                return;
        }
        const QRect frame = frameOf(*window);
        EXPECT_TRUE(kSmallScreen.contains(frame))
            << where << ": the frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height() << " does not fit a 1024x768 screen";
        EXPECT_TRUE(ui::availableArea(window).contains(frame))
            << where << ": not inside the screen's free area";
        // In front and taking the keys: a window left behind a modal one answers nothing. On the
        // window-shots run's bare X display no window manager hands out the focus, so there the
        // check would judge the display, not the window.
        if (qEnvironmentVariableIsEmpty("KERVALE_WINDOW_SHOTS") || underWindowManager()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.data(), kCeilingMs)) << where << ": not the active window";
        }
        if (window.isNull())
            return;
        shoot(*window, caption);

        if (const auto steps = m_steps.find(caption); steps != m_steps.end()) {
            const Steps walk = std::move(steps->second);
            m_steps.erase(steps);
            walk(*window);
            settle();
        }
        if (window.isNull())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->reject();
        else
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull() || !window->isVisible()) << where << ": did not close";
    }

    void shoot(QWidget& window, const QString& caption)
    {
        if (m_shotFolder.isEmpty())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kCeilingMs)) << caption.toStdString();
        window.repaint();
        QScreen* screen = window.screen();
        ASSERT_NE(screen, nullptr);
        const QPixmap shot = screen->grabWindow(0);
        QString name = caption;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        const QString file =
            QDir(m_shotFolder)
                .filePath(QStringLiteral("%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name));
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
    }

    QString m_shotFolder;
    QString m_command;
    QStringList m_captions;
    QSet<QWidget*> m_seen;
    std::map<QString, Steps> m_steps;
    int m_pending = 0;
    int m_shots = 0;
};

void click(QWidget& window, const QString& objectName)
{
    auto* button = window.findChild<QAbstractButton*>(objectName);
    ASSERT_NE(button, nullptr) << objectName.toStdString();
    button->click();
}

class WindowWalk : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Something in every list, so that the windows show what they are for.
        addMachine(QStringLiteral("Front Till"), QStringLiteral("Direct to COM1"));
        addMachine(QStringLiteral("Back Till"), QStringLiteral("Direct to COM2"));
        QDir().mkpath(root.paths().helpFolder());
        QFile contents(QDir(root.paths().helpFolder()).filePath(QStringLiteral("Contents.htm")));
        ASSERT_TRUE(contents.open(QIODevice::WriteOnly));
        start();
        finishedEvent(QStringLiteral("Front Till"));
        logRow(QStringLiteral("Front Till"));
    }

    static void finishedEvent(const QString& machineId)
    {
        tHistory& history = EnsureGlobalHistory();
        const std::unique_ptr<tMachine> machine = FindMachine(machineId);
        auto actn = reportAction(machineId);
        tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Prompted"), machineId,
                            machine->CommPort(), *actn, {});
        history.AddPendingEvent(event);
        auto pending = history.FindPendingEvent(event.HisEvId);
        pending->Success = THistoryStatus::Failed;
        pending->State = THistoryStatus::Logon;
        pending->Mode = QString::fromLatin1(tHistory::kHistoryMode);
        history.MoveToHistory(*pending);
    }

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

TEST_F(WindowWalk, EveryCommandOpensWindowsOfTheirOwnThatFitAndClose)
{
    ClosingPrompter prompter;
    ui::ScopedPrompterOverride answers(prompter);
    UrlSink desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "handleUrl");

    TfrmMainMenu& mainForm = startup->mainForm();
    WindowWalker walker(qEnvironmentVariable("KERVALE_WINDOW_SHOTS"));
    walker.ignore(&mainForm);
    mainForm.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mainForm.isFirstActivationPending(); }, kCeilingMs));
    if (underWindowManager()) {
        EXPECT_TRUE(waitForFrame(QPointer<QWidget>(&mainForm)));
    }
    EXPECT_TRUE(kSmallScreen.contains(frameOf(mainForm)));

    // Inside the windows that lead further: the machine form and a printout from the machine
    // list, the properties of an event, the lines behind the communications setup, the log's
    // printout.
    walker.walkInto(QStringLiteral("Machine List"), [](QWidget& window) {
        auto& list = static_cast<TfmMachSelct&>(window);
        list.MachineList()->setCurrentRow(0);
        click(window, QStringLiteral("btnEdit"));
        click(window, QStringLiteral("btnListing"));
    });
    walker.walkInto(QStringLiteral("History"), [](QWidget& window) {
        auto* grid = window.findChild<QTableWidget*>(QStringLiteral("grdHistory"));
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->rowCount(), 0);
        grid->selectRow(0);
        click(window, QStringLiteral("btnProperties"));
    });
    walker.walkInto(QStringLiteral("Communications Setup"),
                    [](QWidget& window) { click(window, QStringLiteral("btnModemSetup")); });
    walker.walkInto(QStringLiteral("View Comm Log"),
                    [](QWidget& window) { click(window, QStringLiteral("btnPrintTable")); });

    // A new schedule from the schedule list, and a new event in it.
    walker.walkInto(QStringLiteral("Schedule List"), [](QWidget& window) { click(window, QStringLiteral("btnAdd")); });
    walker.walkInto(QStringLiteral("Schedule Maintenance"),
                    [](QWidget& window) { click(window, QStringLiteral("btnAdd")); });

    const QString list = QStringLiteral("Machine List");
    const QString schedules = QStringLiteral("Schedule List");
    const std::map<QString, QStringList> menuWindows = {
        // The first machine list is walked into.
        {QStringLiteral("Communicate > Prompted"),
         {list, QStringLiteral("Machine Maintenance"), QStringLiteral("Machine Listing")}},
        {QStringLiteral("Communicate > Scripted"), {list}},
        {QStringLiteral("Communicate > Scheduled"),
         {schedules, QStringLiteral("Schedule Maintenance"), QStringLiteral("Scheduled Event")}},
        {QStringLiteral("Communicate > Save Programs > A Program"), {list}},
        {QStringLiteral("Communicate > Save Programs > Programs"), {list}},
        {QStringLiteral("Communicate > Save Programs > All Programs"), {list}},
        {QStringLiteral("Communicate > Send Programs > A Program"), {list}},
        {QStringLiteral("Communicate > Send Programs > Programs"), {list}},
        {QStringLiteral("Communicate > Send Programs > All Programs"), {list}},
        {QStringLiteral("Data > Polled Data"), {QStringLiteral("All Polls")}},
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
        EXPECT_EQ(walker.run(path, [action] { action->trigger(); }), expected->second) << path.toStdString();
    }

    // The keyboard alone: Alt and the menu's letter open "Data", the arrow key reaches
    // "Polling Logs" and Enter runs it.
    mainForm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainForm, kCeilingMs));
    QString openedMenu;
    EXPECT_EQ(walker.run(QStringLiteral("Alt+D, Down, Enter"),
                         [&] {
                             QTest::keyClick(&mainForm, Qt::Key_D, Qt::AltModifier);
                             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                             ASSERT_NE(menu, nullptr) << "Alt+D opened no menu";
                             openedMenu = menu->title();
                             QTest::keyClick(menu, Qt::Key_Down);
                             QTest::keyClick(menu, Qt::Key_Return);
                         }),
              QStringList{QStringLiteral("View Comm Log")});
    EXPECT_EQ(openedMenu, QStringLiteral("&Data"));

    // The button menus, and every command button on them.
    const auto buttonsOf = [](QWidget& menu) {
        QStringList names;
        for (const QPushButton* button : menu.findChildren<QPushButton*>())
            names << button->objectName();
        return names;
    };
    QStringList commMenuCommands;
    walker.walkInto(QStringLiteral("Communications Menu"), [&](QWidget& menu) {
        commMenuCommands = buttonsOf(menu);
        for (const QString& name : commMenuCommands)
            EXPECT_EQ(walker.run(name, [&] { click(menu, name); }),
                      QStringList{name == QStringLiteral("btnSchedule") ? schedules : list})
                << name.toStdString();
    });
    EXPECT_EQ(walker.run(QStringLiteral("bbtnComm"),
                         [&] { QTest::mouseClick(mainForm.bbtnComm(), Qt::LeftButton); }),
              QStringList{QStringLiteral("Communications Menu")});
    EXPECT_EQ(commMenuCommands.size(), 9);

    // The export asks for its file first; left without one, it opens nothing more.
    walker.walkInto(QStringLiteral("Preferences"),
                    [](QWidget& window) { click(window, QStringLiteral("btnModemSetup")); });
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

    EXPECT_EQ(walker.run(QStringLiteral("bbtnData"),
                         [&] { QTest::mouseClick(mainForm.bbtnData(), Qt::LeftButton); }),
              QStringList{QStringLiteral("All Polls")});
    EXPECT_EQ(walker.run(QStringLiteral("bbtnMaint"),
                         [&] { QTest::mouseClick(mainForm.bbtnMaint(), Qt::LeftButton); }),
              QStringList{list});
    EXPECT_EQ(walker.run(QStringLiteral("bbtnHelp"),
                         [&] { QTest::mouseClick(mainForm.bbtnHelp(), Qt::LeftButton); }),
              QStringList{});
    EXPECT_EQ(helpPages.size(), 2u);
    EXPECT_EQ(desktop.urls.size(), 1u);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join(QStringLiteral(" | ")).toStdString();
    if (!qEnvironmentVariableIsEmpty("KERVALE_WINDOW_SHOTS")) {
        EXPECT_GT(walker.shotCount(), 0);
    }

    // Both ways out close the main window.
    EXPECT_EQ(walker.run(QStringLiteral("Exit > Exit Zelkor"),
                         [&] { mainForm.menuAction(QStringLiteral("Exit > Exit Zelkor"))->trigger(); }),
              QStringList{});
    EXPECT_FALSE(mainForm.isVisible());
    mainForm.show();
    EXPECT_EQ(walker.run(QStringLiteral("BBtnClose"),
                         [&] { QTest::mouseClick(mainForm.BBtnClose(), Qt::LeftButton); }),
              QStringList{});
    EXPECT_FALSE(mainForm.isVisible());
}

} // namespace

#include "window_walk_test.moc"
