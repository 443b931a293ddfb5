/*
 * Runs object files against real tables in a temporary data folder. A TObjectFile subclass
 * declares key fields and indexes and copies an object's keys into them; the object itself is
 * stored as streamed bytes in the same row. The fixture registers the streamable classes and the
 * driver, then a test opens a database, creates and opens a file, and works through the file's
 * current object, which serves both as the search key for Find and as its result. The plain tests
 * at the end cover fields, error texts, stored bytes and helpers without any table.
 */
#include "core/storage/object_database.h"

#include "core/storage/bde_driver.h"
#include "core/storage/object_stream.h"
#include "core/storage/storage_classes.h"
#include "core/storage/stream_registry.h"
#include "platform/db/alias_list.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <stdexcept>

#include <gtest/gtest.h>

// A small stored class with a text key and a number, as the machine list keeps machines.
class tOdbTestItem : public TObject
{
    KV_OBJECT(tOdbTestItem, TObject)
public:
    QByteArray Id;
    qint32 Seq = 0;
    QByteArray Note;
};
KV_DEFINE_OBJECT(tOdbTestItem)

namespace {

// Must take the values in the order writeItem puts them. Stored values carry a type tag but no
// name, so swapping Id and Note would pass unnoticed, while a misplaced Seq would meet a string
// tag and raise an error.
void readItem(tOdbTestItem& item, TObjectReader& reader)
{
    item.Id = reader.ReadString();
    item.Seq = reader.ReadInteger();
    item.Note = reader.ReadString();
}

// The whole Id goes into the object's bytes, even when the ItemId key field keeps just its first
// seven characters.
void writeItem(const tOdbTestItem& item, TObjectWriter& writer)
{
    writer.WriteString(item.Id);
    writer.WriteInteger(item.Seq);
    writer.WriteString(item.Note);
}

// Keys: "ItemId" (string of 8, so 7 characters) primary, "Seq" unique.
class TItemFile : public TObjectFile
{
public:
    explicit TItemFile(TObjectDatabase& database)
        : TObjectFile(database, "Items", tOdbTestItem::StaticClass())
    {
        // Called here and not from the base constructor, where virtual calls would not yet reach
        // the DefineFields and DefineIndexes overrides below.
        Define();
    }

protected:
    void DefineFields() override
    {
        AddField("ItemId", TOdbFieldType::String, 8);
        // An integer has a fixed width, so the size given is 0 and the field reports 4, as the
        // field test further down checks.
        AddField("Seq", TOdbFieldType::Integer, 0);
    }
    void DefineIndexes() override
    {
        AddIndex("ItemId", ixPrimary, {"ItemId"});
        AddIndex("BySeq", ixUnique, {"Seq"});
    }
    // Supplies the key values when a row is written and when Find looks one up, so both fields are
    // filled whichever index is active.
    void ObjectToFields(const TObject& obj) override
    {
        // The cast is unchecked. It relies on SetCurrent refusing an object of another class with
        // EInvalidObjectType.
        const auto& item = static_cast<const tOdbTestItem&>(obj);
        FieldByName("ItemId").SetAsString(item.Id);
        FieldByName("Seq").SetAsInteger(item.Seq);
    }
};

std::unique_ptr<tOdbTestItem> item(const char* id, qint32 seq, const char* note = "")
{
    auto it = std::make_unique<tOdbTestItem>();
    it->Id = id;
    it->Seq = seq;
    it->Note = note;
    return it;
}

class ObjectDatabaseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerStorageClasses();
        registerObjectDatabaseClasses();
        registerBdeOdbDriver();
        // The suite set-up can run again in one process, for instance when the tests are repeated,
        // and a second RegisterStreamable of the same class throws EDuplicateRegisteredClass.
        static bool registered = false;
        if (!registered) {
            // One reader and one writer make this version 1 of the class; a later layout would be
            // added behind them in both lists.
            RegisterStreamable<tOdbTestItem>({&readItem}, {&writeItem});
            registered = true;
        }
    }

    // A database on the data folder itself, or on an alias with the given default driver.
    std::unique_ptr<TObjectDatabase> openDatabase(const QString& driver = {})
    {
        // Without a driver the folder path itself is the database name, and the tables get the
        // default type.
        QString name = root.root();
        if (!driver.isEmpty()) {
            EXPECT_TRUE(db::AliasList::setAlias(root.paths().aliasesFile(),
                                                {QStringLiteral("TEST_DATA"), root.root(), driver}));
            // The alias is stored in capitals and opened in small letters, so opening it also
            // shows that alias names are matched without regard to case.
            name = QStringLiteral("test_data");
        }
        auto database = std::make_unique<TObjectDatabase>(TBdeOdbDriver::Make(name));
        database->Open();
        return database;
    }

    static QByteArray currentId(TItemFile& file) { return file.CurrentAs<tOdbTestItem>().Id; }

    // Add stores whatever object is current, so SetCurrent has to come first. A temporary passed
    // as the argument lives until the whole call ends.
    static void add(TItemFile& file, const std::unique_ptr<tOdbTestItem>& it)
    {
        file.SetCurrent(it.get());
        file.Add();
    }

    // A new fixture is built for each test, so tests share no tables. The folder outlives the
    // databases opened inside a test body, because those locals are destroyed first.
    testsupport::TempDataRoot root;
};

TEST_F(ObjectDatabaseTest, ObjectsRoundTripByKeyAndSurviveReopen)
{
    {
        // The inner scope ends the file and then its database before the second pair is opened, so
        // what is checked afterwards was read from the tables and not from memory.
        auto database = openDatabase();
        TItemFile file(*database);
        file.CreateFile();
        file.Open();
        // Added out of key order, so that finding "A" first after reopening proves the order of
        // the index and not that of insertion.
        add(file, item("B", 2, "second"));
        add(file, item("A", 1, "first"));
        add(file, item("C", 3, "third"));
        EXPECT_EQ(file.RecordCount(), 3);
    }
    auto database = openDatabase();
    TItemFile file(*database);
    file.Open();
    // Open stands on the first row of the primary index.
    EXPECT_EQ(currentId(file), "A");
    EXPECT_EQ(file.GetIndexName(), "ItemId");

    // Just the key is changed: in memory the object is now "C" with the note "first" and Seq 1.
    // Find searches with it and puts the stored object in its place, which is why the note becomes
    // "third".
    file.CurrentAs<tOdbTestItem>().Id = "C";
    ASSERT_TRUE(file.Find());
    EXPECT_EQ(file.CurrentAs<tOdbTestItem>().Note, "third");
    EXPECT_EQ(file.CurrentAs<tOdbTestItem>().Seq, 3);

    // With BySeq active the search goes by Seq alone. Id is not set for this search, yet the row
    // found is "B".
    file.SetIndexName("BySeq");
    file.CurrentAs<tOdbTestItem>().Seq = 2;
    ASSERT_TRUE(file.Find());
    EXPECT_EQ(currentId(file), "B");

    auto changed = item("B", 2, "changed");
    file.SetCurrent(changed.get());
    // Update writes the current object over the row the cursor stands on, here "B" from the Find
    // above. The new object has the same keys, so the row keeps its place in both indexes.
    file.Update();
    file.SetIndexName("ItemId");
    ASSERT_TRUE(file.First());
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(file.CurrentAs<tOdbTestItem>().Note, "changed");

    // The object read can be taken instead of copied: none is current after it.
    const std::unique_ptr<tOdbTestItem> taken = file.TakeCurrentAs<tOdbTestItem>();
    EXPECT_EQ(taken->Note, "changed");
    EXPECT_FALSE(file.HasCurrent());
    EXPECT_THROW(file.TakeCurrent(), EOdbObjectFileNotPositioned);
    EXPECT_THROW(file.Update(), EOdbObjectFileNotPositioned);
}

TEST_F(ObjectDatabaseTest, EmptyFileHasNoCurrentObject)
{
    auto database = openDatabase();
    TItemFile file(*database);
    file.CreateFile();
    file.Open();
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_FALSE(file.HasCurrent());
    EXPECT_THROW(file.Current(), EOdbObjectFileNotPositioned);
    // With no current object Find simply answers false, while Current and Update throw.
    EXPECT_FALSE(file.Find());
    EXPECT_THROW(file.Update(), EOdbObjectFileNotPositioned);

    const auto other = std::make_unique<TStringCombo>("x");
    EXPECT_THROW(file.SetCurrent(other.get()), EInvalidObjectType);
    const auto it = item("A", 1);
    // An object can be current without any row behind it: the file is still empty, yet HasCurrent
    // turns true, and passing null clears it again.
    file.SetCurrent(it.get());
    EXPECT_TRUE(file.HasCurrent());
    file.SetCurrent(nullptr);
    EXPECT_FALSE(file.HasCurrent());
}

TEST_F(ObjectDatabaseTest, FindOfMissingKeyKeepsCursorAndChangedObject)
{
    auto database = openDatabase();
    TItemFile file(*database);
    file.CreateFile();
    file.Open();
    add(file, item("A", 1));
    add(file, item("B", 2));
    // Puts the cursor on "B", the last row. Had the failed Find moved it back to "A", the Next at
    // the end would succeed.
    ASSERT_TRUE(file.Last());
    file.CurrentAs<tOdbTestItem>().Id = "ZZ";
    EXPECT_FALSE(file.Find());
    EXPECT_EQ(currentId(file), "ZZ"); // the change stays in memory
    EXPECT_EQ(file.GetIndexName(), "ItemId");
    EXPECT_FALSE(file.Next()); // still on the last row
}

TEST_F(ObjectDatabaseTest, EngineRefusesDuplicateKeyOnItsOwnTables)
{
    auto database = openDatabase();
    TItemFile file(*database);
    file.CreateFile();
    file.Open();
    add(file, item("A", 1));
    // Seq 5 is free, so the clash is on the primary key alone. The error comes from the table
    // engine as db::DuplicateKey, not from the file as EOdbKeyViolation.
    EXPECT_THROW(add(file, item("A", 5)), db::DuplicateKey);
    EXPECT_EQ(file.RecordCount(), 1);
    EXPECT_THROW(database->Driver().Pack(file.Handle()), EBdePackOnlyAppliesToDbaseTables);
}

TEST_F(ObjectDatabaseTest, FileChecksUniqueKeysWhereTablesCannot)
{
    auto database = openDatabase(QStringLiteral("DBASE"));
    auto* driver = static_cast<TBdeOdbDriver*>(&database->Driver());
    ASSERT_EQ(driver->TableType(), TBdeOdbDriver::TableKind::DBase);
    TItemFile file(*database);
    file.CreateFile();
    file.Open();
    add(file, item("A", 1));
    add(file, item("B", 2));
    // Stands on "A" before the refused Add, so the checks below can tell whether the cursor was
    // put back after the key search.
    ASSERT_TRUE(file.First());

    try {
        // "C" is a new primary key but Seq 2 belongs to "B", so the check passes the first index
        // and fails on the second. The error text names that index after the class name.
        add(file, item("C", 2));
        FAIL() << "no key violation";
    } catch (const EOdbKeyViolation& e) {
        EXPECT_STREQ(e.what(), "EOdbKeyViolation.\rBySeq");
    }
    // Keys, cursor and index are as before the call.
    EXPECT_EQ(file.FieldByName("itemid").AsString(), "A");
    EXPECT_EQ(file.GetIndexName(), "ItemId");
    EXPECT_EQ(file.RecordCount(), 2);

    // An update that keeps its keys is not checked; one that takes another's key is refused.
    ASSERT_TRUE(file.First());
    auto same = item("A", 1, "note");
    file.SetCurrent(same.get());
    file.Update();
    // Seq 1 is the row's own, but "B" is the primary key of the other row, so this update would
    // leave two rows with one key.
    auto clash = item("B", 1);
    file.SetCurrent(clash.get());
    EXPECT_THROW(file.Update(), EOdbKeyViolation);
    EXPECT_EQ(file.FieldByName("ItemId").AsString(), "A");

    // Here the table type would allow packing, but the file was opened shared, so the refusal
    // differs from the one for the default tables.
    EXPECT_THROW(database->Driver().Pack(file.Handle()), EBdeTableNotOpenedExclusively);
}

TEST_F(ObjectDatabaseTest, StringKeysAreCutToTheirSize)
{
    auto database = openDatabase();
    TItemFile file(*database);
    file.CreateFile();
    file.Open();
    // A size of 8 keeps seven of these eleven characters in the key field.
    add(file, item("ABCDEFG-one", 1));
    EXPECT_EQ(file.FieldByName("ItemId").AsString(), "ABCDEFG");
    // Two keys alike in their first seven characters are one key.
    EXPECT_THROW(add(file, item("ABCDEFG-two", 2)), db::DuplicateKey);
}

TEST_F(ObjectDatabaseTest, DeleteMovesToAnotherRowOrEmpties)
{
    auto database = openDatabase();
    TItemFile file(*database);
    file.CreateFile();
    file.Open();
    add(file, item("A", 1));
    add(file, item("B", 2));
    ASSERT_TRUE(file.First());
    // Deleting "A" moves the cursor to the row after it and reads that object. Deleting the last
    // row left leaves nothing current.
    file.Delete();
    EXPECT_EQ(currentId(file), "B");
    file.Delete();
    EXPECT_FALSE(file.HasCurrent());
    EXPECT_TRUE(file.IsEmpty());
}

TEST_F(ObjectDatabaseTest, HandlesReuseTheSmallestFreeNumber)
{
    auto database = openDatabase();
    TItemFile one(*database);
    one.CreateFile();
    // All three files use the one table that the first created; each opening gets a handle of its
    // own.
    TItemFile two(*database);
    TItemFile three(*database);
    one.Open();
    two.Open();
    EXPECT_EQ(one.Handle(), 1);
    EXPECT_EQ(two.Handle(), 2);
    // Frees handle 1 while 2 is still in use, so the next file opened gets 1 and not 3.
    one.Close();
    three.Open();
    EXPECT_EQ(three.Handle(), 1);
    EXPECT_THROW(database->Driver().RecordCount(7), EOdbInvalidObjectFileHandle);
    // Closing the database closes its open files too. After that a driver call fails for the
    // closed database, whatever handle it is given.
    database->Close();
    EXPECT_FALSE(two.IsOpen());
    EXPECT_THROW(database->Driver().RecordCount(1), EOdbDatabaseNotOpened);
}

TEST_F(ObjectDatabaseTest, DamagedFirstRowLeavesTheFileUsableAndDeletable)
{
    auto database = openDatabase();
    {
        TItemFile file(*database);
        file.CreateFile();
        file.Open();
        add(file, item("A", 1));
        add(file, item("B", 2));
        add(file, item("C", 3));
    }
    {
        // "A" is the first row of the primary index.
        db::Table raw(static_cast<TBdeOdbDriver&>(database->Driver()).Connection(), QStringLiteral("Items"));
        raw.open();
        ASSERT_TRUE(raw.findKey({QStringLiteral("A")}));
        raw.edit();
        // The class name announces 11 bytes but the data ends before that many follow, so reading
        // the object raises EReadError.
        raw.setValue(QStringLiteral("Object"), QByteArray("TPF0\x06\x0btOdbTest", 15));
        raw.post();
    }
    TItemFile file(*database);
    ASSERT_NO_THROW(file.Open());
    EXPECT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.HasCurrent());
    EXPECT_EQ(file.RecordCount(), 3);

    // The others are found and walked to as ever.
    file.SetCurrent(item("C", 0).get());
    ASSERT_TRUE(file.Find());
    EXPECT_EQ(file.CurrentAs<tOdbTestItem>().Seq, 3);
    // First fails on the object but has already moved the cursor to "A", so the Next that follows
    // lands on "B".
    EXPECT_THROW(file.First(), EReadError);
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(currentId(file), "B");

    // Looking the damaged one up leaves no object behind, not even the key asked with, that an
    // Update could write over the row.
    file.SetCurrent(item("A", 0).get());
    EXPECT_THROW(file.Find(), EReadError);
    EXPECT_FALSE(file.HasCurrent());
    EXPECT_THROW(file.Update(), EOdbObjectFileNotPositioned);

    // The cursor stands on it, and it can be deleted.
    file.Delete();
    EXPECT_EQ(file.RecordCount(), 2);
    ASSERT_TRUE(file.First());
    EXPECT_EQ(currentId(file), "B");

    // Deleting the row before a damaged one lands on it without failing.
    {
        db::Table raw(static_cast<TBdeOdbDriver&>(database->Driver()).Connection(), QStringLiteral("Items"));
        raw.open();
        ASSERT_TRUE(raw.findKey({QStringLiteral("C")}));
        raw.edit();
        // No bytes at all is damage as well: a read of an empty stream ends in a read error.
        raw.setValue(QStringLiteral("Object"), QByteArray());
        raw.post();
    }
    ASSERT_TRUE(file.First());
    // Removes "B" and lands on the damaged "C". Unlike First, Delete does not pass on the read
    // error; it just leaves no current object.
    file.Delete();
    EXPECT_EQ(file.RecordCount(), 1);
    EXPECT_FALSE(file.HasCurrent());
    file.Delete();
    EXPECT_TRUE(file.IsEmpty());
}

// Numbered by the storage: the number goes into the object's Seq, which a note "refuse" refuses.
class TNumberedFile : public TObjectFile
{
public:
    explicit TNumberedFile(TObjectDatabase& database) : TObjectFile(database, "Numbered", tOdbTestItem::StaticClass())
    {
        Define();
    }

protected:
    void DefineFields() override { AddField("Num", TOdbFieldType::AutoInc, 0); }
    void DefineIndexes() override { AddIndex("Num", ixPrimary, {"Num"}); }
    void ObjectToFields(const TObject& obj) override
    {
        FieldByName("Num").SetAsInteger(static_cast<const tOdbTestItem&>(obj).Seq);
    }
    // During Add this runs once the table has numbered the row, so the number reaches the object.
    // A throw here makes Add fail at a point where the row has to be taken back.
    void FieldsToObject(TObject& obj) override
    {
        auto& it = static_cast<tOdbTestItem&>(obj);
        if (it.Note == "refuse")
            throw std::runtime_error("refused");
        it.Seq = FieldByName("Num").AsInteger();
    }
};

TEST_F(ObjectDatabaseTest, NumberedAddIsOneTransaction)
{
    auto database = openDatabase();
    TNumberedFile file(*database);
    file.CreateFile();
    file.Open();
    file.SetCurrent(item("A", 0).get());
    file.Add();
    file.SetCurrent(item("B", 0, "refuse").get());
    EXPECT_THROW(file.Add(), std::runtime_error);
    // No row was left behind without its object.
    EXPECT_EQ(file.RecordCount(), 1);
    file.SetCurrent(item("C", 0).get());
    file.Add();
    // Reopening forces the objects to be read from the table, so Seq 1 shows that the number was
    // stored inside the object and not just set in memory.
    file.Close();
    file.Open();
    EXPECT_EQ(file.CurrentAs<tOdbTestItem>().Id, "A");
    EXPECT_EQ(file.CurrentAs<tOdbTestItem>().Seq, 1);
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(file.CurrentAs<tOdbTestItem>().Id, "C");
    EXPECT_FALSE(file.Next());
}

TEST(OdbField, AccessorsCheckTheirTypeAndCompare)
{
    TOdbField text("Name", TOdbFieldType::String, 4);
    TOdbField number("N", TOdbFieldType::Integer, 0);
    // The size of 99 is ignored: a counter is an integer and takes 4 bytes.
    TOdbField counter("C", TOdbFieldType::AutoInc, 99);
    EXPECT_EQ(number.Size(), 4);
    EXPECT_EQ(counter.Size(), 4);
    EXPECT_THROW(text.AsInteger(), EOdbInvalidFieldType);
    EXPECT_THROW(number.AsString(), EOdbInvalidFieldType);
    number.SetAsInteger(-7);
    counter.SetAsInteger(-7);
    // Integer and AutoInc fields compare by value with each other; a string against a number
    // throws instead of answering false.
    EXPECT_TRUE(number.SameValue(counter));
    EXPECT_THROW(text.SameValue(number), EOdbFieldsNotComparable);
    text.SetAsString("Abcdef");
    EXPECT_EQ(text.AsString(), "Abc");
    TOdbField other("Other", TOdbFieldType::String, 4);
    other.SetAsString("abc");
    EXPECT_FALSE(text.SameValue(other)); // case counts
}

TEST(OdbError, MessageIsClassNameWithDetail)
{
    EXPECT_STREQ(EOdbDatabaseNotOpened().what(), "EOdbDatabaseNotOpened");
    EXPECT_STREQ(EOdbFieldDoesNotExist(QStringLiteral("Foo")).what(), "EOdbFieldDoesNotExist.\rFoo");
}

TEST(OdbStream, FieldAndIndexKeepTheirStoredBytes)
{
    registerStorageClasses();
    registerObjectDatabaseClasses();
    TOdbField field("Id", TOdbFieldType::Integer, 0);
    // 258 is 1 * 256 + 2, so its four bytes, lowest first, are 02 01 00 00. They follow the size 4
    // with no tag of their own.
    field.SetAsInteger(258);
    TObjectStream stream;
    stream.WriteObject(&field);
    const QByteArray expected = QByteArray("TPF0\x06\x09TOdbField\x01\x00"
                                           "\x06\x02Id"
                                           "\x02\x02"
                                           "\x02\x04"
                                           "\x02\x01\x00\x00",
                                           29);
    EXPECT_EQ(stream.Data().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    stream.Rewind();
    auto back = stream.ReadObjectAs<TOdbField>();
    EXPECT_EQ(back->AsInteger(), 258);

    TOdbIndex index("ByName", ixUnique | ixCaseInsensitive, {"Name", "Seq"});
    // Cloning goes through the stored form, so equal name, options and field names show that the
    // index is written and read in full.
    auto copy = CloneAs(&index);
    EXPECT_EQ(copy->Name(), "ByName");
    EXPECT_EQ(copy->Options(), ixUnique | ixCaseInsensitive);
    EXPECT_EQ(copy->FieldNames(';'), "Name;Seq");
}

TEST(OdbHelpers, StampsAreDigits)
{
    // Month, day, minute and second each have one digit here, and the stamp must pad them with a
    // zero to stay 14 digits long.
    const QDateTime moment(QDate(2007, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(DateTimeStamp(moment), QStringLiteral("20070305140709"));
    EXPECT_EQ(CopyLeft("abcdef", 3), "abc");
}

} // namespace
