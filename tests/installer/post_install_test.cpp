/*
 * Calls ChangeBDE directly on a temporary config folder and data root, with no installer process.
 * A test first writes aliases and any old files, then makes one call with the shared context and a
 * flag saying whether the install was aborted. It then reads the results back from disk and, in
 * most cases, from the report's lines and warnings. Aliases have to be in place before the call,
 * because SetUp makes the folders but no alias file. Two tables run the same body over several
 * LEVEL values and several History.txt contents.
 */
#include "installer/post_install.h"

#include "platform/db/alias_list.h"
#include "platform/ini/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using installer::ChangeBDE;
using installer::PostInstallContext;

namespace {

// Makes the parent folders first, so a test can write into a folder that SetUp only named, such as
// links. Existing content is replaced.
void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A config folder and a data root with the two data folders the plan makes.
class PostInstallTest : public ::testing::Test
{
protected:
    // Makes the config folder and both data folders, but leaves the alias file and the link folder
    // to the tests that need them.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_context.configFolder = path(QStringLiteral("config"));
        m_context.aliasesFile = path(QStringLiteral("config/aliases.ini"));
        m_context.dataRoot = path(QStringLiteral("data"));
        m_context.linkFolders = {path(QStringLiteral("links"))};
        QDir().mkpath(m_context.configFolder);
        QDir().mkpath(sharp());
        QDir().mkpath(qb());
    }

    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    QString sharp() const { return path(QStringLiteral("data/Q9_SHARP_DATA")); }
    QString qb() const { return path(QStringLiteral("data/Q9_QB_DATA")); }
    // Writes straight to the alias file that ChangeBDE will read. A fatal failure here returns
    // from the helper, not from the test.
    void alias(const QString& name, const QString& folder)
    {
        ASSERT_TRUE(db::AliasList::setAlias(m_context.aliasesFile, {name, folder, QStringLiteral("PARADOX")}));
    }
    // Reads the file anew on each call, so it sees what ChangeBDE wrote. An unknown alias yields
    // the path of a default AliasInfo instead of failing.
    QString aliasPath(const QString& name) const
    {
        return db::AliasList(m_context.aliasesFile).find(name).value_or(db::AliasInfo{}).path;
    }
    ini::IniFile aliasesIni() const
    {
        ini::IniFile file;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(file.load(m_context.aliasesFile));
        return file;
    }

    QTemporaryDir m_dir;
    PostInstallContext m_context;
};

TEST_F(PostInstallTest, AnAbortedInstallChangesNothing)
{
    alias(QStringLiteral("Q9_SHARP_DATA"), sharp());
    // Three good numbers, which a completed install would move into the settings file, deleting
    // this one. The abort must therefore be what keeps it.
    writeText(QDir(sharp()).filePath(QStringLiteral("History.txt")), "3\n2\n45\n");
    // The lambda closes the file before ChangeBDE runs. An unreadable file would give an empty
    // array here, but the fatal open check further down does not let that pass unnoticed.
    const QByteArray before = [&] {
        QFile file(m_context.aliasesFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto report = ChangeBDE(m_context, true);
    EXPECT_TRUE(report.warnings.isEmpty());
    QFile file(m_context.aliasesFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(QFileInfo::exists(QDir(sharp()).filePath(QStringLiteral("History.txt"))));
}

// Both aliases already point to the default folders, so the paths must stay and LEVEL is the one
// thing added.
TEST_F(PostInstallTest, AFirstInstallKeepsBothFoldersAndWritesTheLevelOption)
{
    alias(QStringLiteral("Q9_SHARP_DATA"), sharp());
    alias(QStringLiteral("Orvane Data"), qb());
    const auto report = ChangeBDE(m_context, false);
    EXPECT_TRUE(report.warnings.isEmpty()) << qPrintable(report.warnings.join(u'\n'));
    EXPECT_EQ(aliasPath(QStringLiteral("Q9_SHARP_DATA")), sharp());
    EXPECT_EQ(aliasPath(QStringLiteral("Orvane Data")), qb());
    for (const char* name : {"Q9_SHARP_DATA", "Orvane Data"})
        EXPECT_EQ(aliasesIni().readString(QString::fromLatin1(name), QStringLiteral("LEVEL")), QStringLiteral("7"));
    // The report names what was done here: engine options and registry settings that mean
    // nothing on this system are neither set nor named, and the option written changes no table.
    const QString written =
        QStringLiteral("Alias %1: the option LEVEL=7 was written to %2; no table was changed.");
    // The whole list is compared, so order counts, Sharp first and then Orvane Data, and an extra
    // line fails. Passing both values to one arg call fills %1 and %2 in a single pass, so a
    // percent sign in the path is not replaced again.
    EXPECT_EQ(report.lines, QStringList({written.arg(QStringLiteral("Q9_SHARP_DATA"), m_context.aliasesFile),
                                         written.arg(QStringLiteral("Orvane Data"), m_context.aliasesFile)}));
    // No old settings: no settings file is written.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("config/ipsh634.cgr"))));
}

// One row: the LEVEL the Sharp alias starts with, the one it must end with, and what the report
// must say about it.
struct LevelCase
{
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* before; // nullptr: no LEVEL in the alias's section
    const char* after;
    bool said; // the report says it was written
    bool warned;
};

// Joins the fixture's helpers with gtest's parameter access, so the TEST_P body can use both
// alias() and GetParam().
class PostInstallLevelOption : public PostInstallTest, public ::testing::WithParamInterface<LevelCase>
{
};

// LEVEL goes up to 7 and never down; a value that is not a number is the user's and stays, with a
// warning naming it. The report says what was written only where something was.
TEST_P(PostInstallLevelOption, IsWrittenWhereItIsMissingOrLower)
{
    const LevelCase& row = GetParam();
    alias(QStringLiteral("Orvane Data"), qb());
    alias(QStringLiteral("Q9_SHARP_DATA"), sharp());
    {
        ini::IniFile aliases = aliasesIni();
        // With this alias at 7 already there is nothing to write for it, so the report's lines can
        // come from the Sharp alias alone.
        aliases.writeString(QStringLiteral("Orvane Data"), QStringLiteral("LEVEL"), QStringLiteral("7"));
        // A null pointer leaves the key out altogether, which is not the same as writing an empty
        // value.
        if (row.before)
            aliases.writeString(QStringLiteral("Q9_SHARP_DATA"), QStringLiteral("LEVEL"),
                                QString::fromLatin1(row.before));
        ASSERT_TRUE(aliases.save());
    }
    const auto report = ChangeBDE(m_context, false);
    EXPECT_EQ(aliasesIni().readString(QStringLiteral("Q9_SHARP_DATA"), QStringLiteral("LEVEL")),
              QString::fromLatin1(row.after));
    // Expected as a complete list. For the Lower row 4 becomes 7 and exactly one line is due; for
    // Higher 9 stays 9 and the list must be empty.
    const QStringList said =
        row.said ? QStringList{QStringLiteral(
                                   "Alias Q9_SHARP_DATA: the option LEVEL=7 was written to %1; no table "
                                   "was changed.")
                                   .arg(m_context.aliasesFile)}
                 : QStringList{};
    EXPECT_EQ(report.lines, said);
    // The warning must quote the value as it was found, for the NotANumber row "seven", and name
    // the file it is in.
    const QStringList warned =
        row.warned ? QStringList{QStringLiteral(
                                     "Alias Q9_SHARP_DATA: the option LEVEL in %1 is \"%2\", not a number; "
                                     "it was left as it is.")
                                     .arg(m_context.aliasesFile, QString::fromLatin1(row.before))}
                   : QStringList{};
    EXPECT_EQ(report.warnings, warned);
}

INSTANTIATE_TEST_SUITE_P(Values, PostInstallLevelOption,
                         ::testing::Values(LevelCase{"Missing", nullptr, "7", true, false},
                                           LevelCase{"Lower", "4", "7", true, false},
                                           LevelCase{"Same", "7", "7", false, false},
                                           LevelCase{"Higher", "9", "9", false, false},
                                           LevelCase{"NotANumber", "seven", "seven", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostInstallTest, WithoutTheQbAliasSaysSo)
{
    alias(QStringLiteral("Q9_SHARP_DATA"), sharp());
    const auto report = ChangeBDE(m_context, false);
    // This must be the sole warning, and the comparison is exact, down to the two spaces after
    // each full stop.
    EXPECT_EQ(report.warnings, QStringList{QStringLiteral("Alias does not exist.  The software did not install "
                                                          "properly.  Please contact your Kervale dealer.")});
}

TEST_F(PostInstallTest, RepointsAnOldSharedFolderToItsDividedFolders)
{
    // An older edition's QB alias on a shared folder, divided into its two sub-folders.
    const QString shared = path(QStringLiteral("old"));
    // Both sub-folders exist before the call; they are the places the two aliases are expected to
    // move to.
    QDir().mkpath(shared + QStringLiteral("/Q9_QB_DATA"));
    QDir().mkpath(shared + QStringLiteral("/Q9_SHARP_DATA"));
    // One file in each default folder shows afterwards what was moved and what was copied.
    writeText(QDir(sharp()).filePath(QStringLiteral("Q9_readme.txt")), "readme");
    writeText(QDir(qb()).filePath(QStringLiteral("Q9_QB_readme.txt")), "qb readme");
    alias(QStringLiteral("Orvane Data"), shared);
    alias(QStringLiteral("Q9_SHARP_DATA"), sharp());
    const auto report = ChangeBDE(m_context, false);
    EXPECT_EQ(aliasPath(QStringLiteral("Orvane Data")), shared + QStringLiteral("/Q9_QB_DATA"));
    EXPECT_EQ(aliasPath(QStringLiteral("Q9_SHARP_DATA")), shared + QStringLiteral("/Q9_SHARP_DATA"));
    // The QB readme is copied: it must be in the new folder and still in the default one, whereas
    // the Sharp readme is moved.
    EXPECT_TRUE(QFileInfo::exists(shared + QStringLiteral("/Q9_QB_DATA/Q9_QB_readme.txt")));
    EXPECT_TRUE(QFileInfo::exists(QDir(qb()).filePath(QStringLiteral("Q9_QB_readme.txt"))));
    // The readme moved and the default Sharp folder, empty now, is gone.
    EXPECT_TRUE(QFileInfo::exists(shared + QStringLiteral("/Q9_SHARP_DATA/Q9_readme.txt")));
    EXPECT_FALSE(QFileInfo::exists(sharp()));
    EXPECT_TRUE(report.warnings.isEmpty()) << qPrintable(report.warnings.join(u'\n'));
}

// Orvane Data is on its default folder here, so there is no divided shared folder to follow, and a
// Sharp alias set by the user must keep its path.
TEST_F(PostInstallTest, NeverMovesASharpAliasPointedElsewhere)
{
    const QString elsewhere = path(QStringLiteral("shop"));
    QDir().mkpath(elsewhere);
    alias(QStringLiteral("Orvane Data"), qb());
    alias(QStringLiteral("Q9_SHARP_DATA"), elsewhere);
    ChangeBDE(m_context, false);
    EXPECT_EQ(aliasPath(QStringLiteral("Q9_SHARP_DATA")), elsewhere);
}

// One row: the text of History.txt, the three numbers expected in the settings file, and whether a
// warning is given and the old file stays.
struct HistoryCase
{
    const char* name;
    const char* text;
    int initRetry, defRetry, waitTime;
    bool warned;
    bool fileKept;
};

class PostInstallHistory : public PostInstallTest, public ::testing::WithParamInterface<HistoryCase>
{
};

TEST_P(PostInstallHistory, MovesTheRetrySettingsIntoTheSettingsFile)
{
    const HistoryCase& row = GetParam();
    alias(QStringLiteral("Orvane Data"), qb());
    alias(QStringLiteral("Q9_SHARP_DATA"), sharp());
    const QString history = QDir(sharp()).filePath(QStringLiteral("History.txt"));
    writeText(history, row.text);
    const auto report = ChangeBDE(m_context, false);
    ini::IniFile settings;
    // The settings file must exist for every row, even where History.txt is refused. Without a
    // History.txt none is written, as the first install test checks.
    ASSERT_TRUE(settings.load(path(QStringLiteral("config/ipsh634.cgr"))));
    // The lines of History.txt map by position: the first is InitRetry, the second DefRetry and
    // the third WaitTime.
    EXPECT_EQ(settings.readInteger(QStringLiteral("History"), QStringLiteral("InitRetry")), row.initRetry);
    EXPECT_EQ(settings.readInteger(QStringLiteral("History"), QStringLiteral("DefRetry")), row.defRetry);
    EXPECT_EQ(settings.readInteger(QStringLiteral("History"), QStringLiteral("WaitTime")), row.waitTime);
    EXPECT_EQ(!report.warnings.isEmpty(), row.warned);
    EXPECT_EQ(QFileInfo::exists(history), row.fileKept);
}

// The file counts as a whole or not at all. "3\r\n2\r\n45\r\n" gives 3, 2 and 45, and the file is
// deleted. In "3\nx\n45\n" one bad line discards the good ones too: InitRetry becomes 1, not 3,
// the others 1 and 30, and the file stays with a warning.
INSTANTIATE_TEST_SUITE_P(
    Files, PostInstallHistory,
    ::testing::Values(HistoryCase{"ThreeLines", "3\r\n2\r\n45\r\n", 3, 2, 45, false, false},
                      HistoryCase{"TooFewLines", "3\n2", 1, 1, 30, true, true},
                      HistoryCase{"NotANumber", "3\nx\n45\n", 1, 1, 30, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostInstallTest, RemovesOnlyItsOwnStaleLinks)
{
    alias(QStringLiteral("Orvane Data"), qb());
    // The X-Kervale-Link key marks a link as the program's own. The second file has no such key,
    // so it must stay.
    writeText(path(QStringLiteral("links/Orvane.desktop")), "[Desktop Entry]\nName=Orvane\nX-Kervale-Link=true\n");
    writeText(path(QStringLiteral("links/Orvane- Tec.desktop")), "[Desktop Entry]\nName=Someone else's\n");
    ChangeBDE(m_context, false);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("links/Orvane.desktop"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("links/Orvane- Tec.desktop"))));
}

} // namespace
