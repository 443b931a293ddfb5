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

#include <unistd.h>

namespace installer {

namespace {

constexpr QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions kReadable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Where the program comes from: a build folder, a release folder or a folder holding the
// program itself.
struct Source
{
    QString program;     // a plain file, or empty when it is in the container
    QString container;   // the release folder's container, or empty
    QString helpFolder;  // HTML pages of a build folder, or empty

    static Source find(const QString& folder)
    {
        const QDir dir(folder);
        Source source;
        if (QFileInfo::exists(dir.filePath(QString::fromLatin1(kContainerName)))) {
            source.container = dir.filePath(QString::fromLatin1(kContainerName));
            return source;
        }
        for (const QString& candidate : {QStringLiteral("app/kervale"), QStringLiteral("kervale")}) {
            if (QFileInfo(dir.filePath(candidate)).isFile()) {
                source.program = dir.filePath(candidate);
                const QString help = QFileInfo(source.program).dir().filePath(QStringLiteral("Help"));
                if (QFileInfo(help).isDir())
                    source.helpFolder = help;
                return source;
            }
        }
        throw InstallError(QStringLiteral("There is no Kervale program in %1").arg(folder));
    }
};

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

QString defaultPrefix()
{
    if (geteuid() == 0)
        return QStringLiteral("/usr/local");
    return QDir(QDir::homePath()).filePath(QStringLiteral(".local"));
}

QString defaultDataRoot()
{
    return QFileInfo(base::Paths::defaultDataRoot()).absolutePath();
}

QString desktopExec(const QString& program, const QString& dataFolder)
{
    const QString command = quoteExecArgument(program);
    if (dataFolder.isEmpty() || QDir::cleanPath(dataFolder) == base::Paths::defaultDataRoot())
        return command;
    return QStringLiteral("env ") + quoteExecArgument(QStringLiteral("KERVALE_DATA_DIR=") + dataFolder)
        + QLatin1Char(' ') + command;
}

QStringList splitDesktopExec(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
            current += c;
            ++i;
        } else if (quoted && c == u'\\' && i + 1 < exec.size()) {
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
    if (m_options.prefix.isEmpty())
        m_options.prefix = defaultPrefix();
    if (m_options.dataRoot.isEmpty())
        m_options.dataRoot = defaultDataRoot();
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

QString Installer::manifestFile() const
{
    return QDir(m_options.prefix).filePath(QString::fromLatin1(kManifestName));
}

void Installer::progress(const QString& text) const
{
    if (onProgress)
        onProgress(text);
}

void Installer::install()
{
    try {
        for (const FileGroup& group : fileGroups())
            installGroup(group);
        progress(QStringLiteral("Links"));
        installLinks();
    } catch (...) {
        writeManifest();
        throw;
    }
    writeManifest();
}

void Installer::installGroup(const FileGroup& group)
{
    progress(QString::fromLatin1(group.name));
    switch (group.kind) {
    case GroupKind::Engine:
        // SQLite is linked into the program: no engine files, no system files.
        return;
    case GroupKind::Program:
        installProgram();
        return;
    case GroupKind::Help:
        installHelp();
        return;
    case GroupKind::SharpAlias:
        installDataFolder(sharpFolder(), QString::fromLatin1(kSharpAlias), QString::fromLatin1(kSharpReadme),
                          QString::fromUtf8(readmeText(kSharpAlias)));
        return;
    case GroupKind::QbAlias:
        installDataFolder(qbFolder(), QString::fromLatin1(kQbAlias), QString::fromLatin1(kQbReadme),
                          QString::fromUtf8(readmeText(kQbAlias)));
        return;
    case GroupKind::Barcode:
        installLabelProgram();
        return;
    }
}

void Installer::installProgram()
{
    const Source source = Source::find(m_options.from);
    const QString target = programPath();
    QDir().mkpath(QFileInfo(target).absolutePath());
    try {
        TYsflCompress archive;
        if (!source.container.isEmpty()) {
            archive.setCompressedFile(source.container);
            archive.ExtractDirectory = QFileInfo(target).absolutePath();
            archive.ExtractUniqueID(kProgramId);
        } else {
            archive.CopyFile(source.program, target);
        }
    } catch (const EYsflCompress& e) {
        throw InstallError(e.text());
    }
    if (!QFile::setPermissions(target, kExecutable))
        throw InstallError(QStringLiteral("Cannot make %1 executable").arg(target));
    m_written << target;
}

void Installer::installHelp()
{
    const Source source = Source::find(m_options.from);
    const QString helpFolder = QDir(sharpFolder()).filePath(QStringLiteral("Help"));
    try {
        TYsflCompress archive;
        archive.ExtractDirectory = helpFolder;
        if (!source.container.isEmpty()) {
            archive.setCompressedFile(source.container);
            QStringList pages;
            for (const TFileHeader& header : archive.headers()) {
                if (header.uniqueId == kHelpId)
                    pages << header.fileName;
            }
            archive.setFilesToProcess(pages);
            archive.ExtractFiles();
        } else if (!source.helpFolder.isEmpty()) {
            const QDir pages(source.helpFolder);
            for (const QString& page : pages.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files))
                archive.CopyFile(pages.filePath(page), QDir(helpFolder).filePath(page));
        }
    } catch (const EYsflCompress& e) {
        throw InstallError(e.text());
    }
}

void Installer::installDataFolder(const QString& folder, const QString& alias, const QString& readme,
                                  const QString& readmeText)
{
    const base::Paths where(folder, base::Paths::defaultConfigFolder());
    if (const QString failure = db::prepareDataFolder(where, alias); !failure.isEmpty())
        throw InstallError(failure);
    const QString readmePath = QDir(folder).filePath(readme);
    if (!QFileInfo::exists(readmePath)) {
        QSaveFile file(readmePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(readmeText.toUtf8()) < 0 || !file.commit())
            throw InstallError(QStringLiteral("Cannot create the file %1").arg(readmePath));
        QFile::setPermissions(readmePath, kOwnerOnly);
    }
}

void Installer::installLabelProgram()
{
    if (m_options.labelProgram.isEmpty())
        return;
    const base::Paths where(sharpFolder(), base::Paths::defaultConfigFolder());
    ini::IniFile settings(where.settingsFile(db::settingsFileName(QString::fromLatin1(kSharpAlias))));
    if (!settings.load(settings.fileName()))
        throw InstallError(settings.errorString());
    settings.writeString(QStringLiteral("Tindrel"), QStringLiteral("Tindrel"),
                         QFileInfo(m_options.labelProgram).absoluteFilePath());
    if (!settings.save())
        throw InstallError(settings.errorString());
}

void Installer::installLinks()
{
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
        const QString folder = QStringLiteral("%1x%1/apps/kervale.png").arg(size);
        writeFile(icons.filePath(folder), kervaleIconPng(size), false);
    }
}

void Installer::writeFile(const QString& path, const QByteArray& bytes, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw InstallError(QStringLiteral("Cannot create the file %1").arg(path));
    QFile::setPermissions(path, executable ? kExecutable : kReadable);
    m_written << path;
}

void Installer::writeManifest()
{
    // A second install over the first keeps listing what the first wrote.
    QStringList files;
    QFile old(manifestFile());
    if (old.open(QIODevice::ReadOnly))
        files = QString::fromUtf8(old.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& path : std::as_const(m_written)) {
        if (!files.contains(path))
            files << path;
    }
    QDir().mkpath(QFileInfo(manifestFile()).absolutePath());
    QSaveFile file(manifestFile());
    if (!file.open(QIODevice::WriteOnly) || file.write((files.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0
        || !file.commit())
        throw InstallError(QStringLiteral("Cannot create the file %1").arg(manifestFile()));
}

QStringList uninstall(const QString& prefix)
{
    const QDir root(QDir(prefix).absolutePath());
    const QString manifest = root.filePath(QString::fromLatin1(kManifestName));
    QFile file(manifest);
    if (!file.open(QIODevice::ReadOnly))
        throw InstallError(QStringLiteral("Kervale is not installed in %1: there is no %2").arg(prefix, manifest));
    QStringList removed;
    const QString inside = root.absolutePath() + QLatin1Char('/');
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString path = QDir::cleanPath(line.trimmed());
        // A manifest is only trusted for files of its own prefix.
        if (!path.startsWith(inside) || !QFileInfo(path).isFile())
            continue;
        if (QFile::remove(path))
            removed << path;
    }
    file.close();
    QFile::remove(manifest);
    root.rmdir(QStringLiteral("share/kervale"));
    return removed;
}

void pack(const QString& buildFolder, const QString& releaseFolder)
{
    const QDir build(buildFolder);
    const QString program = build.filePath(QStringLiteral("app/kervale"));
    const QString setup = build.filePath(QStringLiteral("app/kervinst"));
    for (const QString& needed : {program, setup}) {
        if (!QFileInfo(needed).isFile())
            throw InstallError(QStringLiteral("Cannot open the file %1").arg(needed));
    }
    const QDir release(releaseFolder);
    QDir().mkpath(release.absolutePath());
    try {
        TYsflCompress archive;
        archive.CopyFile(setup, release.filePath(QStringLiteral("kervinst")));
        QFile::setPermissions(release.filePath(QStringLiteral("kervinst")), kExecutable);
        archive.setCompressedFile(release.filePath(QString::fromLatin1(kContainerName)));
        archive.setFilesToProcess({program + QStringLiteral(";kervale")});
        archive.CompressFiles(TlzhCommand::lzcOverwrite, kProgramId);
        const QDir help(build.filePath(QStringLiteral("app/Help")));
        QStringList pages;
        for (const QString& page : help.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files))
            pages << help.filePath(page) + QLatin1Char(';') + page;
        if (!pages.isEmpty()) {
            archive.setFilesToProcess(pages);
            archive.CompressFiles(TlzhCommand::lzcOnlyAdd, kHelpId);
        }
    } catch (const EYsflCompress& e) {
        throw InstallError(e.text());
    }
}

} // namespace installer
