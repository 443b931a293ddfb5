#pragma once

#include <QString>

namespace base {
class Paths;
}

// The data folder as the installer leaves it and as the program's first run makes it: both
// call these, so the two can never disagree.
namespace db {

// The settings file of a data alias: "ipsh634.cgr" for the Sharp data alias (and the other
// makers' names for theirs), "kervale.cgr" for any other alias. Alias names compare exactly.
QString settingsFileName(const QString& alias);

// Points `alias` at `folder` in `aliasesFile` unless the alias is already there (an alias in
// place is never replaced). Returns the alias's folder; db::Error when the file cannot be
// written.
QString ensureAlias(const QString& aliasesFile, const QString& alias, const QString& folder);

// Makes `where`'s data root (owner only, 0700) with its fixed folders and the config folder,
// the alias `alias` on the data root when missing, and an empty settings file of that alias
// (0600) when there is none. Empty on success, else what failed, in words for the user.
QString prepareDataFolder(const base::Paths& where, const QString& alias);

} // namespace db
