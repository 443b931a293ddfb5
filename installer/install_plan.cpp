/*
 * Installs the program, its data folders and its menu entry under a prefix, removes them again,
 * and packs a build into a release folder. Installer::install() runs the file groups in order,
 * then writes the desktop entry and icons, and finally the manifest. While it works, the helpers
 * note each file, made folder and data folder in m_written, m_madeFolders and m_dataFolders, and
 * writeManifest() turns these into lines. uninstall() has nothing but that manifest to go by, so
 * whatever should be removed later must be noted when it is written. pack() produces the container
 * and the kervinst beside it that Source::find looks for.
 */
#include "installer/install_plan.h"

#include "installer/kervale_icon.h"
#include "installer/ysfl_compress.h"
#include "platform/base/paths.h"
#include "platform/db/data_folder.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <unistd.h>

namespace installer {

namespace {

// Mode 0755: everyone may run the program, its owner alone may change it.
constexpr QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;
// Mode 0644, for the desktop entry and the icons, which every user's desktop must be able to read.
constexpr QFileDevice::Permissions kReadable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Mode 0600, for the readme placed in a data folder.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// What the messages refusing a folder to install from end with: where a program to install is.
QString chooseSourceHint()
{
    return QStringLiteral(
        "Choose the release folder (kervinst beside kervale.arc) or the build folder of the "
        "version to install.");
}

// Where the program comes from: a build folder, a release folder or a folder holding the
// program itself.
struct Source
{
    QString program;     // a plain file, or empty when it is in the container
    QString container;   // the release folder's container, or empty
    QString setup;       // kervinst beside the program or the container, or empty
    QString problem;     // why `folder` cannot be installed from into `prefix`; empty when it can

    // Shared by sourceProblem() and installProgram(), so the check made beforehand and the install
    // itself agree. On success exactly one of `program` and `container` is set and `problem` is
    // empty. A container is preferred to a plain program in the same folder.
    static Source find(const QString& folder, const QString& prefix, const QString& target)
    {
        Source source;
        if (folder.isEmpty()) {
            source.problem = QStringLiteral("No folder to install from is named. ") + chooseSourceHint();
            return source;
        }
        const QDir dir(folder);
        if (QFileInfo::exists(dir.filePath(QString::fromLatin1(kContainerName)))) {
            source.container = dir.filePath(QString::fromLatin1(kContainerName));
            source.setup = executableIn(dir);
            return source;
        }
        // The build folder's layout is tried before a program lying directly in the folder, and
        // the first match wins. kervinst is then looked for beside the program that was found, not
        // in the folder named by the user.
        for (const QString& candidate : {QStringLiteral("app/kervale"), QStringLiteral("kervale")}) {
            if (QFileInfo(dir.filePath(candidate)).isFile()) {
                source.program = dir.filePath(candidate);
                source.setup = executableIn(QFileInfo(source.program).dir());
                break;
            }
        }
        if (source.program.isEmpty()) {
            // The installed copy's kervinst proposes its own prefix: an install keeps only the
            // program there, which is the version already installed, so there is nothing to
            // install from.
            source.problem =
                QFileInfo::exists(dir.filePath(QString::fromLatin1(kManifestName)))
                    ? QStringLiteral(
                          "%1 is where Kervale is installed: it holds no release to install from. ")
                          .arg(folder)
                    : QStringLiteral("There is no Kervale program in %1. ").arg(folder);
            source.problem += chooseSourceHint();
        } else if (const QString installed = QFileInfo(target).canonicalFilePath();
                   !installed.isEmpty() && installed == QFileInfo(source.program).canonicalFilePath()) {
            // Copying the installed program onto itself would update nothing.
            source.problem =
                QStringLiteral("The Kervale program in %1 is the one installed in %2: it cannot be "
                               "installed over itself. ")
                    .arg(folder, prefix) +
                chooseSourceHint();
        }
        return source;
    }

    // An empty result is not an error: installProgram() then installs the program without an
    // uninstaller.
    static QString executableIn(const QDir& folder)
    {
        const QFileInfo setup(folder.filePath(QStringLiteral("kervinst")));
        return setup.isFile() && setup.isExecutable() ? setup.filePath() : QString();
    }
};

// Manifest lines: a file written, a folder the install made (ending in "/"), or a data folder
// the install made or used, which an uninstall keeps ("data:" in front).
constexpr QLatin1StringView kDataLine("data:");

QByteArray readmeText(const char* alias)
{
    return QStringLiteral("This folder holds Kervale's data (the alias \"%1\" points here).\n"
                          "Back it up with the program closed; do not move it without changing the alias.\n")
        .arg(QLatin1String(alias))
        .toUtf8();
}

// Desktop entries quote an argument holding a space or one of their reserved characters in
// double quotes, with `"`, backquote, `$` and backslash escaped; `%` is doubled everywhere.
QString quoteExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString text = argument;
    // Percent signs are doubled before the test for quoting and are not in the reserved set, so
    // "50%" becomes 50%% without quotes. A path such as /opt/my app/kervale is put in quotes for
    // its space, and a$b becomes "a\$b".
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return reserved.contains(c); }))
        return text;
    QString quoted;
    for (QChar c : std::as_const(text)) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// install() runs the groups in this order. The program comes before the data folders, so a folder
// that cannot be installed from is refused before anything is written. Barcode comes after Sharp
// Alias because it changes the settings that belong to the Sharp data folder.
const std::array<FileGroup, 7>& fileGroups()
{
    static const std::array<FileGroup, 7> groups{{
        {0, "Borland Database Engine", "This will install the Borland Database Engine.", GroupKind::Engine},
        {1, "Orvane", "This will install the orvane polling package.", GroupKind::Program},
        {2, "Help Files", "This will install the help files.", GroupKind::Help},
        {3, "Sharp Alias", "", GroupKind::SharpAlias},
        {4, "BDE System", "", GroupKind::Engine},
        {5, "QB Alias", "", GroupKind::QbAlias},
        {6, "Barcode", "", GroupKind::Barcode},
    }};
    return groups;
}

QString defaultPrefix(const QString& programFolder)
{
    // The installed copy updates and uninstalls the install it belongs to, whoever runs it.
    if (!programFolder.isEmpty()) {
        // For /usr/local/bin the prefix is /usr/local. Both the folder name "bin" and a manifest
        // in the prefix are required, so a copy run from a build folder falls through to the
        // defaults below.
        const QDir bin(programFolder);
        const QString prefix = QFileInfo(bin.absolutePath()).absolutePath();
        if (bin.dirName() == QLatin1String("bin") &&
            QFileInfo::exists(QDir(prefix).filePath(QString::fromLatin1(kManifestName))))
            return prefix;
    }
    // Root installs for the whole machine, any other user into their own home.
    if (geteuid() == 0)
        return QStringLiteral("/usr/local");
    return QDir(QDir::homePath()).filePath(QStringLiteral(".local"));
}

QString defaultDataRoot()
{
    // The program's default is one data folder, while the installer needs the folder above it, in
    // which sharpFolder() and qbFolder() lie side by side.
    return QFileInfo(base::Paths::defaultDataRoot()).absolutePath();
}

QString desktopExec(const QString& program, const QString& dataFolder)
{
    const QString command = quoteExecArgument(program);
    // The data folder is named in the command when it differs from the one the program uses by
    // itself. cleanPath lets a trailing slash still count as the default.
    if (dataFolder.isEmpty() || QDir::cleanPath(dataFolder) == base::Paths::defaultDataRoot())
        return command;
    // The whole assignment is quoted as one argument, so with the folder "/srv/my data" the
    // command begins: env "KERVALE_DATA_DIR=/srv/my data" and the program follows.
    return QStringLiteral("env ") + quoteExecArgument(QStringLiteral("KERVALE_DATA_DIR=") + dataFolder)
        + QLatin1Char(' ') + command;
}

// Undoes the quoting of desktopExec(): env "A=b c" /x gives the three arguments env, A=b c and /x.
// Spaces separate arguments outside quotes. If a quote is not closed, the rest of the text becomes
// the last argument.
QStringList splitDesktopExec(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool quoted = false;
    // Set once a quote was seen, so that "" still yields an empty argument where plain spaces
    // yield none.
    bool any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // A doubled percent sign becomes one, inside quotes and outside. A single one, as in a
        // field code like %f, is kept as it is.
        if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
            current += c;
            ++i;
        } else if (quoted && c == u'\\' && i + 1 < exec.size()) {
            // This case stands before the one for quotes, so an escaped quote is added to the
            // argument and does not end it. Outside quotes a backslash is an ordinary character.
            current += exec[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == u' ') {
            if (any || !current.isEmpty())
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        arguments << current;
    return arguments;
}

Installer::Installer(InstallOptions options) : m_options(std::move(options))
{
    // The defaults must be filled in before the paths are made absolute: QDir turns an empty path
    // into the current folder, which would then be taken for the user's choice.
    if (m_options.prefix.isEmpty())
        m_options.prefix = defaultPrefix();
    if (m_options.dataRoot.isEmpty())
        m_options.dataRoot = defaultDataRoot();
    // Absolute paths keep the manifest valid whatever folder an uninstall is started from, and
    // uninstall() compares its lines with an absolute prefix.
    m_options.prefix = QDir(m_options.prefix).absolutePath();
    m_options.dataRoot = QDir(m_options.dataRoot).absolutePath();
}

QString Installer::sharpFolder() const
{
    return QDir(m_options.dataRoot).filePath(QString::fromLatin1(kSharpFolder));
}

QString Installer::qbFolder() const
{
    return QDir(m_options.dataRoot).filePath(QString::fromLatin1(kQbFolder));
}

QString Installer::programPath() const
{
    return QDir(m_options.prefix).filePath(QStringLiteral("bin/kervale"));
}

QString Installer::desktopFile() const
{
    return QDir(m_options.prefix).filePath(QStringLiteral("share/applications/kervale.desktop"));
}

QString Installer::uninstallerPath() const
{
    return QDir(m_options.prefix).filePath(QStringLiteral("bin/kervinst"));
}

QString Installer::manifestFile() const
{
    return QDir(m_options.prefix).filePath(QString::fromLatin1(kManifestName));
}

void Installer::progress(const QString& text) const
{
    // The callback is optional; without one the install runs silently.
    if (onProgress)
        onProgress(text);
}

void Installer::install()
{
    try {
        for (const FileGroup& group : fileGroups())
            installGroup(group);
        installLinks();
        progress(QStringLiteral("Kervale is in the applications menu: %1").arg(desktopFile()));
    } catch (...) {
        // A failed install still leaves a manifest of what it wrote, so uninstall() can take it
        // away. If writing the manifest fails as well, the caller gets that error in place of the
        // first one.
        if (wroteAnything())
            writeManifest();
        throw;
    }
    // Outside the try block, so a manifest that cannot be written is not tried a second time.
    writeManifest();
}

// Keeps an install that failed before writing anything from leaving a manifest, which
// defaultPrefix() and Source::find would take as the sign of an installed copy.
bool Installer::wroteAnything() const
{
    return !m_written.isEmpty() || !m_madeFolders.isEmpty() || !m_dataFolders.isEmpty();
}

void Installer::installGroup(const FileGroup& group)
{
    // Each group says what it did on this system; a group with nothing to do here says nothing.
    switch (group.kind) {
    case GroupKind::Engine: // SQLite is linked into the program: no engine files, no system files
    case GroupKind::Help:   // Kervale ships no help pages, and no page promises any
        return;
    case GroupKind::Program:
        installProgram();
        return;
    case GroupKind::SharpAlias:
        installDataFolder(sharpFolder(), QString::fromLatin1(kSharpAlias), QString::fromLatin1(kSharpReadme),
                          QString::fromUtf8(readmeText(kSharpAlias)));
        progress(QStringLiteral("Data folder (alias %1): %2").arg(QLatin1String(kSharpAlias), sharpFolder()));
        return;
    case GroupKind::QbAlias:
        installDataFolder(qbFolder(), QString::fromLatin1(kQbAlias), QString::fromLatin1(kQbReadme),
                          QString::fromUtf8(readmeText(kQbAlias)));
        progress(QStringLiteral("Data folder (alias %1): %2").arg(QLatin1String(kQbAlias), qbFolder()));
        return;
    case GroupKind::Barcode:
        installLabelProgram();
        return;
    }
}

QString Installer::sourceProblem() const
{
    // Makes the same check as installProgram() but writes nothing, so a caller can show the
    // problem before an install starts. The text is empty when the source can be used.
    return Source::find(m_options.from, m_options.prefix, programPath()).problem;
}

QString sourceProblem(const InstallOptions& options)
{
    // Goes through an Installer so that an empty prefix gets its default before the source is
    // compared with the installed program.
    return Installer(options).sourceProblem();
}

void Installer::installProgram()
{
    const Source source = Source::find(m_options.from, m_options.prefix, programPath());
    // Checked again at the start of the work, before the first folder is made; a caller need not
    // have asked sourceProblem().
    if (!source.problem.isEmpty())
        throw InstallError(source.problem);
    const QString target = programPath();
    makeFolder(QFileInfo(target).absolutePath());
    try {
        TYsflCompress archive;
        if (!source.container.isEmpty()) {
            archive.setCompressedFile(source.container);
            archive.ExtractDirectory = QFileInfo(target).absolutePath();
            // The program is picked out of the container by the same id under which pack() stored
            // it.
            archive.ExtractUniqueID(kProgramId);
        } else {
            archive.CopyFile(source.program, target);
        }
    } catch (const EYsflCompress& e) {
        // Archive errors are passed on as InstallError, so callers of install() have one type to
        // handle for them and for the other failures reported here.
        throw InstallError(e.text());
    }
    if (!QFile::setPermissions(target, kExecutable))
        throw InstallError(QStringLiteral("Cannot make %1 executable").arg(target));
    m_written << target;
    progress(QStringLiteral("Kervale: %1").arg(target));

    // The uninstaller goes with the program, so it is there when the folder installed from is not.
    if (source.setup.isEmpty())
        return;
    QFile setup(source.setup);
    if (!setup.open(QIODevice::ReadOnly))
        throw InstallError(QStringLiteral("Cannot open the file %1").arg(source.setup));
    // writeFile() replaces the old file by renaming a finished one over it, so kervinst can be
    // updated while the installed copy of it is running.
    writeFile(uninstallerPath(), setup.readAll(), true);
    progress(QStringLiteral("Uninstaller: %1 --uninstall --prefix %2").arg(uninstallerPath(), m_options.prefix));
}

void Installer::installDataFolder(const QString& folder, const QString& alias, const QString& readme,
                                  const QString& readmeText)
{
    // Noted before anything can fail, so a manifest written after a failure lists the folder as
    // data. If it was not made after all, uninstall() leaves it out of its report because it
    // checks that the folder exists.
    m_dataFolders << folder;
    const base::Paths where(folder, base::Paths::defaultConfigFolder());
    // The helper reports a failure as text; an empty text means the folder is ready.
    if (const QString failure = db::prepareDataFolder(where, alias); !failure.isEmpty())
        throw InstallError(failure);
    const QString readmePath = QDir(folder).filePath(readme);
    // An existing readme is left alone, so a second install does not undo changes to it. A new one
    // is not added to m_written: it belongs to the data, which an uninstall keeps.
    if (!QFileInfo::exists(readmePath)) {
        QSaveFile file(readmePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(readmeText.toUtf8()) < 0 || !file.commit())
            throw InstallError(QStringLiteral("Cannot create the file %1").arg(readmePath));
        QFile::setPermissions(readmePath, kOwnerOnly);
    }
}

void Installer::installLabelProgram()
{
    // With no label program named, the setting from an earlier install stays as it is.
    if (m_options.labelProgram.isEmpty())
        return;
    const base::Paths where(sharpFolder(), base::Paths::defaultConfigFolder());
    ini::IniFile settings(where.settingsFile(db::settingsFileName(QString::fromLatin1(kSharpAlias))));
    // A settings file that cannot be loaded ends the step here, before save() could write over it.
    if (!settings.load(settings.fileName()))
        throw InstallError(settings.errorString());
    // A relative path holds for the folder the installer was started in, not for the program when
    // it is started from the menu, so the absolute one is stored.
    const QString labelProgram = QFileInfo(m_options.labelProgram).absoluteFilePath();
    settings.writeString(QStringLiteral("Tindrel"), QStringLiteral("Tindrel"), labelProgram);
    if (!settings.save())
        throw InstallError(settings.errorString());
    progress(QStringLiteral("Barcode-label program: %1").arg(labelProgram));
}

void Installer::installLinks()
{
    // The entry names the Sharp data folder, so the menu starts the program on the data prepared
    // by this install. With the default folder the command is the program alone.
    const QString exec = desktopExec(programPath(), sharpFolder());
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Kervale\n"
                                         "GenericName=Cash register back office\n"
                                         "Comment=Polls, edits and sends the tables of Sharp cash registers\n"
                                         "Exec=%1\n"
                                         "Icon=kervale\n"
                                         "Terminal=false\n"
                                         "Categories=Office;Finance;\n"
                                         "X-Kervale-Link=true\n")
                              .arg(exec);
    writeFile(desktopFile(), entry.toUtf8(), false);
    const QDir icons(QDir(m_options.prefix).filePath(QStringLiteral("share/icons/hicolor")));
    writeFile(icons.filePath(QStringLiteral("scalable/apps/kervale.svg")), kervaleIconSvg(), false);
    for (int size : kervaleIconSizes()) {
        // Both places take the same number: a size of 48 gives 48x48/apps/kervale.png.
        const QString folder = QStringLiteral("%1x%1/apps/kervale.png").arg(size);
        writeFile(icons.filePath(folder), kervaleIconPng(size), false);
    }
}

void Installer::makeFolder(const QString& folder)
{
    // Noted from the outermost folder that is missing, so an uninstall can take away what it
    // made once it is empty again.
    QStringList missing;
    // Walks up until a folder exists, at the latest the root. For /home/u/.local/bin with just
    // /home/u present, the list becomes /home/u/.local, /home/u/.local/bin. A folder that exists
    // already gives an empty list, so an uninstall does not claim it.
    for (QString at = QDir::cleanPath(folder); !QFileInfo::exists(at); at = QFileInfo(at).absolutePath())
        missing.prepend(at);
    if (!QDir().mkpath(folder))
        throw InstallError(QStringLiteral("Cannot create the folder %1").arg(folder));
    // Noted once mkpath has succeeded. The slash at the end is what tells a folder from a file in
    // the manifest.
    for (const QString& made : std::as_const(missing))
        m_madeFolders << made + QLatin1Char('/');
}

void Installer::writeFile(const QString& path, const QByteArray& bytes, bool executable)
{
    makeFolder(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and moves it over the path in commit(), so a full disk
    // or a failed write leaves the previous file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw InstallError(QStringLiteral("Cannot create the file %1").arg(path));
    QFile::setPermissions(path, executable ? kExecutable : kReadable);
    // Noted last, so the manifest does not claim a file that could not be written.
    m_written << path;
}

void Installer::writeManifest()
{
    // A second install over the first keeps listing what the first wrote.
    QStringList files;
    // On a first install there is no old manifest; opening it fails and the list starts empty.
    QFile old(manifestFile());
    if (old.open(QIODevice::ReadOnly))
        files = QString::fromUtf8(old.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList dataLines;
    for (const QString& folder : std::as_const(m_dataFolders))
        dataLines << kDataLine + folder;
    // Must come before the lines are gathered, because making the manifest's folder can itself add
    // to m_madeFolders.
    makeFolder(QFileInfo(manifestFile()).absolutePath());
    // Lines already present are not repeated, so installing the same version again leaves the list
    // as it was.
    for (const QString& path : m_written + m_madeFolders + dataLines) {
        if (!files.contains(path))
            files << path;
    }
    QSaveFile file(manifestFile());
    if (!file.open(QIODevice::WriteOnly) || file.write((files.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0
        || !file.commit())
        throw InstallError(QStringLiteral("Cannot create the file %1").arg(manifestFile()));
}

UninstallReport uninstall(const QString& prefix)
{
    const QDir root(QDir(prefix).absolutePath());
    const QString manifest = root.filePath(QString::fromLatin1(kManifestName));
    QFile file(manifest);
    if (!file.open(QIODevice::ReadOnly))
        throw InstallError(QStringLiteral("Kervale is not installed in %1: there is no %2").arg(prefix, manifest));
    UninstallReport report;
    QStringList folders;
    // The slash at the end matters: with the prefix /usr/local it keeps /usr/local2/x from
    // matching, and the prefix folder itself does not match either.
    const QString inside = root.absolutePath() + QLatin1Char('/');
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        // Data lines are handled before the test on the prefix, since data folders usually lie
        // outside it. They are reported as kept if they still exist, and nothing in them is
        // deleted.
        if (line.startsWith(kDataLine)) {
            const QString folder = line.mid(kDataLine.size());
            if (QFileInfo(folder).isDir() && !report.kept.contains(folder))
                report.kept << folder;
            continue;
        }
        // Cleaned before the comparison, so /usr/local/../etc/x is seen as /usr/etc/x and skipped.
        // Cleaning also drops the slash at the end, which is why the folder test below looks at
        // `line` and not at `path`.
        const QString path = QDir::cleanPath(line);
        // A manifest is only trusted for files and folders of its own prefix.
        if (!path.startsWith(inside))
            continue;
        if (line.endsWith(QLatin1Char('/'))) {
            folders << path;
            continue;
        }
        // A file that is already gone is passed over, so the report lists what this run removed.
        if (QFileInfo(path).isFile() && QFile::remove(path))
            report.removed << path;
    }
    file.close();
    QFile::remove(manifest);
    // The manifest's folder is tried too, as it may be empty now that the manifest is gone. If the
    // manifest listed it as well, the second rmdir fails and it is reported once.
    folders << QFileInfo(manifest).absolutePath();
    // The deepest first, and only those left empty: a file of the user's keeps its folder.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // A folder's path is longer than its parent's, so the order by length removes /p/share/icons
    // before /p/share is checked for being empty.
    for (const QString& folder : std::as_const(folders)) {
        // Hidden and system entries are counted, so a folder holding nothing but a dot file stays.
        if (QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) && QDir().rmdir(folder))
            report.removed << folder;
    }
    return report;
}

void pack(const QString& buildFolder, const QString& releaseFolder)
{
    const QDir build(buildFolder);
    const QString program = build.filePath(QStringLiteral("app/kervale"));
    const QString setup = build.filePath(QStringLiteral("app/kervinst"));
    // Both files are checked before the release folder is made, so an incomplete build leaves
    // nothing behind.
    for (const QString& needed : {program, setup}) {
        if (!QFileInfo(needed).isFile())
            throw InstallError(QStringLiteral("Cannot open the file %1").arg(needed));
    }
    const QDir release(releaseFolder);
    QDir().mkpath(release.absolutePath());
    try {
        TYsflCompress archive;
        // kervinst stays a plain file beside the container because it has to run before anything
        // can be unpacked. It must be executable as well, or executableIn() would not accept it as
        // the uninstaller to install.
        archive.CopyFile(setup, release.filePath(QStringLiteral("kervinst")));
        QFile::setPermissions(release.filePath(QStringLiteral("kervinst")), kExecutable);
        archive.setCompressedFile(release.filePath(QString::fromLatin1(kContainerName)));
        // The part after the semicolon is the name "kervale", the same file name that
        // programPath() uses in the prefix.
        archive.setFilesToProcess({program + QStringLiteral(";kervale")});
        archive.CompressFiles(TlzhCommand::lzcOverwrite, kProgramId);
    } catch (const EYsflCompress& e) {
        throw InstallError(e.text());
    }
}

} // namespace installer
