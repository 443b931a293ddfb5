#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <stdexcept>

// What the installer puts where: the file groups in install order, the program with its
// uninstaller, the data folders with their aliases, the desktop entry and the icon.
// Every file written under the prefix, and every folder made there, is listed in a manifest,
// which is all an uninstall removes.
namespace installer {

class InstallError : public std::runtime_error
{
public:
    explicit InstallError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

enum class GroupKind {
    Engine,     // the database engine: part of the program here, nothing to install
    Program,    // bin/kervale
    Help,       // help files: Kervale ships no help pages, so nothing to install
    SharpAlias, // the Sharp data folder, its readme and the alias "Q9_SHARP_DATA"
    QbAlias,    // the QB data folder, its readme and the alias "Orvane Data"
    Barcode,    // the label program the user names, in the settings file
};

struct FileGroup
{
    int order;
    const char* name;
    const char* description; // empty: none shown
    GroupKind kind;
};

// Groups 0 to 6 in the order they are installed.
const std::array<FileGroup, 7>& fileGroups();

// The archive member id of the program.
inline constexpr int kProgramId = 62;

inline constexpr const char* kSharpAlias = "Q9_SHARP_DATA";
inline constexpr const char* kQbAlias = "Orvane Data";
// The note left in each data folder.
inline constexpr const char* kSharpReadme = "Q9_readme.txt";
inline constexpr const char* kQbReadme = "Q9_QB_readme.txt";
inline constexpr const char* kSharpFolder = "Q9_SHARP_DATA";
inline constexpr const char* kQbFolder = "Q9_QB_DATA";
// The container beside kervinst in a release folder.
inline constexpr const char* kContainerName = "kervale.arc";
inline constexpr const char* kManifestName = "share/kervale/install-manifest.txt";

// Where kervinst installs when no prefix is named: the prefix it is installed in itself (its
// folder is <prefix>/bin beside the prefix's manifest), else ~/.local, or /usr/local when run as
// root.
QString defaultPrefix(const QString& programFolder = {});
// The folder that holds the data folders: the one above the program's default data folder.
QString defaultDataRoot();

struct InstallOptions
{
    QString from;   // a build folder (app/kervale) or a release folder (kervinst + kervale.arc)
    QString prefix; // empty: defaultPrefix()
    QString dataRoot; // empty: defaultDataRoot()
    QString labelProgram; // the barcode-label program; empty: none
};

class Installer
{
public:
    explicit Installer(InstallOptions options);

    // Progress texts, one a step.
    std::function<void(const QString&)> onProgress;

    // Installs groups 0 to 6 in order, then the desktop entry and icon, then writes the
    // manifest. InstallError on the first failure; what was written before it stays listed in
    // the manifest, so an uninstall can take it away (a failure before anything was written
    // writes nothing, not even the manifest).
    void install();

    QString prefix() const { return m_options.prefix; }
    QString dataRoot() const { return m_options.dataRoot; }
    QString sharpFolder() const;
    QString qbFolder() const;
    QString programPath() const;
    QString desktopFile() const;
    QString manifestFile() const;
    // The installed kervinst, which uninstalls with --uninstall.
    QString uninstallerPath() const;
    // Why the folder to install from cannot be installed from into the prefix (no program in
    // it, or it is the installed copy itself); empty when it can.
    QString sourceProblem() const;
    const QStringList& written() const { return m_written; }
    // Whether the install wrote a file or made a folder, in the prefix or for the data.
    bool wroteAnything() const;

private:
    void progress(const QString& text) const;
    void installGroup(const FileGroup& group);
    void installProgram();
    void installDataFolder(const QString& folder, const QString& alias, const QString& readme,
                           const QString& readmeText);
    void installLabelProgram();
    void installLinks();
    // Makes `folder` with its missing parents, noting each one made.
    void makeFolder(const QString& folder);
    void writeFile(const QString& path, const QByteArray& bytes, bool executable);
    void writeManifest();

    InstallOptions m_options;
    QStringList m_written;
    QStringList m_madeFolders; // each with "/" at its end
    QStringList m_dataFolders;
};

// Installer(options).sourceProblem(): what the folder page asks before it goes on.
QString sourceProblem(const InstallOptions& options);

// The desktop entry's Exec value for `program`, with the data folder when it is not the
// default one; quoted as desktop entries quote.
QString desktopExec(const QString& program, const QString& dataFolder);
// The arguments an Exec value stands for (the quoting undone).
QStringList splitDesktopExec(const QString& exec);

struct UninstallReport
{
    QStringList removed; // files, then the folders the install made that were left empty
    QStringList kept;    // the data folders, which keep the shop's data
};

// Removes every file the prefix's manifest lists (only files under the prefix), the manifest,
// and the folders the install made that are empty then. The data folders stay; the report
// names them. InstallError when there is no manifest.
UninstallReport uninstall(const QString& prefix);

// Makes a release folder from a build folder: kervinst beside a container holding the program
// (id 62).
void pack(const QString& buildFolder, const QString& releaseFolder);

} // namespace installer
