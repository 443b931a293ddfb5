#pragma once

#include <QString>
#include <QStringList>

// The steps after a successful install: the engine options that still mean something (the
// table level, kept per data alias in aliases.ini), the data aliases pointed at the folders where
// the data lie, stale links and empty folders of older editions removed, and the retry settings
// of an old "History.txt" moved into the settings file.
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
void RaiseTableLevel(const PostInstallContext& context, PostInstallReport& report);
void RepointAliases(const PostInstallContext& context, PostInstallReport& report);
void DeleteIcon(const PostInstallContext& context, PostInstallReport& report);
void MoveInfo(const PostInstallContext& context, PostInstallReport& report);

// The level tables take: LEVEL in a data alias's section, raised only.
inline constexpr int kTableLevel = 7;

} // namespace installer
