#pragma once

#include "shell/help_service.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TdmEffector;
class TfrmMainMenu;

namespace calendar {
class CalendarRunner;
class StoredSchedules;
} // namespace calendar

namespace shell {

class OpenNotice;

// Every unit's streamable classes, compare functions, drivers and forms, in one fixed order,
// before any stream is read. Later calls do nothing.
void registerClasses();
// The dialogs the model layer asks for and cannot make itself.
void installForms();

// Makes the data folder ready the way the installer leaves it: the data alias in aliases.ini
// (on the default data folder when missing), the fixed folders, and the alias's settings file.
// Empty on success, else what failed, in words for the user.
QString PrepareDataFolder();

// The program's long-lived objects, made in start-up order: the help service, then the main
// window, the session controller and the command module. Each is also reachable through its
// global accessor (frmMainMenu(), dmEffector()) for the whole run; destruction closes the
// queue's and the machines' files and the databases.
class Startup
{
public:
    using SessionControllerFactory = std::function<std::unique_ptr<QObject>()>;

    struct Options
    {
        // Shows help pages; empty: the desktop's browser.
        HelpService::Opener helpOpener;
        // Where the "open" notice goes; empty: OpenNotice::defaultFolder().
        QString noticeFolder;
        // Makes the session controller, which becomes the queue's session starter. Empty: the
        // program's own (TfmComCtrl). Tests give one that makes nothing and install their own
        // starter.
        SessionControllerFactory makeSessionController;
    };

    explicit Startup(Options options);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    HelpService& help() const { return *m_help; }
    OpenNotice& notice() const { return *m_notice; }
    TfrmMainMenu& mainForm() const { return *m_mainForm; }
    TdmEffector& effector() const { return *m_effector; }
    QObject* sessionController() const { return m_sessionController.get(); }

private:
    std::unique_ptr<HelpService> m_help;
    std::unique_ptr<OpenNotice> m_notice;
    std::unique_ptr<TfrmMainMenu> m_mainForm;
    // The calendar run on the main window's timer, over the stored schedules.
    std::unique_ptr<calendar::StoredSchedules> m_schedules;
    std::unique_ptr<calendar::CalendarRunner> m_calendar;
    std::unique_ptr<QObject> m_sessionController;
    std::unique_ptr<TdmEffector> m_effector;
};

} // namespace shell
