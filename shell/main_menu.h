#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TdmEffector;

namespace shell {
class HelpService;
class OpenNotice;
} // namespace shell

// The main window: the big buttons and the main menu that lead to every command, the timer of
// the calendar run, and the start-up work of the queue on the first activation.
//
// Only commands that work are offered: a menu item or button appears together with the form
// it opens.
class TfrmMainMenu : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char* kCaption = "ZELKOR Systems";
    static constexpr const char* kInitializing = "Initializing Variables... Please Wait";
    // The calendar tick: the first one after start-up, then every minute.
    static constexpr int kFirstTickMs = 1000;
    static constexpr int kTickMs = 60000;

    // Called on each tick of theTimer; `firstTick` is true for the first one after start-up.
    using CalendarTick = std::function<void(bool firstTick)>;

    // The commands go to dmEffector(), made after this window (start-up makes the window first).
    TfrmMainMenu(shell::HelpService& help, shell::OpenNotice& notice, QWidget* parent = nullptr);
    ~TfrmMainMenu() override;

    // The folder of the data alias, learned once at creation.
    QString DataDirectory() const { return m_dataDirectory; }
    bool isFirstActivationPending() const { return m_firstActivation; }

    // The calendar run plugs in here; until it does, a tick does nothing.
    void setCalendarTick(CalendarTick tick);

    // Every activation of the window: the start-up work the first time, then the notice that
    // the program is open. Nothing happens once the window is closing.
    void FormActivate();

    QTimer* theTimer() const { return m_timer; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    QPushButton* bbtnComm() const { return m_comm; }
    QPushButton* bbtnData() const { return m_data; }
    QPushButton* bbtnMaint() const { return m_maint; }
    QPushButton* bbtnSetup() const { return m_setup; }
    QPushButton* bbtnHelp() const { return m_helpButton; }
    QPushButton* BBtnClose() const { return m_close; }
    // The menu action whose text (without "&") is `path` joined by " > ", e.g.
    // "Communicate > Save Programs > All Programs"; nullptr when there is none.
    QAction* menuAction(const QString& path) const;
    // Every menu item as such a path, in menu order (sub-menus themselves not listed).
    QStringList menuPaths() const;

signals:
    // The window has closed: the program ends.
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildButtons();
    void firstActivation();
    // Runs `command` of the command module (nothing before it exists).
    void runCommand(void (TdmEffector::*command)());

    void theTimerTimer();
    void bbtnCommClick();
    void bbtnSetupClick();
    void bbtnHelpClick();
    void OpenDataDirectory1Click();

    shell::HelpService& m_help;
    shell::OpenNotice& m_notice;
    QString m_dataDirectory;
    bool m_firstActivation = true;
    bool m_firstTick = true;
    bool m_ending = false;
    bool m_shown = false;
    CalendarTick m_calendarTick;

    QTimer* m_timer;
    QPlainTextEdit* m_memo;
    QPushButton* m_comm = nullptr;
    QPushButton* m_data = nullptr;
    QPushButton* m_maint = nullptr;
    QPushButton* m_setup = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_close = nullptr;
};

// The main window of the running program; nullptr before start-up made it.
TfrmMainMenu* frmMainMenu();
void setFrmMainMenu(TfrmMainMenu* form);
