#pragma once

#include <QString>
#include <QStringList>

// The steps after a successful install: the engine option LEVEL written into each data alias's
// section of aliases.ini (a setting only: the SQLite tables have no level, nothing here reads it
// and no table changes), the data aliases pointed at the folders where the data lie, stale links
// and empty folders of older editions removed, and the retry settings of an old "History.txt"
// moved into the settings file.
namespace installer {

struct PostInstallContext
{
    QString aliasesFile;
    QString configFolder;  // the settings files, beside aliases.ini
    QString dataRoot;      // the folder holding the data folders
    QStringList linkFolders; // where desktop entries of older installs may lie
};

struct PostInstallReport
{
    QStringList lines;    // what was done, one line a step
    QStringList warnings; // what the user must read
};

// The text the alias messages end with.
QString supportAddress();

// Runs the chain in order. An aborted install runs nothing: the report says so.
PostInstallReport ChangeBDE(const PostInstallContext& context, bool aborted);

// The pieces, in the order ChangeBDE runs them.
void WriteLevelOption(const PostInstallContext& context, PostInstallReport& report);
void RepointAliases(const PostInstallContext& context, PostInstallReport& report);
void DeleteIcon(const PostInstallContext& context, PostInstallReport& report);
void MoveInfo(const PostInstallContext& context, PostInstallReport& report);

// The value of the option LEVEL in a data alias's section; a smaller value (or none) is
// replaced, a larger one kept.
inline constexpr int kLevelOption = 7;

} // namespace installer
