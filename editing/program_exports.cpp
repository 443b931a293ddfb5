/*
 * Sets up text exports and imports of programming tables and runs an import so that its effect on
 * the rows can be counted and time-stamped. ProgramTableBackup gives a backup object its folder,
 * the 1595 setting and the test for 1595 files, which relies on marks registered beforehand.
 * importProgramRows wraps the caller's import in a transaction and compares the table with a
 * snapshot taken before it.
 */
#include "editing/program_exports.h"

#include "core/model/program_id.h"
#include "core/model/tecr_prg.h"
#include "core/settings/settings_file.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/row_snapshot.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "platform/ui/prompter.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

namespace editing {

namespace {

// A static inside a function is built on first use, so a mark can be registered even from another
// source file's static initializer.
QStringList& layout1595Models()
{
    static QStringList marks;
    return marks;
}

} // namespace

void registerLayout1595Model(const QString& modelMark)
{
    if (!layout1595Models().contains(modelMark))
        layout1595Models() << modelMark;
}

bool IsLayout1595File(const QString& fileBase)
{
    // The match is case-sensitive. With the mark "AB" registered, "ABPLU" passes, while
    // "ABPLULink" and "ABGrp" do not.
    if (!fileBase.contains(QLatin1String("PLU")) || fileBase.contains(QLatin1String("Link")) ||
        fileBase.contains(QLatin1String("Grp")) || fileBase.contains(QLatin1String("Sale")))
        return false;
    for (const QString& mark : layout1595Models()) {
        if (fileBase.contains(mark))
            return true;
    }
    return false;
}

bool PluExportFor1595()
{
    return settings::OpenSettingsFile(QStringLiteral("TecExport"))
        ->readBool(QStringLiteral("PLU Export"), false);
}

std::unique_ptr<db::TTableBackup> ProgramTableBackup(db::Database& database)
{
    auto backup = std::make_unique<db::TTableBackup>(database);
    backup->SetWorkDir(base::paths().programExports());
    backup->SetPluExport(PluExportFor1595());
    backup->SetLayout1595Files(IsLayout1595File);
    return backup;
}

QString importProgramRows(db::Database& database, tEcrPrg* prg, db::Table& table, const QString& file,
                          const std::function<void()>& import)
{
    const QString modified = QStringLiteral("DtModified");
    const QString added = QStringLiteral("DtAdded");
    db::Transaction transaction(database);
    // Must be taken before import() runs. The stamp columns are named so that a difference in them
    // alone does not make a row count as changed.
    const db::RowSnapshot before(database, table.name(), {modified, added, QStringLiteral("DtDeleted")});
    import();
    // Runs before the comparison, so a row it brings back to its former values counts as
    // unchanged, and a row it alters is stamped.
    if (prg != nullptr)
        prg->AfterImport(table);
    // Read once, so that all rows of one import carry the same time.
    const QDateTime now = base::clock().now();
    // A table may lack either stamp column; a negative index skips the stamping, and the rows are
    // still counted.
    const bool stamped = table.fieldIndex(modified) >= 0;
    const bool addedStamped = table.fieldIndex(added) >= 0;
    const db::RowSnapshot::Counts counts = before.compare([&](db::Table& row, bool isNew) {
        if (stamped)
            row.setValue(modified, now);
        if (isNew && addedStamped)
            row.setValue(added, now);
    });
    // An exception from the import, AfterImport or the stamping leaves the function before this
    // line, so nothing is committed.
    transaction.commit();

    const auto rows = [](qint64 n) { return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n); };
    QString text = QStringLiteral("%1 imported: %2 added, %3 changed, %4 left as they were")
                       .arg(QDir::toNativeSeparators(file), rows(counts.added), rows(counts.changed),
                            rows(counts.unchanged));
    // Removed rows are mentioned only when there are some.
    if (counts.removed > 0)
        text += QStringLiteral(", %1 removed").arg(rows(counts.removed));
    return text + QLatin1Char('.');
}

bool checkTableName(const QString& tableName)
{
    if (programid::isSafe(tableName))
        return true;
    ui::prompter().error(QString::fromLatin1(programid::kBadProgramId));
    return false;
}

} // namespace editing
