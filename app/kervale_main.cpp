#include "core/model/forms/save_progress.h"
#include "core/model/forms/widget_model_chooser.h"
#include "core/model/model_classes.h"
#include "core/model/sharp/sharp_classes.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "core/storage/storage_classes.h"
#include "platform/base/paths.h"

#include <QApplication>
#include <QTextStream>

namespace {

// Every unit's streamable classes, compare functions and drivers, in a fixed order, before any
// stream is read.
void registerClasses()
{
    registerStorageClasses();
    registerObjectDatabaseClasses();
    registerBdeOdbDriver();
    registerModelClasses();
    registerSharpClasses();
}

// The dialogs the model layer asks for, which it cannot make itself.
void installForms()
{
    installWidgetModelChooser();
    installWidgetTransferProgress();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kervale"));
    registerClasses();
    installForms();

    QTextStream out(stdout);
    if (!base::paths().ensureFolders()) {
        out << "Kervale: cannot make the data folder " << base::paths().root() << Qt::endl;
        return 1;
    }
    // The stores every part of the program stands on; a store that cannot be opened ends the
    // program with its message.
    if (settings::OpenObjectDatabase() == nullptr || settings::OpenProgDatabase() == nullptr)
        return 1;
    const auto ini = settings::OpenSettingsFile(QStringLiteral("History"));
    out << "Kervale: data folder " << settings::GetAliasDirectory(settings::GetDataAlias()) << Qt::endl
        << "Kervale: settings file " << ini->fileName() << Qt::endl
        << "Kervale: stores open." << Qt::endl;

    settings::CloseProgDatabase();
    settings::CloseObjectDatabase();
    return 0;
}
