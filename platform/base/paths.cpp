/*
 * Builds the program's folder and file paths as clean strings from three bases: the data root, the
 * config folder and the help folder. The accessors only compute names; ensureFolders() is what
 * touches the disk. Callers reach the values through paths(), which returns those of the override
 * in force, or else one instance built from the environment and kept for the process.
 */
#include "platform/base/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace base {

namespace {

const Paths* g_currentPaths = nullptr;

// An absolute `name` would replace `folder`, because QDir::filePath() returns absolute names
// unchanged.
QString join(const QString& folder, const QString& name)
{
    return QDir::cleanPath(QDir(folder).filePath(name));
}

} // namespace

// m_help is built from m_root, which works because m_root is declared before it in the class:
// members are initialised in declaration order.
Paths::Paths(const QString& dataRoot, const QString& configFolder, const QString& helpFolder)
    : m_root(QDir::cleanPath(dataRoot)), m_config(QDir::cleanPath(configFolder)),
      m_help(helpFolder.isEmpty() ? join(m_root, QStringLiteral("Help")) : QDir::cleanPath(helpFolder))
{
}

Paths Paths::fromEnvironment()
{
    return Paths(defaultDataRoot(), defaultConfigFolder());
}

QString Paths::defaultDataRoot()
{
    const QString fromEnv = qEnvironmentVariable("KERVALE_DATA_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return join(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                QStringLiteral("Kervale/Q9_SHARP_DATA"));
}

QString Paths::defaultConfigFolder()
{
    const QString fromEnv = qEnvironmentVariable("KERVALE_CONFIG_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return join(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                QStringLiteral("Kervale"));
}

QString Paths::inRoot(const QString& name) const
{
    return join(m_root, name);
}

QString Paths::programData() const
{
    return inRoot(QStringLiteral("Program Data"));
}

QString Paths::programExports() const
{
    return inRoot(QStringLiteral("Program Exports"));
}

QString Paths::textBackup() const
{
    return inRoot(QStringLiteral("TextBkup"));
}

QString Paths::exports() const
{
    return inRoot(QStringLiteral("Exports"));
}

QString Paths::backup() const
{
    return inRoot(QStringLiteral("Backup"));
}

QString Paths::failed() const
{
    return inRoot(QStringLiteral("Failed"));
}

QString Paths::imported() const
{
    return inRoot(QStringLiteral("Imported"));
}

QString Paths::workRoot() const
{
    return inRoot(QStringLiteral("Work"));
}

QString Paths::workFolder(int sessionSlot) const
{
    return join(workRoot(), QString::number(sessionSlot));
}

QString Paths::commErrorFile() const
{
    return inRoot(QStringLiteral("CommError.txt"));
}

QString Paths::aliasesFile() const
{
    return join(m_config, QStringLiteral("aliases.ini"));
}

QString Paths::settingsFile(const QString& fileName) const
{
    // Drops the folder part: "../x/shop.ini" becomes "shop.ini", while "x/" leaves nothing. A bare
    // ".." survives fileName(), hence the test below.
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return join(m_config, name);
}

bool Paths::ensureFolders() const
{
    const QString folders[] = {m_root,   programData(), programExports(), textBackup(), exports(),
                               backup(), failed(),      workRoot(),       m_config};
    bool ok = true;
    // mkpath() stands left of && so that the remaining folders are still tried after one has
    // failed.
    for (const QString& folder : folders)
        ok = QDir().mkpath(folder) && ok;
    return ok;
}

const Paths& paths()
{
    if (g_currentPaths)
        return *g_currentPaths;
    // Built once, at the first call made with no override in force; later changes to the
    // environment are not seen.
    static const Paths fromEnvironment = Paths::fromEnvironment();
    return fromEnvironment;
}

ScopedPathsOverride::ScopedPathsOverride(const Paths& replacement)
    : m_paths(replacement), m_previous(g_currentPaths)
{
    // Points into this object, so overrides must end in the reverse order of their creation.
    g_currentPaths = &m_paths;
}

ScopedPathsOverride::~ScopedPathsOverride()
{
    g_currentPaths = m_previous;
}

} // namespace base
