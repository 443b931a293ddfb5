/*
 * Looks up and writes database aliases in an ini file. An AliasList keeps only the file name and
 * loads the file afresh for each query, so a change written by setAlias() is seen by the next
 * call. directory() builds on find() and turns a missing alias into an exception.
 */
#include "platform/db/alias_list.h"

#include "platform/db/errors.h"
#include "platform/ini/ini_file.h"

namespace db {

namespace {

const QString kPath = QStringLiteral("PATH");
const QString kDefaultDriver = QStringLiteral("DEFAULT DRIVER");

} // namespace

AliasList::AliasList(const QString& fileName) : m_fileName(fileName) {}

QStringList AliasList::names() const
{
    ini::IniFile file;
    if (!file.load(m_fileName))
        return {};
    return file.sections();
}

std::optional<AliasInfo> AliasList::find(const QString& alias) const
{
    ini::IniFile file;
    if (!file.load(m_fileName) || !file.hasSection(alias))
        return std::nullopt;
    AliasInfo info;
    // Finds the spelling the file uses, so that asking for "shop" returns the name as stored, say
    // "Shop".
    for (const QString& name : file.sections()) {
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            info.name = name;
    }
    info.path = file.readString(alias, kPath).trimmed();
    info.defaultDriver = file.readString(alias, kDefaultDriver, QStringLiteral("PARADOX")).trimmed().toUpper();
    return info;
}

QString AliasList::directory(const QString& alias) const
{
    const auto info = find(alias);
    // An alias with an empty PATH counts as unknown too.
    if (!info || info->path.isEmpty())
        throw AliasNotFound(QStringLiteral("Unknown database: %1").arg(alias));
    return info->path;
}

bool AliasList::setAlias(const QString& fileName, const AliasInfo& alias)
{
    ini::IniFile file;
    if (!file.load(fileName))
        return false;
    file.writeString(alias.name, kPath, alias.path);
    file.writeString(alias.name, kDefaultDriver,
                     alias.defaultDriver.isEmpty() ? QStringLiteral("PARADOX") : alias.defaultDriver);
    return file.save();
}

} // namespace db
