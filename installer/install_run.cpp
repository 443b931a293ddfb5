/*
 * Runs one install and gathers its progress, failure and warnings into a single outcome. An
 * InstallError thrown by install() becomes text in that outcome instead of reaching the caller.
 * The step after the install runs on both results and is told which one it was. A helper picks the
 * source folder when none is named.
 */
#include "installer/install_run.h"

#include "installer/post_install.h"
#include "platform/base/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace installer {

InstallOutcome runInstall(const InstallOptions& options)
{
    InstallOutcome outcome;
    Installer installer(options);
    installer.onProgress = [&outcome](const QString& text) { outcome.lines << text; };
    PostInstallContext context;
    context.configFolder = base::Paths::defaultConfigFolder();
    context.aliasesFile = QDir(context.configFolder).filePath(QStringLiteral("aliases.ini"));
    // Asked of the installer, not of options, where an empty folder stands for the default.
    context.dataRoot = installer.dataRoot();
    context.linkFolders = {QDir(installer.prefix()).filePath(QStringLiteral("share/applications"))};
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt gives an empty string when it cannot determine a desktop folder.
    if (!desktop.isEmpty())
        context.linkFolders << desktop;
    try {
        installer.install();
        outcome.succeeded = true;
    } catch (const InstallError& e) {
        outcome.failure = e.text();
        outcome.lines << QStringLiteral("The install did not finish: %1").arg(e.text());
        if (installer.wroteAnything())
            outcome.lines << QStringLiteral("Installed before it stopped: what is listed above. "
                                            "\"kervinst --uninstall --prefix %1\" removes it.")
                                 .arg(installer.prefix());
        else
            outcome.lines << QStringLiteral("Nothing was installed: no file or folder was written.");
    }
    const PostInstallReport report = ChangeBDE(context, !outcome.succeeded);
    outcome.lines << report.lines;
    outcome.warnings << report.warnings;
    return outcome;
}

QString defaultSourceFolder(const QString& programFolder)
{
    const QDir folder(programFolder);
    if (QFileInfo::exists(folder.filePath(QString::fromLatin1(kContainerName))))
        return folder.absolutePath();
    // QDir has dropped any trailing slash, so this yields the parent: without a container in it,
    // /build/installer gives /build.
    return QFileInfo(folder.absolutePath()).absolutePath();
}

} // namespace installer
