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

// The 1595 layout is for the PLU file of a model whose family states its mark, not for the PLU
// file's link, group or sale files, nor for another model's.
TEST(ProgramTableBackup, The1595FilesAreThePluFilesOfTheModelsStated)
{
    const QString mark = QStringLiteral("1650");
    editing::registerLayout1595Model(mark);
    for (const char* base : {"Sharp1650PLU", "tEcrPrgTec1650PLU"})
        EXPECT_TRUE(editing::IsLayout1595File(QString::fromLatin1(base))) << base;
    for (const char* base :
         {"Sharp1650PLULink", "Sharp1650PLUGrp", "Sharp1650PLUSale", "Sharp1650Dept", "Sharp750PLU"})
        EXPECT_FALSE(editing::IsLayout1595File(QString::fromLatin1(base))) << base;
}

} // namespace
