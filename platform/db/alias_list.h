#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {

// The database aliases: names that stand for a data folder. They are kept in aliases.ini in
// the config folder, one section per alias (the installer and the first-run set-up write it):
//
//   [Q9_SHARP_DATA]
//   PATH=/home/shop/.local/share/Kervale/Q9_SHARP_DATA
//   DEFAULT DRIVER=PARADOX
//
// Alias names match without regard to case, as the engine matched them.
struct AliasInfo
{
    QString name;
    QString path;
    QString defaultDriver; // "PARADOX" or "DBASE"
};

class AliasList
{
public:
    // Reads the file; a missing file is an empty list.
    explicit AliasList(const QString& fileName);

    QStringList names() const;
    std::optional<AliasInfo> find(const QString& alias) const;
    // The folder of an alias; AliasNotFound ("Unknown database: " + alias) when there is none.
    QString directory(const QString& alias) const;

    // Adds or changes an alias and writes the file; false when it cannot be written.
    [[nodiscard]] static bool setAlias(const QString& fileName, const AliasInfo& alias);

private:
    QString m_fileName;
};

} // namespace db
