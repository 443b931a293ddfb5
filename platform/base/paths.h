#pragma once

#include <QString>

// Where things live: the data root with its fixed folders, and the config folder that holds
// aliases.ini and the alias settings files. Folders the original kept on drive C: are settings
// whose defaults lie here.
namespace base {

class Paths
{
public:
    // `helpFolder` empty means "Help" under the data root.
    Paths(const QString& dataRoot, const QString& configFolder, const QString& helpFolder = {});

    // $KERVALE_DATA_DIR / $KERVALE_CONFIG_DIR when set, else the user's standard locations.
    static Paths fromEnvironment();
    static QString defaultDataRoot();
    static QString defaultConfigFolder();

    QString root() const { return m_root; }
    QString programData() const;
    QString programExports() const;
    QString textBackup() const;
    QString exports() const;
    QString backup() const;
    QString failed() const;
    // Where a received report kept in "Failed" goes once it has been imported again (made when
    // first needed).
    QString imported() const;
    // The folder under which each session keeps its work files.
    QString workRoot() const;
    QString workFolder(int sessionSlot) const;
    // Default of the communication error-text setting.
    QString commErrorFile() const;
    QString helpFolder() const { return m_help; }

    QString configFolder() const { return m_config; }
    QString aliasesFile() const;
    // A settings file beside aliases.ini. Only the file name of `fileName` counts, so a name
    // taken from an alias cannot lead out of the config folder; empty when it names no file.
    QString settingsFile(const QString& fileName) const;

    // Creates the data root, its fixed folders, the work root and the config folder where
    // missing. False when one could not be made.
    [[nodiscard]] bool ensureFolders() const;

private:
    QString inRoot(const QString& name) const;

    QString m_root;
    QString m_config;
    QString m_help;
};

// The paths in force: the innermost ScopedPathsOverride's, else Paths::fromEnvironment() as
// read on first use.
const Paths& paths();

// Makes `replacement` the current paths for this object's lifetime; nests like scopes.
class ScopedPathsOverride
{
public:
    explicit ScopedPathsOverride(const Paths& replacement);
    ~ScopedPathsOverride();
    ScopedPathsOverride(const ScopedPathsOverride&) = delete;
    ScopedPathsOverride& operator=(const ScopedPathsOverride&) = delete;

private:
    Paths m_paths;
    const Paths* m_previous;
};

} // namespace base
