#include "shell/startup.h"

#include "comm/link/link_classes.h"
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/history_window.h"
#include "comm/queue/scripts.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/forms/save_progress.h"
#include "core/model/forms/widget_model_chooser.h"
#include "core/model/model_classes.h"
#include "core/model/sharp/sharp_classes.h"
#include "core/settings/databases.h"
#include "core/settings/locale_settings.h"
#include "core/settings/settings_file.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "core/storage/storage_classes.h"
#include "editing/grid_form.h"
#include "platform/base/paths.h"
#include "platform/db/data_folder.h"
#include "shell/calendar_runner.h"
#include "shell/calendar_schedules.h"
#include "shell/effector.h"
#include "shell/main_menu.h"
#include "shell/open_notice.h"
#include "shell/poll_export.h"
#include "shell/schedule/schedule.h"


namespace shell {

void registerClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerStorageClasses();
    registerObjectDatabaseClasses();
    registerBdeOdbDriver();
    registerModelClasses();
    registerSharpClasses();
    // The register families register next, from main (the shell does not know them).
    registerMachineClasses();
    registerActionClasses();
    registerScriptClasses();
    registerHistoryClasses();
    registerLinkClasses();
    registerScheduleClasses();
}

void installForms()
{
    installWidgetModelChooser();
    installWidgetTransferProgress();
    installHistoryWindows();
    registerMaintenanceForms();
    installPollExporter();
}

QString PrepareDataFolder()
{
    // The same preparation the installer makes.
    if (QString failure = db::prepareDataFolder(base::paths(), settings::GetDataAlias()); !failure.isEmpty())
        return failure;
    try {
        // Dates and numbers in files and windows follow the settings file from the first one on.
        settings::LoadLocaleProfile();
        // The item grids and the preferences read these keys; they start with one set of values.
        settings::WriteSharpExportDefaults();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

Startup::Startup(Options options)
{
    // The help "file" of the program: its pages in the help folder.
    m_help = std::make_unique<HelpService>(base::paths().helpFolder(), std::move(options.helpOpener));
    m_help->install();
    m_notice = std::make_unique<OpenNotice>(options.noticeFolder);

    m_mainForm = std::make_unique<TfrmMainMenu>(*m_help, *m_notice);
    setFrmMainMenu(m_mainForm.get());
    m_schedules = std::make_unique<calendar::StoredSchedules>();
    m_calendar = std::make_unique<calendar::CalendarRunner>(
        *m_schedules, *m_schedules, m_mainForm->DataDirectory(), *m_mainForm->Memo1());
    m_mainForm->setCalendarTick([calendar = m_calendar.get()](bool) { calendar->Tick(); });

    if (options.makeSessionController)
        m_sessionController = options.makeSessionController();
    else
        m_sessionController = std::make_unique<TfmComCtrl>();

    m_effector = std::make_unique<TdmEffector>();
    m_effector->setDialogParent(m_mainForm.get());
    setDmEffector(m_effector.get());
}

Startup::~Startup()
{
    setDmEffector(nullptr);
    m_effector.reset();
    m_sessionController.reset();
    setFrmMainMenu(nullptr);
    m_mainForm->setCalendarTick({});
    m_calendar.reset();
    m_schedules.reset();
    m_mainForm.reset();
    // Each file counts itself out of the object database; the last one closes it.
    FreeGlobalHistory();
    CloseSchedFile();
    CloseScriptFile();
    CloseMachineFile();
    settings::CloseProgDatabase();
    settings::CloseObjectDatabase();
}

} // namespace shell
