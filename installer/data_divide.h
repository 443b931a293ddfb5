#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The data divide: an older edition kept every maker's tables in one data folder, the folder
// of the alias "Orvane Data". The divide copies them into the Sharp data folder (program tables
// into its "Program Data") and the QB folder "Q9_QB_DATA" beside them, keeps in the Sharp poll
// index only the Sharp polls, and copies the old exports into "Program Exports".
//
// It only copies: the old folder stays as it was. A target that already has a database is
// backed up into "Q9_BACKUP" first. Every target is built beside its place and put there only
// when all of them were built, so a failure midway changes no target. The aliases are pointed
// at the new folders by the steps after the install, which run only after a good install.
namespace installer {

enum class TableDestination {
    Sharp,        // a Sharp table: the Sharp data folder
    SharpProgram, // a Sharp program table: the Sharp folder's "Program Data"
    Qb,           // the accounting tables: "Q9_QB_DATA"
    OtherMaker,   // a table of another maker's class: left where it is
    Shared,       // every maker's (the poll index, machines, scripts...): copied to Sharp
};

// By the class names the tables are named after ("tEcrPrgSharp750PLU", "tEcrRptSharp750Daily"),
// and the QB table names.
TableDestination classifyTable(const QString& table);

struct DivideResult
{
    bool divided = false; // false: nothing to divide, or the user kept the targets
    QStringList lines;
};

// Whether an alias "Orvane Data" names an older edition's shared folder. Without one this is a
// first install, with no older data to back up or divide; one that names a "Q9_QB_DATA" folder
// is this program's own (an update over an install, or data divided before): nothing to divide.
bool HasOlderDataAlias(const QString& aliasesFile);

// Divides the folder the alias "Orvane Data" points at, when it is an older shared folder.
// Asks through the prompter before it replaces a target database. Throws InstallError with the
// step that failed.
DivideResult DivideOlderData(const QString& aliasesFile);

} // namespace installer
