/*
 * Finishes an install by adjusting option values, alias paths, leftover links and retry settings.
 * ChangeBDE hands one context and one report through four steps, and the file of aliases is the
 * state they share: RepointAliases stores new paths there, and MoveInfo later looks up its folders
 * in the same file. Steps note trouble as warnings and carry on where they can; an exception from
 * the repointing is caught in ChangeBDE, so the steps after it still run.
 */
#include "installer/post_install.h"

#include "installer/install_plan.h"
#include "platform/db/alias_list.h"
#include "platform/db/data_folder.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace installer {

namespace {

const QString kLevel = QStringLiteral("LEVEL");
const QString kHistoryFile = QStringLiteral("History.txt");
const char* const kMakerAliases[] = {"Q9_CRS_DATA", "Q9_SAMSUNG_DATA", "Q9_SHARP_DATA", "Q9_TEC_DATA"};
// The desktop links of older editions.
const char* const kOldLinks[] = {"Q9 Sharp Samsung", "Q9 Samsung CRS", "Q9 CRS Sharp",     "Orvane",
                                 "Orvane- Tec Beta", "Orvane- Tec",    "Orvane Win2000&NT"};

// The last alias whose name, in capitals, contains `word`.
std::optional<db::AliasInfo> aliasContaining(const QString& aliasesFile, const QString& word)
{
    // Only the alias name is raised to capitals, so `word` must be passed in capitals or nothing
    // matches. The list is built anew from the file on each call, which lets a later step see a
    // path stored by repoint.
    const db::AliasList aliases(aliasesFile);
    std::optional<db::AliasInfo> found;
    for (const QString& name : aliases.names()) {
        if (name.toUpper().contains(word))
            found = aliases.find(name);
    }
    return found;
}

bool isFolder(const QString& path)
{
    // The test for an empty path lets RepointAliases put an empty string among its candidates and
    // have it passed over.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString under(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

void repoint(const PostInstallContext& context, db::AliasInfo alias, const QString& folder,
             PostInstallReport& report)
{
    // The alias comes in by value, so only the path changes in what is stored. A failed store
    // throws, which ends the repointing; the report line is added only after success.
    alias.path = folder;
    if (!db::AliasList::setAlias(context.aliasesFile, alias))
        throw std::runtime_error("aliases");
    report.lines << QStringLiteral("Alias %1: %2").arg(alias.name, folder);
}

// Three whole numbers a line: InitRetry, DefRetry, WaitTime.
std::optional<std::array<int, 3>> readHistory(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Trimming takes off the carriage return of Windows line ends, and lines after the third are
    // ignored. For "2\r\n5\r\n45\r\n" the split gives four parts and the result is 2, 5, 45. For
    // "1\n1\n" it gives three parts, the last one empty, so toInt fails and the file counts as
    // unreadable.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    if (lines.size() < 3)
        return std::nullopt;
    std::array<int, 3> values{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[size_t(i)] = lines[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

} // namespace

QString supportAddress()
{
    return QStringLiteral("your Kervale dealer");
}

PostInstallReport ChangeBDE(const PostInstallContext& context, bool aborted)
{
    PostInstallReport report;
    if (aborted) {
        // Nothing of an install that did not finish is prepared for the program.
        report.lines << QStringLiteral("Not changed: the aliases in %1 and the settings of the data folders.")
                            .arg(context.aliasesFile);
        return report;
    }
    WriteLevelOption(context, report);
    // The engine's other options (LOCAL SHARE, BLOCK SIZE) have no meaning for our database:
    // nothing is set, and the report names only what was done.
    try {
        // A throw leaves the repointing where it stopped: an alias already stored keeps its new
        // path, and the two steps below still run.
        RepointAliases(context, report);
    } catch (const std::exception&) {
        report.warnings << QStringLiteral("An error occurred during the modify BDE procedure.  Please contact %1.")
                               .arg(supportAddress());
    }
    // DeleteIcon removes only empty folders, so a data folder that still holds History.txt
    // survives for MoveInfo, which also needs the alias paths as the repointing left them.
    DeleteIcon(context, report);
    MoveInfo(context, report);
    return report;
}

void WriteLevelOption(const PostInstallContext& context, PostInstallReport& report)
{
    ini::IniFile aliases;
    if (!aliases.load(context.aliasesFile)) {
        report.warnings << QStringLiteral("The option LEVEL was not written: %1").arg(aliases.errorString());
        return;
    }
    QStringList written;
    for (const QString& alias : aliases.sections()) {
        const QString value = aliases.readString(alias, kLevel).trimmed();
        bool ok = true;
        // No value counts as 0 and is raised like any smaller number. With kLevelOption at 7, an
        // empty value or "5" becomes 7, "9" stays, and "abc" gives a warning and is left alone.
        const int level = value.isEmpty() ? 0 : value.toInt(&ok);
        if (!ok) {
            report.warnings << QStringLiteral(
                                   "Alias %1: the option LEVEL in %2 is \"%3\", not a number; it was left "
                                   "as it is.")
                                   .arg(alias, context.aliasesFile, value);
            continue;
        }
        if (level < kLevelOption) {
            aliases.writeInteger(alias, kLevel, kLevelOption);
            written << alias;
        }
    }
    if (written.isEmpty())
        return;
    if (!aliases.save()) {
        report.warnings << QStringLiteral("The option LEVEL was not written: %1").arg(aliases.errorString());
        return;
    }
    // Said only once the file holds it; it is a setting in a file, and no table changes.
    for (const QString& alias : std::as_const(written))
        report.lines << QStringLiteral(
                            "Alias %1: the option LEVEL=%2 was written to %3; no table was changed.")
                            .arg(alias)
                            .arg(kLevelOption)
                            .arg(context.aliasesFile);
}

void RepointAliases(const PostInstallContext& context, PostInstallReport& report)
{
    const std::optional<db::AliasInfo> qb = aliasContaining(context.aliasesFile, QStringLiteral("ORVANE DATA"));
    if (!qb) {
        report.warnings << QStringLiteral("Alias does not exist.  The software did not install properly.  Please contact %1.")
                               .arg(supportAddress());
        return;
    }
    const QString base = context.dataRoot;
    const QString defaultQb = under(base, kQbFolder);
    const QString defaultSharp = under(base, kSharpFolder);
    // The Sharp candidates below look beside the QB alias's folder as it was found.
    const QString qbPath = QDir::cleanPath(qb->path);
    // A path that names kQbFolder and exists is kept. Otherwise the choice falls, in this order,
    // on an existing kQbFolder inside the alias's path, on the existing one under the data root,
    // or on the alias's own path, which is created if need be.
    if (!qbPath.contains(QLatin1String(kQbFolder)) || !isFolder(qbPath)) {
        QString folder;
        if (isFolder(under(qbPath, kQbFolder))) {
            folder = under(qbPath, kQbFolder);
            const QString readme = under(defaultQb, kQbReadme);
            if (QFileInfo::exists(readme) && folder != defaultQb)
                QFile::copy(readme, under(folder, kQbReadme));
        } else if (isFolder(defaultQb)) {
            folder = defaultQb;
        } else {
            folder = qbPath;
            QDir().mkpath(folder);
        }
        repoint(context, *qb, folder, report);
    }
    // The QB folders a repoint may have left behind go when empty.
    QDir().rmdir(defaultQb);
    QDir().rmdir(under(qbPath, kQbFolder));

    const std::optional<db::AliasInfo> sharp = aliasContaining(context.aliasesFile, QStringLiteral("Q9_SHARP_DATA"));
    if (!sharp)
        return;
    const QString sharpPath = QDir::cleanPath(sharp->path);
    // The comparison ignores case. Going on means that the alias's folder is missing or is still
    // the default one, which gives way to a Sharp folder inside the QB alias's path.
    if (isFolder(sharpPath) && sharpPath.toUpper() != defaultSharp.toUpper())
        return; // an alias the user pointed elsewhere is the user's
    const QString qbParent = qbPath.contains(QLatin1String(kQbFolder))
        ? qbPath.left(qbPath.size() - qsizetype(std::strlen(kQbFolder)) - 1)
        : QString();
    QString folder;
    // The first existing folder wins: inside the QB alias's path, under the data root, then next
    // to the QB folder. The last candidate is empty, and so passed over, when the QB path does not
    // name kQbFolder.
    for (const QString& candidate : {under(qbPath, kSharpFolder), defaultSharp,
                                     qbParent.isEmpty() ? QString() : under(qbParent, kSharpFolder)}) {
        if (isFolder(candidate)) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty()) {
        folder = sharpPath;
        QDir().mkpath(folder);
    }
    if (folder != sharpPath)
        repoint(context, *sharp, folder, report);
    // The readme follows the alias; the place it leaves goes when nothing else is there.
    for (const QString& place : {defaultSharp, under(qbPath, kSharpFolder)}) {
        const QString readme = under(place, kSharpReadme);
        if (place == folder || !QFileInfo::exists(readme))
            continue;
        const QString target = under(folder, kSharpReadme);
        // QFile::copy fails when the target exists, so the old one must go first. The source is
        // deleted only after the copy has succeeded; a failed copy throws and leaves it in place.
        QFile::remove(target);
        if (!QFile::copy(readme, target))
            throw std::runtime_error("readme");
        QFile::remove(readme);
        if (!QDir().rmdir(place))
            report.warnings << QStringLiteral("%1 contains data and cannot be removed.  Press OK to finish the install.")
                                   .arg(place);
    }
}

void DeleteIcon(const PostInstallContext& context, PostInstallReport& report)
{
    // Only links an install of ours wrote: they carry our mark.
    for (const QString& folder : context.linkFolders) {
        for (const char* name : kOldLinks) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".desktop"));
            QFile file(path);
            // The leading newline asks for the mark at the start of a line, so it does not match
            // in the middle of another entry. A link that cannot be opened is left alone as well.
            if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("\nX-Kervale-Link=true"))
                continue;
            file.close();
            if (QFile::remove(path))
                report.lines << QStringLiteral("Removed the old link %1").arg(path);
        }
    }
    // Empty folders of older editions; a folder holding anything stays.
    const QDir base(context.dataRoot);
    // The inner folders go first, since rmdir fails on a folder that holds anything and an empty
    // Program Exports would keep its parent. Q9_SHARP_DATA is not in the second list, so that
    // folder itself stays here.
    for (const char* maker : {"Q9_CRS_DATA", "Q9_SHARP_DATA", "Q9_SAMSUNG_DATA", "Q9_TEC_DATA"})
        base.rmdir(QString::fromLatin1(maker) + QStringLiteral("/Program Exports"));
    for (const char* maker : {"Q9_CRS_DATA", "Q9_SAMSUNG_DATA", "Q9_TEC_DATA", "TextBkup", "Backup"})
        base.rmdir(QString::fromLatin1(maker));
}

void MoveInfo(const PostInstallContext& context, PostInstallReport& report)
{
    for (const char* maker : kMakerAliases) {
        const std::optional<db::AliasInfo> alias = aliasContaining(context.aliasesFile, QString::fromLatin1(maker));
        if (!alias || alias->path.isEmpty())
            continue;
        const QString history = QDir(alias->path).filePath(kHistoryFile);
        if (!QFileInfo::exists(history))
            continue;
        const std::optional<std::array<int, 3>> read = readHistory(history);
        // An unreadable history does not stop the step: 1, 1 and 30 are written in its place, in
        // the order InitRetry, DefRetry, WaitTime.
        const std::array<int, 3> values = read.value_or(std::array<int, 3>{1, 1, 30});
        if (!read)
            report.warnings << QStringLiteral("%1 could not be read: the retry settings take their defaults.").arg(history);
        ini::IniFile settings;
        const QString settingsFile =
            QDir(context.configFolder).filePath(db::settingsFileName(QString::fromLatin1(maker)));
        if (!settings.load(settingsFile)) {
            report.warnings << settings.errorString();
            continue;
        }
        settings.writeInteger(QStringLiteral("History"), QStringLiteral("InitRetry"), values[0]);
        settings.writeInteger(QStringLiteral("History"), QStringLiteral("DefRetry"), values[1]);
        settings.writeInteger(QStringLiteral("History"), QStringLiteral("WaitTime"), values[2]);
        if (!settings.save()) {
            report.warnings << settings.errorString();
            continue;
        }
        QFile::setPermissions(settingsFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Only a file that was read goes, and only once its values are kept.
        if (read)
            QFile::remove(history);
        report.lines << QStringLiteral("%1: retry settings moved into %2").arg(history, settingsFile);
    }
}

} // namespace installer
