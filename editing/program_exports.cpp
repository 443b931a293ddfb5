#include "editing/program_exports.h"

#include "core/model/program_id.h"
#include "core/settings/settings_file.h"
#include "platform/base/paths.h"
#include "platform/db/table_backup.h"
#include "platform/ui/prompter.h"

#include <QStringList>

namespace editing {

namespace {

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

bool checkTableName(const QString& tableName)
{
    if (programid::isSafe(tableName))
        return true;
    ui::prompter().error(QString::fromLatin1(programid::kBadProgramId));
    return false;
}

} // namespace editing
