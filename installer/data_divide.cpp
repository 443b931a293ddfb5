/*
 * Splits the single data folder of an older install into separate Sharp, QB and program-table
 * databases, working from copies of the old files. DivideOlderData finds the folder through its
 * alias, copies its databases into a temporary folder and describes each database to make as a
 * Target. build() then makes each one under a temporary name by deleting the tables that
 * classifyTable assigns elsewhere. Once the last one is built, they are renamed into place and the
 * old exports are copied. A step variable follows this order, so an error can say how far the work
 * got.
 */
#include "installer/data_divide.h"

#include "installer/install_plan.h"
#include "installer/post_install.h"
#include "platform/db/alias_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace installer {

namespace {

const QString kDatabaseFile = QString::fromLatin1(db::Database::kDefaultFileName);
// The prefix tells a half-built database from a finished one in the same folder, so a failed
// divide can delete it without touching the real file. It is made from kDatabaseFile, which must
// stay defined above it.
const QString kBuilding = QStringLiteral(".divide-") + kDatabaseFile;
const QString kProgramData = QStringLiteral("Program Data");
const QString kProgramExports = QStringLiteral("Program Exports");

// The step the divide is at, named in its error message.
enum class Step : int {
    // The values are written out because the user sees them as the error code: a failure while
    // building reads 12. A step added between two others leaves their codes unchanged.
    FindAlias = 1,
    ReadFolder = 3,
    Snapshot = 5,
    MakeFolders = 10,
    Build = 12,
    Place = 15,
    Exports = 16,
};

// A QB alias that names a "Q9_QB_DATA" folder points at divided data: this program's own
// folder, made by an install or a divide before.
bool isDividedFolder(const QString& path)
{
    // The folder name is matched with case and anywhere in the path, so a folder below Q9_QB_DATA
    // counts as divided too.
    return QDir::cleanPath(path).contains(QString::fromLatin1(kQbFolder));
}

// An alias matches when its name contains the text in any case. If several match, the last one
// listed is returned; with no match the result is empty, which callers take as a first install.
std::optional<db::AliasInfo> qbAlias(const QString& aliasesFile)
{
    const db::AliasList aliases(aliasesFile);
    std::optional<db::AliasInfo> found;
    for (const QString& name : aliases.names()) {
        if (name.toUpper().contains(QLatin1String("ORVANE DATA")))
            found = aliases.find(name);
    }
    return found;
}

// Copies a database file with its write-ahead log, when there is one.
void copyDatabaseFile(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so the destination is removed first. Its log is removed
    // even when the source has none, because a log left by another database must not sit beside
    // the new copy. A source file that does not exist is passed over without an error.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile::remove(to + suffix);
        if (QFileInfo::exists(from + suffix) && !QFile::copy(from + suffix, to + suffix))
            throw std::runtime_error(QStringLiteral("Cannot move file %1").arg(from + suffix).toStdString());
    }
}

// Results are ignored because any of the three files may be absent. The "-shm" file is dropped
// here although copyDatabaseFile does not copy it: SQLite makes it anew from the log.
void removeDatabaseFile(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// One database to make. Targets can share a snapshot, as the Sharp and QB ones do, because build()
// changes its own copy of it.
struct Target
{
    QString folder;   // where the database goes
    QString snapshot; // the copy of the old database it is built from
    // Tables of a class it refuses are deleted from the copy. A class that no target accepts, such
    // as OtherMaker, therefore remains in the old folder alone.
    std::function<bool(TableDestination)> keeps;
    bool sharpPollsOnly = false;

    // It lies in the same folder as final(), so putting it in place is a rename and not another
    // copy.
    QString building() const { return QDir(folder).filePath(kBuilding); }
    QString final() const { return QDir(folder).filePath(kDatabaseFile); }
};

// A copy of the old database with only the target's tables; the poll index of the Sharp
// folder keeps only Sharp polls.
void build(const Target& target)
{
    copyDatabaseFile(target.snapshot, target.building());
    db::Database database(target.folder, kBuilding);
    // The table deletions and the poll clean-up are committed as one unit. The database itself is
    // closed when this function returns, before its file is renamed.
    db::Transaction transaction(database);
    for (const QString& table : database.tableNames()) {
        if (!target.keeps(classifyTable(table)))
            database.deleteTable(table);
    }
    // instr() gives NULL for a NULL class, and NULL = 0 is not true, so those rows need their own
    // test to be deleted. The search minds case: a class holding "Sharp" gives a position of 1 or
    // more and its row stays.
    if (target.sharpPollsOnly && database.tableExists(QStringLiteral("AllPolls"))) {
        db::Query polls(database);
        polls.prepare(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"EcrClass\" IS NULL OR instr(\"EcrClass\", ?) = 0"));
        polls.bind(0, QStringLiteral("Sharp"));
        polls.exec();
    }
    transaction.commit();
}

} // namespace

TableDestination classifyTable(const QString& table)
{
    // The QB names are tested first and in any case, the maker with case. "tEcrPrgSharp750PLU"
    // captures Prg and Sharp and gives SharpProgram; "tEcrRptSharp750Daily" captures Rpt and Sharp
    // and gives Sharp; "AllPolls" matches nothing and gives Shared.
    const QString upper = table.toUpper();
    if (upper.contains(QLatin1String("QBACCOUNTS")) || upper.contains(QLatin1String("QBNAMES")))
        return TableDestination::Qb;
    // Class names are stored as registered, so the maker in them is spelled one way.
    static const QRegularExpression maker(QStringLiteral("tEcr(Prg|Rpt)?(Sharp|Crs|Samsung|Sam|Tec)"));
    const QRegularExpressionMatch match = maker.match(table);
    if (!match.hasMatch())
        return TableDestination::Shared;
    if (match.captured(2) != QLatin1String("Sharp"))
        return TableDestination::OtherMaker;
    return match.captured(1) == QLatin1String("Prg") ? TableDestination::SharpProgram : TableDestination::Sharp;
}

bool HasOlderDataAlias(const QString& aliasesFile)
{
    // The alias alone is looked at, not the disk. If its folder is gone this still returns true,
    // and DivideOlderData then reports that there is no data to divide.
    const std::optional<db::AliasInfo> alias = qbAlias(aliasesFile);
    return alias && !alias->path.isEmpty() && !isDividedFolder(alias->path);
}

DivideResult DivideOlderData(const QString& aliasesFile)
{
    DivideResult result;
    // Declared outside the try block, like the targets, because the catch block reports the step
    // and cleans up after the targets.
    Step step = Step::FindAlias;
    std::vector<Target> targets;
    try {
        const std::optional<db::AliasInfo> alias = qbAlias(aliasesFile);
        if (!alias || alias->path.isEmpty()) {
            result.lines << QStringLiteral("First time installing: there is no older data folder to divide.");
            return result;
        }
        step = Step::ReadFolder;
        const QDir data(QDir::cleanPath(alias->path));
        if (isDividedFolder(data.path())) {
            result.lines << QStringLiteral("The data were divided before: nothing changes.");
            return result;
        }
        const QString main = data.filePath(kDatabaseFile);
        const QString programs = data.filePath(kProgramData + QLatin1Char('/') + kDatabaseFile);
        // Either database is enough to go on; further down, targets are added just for the ones
        // that were copied.
        if (!QFileInfo::exists(main) && !QFileInfo::exists(programs)) {
            result.lines << QStringLiteral("%1 holds no data to divide.").arg(data.path());
            return result;
        }

        // The old files are read through copies, so not even the engine's own bookkeeping
        // touches them.
        step = Step::Snapshot;
        // The folder and its copies are deleted when the try block is left, so every build has to
        // finish inside it.
        QTemporaryDir snapshot;
        if (!snapshot.isValid())
            throw std::runtime_error("no temporary folder");
        const QString mainCopy = QDir(snapshot.path()).filePath(QStringLiteral("main.db"));
        const QString programsCopy = QDir(snapshot.path()).filePath(QStringLiteral("programs.db"));
        if (QFileInfo::exists(main))
            copyDatabaseFile(main, mainCopy);
        if (QFileInfo::exists(programs))
            copyDatabaseFile(programs, programsCopy);

        const QString sharp = data.filePath(QString::fromLatin1(kSharpFolder));
        const QString qb = data.filePath(QString::fromLatin1(kQbFolder));
        if (QFileInfo::exists(mainCopy)) {
            targets.push_back({sharp, mainCopy,
                               [](TableDestination d) { return d == TableDestination::Sharp || d == TableDestination::Shared; },
                               true});
            targets.push_back({qb, mainCopy, [](TableDestination d) { return d == TableDestination::Qb; }, false});
        }
        if (QFileInfo::exists(programsCopy))
            targets.push_back({QDir(sharp).filePath(kProgramData), programsCopy,
                               [](TableDestination d) { return d == TableDestination::SharpProgram; }, false});

        // A database already in a target is replaced only when the user agrees.
        for (const Target& target : targets) {
            // All targets are asked about before the first folder is made, so refusing the last
            // one still leaves the others untouched.
            if (QFileInfo::exists(target.final())
                && !ui::prompter().confirm(QStringLiteral("%1 already contains a file named: %2.  Are you sure you want "
                                                          "to replace the file?")
                                               .arg(target.folder, kDatabaseFile.toUpper()))) {
                result.lines << QStringLiteral("The data were not divided: %1 was kept.").arg(target.final());
                return result;
            }
        }

        step = Step::MakeFolders;
        for (const Target& target : targets) {
            if (!QDir().mkpath(target.folder))
                throw std::runtime_error(QStringLiteral("Cannot create %1").arg(target.folder).toStdString());
        }
        step = Step::Build;
        for (const Target& target : targets)
            build(target);

        // Every target is built: back up what is there, then put each in place.
        step = Step::Place;
        for (const Target& target : targets) {
            if (QFileInfo::exists(target.final())) {
                // The backup mirrors the target's place below the data folder: for /d/Q9_QB_DATA
                // it is /d/Q9_BACKUP/Q9_QB_DATA.
                const QString backup = data.filePath(QStringLiteral("Q9_BACKUP/") + data.relativeFilePath(target.folder));
                QDir().mkpath(backup);
                copyDatabaseFile(target.final(), QDir(backup).filePath(kDatabaseFile));
                // QFile::rename does not replace an existing file, so the old one has to go once
                // it is backed up. Its log goes with it, or it would end up beside the new
                // database.
                removeDatabaseFile(target.final());
            }
            if (!QFile::rename(target.building(), target.final()))
                throw std::runtime_error(QStringLiteral("Cannot move file %1").arg(target.building()).toStdString());
            result.lines << QStringLiteral("Divided into %1").arg(target.final());
        }

        step = Step::Exports;
        const QDir exports(data.filePath(kProgramExports));
        const QDir sharpExports(QDir(sharp).filePath(kProgramExports));
        // A missing exports folder simply lists no files. Names holding another maker's letters
        // are skipped, an export already in the Sharp folder is kept as it is, and the folder is
        // made when the first file needs it.
        for (const QString& file : exports.entryList(QDir::Files)) {
            const QString upper = file.toUpper();
            if (upper.contains(QLatin1String("CRS")) || upper.contains(QLatin1String("SAM"))
                || upper.contains(QLatin1String("TEC")) || QFileInfo::exists(sharpExports.filePath(file)))
                continue;
            QDir().mkpath(sharpExports.path());
            if (!QFile::copy(exports.filePath(file), sharpExports.filePath(file)))
                throw std::runtime_error(QStringLiteral("Cannot move file %1").arg(file).toStdString());
        }
        result.divided = true;
        return result;
    } catch (const std::exception& e) {
        // A target already renamed has nothing left under its building name, so its finished
        // database is not touched here. If the failure came before any target was listed, the loop
        // does nothing.
        for (const Target& target : targets)
            removeDatabaseFile(target.building());
        throw InstallError(QStringLiteral("The divide routine encountered an error copying the files.  Please contact "
                                          "%1.  With ERROR CODE: %2 (%3).")
                               .arg(supportAddress())
                               .arg(int(step))
                               .arg(QString::fromUtf8(e.what())));
    }
}

} // namespace installer
