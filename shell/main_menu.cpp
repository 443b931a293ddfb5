/*
 * Builds the main window's menu bar, short cuts and buttons and ties them to the command module,
 * which is looked up at each use because it is made after the window. Two triggers drive the rest.
 * Activation, or the first show where no activation comes, runs FormActivate(): the start-up work
 * once, then the notice that the program is open. The timer runs the calendar callback, first
 * after kFirstTickMs and then kTickMs after each tick has ended. closeEvent() sets m_ending, which
 * turns both off.
 */
#include "shell/main_menu.h"

#include "comm/queue/history.h"
#include "comm/queue/history_window.h"
#include "comm/queue/modal_runner.h"
#include "core/machines/machine_file.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "core/settings/wait_message.h"
#include "platform/serial/timer_policy.h"
#include "shell/about_box.h"
#include "shell/button_menus.h"
#include "shell/effector.h"
#include "shell/help_service.h"
#include "shell/kervale_application.h"
#include "shell/open_notice.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The QPointer does not own the window and clears itself when the window is destroyed, so
// frmMainMenu() then gives nullptr and not a dangling pointer.
QPointer<TfrmMainMenu>& currentMenu()
{
    static QPointer<TfrmMainMenu> form;
    return form;
}

// Takes out the marks of the Alt letters, so "Co&mmunicate" becomes "Communicate" and paths do not
// depend on which letter is marked.
QString withoutAmpersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Walks the menus depth first. Below the prefix "Communicate > Save Programs", the item "A
// Program" is added as "Communicate > Save Programs > A Program"; an empty sub-menu adds nothing.
void collectPaths(const QList<QAction*>& actions, const QString& prefix, QStringList& paths)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString path = prefix.isEmpty() ? withoutAmpersands(action->text())
                                              : prefix + QStringLiteral(" > ") + withoutAmpersands(action->text());
        if (QMenu* menu = action->menu())
            collectPaths(menu->actions(), path, paths);
        else
            paths.append(path);
    }
}

// Builds its paths exactly as collectPaths() does, so a path from menuPaths() can be found here;
// change the two together. The match is exact, case included, and the first one in menu order
// wins.
QAction* findAction(const QList<QAction*>& actions, const QString& prefix, const QString& wanted)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString path = prefix.isEmpty() ? withoutAmpersands(action->text())
                                              : prefix + QStringLiteral(" > ") + withoutAmpersands(action->text());
        // A sub-menu is searched but not compared itself: "Communicate > Save Programs" alone
        // gives nullptr.
        if (QMenu* menu = action->menu()) {
            if (QAction* found = findAction(menu->actions(), path, wanted))
                return found;
        } else if (path == wanted) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

TfrmMainMenu* frmMainMenu()
{
    return currentMenu().data();
}

void setFrmMainMenu(TfrmMainMenu* form)
{
    currentMenu() = form;
}

TfrmMainMenu::TfrmMainMenu(shell::HelpService& help, shell::OpenNotice& notice, QWidget* parent)
    : QMainWindow(parent), m_help(help), m_notice(notice), m_timer(new QTimer(this)),
      m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmMainMenu"));
    setWindowTitle(QString::fromLatin1(kCaption));

    // Learned once: the calendar files and the data folder command work from it.
    m_dataDirectory = settings::GetAliasDirectory(settings::GetDataAlias());

    // Both must run before the resize below, which takes its size from the finished menu bar and
    // the finished central widget.
    buildMenus();
    buildButtons();
    // Wide enough for the whole menu bar; the buttons take the rest.
    resize(std::max({sizeHint().width(), menuBar()->sizeHint().width(), 320}), sizeHint().height());

    m_timer->setObjectName(QStringLiteral("theTimer"));
    connect(m_timer, &QTimer::timeout, this, &TfrmMainMenu::theTimerTimer);
    // The short interval serves once: theTimerTimer() stops the timer and starts it again with
    // kTickMs.
    serial::timerPolicy().start(*m_timer, kFirstTickMs);
}

TfrmMainMenu::~TfrmMainMenu() = default;

void TfrmMainMenu::buildMenus()
{
    // The handler's type is left open because it may be a command wrapper or a plain lambda. With
    // the window as context object, the connection ends when the window does.
    auto add = [this](QMenu* menu, const QString& name, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The returned lambda holds its own copy of the member pointer, so it outlives this function.
    // It looks for the command module only when triggered; while the menus are built there need
    // not be one.
    auto command = [this](void (TdmEffector::*c)()) { return [this, c] { runCommand(c); }; };

    QMenu* communicate = menuBar()->addMenu(QStringLiteral("Co&mmunicate"));
    add(communicate, QStringLiteral("Prompted1"), QStringLiteral("Prompted"), command(&TdmEffector::PromptedPoll));
    add(communicate, QStringLiteral("Scripted1"), QStringLiteral("Scripted"), command(&TdmEffector::PollAScript));
    add(communicate, QStringLiteral("Scheduled1"), QStringLiteral("Scheduled"), command(&TdmEffector::PollASchedule));
    QMenu* save = communicate->addMenu(QStringLiteral("Save Programs"));
    add(save, QStringLiteral("SaveAProgram"), QStringLiteral("A Program"), command(&TdmEffector::SaveAPrg));
    add(save, QStringLiteral("SavePrograms"), QStringLiteral("Programs"), command(&TdmEffector::SaveSelectedPrgs));
    add(save, QStringLiteral("SaveAllPrograms"), QStringLiteral("All Programs"), command(&TdmEffector::SaveAllPrg));
    QMenu* send = communicate->addMenu(QStringLiteral("Send Programs"));
    add(send, QStringLiteral("SendAProgram"), QStringLiteral("A Program"), command(&TdmEffector::SendAPrg));
    add(send, QStringLiteral("SendPrograms"), QStringLiteral("Programs"), command(&TdmEffector::SendSelectedPrgs));
    add(send, QStringLiteral("SendAllPrograms"), QStringLiteral("All Programs"), command(&TdmEffector::SendAllPrg));

    QMenu* data = menuBar()->addMenu(QStringLiteral("&Data"));
    add(data, QStringLiteral("PolledData1"), QStringLiteral("Polled Data"), command(&TdmEffector::DoReports));
    add(data, QStringLiteral("PollingLogs1"), QStringLiteral("Polling Logs"), command(&TdmEffector::ShowLog));
    add(data, QStringLiteral("OpenDataDirectory1"), QStringLiteral("Open Data Directory"), [this] { OpenDataDirectory1Click(); });
    add(data, QStringLiteral("Pending1"), QStringLiteral("History"), [] { ShowHistoryWindow(); });

    QMenu* maintain = menuBar()->addMenu(QStringLiteral("Maintai&n"));
    add(maintain, QStringLiteral("MaintainPrograms1"), QStringLiteral("Maintain Programs"), command(&TdmEffector::TestFm));

    QMenu* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    add(setup, QStringLiteral("Schedules3"), QStringLiteral("Schedules"), command(&TdmEffector::DoSchedMaint));
    add(setup, QStringLiteral("Scripts1"), QStringLiteral("Scripts"), command(&TdmEffector::ScriptMaint));
    add(setup, QStringLiteral("Machines2"), QStringLiteral("Machines"), command(&TdmEffector::DoMachineMaint));
    // The retry settings and the modems on their own; the setup menu's "Preferences" shows the
    // same on its General page, with the program's other options.
    add(setup, QStringLiteral("Communications1"), QStringLiteral("Communications"), command(&TdmEffector::SetupCommPort));

    QMenu* exit = menuBar()->addMenu(QStringLiteral("E&xit"));
    // Goes through closeEvent() like the window's own close button, so the timer stops and
    // closed() is emitted on this way out too.
    add(exit, QStringLiteral("mniExit"), QStringLiteral("Exit Zelkor"), [this] { close(); });

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    add(helpMenu, QStringLiteral("Contents1"), QStringLiteral("Contents"), [this] { bbtnHelpClick(); });
    add(helpMenu, QStringLiteral("About1"), QStringLiteral("About"), [this] { ShowAboutBox(this); });

    // The short cuts of the big buttons: window actions that no menu shows.
    auto shortcut = [this](const QString& name, const QKeySequence& keys, auto handler) {
        // Being a child of the window is not enough for the keys to work: the action must also be
        // added to a widget, which addAction() below does.
        auto* action = new QAction(name, this);
        action->setObjectName(QStringLiteral("ShortCut") + name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    // Communicate and Setup open the same button menus as the big buttons, while Data and Maintain
    // run their command at once, as their buttons do.
    shortcut(QStringLiteral("Communicate"), QKeySequence(Qt::CTRL | Qt::Key_M), [this] { bbtnCommClick(); });
    shortcut(QStringLiteral("Data"), QKeySequence(Qt::CTRL | Qt::Key_D), command(&TdmEffector::DoReports));
    shortcut(QStringLiteral("Maintain"), QKeySequence(Qt::CTRL | Qt::Key_N), command(&TdmEffector::TestFm));
    shortcut(QStringLiteral("Setup"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { bbtnSetupClick(); });
    shortcut(QStringLiteral("Help"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] { bbtnHelpClick(); });
    shortcut(QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { close(); });
}

void TfrmMainMenu::buildButtons()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* speedButtons = new QFrame(central);
    speedButtons->setObjectName(QStringLiteral("pnlSpeedButtons"));
    speedButtons->setFixedHeight(8);
    layout->addWidget(speedButtons);

    auto* panel = new QFrame(central);
    panel->setObjectName(QStringLiteral("pnlBitButtons"));
    auto* buttons = new QVBoxLayout(panel);
    // Buttons stand from top to bottom in the order of these calls. Capturing by reference is fine
    // here because the lambda is used only inside this function.
    auto button = [&](const QString& name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setMinimumHeight(40);
        buttons->addWidget(b);
        return b;
    };
    // The menu bar has the Alt letters: a button with the same letter would make each Alt+letter
    // ambiguous, and Qt would only move the focus between the two.
    m_comm = button(QStringLiteral("bbtnComm"), QStringLiteral("Communicate"), QStringLiteral("Send and Save Information "));
    m_data = button(QStringLiteral("bbtnData"), QStringLiteral("Data"), QStringLiteral("Display and Print Polled Reports"));
    m_maint = button(QStringLiteral("bbtnMaint"), QStringLiteral("Maintain"), QStringLiteral("Maintain ECR Programs"));
    m_setup = button(QStringLiteral("bbtnSetup"), QStringLiteral("Setup"), {});
    m_helpButton = button(QStringLiteral("bbtnHelp"), QStringLiteral("Help"), {});
    m_close = button(QStringLiteral("BBtnClose"), QStringLiteral("Exit"), {});
    // The stretch factor gives the panel all the spare height; the strip above it keeps its fixed
    // 8 pixels.
    layout->addWidget(panel, 1);

    // The calendar run writes its log here; the user never sees it.
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->hide();

    setCentralWidget(central);

    connect(m_comm, &QPushButton::clicked, this, &TfrmMainMenu::bbtnCommClick);
    connect(m_data, &QPushButton::clicked, this, [this] { runCommand(&TdmEffector::DoReports); });
    connect(m_maint, &QPushButton::clicked, this, [this] { runCommand(&TdmEffector::TestFm); });
    connect(m_setup, &QPushButton::clicked, this, &TfrmMainMenu::bbtnSetupClick);
    connect(m_helpButton, &QPushButton::clicked, this, &TfrmMainMenu::bbtnHelpClick);
    connect(m_close, &QPushButton::clicked, this, &TfrmMainMenu::close);
}

QAction* TfrmMainMenu::menuAction(const QString& path) const
{
    return findAction(menuBar()->actions(), {}, path);
}

QStringList TfrmMainMenu::menuPaths() const
{
    QStringList paths;
    collectPaths(menuBar()->actions(), {}, paths);
    return paths;
}

// Set it before the first tick: that tick uses up m_firstTick even with no callback set, and a
// callback set later would never be given true. An empty function turns the calendar off again.
void TfrmMainMenu::setCalendarTick(CalendarTick tick)
{
    m_calendarTick = std::move(tick);
}

void TfrmMainMenu::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event when the window loses activation as well as when it gains it; only the
    // gain counts here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmMainMenu::closeEvent(QCloseEvent* event)
{
    // Set before the base class handles the event, so that neither an activation during the close
    // nor the end of a running tick starts work again.
    m_ending = true;
    m_timer->stop();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void TfrmMainMenu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window is shown again after being minimised or hidden; it must then stay where the user
    // put it.
    if (m_shown)
        return;
    m_shown = true;
    // Shifts the window by the distance between the two centres. With the screen's centre at (960,
    // 520), the frame's at (400, 300) and the window at (100, 100), it moves to (660, 320).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    // Without a window manager (a bare X server, a kiosk session) the window may never be
    // activated; the start-up work must still run, once the window is on screen.
    QTimer::singleShot(0, this, [this] {
        // If the window was activated in the meantime, the start-up work has been started and the
        // notice dealt with; a second call would only send the notice again.
        if (m_firstActivation)
            FormActivate();
    });
}

void TfrmMainMenu::FormActivate()
{
    if (m_ending)
        return;
    if (m_firstActivation) {
        // Cleared first: a start-up that failed is not tried again on the next activation.
        m_firstActivation = false;
        try {
            firstActivation();
        } catch (...) {
            // Caught here because an exception must not pass through Qt's event handling. No
            // notice is sent this time; the next activation skips the start-up work and sends it.
            shell::ExceptionHandler(std::current_exception());
            return;
        }
    }
    m_notice.send();
}

void TfrmMainMenu::firstActivation()
{
    // Freed on every way out, a failed step included.
    auto wait = std::make_unique<settings::TfrmWaitMessage>();
    // The message must not take the activation from the main window: on getting it back,
    // FormActivate() would find m_firstActivation already cleared and send the notice in the
    // middle of the start-up.
    wait->setAttribute(Qt::WA_ShowWithoutActivating);
    wait->setMessage(QString::fromLatin1(kInitializing));
    wait->showNow();

    InitMachineFile();
    tHistory& history = EnsureGlobalHistory();
    // Whatever an earlier run left queued was cut off with it; nothing can resume it.
    if (!history.PendingList().isEmpty())
        history.FailAllPending();
}

void TfrmMainMenu::theTimerTimer()
{
    const bool first = m_firstTick;
    m_firstTick = false;
    // Off for the length of the tick, so a tick never overlaps the next; armed again on every way
    // out, so a tick that fails does not stop the calendar for the rest of the run.
    m_timer->stop();
    // The interval counts from the end of the tick: a callback that takes 5 seconds puts the next
    // tick 65 seconds after the start of this one. If the window was closed during the callback,
    // the timer stays off.
    const auto rearm = qScopeGuard([this] {
        if (!m_ending)
            serial::timerPolicy().start(*m_timer, kTickMs);
    });
    if (m_calendarTick)
        m_calendarTick(first);
}

void TfrmMainMenu::runCommand(void (TdmEffector::*command)())
{
    // With no command module yet, the click does nothing and gives no message.
    if (TdmEffector* effector = dmEffector())
        (effector->*command)();
}

void TfrmMainMenu::bbtnCommClick()
{
    TdmEffector* effector = dmEffector();
    if (effector == nullptr)
        return;
    TfrmCommMenu menu(*effector, this);
    queue::runModal(menu);
}

void TfrmMainMenu::bbtnSetupClick()
{
    TdmEffector* effector = dmEffector();
    if (effector == nullptr)
        return;
    {
        // The inner block destroys the setup menu before FormActivate() runs, so the notice goes
        // out with the form already gone.
        TfmSetup menu(*effector, this);
        queue::runModal(menu);
    }
    // The setup forms may have changed what other programs read; tell them again.
    FormActivate();
}

void TfrmMainMenu::bbtnHelpClick()
{
    m_help.showTopic(QString::fromLatin1(shell::HelpService::kContentsTopic));
}

void TfrmMainMenu::OpenDataDirectory1Click()
{
    // Asks for the folder anew at each click and does not use m_dataDirectory, which keeps the
    // value from construction.
    QDesktopServices::openUrl(QUrl::fromLocalFile(settings::GetAliasDirectory(settings::GetDataAlias())));
}
