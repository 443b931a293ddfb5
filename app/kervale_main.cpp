#include "core/settings/databases.h"
#include "models/families.h"
#include "platform/base/time_zone.h"
#include "platform/ipc/macro_server.h"
#include "platform/ui/prompter.h"
#include "shell/kervale_application.h"
#include "shell/macro_service.h"
#include "shell/main_menu.h"
#include "shell/startup.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    base::KeepLocalTimeZone();
    // Every event passes the application's guard: an error that reaches the loop is shown and
    // the program goes on.
    KervaleApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kervale"));
    shell::registerClasses();
    registerSharpFamilies();
    shell::installForms();

    if (const QString failure = shell::PrepareDataFolder(); !failure.isEmpty()) {
        // Started from a desktop, nobody reads stderr: the user is told in a box as well.
        QTextStream(stderr) << "Kervale: " << failure << Qt::endl;
        ui::prompter().error(failure);
        return 1;
    }
    // The store every part of the program stands on; when it cannot be opened the user has been
    // told why, and there is nothing to run.
    if (settings::OpenObjectDatabase() == nullptr)
        return 1;

    shell::Startup startup(shell::Startup::Options{});
    TfrmMainMenu& mainForm = startup.mainForm();
    QObject::connect(&mainForm, &TfrmMainMenu::closed, &app, &QCoreApplication::quit);
    // The queue's windows and the communicate windows are top-level too; only the main window
    // decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    mainForm.show();
    // Outside programs ask for lists and polls here; without it the program works on.
    shell::MacroService macros(mainForm);
    if (!macros.listen(ipc::MacroServer::defaultPath()))
        QTextStream(stderr) << "Kervale: " << macros.errorString() << Qt::endl;
    return QApplication::exec();
}
