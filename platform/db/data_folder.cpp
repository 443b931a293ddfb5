/*
 * Sets up what must be on disk before the data can be used: a data root open to its owner alone,
 * an alias entry that points at it, and a settings file for that alias. prepareDataFolder runs
 * these steps in that order and hands back the first failure it detects as text, including the
 * db::Error that ensureAlias throws. An alias or settings file already in place is left as it is,
 * so a repeated run keeps the user's edits.
 */
#include "platform/db/data_folder.h"

#include "platform/base/paths.h"
#include "platform/db/alias_list.h"
#include "platform/db/errors.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString settingsFileName(const QString& alias)
{
    // The makers' data aliases and their files.
    static const struct
    {
        const char* alias;
        const char* file;
    } kFiles[] = {
        {"Q9_CRS_DATA", "ipcr634.cgr"},
        {"Q9_SAMSUNG_DATA", "ipsa634.cgr"},
        {"Q9_SHARP_DATA", "ipsh634.cgr"},
        {"Q9_TEC_DATA", "ipte634.cgr"},
    };
    for (const auto& entry : kFiles) {
        if (alias == QLatin1String(entry.alias))
            return QString::fromLatin1(entry.file);
    }
    return QStringLiteral("kervale.cgr");
}

QString ensureAlias(const QString& aliasesFile, const QString& alias, const QString& folder)
{
    const AliasList aliases(aliasesFile);
    // An entry with an empty path counts as missing and is written anew.
    if (const auto info = aliases.find(alias); info && !info->path.isEmpty())
        return info->path;
    QDir().mkpath(QFileInfo(aliasesFile).absolutePath());
    if (!AliasList::setAlias(aliasesFile, {alias, folder, QStringLiteral("PARADOX")}))
        throw Error(QStringLiteral("Cannot write %1").arg(aliasesFile));
    // The aliases name where the user's data lie: the user's own business.
    QFile::setPermissions(aliasesFile, kOwnerOnlyFile);
    return folder;
}

QString prepareDataFolder(const base::Paths& where, const QString& alias)
{
    if (!where.ensureFolders())
        return QStringLiteral("Cannot make the data folder %1").arg(where.root());
    // Set on each call, so a root that existed before with wider permissions is narrowed too.
    QFile::setPermissions(where.root(), kOwnerOnlyFolder);
    try {
        // The returned folder is not used: an alias that already points elsewhere stays so, and
        // the settings file is still placed by `where`.
        ensureAlias(where.aliasesFile(), alias, where.root());
        // The settings file exists from the start, so the user can find and edit it before any
        // form has written a key.
        const QString settings = where.settingsFile(settingsFileName(alias));
        if (!QFileInfo::exists(settings)) {
            ini::IniFile file(settings);
            if (!file.save())
                return file.errorString();
            QFile::setPermissions(settings, kOwnerOnlyFile);
        }
    } catch (const Error& e) {
        return e.text();
    }
    return {};
}

} // namespace db
