/*
 * Checks how one data root and one config folder expand into the program's folders and files, how
 * those two are chosen from the environment or the standard locations, and how the current paths
 * can be replaced for a scope. Path building is compared as plain strings, so made-up roots will
 * do there. Tests that touch the disk work in temporary folders. The fixture for environment
 * variables saves the process-wide state before a test and puts it back afterwards, so that later
 * tests see what they would have seen without it.
 */
#include "platform/base/paths.h"

#include "tests/support/qt_printers.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using base::Paths;

TEST(Paths, FoldersLieUnderTheDataRoot)
{
    // The root is given with a trailing slash and expected without one; otherwise the joined paths
    // would hold a double slash.
    const Paths paths(QStringLiteral("/srv/kv/data/"), QStringLiteral("/home/u/.config/Kervale"));
    EXPECT_EQ(paths.root(), QStringLiteral("/srv/kv/data"));
    EXPECT_EQ(paths.programData(), QStringLiteral("/srv/kv/data/Program Data"));
    EXPECT_EQ(paths.programExports(), QStringLiteral("/srv/kv/data/Program Exports"));
    EXPECT_EQ(paths.textBackup(), QStringLiteral("/srv/kv/data/TextBkup"));
    EXPECT_EQ(paths.exports(), QStringLiteral("/srv/kv/data/Exports"));
    EXPECT_EQ(paths.backup(), QStringLiteral("/srv/kv/data/Backup"));
    EXPECT_EQ(paths.failed(), QStringLiteral("/srv/kv/data/Failed"));
    EXPECT_EQ(paths.workFolder(3), QStringLiteral("/srv/kv/data/Work/3"));
    EXPECT_EQ(paths.commErrorFile(), QStringLiteral("/srv/kv/data/CommError.txt"));
    EXPECT_EQ(paths.helpFolder(), QStringLiteral("/srv/kv/data/Help"));
    EXPECT_EQ(paths.aliasesFile(), QStringLiteral("/home/u/.config/Kervale/aliases.ini"));
    EXPECT_EQ(paths.settingsFile(QStringLiteral("Shop.ini")),
              QStringLiteral("/home/u/.config/Kervale/Shop.ini"));
}

TEST(Paths, SettingsFileStaysBesideTheAliases)
{
    // Only the last component of the name counts: "../../etc/passwd" becomes "/c/passwd". A name
    // with no usable last part, such as ".." or an empty one, gives an empty string, which callers
    // must take as "no file".
    const Paths paths(QStringLiteral("/d"), QStringLiteral("/c"));
    EXPECT_EQ(paths.settingsFile(QStringLiteral("../../etc/passwd")), QStringLiteral("/c/passwd"));
    EXPECT_EQ(paths.settingsFile(QStringLiteral("..")), QString());
    EXPECT_EQ(paths.settingsFile(QString()), QString());
}

TEST(Paths, EnsureFoldersMakesWhatIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither subfolder exists yet, so ensureFolders() has to make the two parents as well as the
    // folders below them.
    const Paths paths(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(QDir().mkpath(paths.exports())); // one is there already

    ASSERT_TRUE(paths.ensureFolders());
    for (const QString& folder :
         {paths.root(), paths.programData(), paths.programExports(), paths.textBackup(), paths.exports(),
          paths.backup(), paths.failed(), paths.configFolder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

TEST(Paths, EnsureFoldersReportsAFolderItCannotMake)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A regular file holds the name of the root, so no folder can be made there or beneath it, and
    // ensureFolders() has to answer false.
    QFile blocker(dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the root should go
    blocker.close();
    const Paths paths(blocker.fileName(), dir.filePath(QStringLiteral("config")));
    EXPECT_FALSE(paths.ensureFolders());
}

// Environment variables and Qt's test mode belong to the whole process, so a test that changes
// them must derive from this fixture to have them restored.
class PathsEnvironment : public testing::Test
{
protected:
    void SetUp() override
    {
        m_data = qgetenv("KERVALE_DATA_DIR");
        m_config = qgetenv("KERVALE_CONFIG_DIR");
        // qgetenv() gives an empty array both for an unset variable and for one set to nothing;
        // the flag keeps the two apart for TearDown().
        m_hadData = qEnvironmentVariableIsSet("KERVALE_DATA_DIR");
        m_hadConfig = qEnvironmentVariableIsSet("KERVALE_CONFIG_DIR");
        // Test mode points QStandardPaths at separate test locations, away from the user's own
        // folders.
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override
    {
        QStandardPaths::setTestModeEnabled(false);
        m_hadData ? qputenv("KERVALE_DATA_DIR", m_data) : qunsetenv("KERVALE_DATA_DIR");
        m_hadConfig ? qputenv("KERVALE_CONFIG_DIR", m_config) : qunsetenv("KERVALE_CONFIG_DIR");
    }

private:
    QByteArray m_data;
    QByteArray m_config;
    bool m_hadData = false;
    bool m_hadConfig = false;
};

TEST_F(PathsEnvironment, VariablesChooseTheFolders)
{
    qputenv("KERVALE_DATA_DIR", "/tmp/kv-data");
    // The trailing slash must go here too, as it does for paths built directly.
    qputenv("KERVALE_CONFIG_DIR", "/tmp/kv-config/");
    const Paths paths = Paths::fromEnvironment();
    EXPECT_EQ(paths.root(), QStringLiteral("/tmp/kv-data"));
    EXPECT_EQ(paths.aliasesFile(), QStringLiteral("/tmp/kv-config/aliases.ini"));
}

TEST_F(PathsEnvironment, StandardLocationsWithoutVariables)
{
    // Both are removed first, since the machine running the tests may have them set.
    qunsetenv("KERVALE_DATA_DIR");
    qunsetenv("KERVALE_CONFIG_DIR");
    EXPECT_EQ(Paths::defaultDataRoot(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  "/Kervale/Q9_SHARP_DATA");
    EXPECT_EQ(Paths::defaultConfigFolder(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kervale");
}

TEST(Paths, OverridesNestAndRestore)
{
    // Whatever root is current is remembered and compared at the end, so the test depends on no
    // particular default.
    const QString before = base::paths().root();
    {
        const base::ScopedPathsOverride outer(Paths(QStringLiteral("/outer"), QStringLiteral("/c")));
        {
            const base::ScopedPathsOverride inner(Paths(QStringLiteral("/inner"), QStringLiteral("/c")));
            EXPECT_EQ(base::paths().root(), QStringLiteral("/inner"));
        }
        EXPECT_EQ(base::paths().root(), QStringLiteral("/outer"));
    }
    EXPECT_EQ(base::paths().root(), before);
}

TEST(Paths, TempDataRootIsCurrentWhileItLives)
{
    // Kept outside the block because the path is still needed once the temporary root is gone.
    QString root;
    {
        const testsupport::TempDataRoot temp;
        root = temp.root();
        EXPECT_EQ(base::paths().root(), root);
        EXPECT_EQ(base::paths().configFolder(), temp.configFolder());
        EXPECT_TRUE(QFileInfo(base::paths().programData()).isDir());
    }
    EXPECT_NE(base::paths().root(), root);
    EXPECT_FALSE(QFileInfo::exists(root));
}

} // namespace
