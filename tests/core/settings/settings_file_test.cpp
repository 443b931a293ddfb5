/*
 * Covers how a data alias picks the settings file and how sections of that file are opened, read
 * and written. The tests that touch the disk create a TempDataRoot first, so the file lands in its
 * config folder. Values are written through one settings object and read back through another, or
 * through a plain IniFile.
 */
#include "core/settings/settings_file.h"

#include "platform/ini/ini_file.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(SettingsFileName, FollowsTheAlias)
{
    EXPECT_EQ(settings::SettingsFileName(QStringLiteral("Q9_SHARP_DATA")), QStringLiteral("ipsh634.cgr"));
    EXPECT_EQ(settings::SettingsFileName(QStringLiteral("Q9_TEC_DATA")), QStringLiteral("ipte634.cgr"));
    // Alias names compare exactly: another spelling is another alias.
    EXPECT_EQ(settings::SettingsFileName(QStringLiteral("q9_sharp_data")), QStringLiteral("kervale.cgr"));
    // No alias is chosen in this test, so this is the default one; the next test relies on it when
    // it expects ipsh634.cgr.
    EXPECT_EQ(settings::GetDataAlias(), QStringLiteral("Q9_SHARP_DATA"));
}

TEST(OpenSettingsFile, CreatesSectionAndWritesThrough)
{
    testsupport::TempDataRoot root;
    const QString file = QDir(root.configFolder()).filePath(QStringLiteral("ipsh634.cgr"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The inner scope closes the file, which flushes these bytes to disk before the settings
        // object reads them.
        f.write("[Other]\r\nKeep=Me\r\n");
    }
    {
        auto ini = settings::OpenSettingsFile(QStringLiteral("Reports"));
        EXPECT_EQ(ini->fileName(), file);
        // The section does not exist yet, so the caller's default comes back.
        EXPECT_TRUE(ini->readBool(QStringLiteral("Zero Skip"), true));
        ini->writeBool(QStringLiteral("Zero Skip"), false);
    }
    // A second object sees the first one's write without any explicit save.
    auto again = settings::OpenSettingsFile(QStringLiteral("Reports"));
    EXPECT_FALSE(again->readBool(QStringLiteral("Zero Skip"), true));
    ini::IniFile raw;
    ASSERT_TRUE(raw.load(file));
    // A separate parse of the file shows that adding [Reports] kept the foreign section and put
    // the new one after it.
    EXPECT_EQ(raw.readString(QStringLiteral("Other"), QStringLiteral("Keep")), QStringLiteral("Me"));
    EXPECT_EQ(raw.sections(), (QStringList{QStringLiteral("Other"), QStringLiteral("Reports")}));
}

TEST(OpenSettingsFile, BarcodeProgramHasDefault)
{
    testsupport::TempDataRoot root;
    EXPECT_EQ(settings::GetBarcodeProgramPath(), QStringLiteral("tindrel"));
    settings::OpenSettingsFile(QStringLiteral("Tindrel"))->writeString(QStringLiteral("Tindrel"), QStringLiteral("/opt/labels/tindrel"));
    EXPECT_EQ(settings::GetBarcodeProgramPath(), QStringLiteral("/opt/labels/tindrel"));
}

TEST(OpenSettingsFile, SharpExportDefaultsFillOnlyTheMissingKeys)
{
    testsupport::TempDataRoot root;
    settings::OpenSettingsFile(QStringLiteral("SharpExport"))->writeInteger(QStringLiteral("ListingIndex"), 3);
    settings::WriteSharpExportDefaults();
    const auto keys = settings::OpenSettingsFile(QStringLiteral("SharpExport"));
    EXPECT_EQ(keys->readInteger(QStringLiteral("ListingIndex")), 3) << "a key the user set stays";
    // Written, so that a reader's own default no longer matters.
    ASSERT_TRUE(keys->hasKey(QStringLiteral("Headers")));
    // The fallback is the opposite of the expected value, so a missing key could not pass by
    // accident.
    EXPECT_EQ(keys->readBool(QStringLiteral("Headers"), !settings::kListingHeadersDefault),
              settings::kListingHeadersDefault);
    EXPECT_TRUE(keys->readBool(QStringLiteral("Default"), false));
}

} // namespace
