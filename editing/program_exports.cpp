#include "editing/program_exports.h"

#include "core/model/program_id.h"
#include "core/settings/settings_file.h"
#include "platform/base/paths.h"
#include "platform/db/table_backup.h"
#include "platform/ui/prompter.h"

namespace editing {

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
