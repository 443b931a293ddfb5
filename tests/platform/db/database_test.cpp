/*
 * Exercises the database layer on real files: table definitions, names, nested transactions, two
 * connections to one folder, damaged files and backups. Most tests take a fresh database from the
 * shared fixture, while those for damage and backup manage a temporary folder themselves, because
 * they must close the database before they alter its file or look at it again. Rows go in through
 * a Table by append(), setValue() and post(), and a Transaction that is destroyed without commit()
 * undoes its work. Errors are checked by type and, for locked and damaged tables, by the text
 * shown to the user.
 */
#include "platform/db/database.h"

#include "platform/db/ensure_table.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "tests/platform/db/db_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace db {
namespace {

using testing::alpha;
using testing::field;
using testing::primaryKey;

// Mixes many field kinds with sizes, required flags, defaults and two indexes, so that a
// definition losing any of these on its way through the file no longer compares equal. Calling it
// again gives an equal value, which lets tests use it as the expected result too.
TableDef pluTable(const QString& name = QStringLiteral("Default.PLU"))
{
    return TableDef{name,
                    {FieldDef{QStringLiteral("PLU"), FieldKind::LongInt, 0, true, {}},
                     alpha(QStringLiteral("Description"), 20),
                     FieldDef{QStringLiteral("Price"), FieldKind::Money, 0, false, 0.0},
                     field(QStringLiteral("Sold On"), FieldKind::Date, QDate(1999, 1, 1)),
                     field(QStringLiteral("At"), FieldKind::Time),
                     field(QStringLiteral("Stamp"), FieldKind::Timestamp),
                     field(QStringLiteral("Taxable"), FieldKind::Logical, false),
                     field(QStringLiteral("Group"), FieldKind::Short),
                     field(QStringLiteral("Seq"), FieldKind::AutoInc),
                     field(QStringLiteral("Note"), FieldKind::Memo),
                     FieldDef{QStringLiteral("Flags"), FieldKind::Bytes, 4, false, {}},
                     field(QStringLiteral("Object"), FieldKind::Binary),
                     field(QStringLiteral("Weight"), FieldKind::Number)},
                    {primaryKey({QStringLiteral("PLU")}),
                     IndexDef{QStringLiteral("Description"), {QStringLiteral("Description"), QStringLiteral("PLU")},
                              false, false, true, true}}};
}

using DatabaseFixture = testing::DatabaseTest;

TEST_F(DatabaseFixture, KeepsTheDefinitionExactly)
{
    database().createTable(pluTable());
    // A new Database object has to read the definition from the file; the old one could have
    // answered from memory.
    reopen();
    EXPECT_EQ(database().actualDef(QStringLiteral("Default.PLU")), pluTable());
}

TEST_F(DatabaseFixture, MatchesTableNamesWithoutRegardToCaseOrExtension)
{
    database().createTable(pluTable());
    // Case and a trailing ".DB" are ignored, but ".PLU" is part of the name, so "Default" alone
    // finds nothing. The spelling used at creation is the one reported back, and creating the
    // table again in other case counts as a duplicate.
    EXPECT_TRUE(database().tableExists(QStringLiteral("default.plu")));
    EXPECT_TRUE(database().tableExists(QStringLiteral("DEFAULT.PLU.DB")));
    EXPECT_FALSE(database().tableExists(QStringLiteral("Default")));
    EXPECT_EQ(database().actualDef(QStringLiteral("default.plu.db")).name, QStringLiteral("Default.PLU"));
    EXPECT_EQ(database().tableNames(), QStringList{QStringLiteral("Default.PLU")});
    EXPECT_THROW(database().createTable(pluTable(QStringLiteral("DEFAULT.plu"))), TableExists);
}

TEST_F(DatabaseFixture, DeletesEmptiesAndRenames)
{
    database().createTable(pluTable());
    {
        // The block ends the life of this Table before the table is renamed under it.
        Table table(database(), QStringLiteral("Default.PLU"));
        table.open();
        table.append();
        table.setValue(QStringLiteral("PLU"), 1);
        table.post();
    }
    database().renameTable(QStringLiteral("default.plu"), QStringLiteral("Store1.PLU"));
    EXPECT_FALSE(database().tableExists(QStringLiteral("Default.PLU")));
    Table renamed(database(), QStringLiteral("Store1.PLU"));
    renamed.open();
    EXPECT_EQ(renamed.recordCount(), 1);
    EXPECT_EQ(renamed.def().indexes, pluTable().indexes);
    // The table is closed before it is emptied, and again before it is deleted; the same Table
    // object can be opened anew in between.
    renamed.close();

    database().emptyTable(QStringLiteral("Store1.PLU"));
    renamed.open();
    EXPECT_TRUE(renamed.isEmpty());
    renamed.close();

    database().deleteTable(QStringLiteral("STORE1.PLU"));
    EXPECT_FALSE(database().tableExists(QStringLiteral("Store1.PLU")));
    EXPECT_THROW(database().deleteTable(QStringLiteral("Store1.PLU")), TableNotFound);
    EXPECT_THROW(database().actualDef(QStringLiteral("Store1.PLU")), TableNotFound);
}

// Gives each test a table T with a single number column and a Table that stays open throughout, so
// count() also shows whether an open table notices a rollback.
class TransactionTest : public testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, since it makes the database that the next lines use.
        DatabaseTest::SetUp();
        database().createTable(TableDef{QStringLiteral("T"), {field(QStringLiteral("N"), FieldKind::LongInt)}, {}});
        m_table = std::make_unique<Table>(database(), QStringLiteral("T"));
        m_table->open();
    }
    void add(int n)
    {
        m_table->append();
        m_table->setValue(QStringLiteral("N"), n);
        m_table->post();
    }
    qint64 count() { return m_table->recordCount(); }

    // Destroyed before the base class's members, so it is gone by the time the database it was
    // built on closes.
    std::unique_ptr<Table> m_table;
};

TEST_F(TransactionTest, KeepsOnlyWhatIsCommitted)
{
    {
        // Leaves the block without commit(), so the destructor rolls back and the row is gone; the
        // second block differs only by its commit().
        Transaction transaction(database());
        add(1);
        EXPECT_TRUE(database().inTransaction());
    }
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(count(), 0);
    {
        Transaction transaction(database());
        add(1);
        transaction.commit();
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, InnerRollbackUndoesOnlyInnerWork)
{
    Transaction outer(database());
    add(1);
    {
        // Ends uncommitted, which takes back row 2 and leaves row 1 of the outer transaction
        // alone. Row 3 is committed, so two rows remain: 1 and 3.
        Transaction inner(database());
        add(2);
    }
    {
        Transaction inner(database());
        add(3);
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(count(), 2);
    // Two rows alone would not tell which one was undone, so a second Table looks for the value 2.
    Table check(database(), QStringLiteral("T"));
    check.open();
    EXPECT_FALSE(check.locate({QStringLiteral("N")}, {2}));
}

TEST_F(TransactionTest, OuterRollbackUndoesCommittedInnerWork)
{
    {
        Transaction outer(database());
        // Declared after `outer` and therefore destroyed first, as nesting requires. Its commit
        // only hands the row to `outer`, which rolls back and takes the row with it.
        Transaction inner(database());
        add(1);
        inner.commit();
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(TransactionTest, OuterCannotCommitWhileInnerIsOpen)
{
    Transaction outer(database());
    Transaction inner(database());
    add(1);
    // Transactions must finish from the inside out. After the throw both are still uncommitted and
    // roll back in their destructors.
    EXPECT_THROW(outer.commit(), InvalidState);
}

// A connection keeps the definitions it read and the reads of the tables it closed: a table
// opened again after another connection restructured it reads the new layout and its rows.
TEST_F(DatabaseFixture, ATableOpenedAgainSeesAnotherConnectionsRestructure)
{
    const TableDef before{QStringLiteral("Dept"), {field(QStringLiteral("N"), FieldKind::LongInt)}, {}};
    database().createTable(before);
    {
        Table table(database(), QStringLiteral("Dept"));
        table.open();
        table.append();
        table.setValue(QStringLiteral("N"), 1);
        table.post();
    }
    TableDef after = before;
    after.fields.push_back(alpha(QStringLiteral("Name"), 10));
    {
        Database other(folder());
        // An empty string from ensureTable() means success; anything else is the error text.
        ASSERT_EQ(ensureTable(other, after), QString());
        Table table(other, QStringLiteral("Dept"));
        table.open();
        table.append();
        table.setValue(QStringLiteral("N"), 2);
        table.setValue(QStringLiteral("Name"), QStringLiteral("Bakery"));
        table.post();
    }
    Table table(database(), QStringLiteral("Dept"));
    table.open();
    // The first connection had read the old layout when it made the table, so equality here means
    // it did not go on using that.
    EXPECT_EQ(table.def(), database().actualDef(QStringLiteral("Dept")));
    EXPECT_EQ(table.def().fields.size(), 2u);
    // The last row was written by the other connection with both fields; the first predates the
    // new field and must read as null there.
    ASSERT_TRUE(table.last());
    EXPECT_EQ(table.value(QStringLiteral("Name")).toString(), QStringLiteral("Bakery"));
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(QStringLiteral("N")).toInt(), 1);
    EXPECT_TRUE(table.value(QStringLiteral("Name")).isNull());
}

TEST_F(DatabaseFixture, LockedByAnotherUserGivesTableBusy)
{
    database().createTable(TableDef{QStringLiteral("CommLog"), {field(QStringLiteral("N"), FieldKind::LongInt)}, {}});
    Database other(folder());
    // The uncommitted row posted below keeps the other connection's write lock until
    // holding.commit().
    Transaction holding(other);
    Table otherTable(other, QStringLiteral("CommLog"));
    otherTable.open();
    otherTable.append();
    otherTable.post();

    // A short wait, so the test does not sit through a longer timeout before the expected error.
    database().setBusyTimeout(20);
    Table table(database(), QStringLiteral("CommLog"));
    table.open();
    table.append();
    table.setValue(QStringLiteral("N"), 1);
    try {
        table.post();
        FAIL() << "no error";
    } catch (const TableLocked& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Table is busy.\nTable: CommLog"));
    }
    // The failed post() must leave the row in insert state with its values, so that the same
    // post() can be repeated once the lock is gone. Together with the other connection's row that
    // makes 2.
    EXPECT_EQ(table.state(), RowState::Insert);
    holding.commit();
    table.post();
    EXPECT_EQ(table.recordCount(), 2);
}

// A folder whose database holds the table "AllPolls" with `rows` rows of 150 characters.
void fillAllPolls(const QString& folder, int rows)
{
    Database database(folder);
    // The table is made only when missing, so a second call adds to the rows already there: 200
    // and then 10 give 210.
    if (!database.tableExists(QStringLiteral("AllPolls")))
        database.createTable(TableDef{QStringLiteral("AllPolls"), {alpha(QStringLiteral("Text"), 200)}, {}});
    Table table(database, QStringLiteral("AllPolls"));
    table.open();
    // One transaction around all the rows spares a commit for each. The locals are destroyed on
    // return, so the file is closed before a caller damages or copies it.
    Transaction transaction(database);
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.setValue(QStringLiteral("Text"), QString(150, QLatin1Char('x')));
        table.post();
    }
    transaction.commit();
}

// Scribbles over the headers of the pages from the third on, where the table's rows lie.
void damagePages(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // More than four pages are needed for the loop to reach row data; 200 rows of 150 characters
    // come to about 30000 bytes, well over 16384.
    ASSERT_GT(f.size(), 4 * 4096);
    // Pages are counted from 0 here, so page 2 is the third and starts at byte 8192. The first two
    // stay whole, which lets the database still open and know its table.
    for (qint64 page = 2; page * 4096 < f.size(); ++page) {
        f.seek(page * 4096);
        f.write(QByteArray(16, '\xff'));
    }
}

qint64 rowsOf(const QString& folder, const QString& fileName = QString::fromLatin1(Database::kDefaultFileName))
{
    // Opens its own connection and closes it on return. The file name can be given because backup
    // copies are counted this way too.
    Database database(folder, fileName);
    Table table(database, QStringLiteral("AllPolls"));
    table.open();
    return table.recordCount();
}

TEST(DamagedDatabase, NotADatabaseGivesCorruptHeader)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QString::fromLatin1(Database::kDefaultFileName));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two pages' worth of one repeated byte: the file has a plausible size but no valid header, so
    // the constructor itself must throw. No table is known at that point, and the error names the
    // file instead.
    file.write(QByteArray(8192, '\x5a'));
    file.close();
    try {
        Database database(folder.path());
        // FAIL() records the failure and returns from the test; it throws nothing that the handler
        // below could catch.
        FAIL() << "no error";
    } catch (const TableDamaged& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Corrupt table/index header.\nFile: "))) << error.what();
        EXPECT_TRUE(error.table().isEmpty());
        EXPECT_EQ(error.file(), QDir(folder.path()).absoluteFilePath(QString::fromLatin1(Database::kDefaultFileName)));
    }
}

TEST(DamagedDatabase, DamagedPageGivesCorruptHeaderNamingTheTable)
{
    QTemporaryDir folder;
    fillAllPolls(folder.path(), 200);
    damagePages(QDir(folder.path()).filePath(QString::fromLatin1(Database::kDefaultFileName)));

    Database database(folder.path());
    // Opening succeeds because the first pages are intact; the damage shows only in a check or
    // when rows are read.
    EXPECT_FALSE(database.quickCheck());
    Table table(database, QStringLiteral("AllPolls"));
    try {
        // Both open() and next() stand inside the try, as either may be the first to meet a
        // damaged page. The error must then name the table, not the file.
        table.open();
        while (table.next()) {
        }
        FAIL() << "no error";
    } catch (const TableDamaged& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Corrupt table/index header.\nTable: AllPolls"));
        EXPECT_EQ(error.table(), QStringLiteral("AllPolls"));
    }
}

TEST(DatabaseBackup, CopiesASoundFileWholeAndKeepsTheLastSoundCopy)
{
    QTemporaryDir folder;
    fillAllPolls(folder.path(), 200);
    // The Backup folder does not exist yet, so backupTo() has to make it.
    const QString target = QDir(folder.path()).filePath(QStringLiteral("Backup/kervale.db"));
    {
        Database database(folder.path());
        EXPECT_TRUE(database.quickCheck());
        ASSERT_TRUE(database.backupTo(target));
    }
    fillAllPolls(folder.path(), 10);
    {
        Database database(folder.path());
        // A second copy to the same target must replace the first, which held 200 rows; the 210
        // counted below prove it did.
        ASSERT_TRUE(database.backupTo(target));
    }
    EXPECT_EQ(rowsOf(QFileInfo(target).path(), QFileInfo(target).fileName()), 210);

    // A damaged file is not copied: the copy before it stays, and nothing is left half-written.
    damagePages(QDir(folder.path()).filePath(QString::fromLatin1(Database::kDefaultFileName)));
    {
        Database database(folder.path());
        EXPECT_FALSE(database.backupTo(target));
    }
    EXPECT_EQ(rowsOf(QFileInfo(target).path(), QFileInfo(target).fileName()), 210);
    // The name a half-made copy would have; neither a finished nor a refused backup may leave it
    // behind.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".new")));
}

TEST(DatabaseBackup, TheHookRunsOnceBeforeTheFirstWrite)
{
    QTemporaryDir folder;
    fillAllPolls(folder.path(), 5);
    const QString target = QDir(folder.path()).filePath(QStringLiteral("Backup/kervale.db"));
    Database database(folder.path());
    int calls = 0;
    // Copies the database from inside its own hook, so the copy has to work at the moment a write
    // is about to begin. The counter shows how often the hook ran.
    database.setBeforeFirstWrite([&] {
        ++calls;
        ASSERT_TRUE(database.backupTo(target));
    });
    {
        Table table(database, QStringLiteral("AllPolls"));
        table.open();
        while (table.next()) {
        }
        EXPECT_EQ(table.recordCount(), 5);
        EXPECT_TRUE(database.tableExists(QStringLiteral("AllPolls")));
    }
    EXPECT_EQ(calls, 0) << "reading writes nothing";

    {
        Table table(database, QStringLiteral("AllPolls"));
        table.open();
        // The first write happens inside an explicit transaction, and the hook must still see the
        // file without it. The later write outside the transaction and the new table must not call
        // the hook again.
        Transaction transaction(database);
        table.append();
        table.setValue(QStringLiteral("Text"), QStringLiteral("new"));
        table.post();
        transaction.commit();
        EXPECT_EQ(calls, 1);
        table.append();
        table.setValue(QStringLiteral("Text"), QStringLiteral("newer"));
        table.post();
    }
    database.createTable(TableDef{QStringLiteral("Other"), {alpha(QStringLiteral("Text"), 10)}, {}});
    EXPECT_EQ(calls, 1);
    // The copy is the file as it was before the first write.
    EXPECT_EQ(rowsOf(QFileInfo(target).path(), QFileInfo(target).fileName()), 5);
}

} // namespace
} // namespace db
