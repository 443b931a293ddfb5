#include "editing/program_exports.h"

#include "core/settings/settings_file.h"
#include "platform/db/database.h"
#include "platform/db/table_backup.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramTableBackup, WorksInProgramExportsWithThe1595SettingReadNow)
{
    testsupport::TempDataRoot root;
    db::Database database(root.paths().programData());
    EXPECT_FALSE(editing::PluExportFor1595());
    const auto plain = editing::ProgramTableBackup(database);
    EXPECT_EQ(plain->WorkDir(), root.paths().programExports());
    EXPECT_FALSE(plain->PluExport());

    settings::OpenSettingsFile(QStringLiteral("TecExport"))->writeBool(QStringLiteral("PLU Export"), true);
    EXPECT_TRUE(editing::ProgramTableBackup(database)->PluExport());
}

} // namespace
