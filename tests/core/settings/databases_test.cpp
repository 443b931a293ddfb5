/*
 * Tests how the data alias leads to a folder, how the object and program databases are opened and
 * closed, which texts report a failure, and when the data file is backed up. The open object
 * database is shared state guarded by a user count, so the fixture clears both after each test.
 * Every test works in its own temporary data root.
 */
#include "core/settings/databases.h"

#include "core/settings/settings_file.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_database.h"
#include "core/storage/storage_classes.h"
#include "platform/db/alias_list.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

class DatabasesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, so these registrations have to tolerate being repeated in
        // one process.
        registerStorageClasses();
        registerObjectDatabaseClasses();
        registerBdeOdbDriver();
    }
    void TearDown() override
    {
        // The count goes to zero first because CloseObjectDatabase leaves the database open while
        // a user is counted. A test that stopped early with the count at 1 would otherwise pass
        // its open database on to the next.
        settings::ObjectDatabaseUsers() = 0;
        settings::CloseObjectDatabase();
        settings::CloseProgDatabase();
    }

    // Destroyed after TearDown, so the databases are closed before their data root goes.
    testsupport::TempDataRoot root;
};

TEST_F(DatabasesTest, FirstRunWritesTheDataAlias)
{
    EXPECT_EQ(settings::EnsureDataAlias(), root.root());
    EXPECT_EQ(settings::GetAliasDirectory(QStringLiteral("q9_sharp_data")), root.root());
    // An unknown alias throws instead of yielding an empty folder name.
    EXPECT_THROW(settings::GetAliasDirectory(QStringLiteral("Q9_QB_DATA")), db::AliasNotFound);

    // An alias the installer set up is kept as it is.
    const QString elsewhere = QDir(root.path()).filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(db::AliasList::setAlias(root.paths().aliasesFile(), {settings::GetDataAlias(), elsewhere, {}}));
    EXPECT_EQ(settings::EnsureDataAlias(), elsewhere);
}

TEST_F(DatabasesTest, ObjectDatabaseStaysWhileAUnitCountsItselfIn)
{
    TObjectDatabase* database = settings::OpenObjectDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->IsOpen());
    // Opening again returns the database already open, so callers share one object.
    EXPECT_EQ(settings::OpenObjectDatabase(), database);

    // The count is changed directly by its users through the returned reference. At 1 the close
    // below does nothing; at 0 the same call closes the database and ObjectDatabase returns null.
    settings::ObjectDatabaseUsers() = 1;
    settings::CloseObjectDatabase();
    EXPECT_EQ(settings::ObjectDatabase(), database);
    settings::ObjectDatabaseUsers() = 0;
    settings::CloseObjectDatabase();
    EXPECT_EQ(settings::ObjectDatabase(), nullptr);
}

TEST_F(DatabasesTest, ProgDatabaseLivesInProgramData)
{
    db::Database* prog = settings::OpenProgDatabase();
    ASSERT_NE(prog, nullptr);
    EXPECT_EQ(QDir(prog->path()).dirName(), QStringLiteral("Program Data"));
}

TEST_F(DatabasesTest, UnopenableStoreEndsTheProgramWithItsMessage)
{
    // The alias points at a file, not a folder: no database can live there.
    const QString notAFolder = QDir(root.path()).filePath(QStringLiteral("plain-file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    ASSERT_TRUE(db::AliasList::setAlias(root.paths().aliasesFile(), {settings::GetDataAlias(), notAFolder, {}}));

    testsupport::ScriptedPrompter prompter;
    // The answer has to be scripted before the call, since the message is shown while
    // OpenObjectDatabase runs. That function then returns null to its caller.
    prompter.expect(ui::MessageKind::Error, ui::Button::Ok);
    EXPECT_EQ(settings::OpenObjectDatabase(), nullptr);
    ASSERT_EQ(prompter.texts().size(), 1);
    const QString text = prompter.texts().first();
    // The text between these two fixed parts comes from the underlying error, so it is not
    // compared.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Got Error: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(".   Can not find DB.  Program will terminate."))) << text.toStdString();
}

TEST_F(DatabasesTest, ADamagedTableIsNamedWithTheSupportContactWhenOneIsSet)
{
    // This error carries a table name and the next one does not; without a name, the message falls
    // back to the file path.
    const db::TableDamaged page(QStringLiteral("Corrupt table/index header."), QStringLiteral("AllPolls"),
                                QStringLiteral("/data/kervale.db"));
    const db::TableDamaged file(QStringLiteral("Corrupt table/index header."), QString(),
                                QStringLiteral("/data/kervale.db"));
    EXPECT_EQ(settings::DamagedTableText(page), QStringLiteral("The table AllPolls has been corrupted."));
    EXPECT_EQ(settings::ErrorText(file), QStringLiteral("The table /data/kervale.db has been corrupted."));
    EXPECT_EQ(settings::ErrorText(std::runtime_error("Disk full")), QStringLiteral("Disk full"));

    // Written only now because the checks above expect the shorter text used while no contact is
    // set.
    settings::OpenSettingsFile(QStringLiteral("Support"))
        ->writeString(QStringLiteral("Contact"), QStringLiteral("help@example.com"));
    EXPECT_EQ(settings::DamagedTableText(page),
              QStringLiteral("The table AllPolls has been corrupted.  Please report this error to help@example.com."));
}

TEST_F(DatabasesTest, TheDataFileIsCopiedToBackupOnceARunBeforeItsFirstWrite)
{
    TObjectDatabase* objects = settings::OpenObjectDatabase();
    ASSERT_NE(objects, nullptr);
    // The cast is unchecked and relies on the driver registered in SetUp being the one in use.
    db::Database& database = static_cast<TBdeOdbDriver&>(objects->Driver()).Connection();
    const QString copy = QDir(root.paths().backup()).filePath(QStringLiteral("kervale.db"));
    EXPECT_FALSE(QFile::exists(copy)) << "opening writes nothing";

    const db::FieldDef number{QStringLiteral("N"), db::FieldKind::LongInt, 0, false, {}};
    database.createTable(db::TableDef{QStringLiteral("First"), {number}, {}});
    ASSERT_TRUE(QFile::exists(copy));
    {
        // The inner scope closes the copied database before its file is removed below.
        const db::Database copied(root.paths().backup());
        EXPECT_FALSE(copied.tableExists(QStringLiteral("First"))) << "copied as it was before the write";
    }
    // With the copy gone, a second write shows that the backup is tied to the first write and not
    // to the copy being absent.
    ASSERT_TRUE(QFile::remove(copy));
    database.createTable(db::TableDef{QStringLiteral("Second"), {number}, {}});
    EXPECT_FALSE(QFile::exists(copy)) << "once a run";
}

} // namespace
