/*
 * Checks how tables are sorted to a destination by name, and how a shared data folder is divided
 * into a Sharp and a QB folder. The fixture builds such a folder in a temporary directory, points
 * the alias "Orvane Data" at it and then takes digests of its files. The tests hand the divide
 * only the path of the alias file, so the alias decides which folder is worked on. They judge it
 * by the tables and files it leaves, with the digests showing whether the source changed.
 */
#include "installer/data_divide.h"

#include "installer/install_plan.h"
#include "platform/db/alias_list.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/support/scripted_prompter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using installer::classifyTable;
using installer::TableDestination;

namespace {

struct ClassifyCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    const char* table;
    TableDestination destination;
};

class DivideClassify : public ::testing::TestWithParam<ClassifyCase>
{
};

TEST_P(DivideClassify, ByTheClassNameInTheTable)
{
    EXPECT_EQ(classifyTable(QString::fromLatin1(GetParam().table)), GetParam().destination);
}

// Both bare names and names with a "Default." prefix are covered: "Default.tEcrPrgSharp550PLU"
// must still be seen as a Sharp program table although the class name starts after the dot.
INSTANTIATE_TEST_SUITE_P(
    Tables, DivideClassify,
    ::testing::Values(ClassifyCase{"SharpReport", "tEcrRptSharp750Daily", TableDestination::Sharp},
                      ClassifyCase{"SharpProgram", "Default.tEcrPrgSharp550PLU", TableDestination::SharpProgram},
                      ClassifyCase{"TecReport", "tEcrRptTec2000Daily", TableDestination::OtherMaker},
                      ClassifyCase{"SamsungProgram", "Default.tEcrPrgSamsung350PLU", TableDestination::OtherMaker},
                      ClassifyCase{"QbAccounts", "QBAccounts", TableDestination::Qb},
                      ClassifyCase{"PollIndex", "AllPolls", TableDestination::Shared},
                      // "SAM" in a word that names no class is no maker.
                      ClassifyCase{"SampleTable", "SampleCounts", TableDestination::Shared}),
    [](const auto& info) { return std::string(info.param.name); });

// Hashes the names and contents of the files directly in the folder. Subfolders are not entered,
// so a change inside one needs a digest of its own.
QByteArray digest(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QDir dir(folder);
    // Sorting by name keeps the digest the same whatever order the file system lists files in.
    // Hidden files count too, so a leftover dot file shows up as a change.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(name.toUtf8());
            hash.addData(file.readAll());
        }
    }
    return hash.result();
}

// An older shared data folder: polls of a Sharp and a TEC register, a Sharp report table, a
// TEC report table, the QB tables and a Sharp program table in "Program Data".
class DataDivideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        {
            // The block ends the life of both database objects before the digests are taken and
            // before a test divides the folder.
            db::Database main(oldFolder());
            main.createTable({QStringLiteral("AllPolls"),
                              {{QStringLiteral("Poll Id"), db::FieldKind::LongInt, 0, false, {}},
                               {QStringLiteral("EcrClass"), db::FieldKind::Alpha, 40, false, {}}},
                              {}});
            db::Table polls(main, QStringLiteral("AllPolls"));
            polls.open();
            int id = 0;
            // The polls get the ids 1, 2 and 3. The TEC poll lies between the two Sharp ones, so a
            // divide that stopped at the first foreign record would lose poll 3.
            for (const char* maker : {"tEcrSharp750RAC1A", "tEcrTec2000", "tEcrSharp600"}) {
                polls.append();
                polls.setValue(QStringLiteral("Poll Id"), ++id);
                polls.setValue(QStringLiteral("EcrClass"), QString::fromLatin1(maker));
                polls.post();
            }
            polls.close();
            // One field is enough here: these tables are told apart by their names, one each for
            // Sharp, another maker and QB.
            for (const char* table : {"tEcrRptSharp750Daily", "tEcrRptTec2000Daily", "QBAccounts"})
                main.createTable({QString::fromLatin1(table), {{QStringLiteral("A"), db::FieldKind::Alpha, 10, false, {}}}, {}});
            db::Database programs(QDir(oldFolder()).filePath(QStringLiteral("Program Data")));
            programs.createTable({QStringLiteral("Default.tEcrPrgSharp750PLU"),
                                  {{QStringLiteral("A"), db::FieldKind::Alpha, 10, false, {}}}, {}});
        }
        // The folder must exist first, since opening a QFile for writing does not create it.
        QDir(oldFolder()).mkpath(QStringLiteral("Program Exports"));
        QFile exportFile(QDir(oldFolder()).filePath(QStringLiteral("Program Exports/plu.txt")));
        ASSERT_TRUE(exportFile.open(QIODevice::WriteOnly));
        exportFile.write("1,PLU\n");
        exportFile.close();
        ASSERT_TRUE(db::AliasList::setAlias(aliases(), {QStringLiteral("Orvane Data"), oldFolder(), QStringLiteral("PARADOX")}));
        // Taken last, once the fixture has written everything; a later write to these files would
        // look like a change made by the divide.
        m_before = digest(oldFolder());
        m_beforePrograms = digest(QDir(oldFolder()).filePath(QStringLiteral("Program Data")));
    }

    QString oldFolder() const { return QDir(m_dir.path()).filePath(QStringLiteral("old")); }
    QString aliases() const { return QDir(m_dir.path()).filePath(QStringLiteral("aliases.ini")); }
    // Both targets lie inside the old folder. As subfolders they stay out of its digest, so
    // creating them does not count as touching the source.
    QString sharp() const { return QDir(oldFolder()).filePath(QStringLiteral("Q9_SHARP_DATA")); }
    QString qb() const { return QDir(oldFolder()).filePath(QStringLiteral("Q9_QB_DATA")); }
    // Compares two digests because the one of the old folder does not reach into "Program Data".
    void expectSourceUntouched()
    {
        EXPECT_EQ(digest(oldFolder()), m_before);
        EXPECT_EQ(digest(QDir(oldFolder()).filePath(QStringLiteral("Program Data"))), m_beforePrograms);
    }

    QTemporaryDir m_dir;
    QByteArray m_before;
    QByteArray m_beforePrograms;
};

TEST_F(DataDivideTest, SplitsIntoTheSharpAndQbFoldersAndKeepsOnlySharpPolls)
{
    const installer::DivideResult result = installer::DivideOlderData(aliases());
    EXPECT_TRUE(result.divided);
    expectSourceUntouched();

    db::Database sharpData(sharp());
    EXPECT_EQ(sharpData.tableNames(), (QStringList{QStringLiteral("AllPolls"), QStringLiteral("tEcrRptSharp750Daily")}));
    // Opened with the ".DB" extension although the table was created without it: both names must
    // lead to the same table.
    db::Table polls(sharpData, QStringLiteral("AllPolls.DB"));
    polls.open();
    QStringList classes;
    for (bool more = polls.first(); more; more = polls.next())
        classes << polls.value(QStringLiteral("EcrClass")).toString();
    // Polls 1 and 3 remain, in their old order; poll 2, of the TEC register, is left out.
    EXPECT_EQ(classes, (QStringList{QStringLiteral("tEcrSharp750RAC1A"), QStringLiteral("tEcrSharp600")}));

    EXPECT_EQ(db::Database(qb()).tableNames(), QStringList{QStringLiteral("QBAccounts")});
    EXPECT_EQ(db::Database(QDir(sharp()).filePath(QStringLiteral("Program Data"))).tableNames(),
              QStringList{QStringLiteral("Default.tEcrPrgSharp750PLU")});
    // A plain file, not a table, must come along to the Sharp side as well.
    EXPECT_TRUE(QFileInfo::exists(QDir(sharp()).filePath(QStringLiteral("Program Exports/plu.txt"))));
}

TEST_F(DataDivideTest, AFailureMidwayChangesNoTarget)
{
    // The Sharp folder has a database already; the program target cannot be made: a file
    // stands where its folder would go.
    QDir().mkpath(sharp());
    {
        db::Database existing(sharp());
        existing.createTable({QStringLiteral("Kept"), {{QStringLiteral("A"), db::FieldKind::Alpha, 10, false, {}}}, {}});
    }
    QFile blocker(QDir(sharp()).filePath(QStringLiteral("Program Data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Taken after the blocking file is in place, so that file is part of the expected state.
    const QByteArray sharpBefore = digest(sharp());

    testsupport::ScriptedPrompter prompter;
    // The prompter must exist before the divide starts. Answering Yes lets the divide go on to the
    // copying, where the failure is wanted.
    prompter.expect(ui::MessageKind::Confirmation, ui::Button::Yes);
    try {
        installer::DivideOlderData(aliases());
        // Reached only if nothing was thrown; it ends the test at once, before the checks on the
        // targets.
        FAIL() << "the divide went on";
    } catch (const installer::InstallError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("The divide routine encountered an error copying the files.")))
            << e.what();
    }
    EXPECT_EQ(digest(sharp()), sharpBefore);
    // Nothing stands in the way of the QB folder, yet it must get no database either: one failing
    // target holds back the others.
    EXPECT_FALSE(QFileInfo::exists(QDir(qb()).filePath(QStringLiteral("kervale.db"))));
    expectSourceUntouched();
}

// The wizard offers the divide (and its backup warning) only where it would run: not on a first
// install, nor over a folder divided before or made by an install of this program.
TEST_F(DataDivideTest, RunsOnlyOnAnUndividedFolder)
{
    EXPECT_TRUE(installer::HasOlderDataAlias(aliases()));
    // Only the alias is moved to the QB path; the fixture never creates that folder.
    ASSERT_TRUE(db::AliasList::setAlias(aliases(), {QStringLiteral("Orvane Data"), qb(), QStringLiteral("PARADOX")}));
    EXPECT_FALSE(installer::HasOlderDataAlias(aliases()));
    EXPECT_FALSE(installer::DivideOlderData(aliases()).divided);
    // A divide that declines must also leave no empty target folder behind.
    EXPECT_FALSE(QFileInfo::exists(sharp()));
    // This file is never written, so a missing alias file has to count as having no older data,
    // not as an error.
    const QString none = QDir(m_dir.path()).filePath(QStringLiteral("none.ini"));
    EXPECT_FALSE(installer::HasOlderDataAlias(none));
    EXPECT_FALSE(installer::DivideOlderData(none).divided);
}

} // namespace
