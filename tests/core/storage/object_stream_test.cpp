/*
 * Pins the stored form of objects byte for byte and checks that it reads back. A record is a
 * signature, a class name, a two-byte version and then whatever the class's writer puts out;
 * nested objects are records of their own. Expected bytes are built by small helpers apart from
 * the writer, so a mistake made alike in writing and reading still shows. Tests go from single
 * values to whole records, versions, registries and lastly damaged or cut streams. Classes must be
 * registered before their records are handled, and a count of live test items shows that failed
 * reads free what they built.
 */
#include "core/storage/object_stream.h"

#include "core/storage/buckets.h"
#include "core/storage/containers.h"
#include "core/storage/storage_classes.h"
#include "core/storage/stream_registry.h"
#include "tests/core/storage/test_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

// A class whose layout changed once: version 1 held the count, version 2 added the label.
class TTestVersioned : public TObject
{
    KV_OBJECT(TTestVersioned, TObject)
public:
    qint32 m_count = 0;
    QByteArray m_label;
};
KV_DEFINE_OBJECT(TTestVersioned)

// Fails in its reader after reading its first field, to show no half-read object survives.
class TTestFailing : public TObject
{
    KV_OBJECT(TTestFailing, TObject)
};
KV_DEFINE_OBJECT(TTestFailing)

class TTestUnregistered : public TObject
{
    KV_OBJECT(TTestUnregistered, TObject)
};
KV_DEFINE_OBJECT(TTestUnregistered)

namespace {

// Version 1 bytes hold no label, so the reader supplies a fixed one. It differs from the member's
// empty default, which lets a test tell that this reader ran.
void readVersionedV1(TTestVersioned& obj, TObjectReader& reader)
{
    obj.m_count = reader.ReadInteger();
    obj.m_label = "(none)";
}
// Reads in the order writeVersionedV2 writes. Taking the label first would meet an integer tag and
// fail.
void readVersionedV2(TTestVersioned& obj, TObjectReader& reader)
{
    obj.m_count = reader.ReadInteger();
    obj.m_label = reader.ReadString();
}
// Holds the first place in the list of writers, which gives version 1 its number. WriteObject
// itself uses the newest version.
void writeVersionedV1(const TTestVersioned& obj, TObjectWriter& writer)
{
    writer.WriteInteger(obj.m_count);
}
void writeVersionedV2(const TTestVersioned& obj, TObjectWriter& writer)
{
    writer.WriteInteger(obj.m_count);
    writer.WriteString(obj.m_label);
}
void readFailing(TTestFailing&, TObjectReader& reader)
{
    // Takes the value writeFailing stored, so the error comes from the middle of a record, after
    // the object has been created.
    reader.ReadInteger();
    throw EReadError(EReadError::Kind::InvalidPropertyValue);
}
void writeFailing(const TTestFailing&, TObjectWriter& writer)
{
    writer.WriteInteger(1);
}
// Deliberately left out of the registry: a container stores its compare function by name, and this
// one has none.
TCompareResult compareUnnamed(const TObject*, const TObject*)
{
    return TCompareResult::Equal;
}

// Encodings of the test's own, to build expected bytes independently of the writer.
QByteArray str(const QByteArray& s)
{
    return QByteArray(1, '\x06') + char(s.size()) + s;
}
// The version is two bytes, low byte first, so 01 00 is version 1. The length 2 is given because
// the zero would otherwise end the literal early.
QByteArray head(const QByteArray& className)
{
    return "TPF0" + str(className) + QByteArray("\x01\x00", 2);
}
// A bucket is its size as a tagged integer followed by that many raw bytes. The number is copied
// as it lies in memory, so on a little-endian machine 7 becomes 02 04 07 00 00 00.
QByteArray intBucket(qint32 v)
{
    return head("TIntegerBucket") + hex("02 04") + QByteArray(reinterpret_cast<const char*>(&v), 4);
}
// A nil record ends after its name: unlike head, it has no version and no fields.
QByteArray nilRecord()
{
    return "TPF0" + str("*NilObject*");
}

class ObjectStreamTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerTestClasses();
        // The suite set-up may run more than once in a process, for derived fixtures as well, and
        // registering a class twice throws.
        static bool registered = false;
        if (registered)
            return;
        registered = true;
        RegisterStreamable<TTestVersioned>({&readVersionedV1, &readVersionedV2},
                                           {&writeVersionedV1, &writeVersionedV2});
        RegisterStreamable<TTestFailing>({&readFailing}, {&writeFailing});
    }
    void SetUp() override { TTestItem::s_live = 0; }
    // Locals of a test body are already gone here, so a count above zero means an item was leaked
    // and one below zero that it was destroyed twice.
    void TearDown() override { EXPECT_EQ(TTestItem::s_live, 0); }

    static QByteArray write(const TObject* obj)
    {
        TObjectStream stream;
        stream.WriteObject(obj);
        return stream.Data();
    }
    // Checks that the reader consumed the whole record. Bytes left over would make the next record
    // in a longer stream start at the wrong place.
    static std::unique_ptr<TObject> read(const QByteArray& bytes)
    {
        TObjectStream stream(bytes);
        auto obj = stream.ReadObject();
        EXPECT_EQ(stream.Position(), bytes.size()) << "record not read to its end";
        return obj;
    }
    // Compares the exact class, not just a base of it, before the cast. The pointer is released
    // and wrapped again at once, so it has one owner throughout.
    template <class T> static std::unique_ptr<T> roundTrip(const T* obj)
    {
        auto back = read(write(obj));
        EXPECT_TRUE(back == nullptr || &back->ClassType() == &T::StaticClass());
        return std::unique_ptr<T>(static_cast<T*>(back.release()));
    }
};

// ---- values ----

struct ValueRow
{
    // Becomes part of the test's name, where the test library accepts letters, digits and
    // underscores, hence "IntMinus128" and not "-128".
    const char* name;
    std::function<void(TObjectWriter&)> write;
    QByteArray bytes;
};

class ObjectStreamValue : public testing::TestWithParam<ValueRow>
{
};

TEST_P(ObjectStreamValue, WritesItsGoldenBytes)
{
    TObjectStream stream;
    TObjectWriter writer(stream);
    GetParam().write(writer);
    // Compared as hex text, so that a failure prints readable bytes.
    EXPECT_EQ(stream.Data().toHex(' '), GetParam().bytes.toHex(' '));
}

// Values sit at the limits where the tag changes. Integers take the smallest form that fits: 127
// is 02 7F, 128 needs the two-byte form 03 80 00, and 32768 the four-byte form under 04. Strings
// up to 255 bytes use tag 06, longer ones 0C with a four-byte length. Floats are tag 05 and ten
// bytes; 2^53 + 1 and the largest 64-bit integer are there because a double could not hold them
// exactly. In the unconverted string the zero ends the literal, so two characters are stored.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ObjectStreamValue,
    testing::Values(
        ValueRow{"Int127", [](TObjectWriter& w) { w.WriteInteger(127); }, hex("02 7F")},
        ValueRow{"Int128", [](TObjectWriter& w) { w.WriteInteger(128); }, hex("03 80 00")},
        ValueRow{"IntMinus128", [](TObjectWriter& w) { w.WriteInteger(-128); }, hex("02 80")},
        ValueRow{"IntMinus129", [](TObjectWriter& w) { w.WriteInteger(-129); }, hex("03 7F FF")},
        ValueRow{"IntMinus32768", [](TObjectWriter& w) { w.WriteInteger(-32768); }, hex("03 00 80")},
        ValueRow{"Int32768", [](TObjectWriter& w) { w.WriteInteger(32768); }, hex("04 00 80 00 00")},
        ValueRow{"Int40000", [](TObjectWriter& w) { w.WriteInteger(40000); }, hex("04 40 9C 00 00")},
        ValueRow{"IntMin", [](TObjectWriter& w) { w.WriteInteger(std::numeric_limits<qint32>::min()); },
                 hex("04 00 00 00 80")},
        ValueRow{"False", [](TObjectWriter& w) { w.WriteBoolean(false); }, hex("08")},
        ValueRow{"True", [](TObjectWriter& w) { w.WriteBoolean(true); }, hex("09")},
        ValueRow{"EmptyString", [](TObjectWriter& w) { w.WriteString(""); }, hex("06 00")},
        ValueRow{"String255", [](TObjectWriter& w) { w.WriteString(QByteArray(255, 'x')); },
                 hex("06 FF") + QByteArray(255, 'x')},
        ValueRow{"String256", [](TObjectWriter& w) { w.WriteString(QByteArray(256, 'y')); },
                 hex("0C 00 01 00 00") + QByteArray(256, 'y')},
        ValueRow{"StringBytesUnconverted", [](TObjectWriter& w) { w.WriteString("\xE9\x80\x00"); },
                 hex("06 02 E9 80")},
        ValueRow{"FloatOne", [](TObjectWriter& w) { w.WriteFloat(Extended::fromDouble(1.0)); },
                 hex("05 00 00 00 00 00 00 00 80 FF 3F")},
        ValueRow{"FloatMinusTwoAndAHalf", [](TObjectWriter& w) { w.WriteFloat(Extended::fromDouble(-2.5)); },
                 hex("05 00 00 00 00 00 00 00 A0 00 C0")},
        ValueRow{"FloatTwoPow53PlusOne",
                 [](TObjectWriter& w) { w.WriteFloat(Extended::fromInt64(9007199254740993LL)); },
                 hex("05 00 04 00 00 00 00 00 80 34 40")},
        ValueRow{
            "FloatInt64Max",
            [](TObjectWriter& w) { w.WriteFloat(Extended::fromInt64(std::numeric_limits<qint64>::max())); },
            hex("05 FE FF FF FF FF FF FF FF 3D 40")},
        ValueRow{"RawBlock", [](TObjectWriter& w) { w.WriteRaw(QByteArray("\x01\x02\x03")); },
                 hex("02 03 01 02 03")}),
    [](const testing::TestParamInfo<ValueRow>& info) { return std::string(info.param.name); });

TEST(ObjectStreamValues, ReadBackWhatWasWritten)
{
    TObjectStream stream;
    {
        TObjectWriter w(stream);
        for (qint32 v : {0, 127, 128, -32768, 40000, std::numeric_limits<qint32>::min()})
            w.WriteInteger(v);
        w.WriteFloat(Extended::fromInt64(9007199254740993LL));
        w.WriteFloat(Extended::fromInt64(std::numeric_limits<qint64>::max()));
        w.WriteInteger(-300); // an integer tag read as a float
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteString(QByteArray(256, 'y'));
        w.WriteRaw(QByteArray("\0\1", 2));
    }
    // Writing leaves the position at the end, so the reader would find nothing without this.
    stream.Rewind();
    TObjectReader r(stream);
    for (qint32 v : {0, 127, 128, -32768, 40000, std::numeric_limits<qint32>::min()})
        EXPECT_EQ(r.ReadInteger(), v);
    // Passing through a double would turn this number into 9007199254740992.
    EXPECT_EQ(r.ReadFloat().toInt64(), 9007199254740993LL);
    EXPECT_EQ(r.ReadFloat().toInt64(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(r.ReadFloat().toInt64(), -300);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadString(), QByteArray(256, 'y'));
    EXPECT_EQ(r.ReadRaw(), QByteArray("\0\1", 2));
    // Nothing left over means that each read took exactly as many bytes as its write had put out.
    EXPECT_EQ(r.Remaining(), 0);
}

TEST(ObjectStreamValues, BooleanReadTakesAnyTagAndOnlyTrueIsTrue)
{
    // 09 is true; 08 and the string tag 06 both read as false. Each read takes one byte, so the
    // position ends at 3 with the last byte untouched.
    TObjectStream stream(hex("09 08 06 02"));
    TObjectReader r(stream);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(stream.Position(), 3);
}

// ---- records ----

TEST_F(ObjectStreamTest, StringComboWithoutObjectIsTwentyFiveBytes)
{
    // The size adds up as 4 for the signature, 2 and 12 for the class name, 2 for the version, 4
    // for the text "AB" and 1 for the closing 08, which says that no object follows.
    const TStringCombo combo("AB");
    const QByteArray expected = hex("54 50 46 30 06 0C") + "TStringCombo" + hex("01 00 06 02 41 42 08");
    ASSERT_EQ(expected.size(), 25);
    EXPECT_EQ(write(&combo).toHex(' '), expected.toHex(' '));
    auto back = roundTrip(&combo);
    EXPECT_EQ(back->Text(), "AB");
    EXPECT_EQ(back->Obj(), nullptr);
    // Ownership has no byte in the record, so this is the state a combo has after being read.
    EXPECT_TRUE(back->OwnsObj());
}

TEST_F(ObjectStreamTest, NilIsTheSignatureAndTheNilName)
{
    EXPECT_EQ(write(nullptr).toHex(' '), nilRecord().toHex(' '));
    EXPECT_EQ(read(nilRecord()), nullptr);
    // Cloning null gives null and does not throw, in line with the nil record.
    EXPECT_EQ(CloneObject(nullptr), nullptr);
}

TEST_F(ObjectStreamTest, ArrayOfBucketsWritesHeaderStateAndItems)
{
    TArray array(&TIntegerBucket::StaticClass(), &CompareIntegerBucket, 4, 2);
    array.Add(new TIntegerBucket(7));
    array.Add(new TIntegerBucket(5)); // out of order: Sorted is cleared
    // After the two names come count 2, capacity 4, grow delta 2 and 08 for not sorted, then the
    // items as full records in their order in the array.
    const QByteArray expected = head("TArray") + str("TIntegerBucket") + str("CompareIntegerBucket") +
                                hex("02 02  02 04  02 02  08") + intBucket(7) + intBucket(5);
    EXPECT_EQ(write(&array).toHex(' '), expected.toHex(' '));

    auto back = roundTrip(&array);
    EXPECT_EQ(back->ElementClass(), &TIntegerBucket::StaticClass());
    EXPECT_EQ(back->CompareFunc(), &CompareIntegerBucket);
    EXPECT_EQ(back->Capacity(), 4);
    EXPECT_EQ(back->GrowDelta(), 2);
    EXPECT_FALSE(back->Sorted());
    EXPECT_TRUE(back->OwnsObjects());
    ASSERT_EQ(back->Count(), 2);
    // Positions in the containers start at 1, not 0.
    EXPECT_EQ(back->ItemsAs<TIntegerBucket>(1)->Value(), 7);
    EXPECT_EQ(back->ItemsAs<TIntegerBucket>(2)->Value(), 5);
}

TEST_F(ObjectStreamTest, UnorderedListKeepsItsOrder)
{
    // The element class is the base TBucket while the items are TIntegerBucket, so derived classes
    // are admitted. The header stores the declared class and each item its own.
    TUnorderedList list(&TBucket::StaticClass(), &CompareIntegerBucket);
    for (qint32 v : {3, 1, 2})
        list.Append(new TIntegerBucket(v));
    const QByteArray expected = head("TUnorderedList") + str("TBucket") + str("CompareIntegerBucket") +
                                hex("02 03") + intBucket(3) + intBucket(1) + intBucket(2);
    EXPECT_EQ(write(&list).toHex(' '), expected.toHex(' '));
    auto back = roundTrip(&list);
    std::vector<qint32> values;
    back->ForEach([&values](TObject* b) { values.push_back(static_cast<TIntegerBucket*>(b)->Value()); });
    EXPECT_EQ(values, (std::vector<qint32>{3, 1, 2}));
}

TEST_F(ObjectStreamTest, OrderedListComesBackSortedByItsCurrentCompareFunction)
{
    TOrderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    for (qint32 k : {2, 3, 1})
        list.Add(new TTestItem(k, "n"));
    // The items stand as 1, 2, 3 but the header names the descending function. A reader that
    // merely appended would give back 1, 2, 3; inserting each by the stored function gives 3, 2,
    // 1.
    list.SetCompareFunc(&CompareTestItemsDescending); // the stored items are now out of order
    auto back = roundTrip(&list);
    std::vector<qint32> keys;
    back->ForEach([&keys](TObject* b) { keys.push_back(static_cast<TTestItem*>(b)->m_key); });
    EXPECT_EQ(keys, (std::vector<qint32>{3, 2, 1}));
    EXPECT_EQ(back->CompareFunc(), &CompareTestItemsDescending);
}

TEST_F(ObjectStreamTest, StackIsItsHeaderAndItsInnerList)
{
    TStack stack(&TTestItem::StaticClass(), &CompareTestItems);
    stack.List().Add(new TTestItem(4, "d"));
    // The stack adds nothing of its own after the two names. Its items, and their count, are in
    // the inner list, which is a complete record with signature and version.
    const QByteArray expected = head("TStack") + str("TTestItem") + str("CompareTestItems") +
                                head("TUnorderedList") + str("TTestItem") + str("CompareTestItems") +
                                hex("02 01") + head("TTestItem") + hex("02 04") + str("d");
    EXPECT_EQ(write(&stack).toHex(' '), expected.toHex(' '));
    auto back = roundTrip(&stack);
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->List().GoToAs<TTestItem>(1)->m_name, "d");
}

TEST_F(ObjectStreamTest, CloneIsADeepCopy)
{
    // Three levels, each owned by the one above, so a copy that shared a pointer would free the
    // same object twice.
    TStringCombo outer("outer", new TStringCombo("inner", new TTestItem(9, "leaf")));
    auto copy = CloneAs(&outer);
    auto* inner = objectCast<TStringCombo>(copy->Obj());
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner, outer.Obj());
    auto* leaf = objectCast<TTestItem>(inner->Obj());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->m_key, 9);
    EXPECT_EQ(leaf->m_name, "leaf");
    // One leaf in the original and one in the copy: nothing was shared and no extra item was left
    // behind.
    EXPECT_EQ(TTestItem::s_live, 2);
}

TEST_F(ObjectStreamTest, NestedNilRoundTrips)
{
    // A combo that says it has an object but holds a nil record.
    const QByteArray bytes = head("TStringCombo") + str("x") + hex("09") + nilRecord();
    auto back = read(bytes);
    auto* combo = objectCast<TStringCombo>(back.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Obj(), nullptr);
}

// ---- versions ----

TEST_F(ObjectStreamTest, WritesNewestVersionAndReadsEachStoredOne)
{
    TTestVersioned obj;
    obj.m_count = 3;
    obj.m_label = "L";
    // Two writers are registered, so version 02 00 is written, followed by the count 3 and the
    // label.
    EXPECT_EQ(write(&obj).toHex(' '),
              ("TPF0" + str("TTestVersioned") + hex("02 00 02 03") + str("L")).toHex(' '));

    // Bytes in the old layout, with version 1 and just a count. The stored version selects the
    // reader, not the newest one registered.
    auto v1 = read("TPF0" + str("TTestVersioned") + hex("01 00 02 05"));
    auto* old = objectCast<TTestVersioned>(v1.get());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_count, 5);
    EXPECT_EQ(old->m_label, "(none)");

    // Two readers are registered, so version 3 has none. It is refused instead of being read with
    // the nearest layout.
    TObjectStream v3("TPF0" + str("TTestVersioned") + hex("03 00 02 05"));
    EXPECT_THROW(v3.ReadObject(), EClassVersionNotRegistered);
}

// ---- registries ----

TEST_F(ObjectStreamTest, DuplicateRegistrationsAreRefusedAndTheFirstStays)
{
    // Empty lists would leave the class without readers if they replaced the first entry. The
    // checks below show that the entry still has its one reader and that items still go through.
    EXPECT_THROW(RegisterStreamable(TTestItem::StaticClass(), {}, {}), EDuplicateRegisteredClass);
    EXPECT_THROW(RegisterCompareFunc("CompareTestItems", &CompareEqual), EDuplicateCompareFunc);
    EXPECT_EQ(GetCompareFunc("CompareTestItems"), &CompareTestItems);
    EXPECT_EQ(FindStreamable("TTestItem").Readers.size(), 1u);
    TTestItem item(1, "a");
    EXPECT_EQ(read(write(&item))->ClassName(), "TTestItem");
    registerStorageClasses(); // a second start-up call does nothing
}

TEST_F(ObjectStreamTest, CompareFunctionNamesAreFoundBothWays)
{
    EXPECT_EQ(GetCompareFuncName(&CompareStringComboNoCase), "CompareStringComboNoCase");
    EXPECT_EQ(GetCompareFunc("CompareExtendedBucket"), &CompareExtendedBucket);
    // Names are matched with their case, for compare functions and classes alike.
    EXPECT_THROW(GetCompareFunc("compareextendedbucket"), ECompareFuncNotRegistered);
    EXPECT_THROW(GetCompareFuncName(nullptr), ECompareFuncNotRegistered);
    EXPECT_THROW(GetCompareFuncName(&compareUnnamed), ECompareFuncNotRegistered);
    EXPECT_THROW(FindStreamable("tstringcombo"), EClassNotRegistered);
    // For an unknown name FindStreamableClass answers null where FindStreamable throws, so callers
    // of the former have to check the result.
    EXPECT_EQ(FindStreamableClass("tstringcombo"), nullptr);
    EXPECT_EQ(FindStreamableClass("TStringCombo"), GetStreamableClass("TStringCombo"));
    EXPECT_NE(FindStreamableClass("TStringCombo"), nullptr);
}

TEST_F(ObjectStreamTest, UnregisteredObjectsAreRefusedBeforeAnyByteIsWritten)
{
    const TTestUnregistered obj;
    TObjectStream stream;
    EXPECT_THROW(stream.WriteObject(&obj), EClassNotRegistered);
    // The class is looked up before the signature goes out. Otherwise a refused object would leave
    // a fragment that spoils whatever is written after it.
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_THROW(CloneObject(&obj), EClassNotRegistered);

    // A container whose compare function has no name cannot be stored either.
    TUnorderedList list(&TTestItem::StaticClass(), &compareUnnamed);
    EXPECT_THROW(CloneObject(&list), ECompareFuncNotRegistered);
}

TEST_F(ObjectStreamTest, FailingReaderLeavesNoObjectAndTheStreamUsable)
{
    TStringCombo outer("o", new TTestItem(1));
    TUnorderedList list(&TObject::StaticClass(), &CompareEqual);
    list.Add(new TTestItem(2));
    // Placed between two good items: when it fails, item 2 has been read and belongs to the
    // unfinished list, which must free it, and item 3 has not been reached.
    list.Add(new TTestFailing);
    list.Add(new TTestItem(3));
    TObjectStream stream;
    stream.WriteObject(&list);
    stream.WriteObject(&outer);
    stream.Rewind();
    EXPECT_THROW(stream.ReadObject(), EReadError);
    // The error came from inside the list, so the level has to be wound back on the way out as
    // well as on a normal return.
    EXPECT_EQ(stream.NestingLevel(), 0);
    EXPECT_EQ(TTestItem::s_live, 3); // only the originals
}

// ---- damaged streams ----

struct DamagedRow
{
    const char* name;
    QByteArray bytes;
    std::string expectedText;
};

// Takes over the fixture's registration and its live count, so a damaged record that leaves a test
// item behind fails as well.
class ObjectStreamDamaged : public ObjectStreamTest, public testing::WithParamInterface<DamagedRow>
{
};

TEST_P(ObjectStreamDamaged, RaisesItsErrorAndReturnsNothing)
{
    TObjectStream stream(GetParam().bytes);
    // Just storage errors are caught. Anything else, such as running out of memory on a huge
    // length, escapes and fails the test.
    try {
        auto obj = stream.ReadObject();
        ADD_FAILURE() << "read an object of class " << (obj ? obj->ClassName().constData() : "nil");
    } catch (const EStorageError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().expectedText);
    }
}

// The last part starts with the tagged count and goes on with the item records, so a row can
// announce a count that its items do not match.
QByteArray listOf(const QByteArray& element, const QByteArray& compare, const QByteArray& countAndItems,
                  const QByteArray& listClass = "TUnorderedList")
{
    return head(listClass) + str(element) + str(compare) + countAndItems;
}

// Each level is a combo with empty text and the flag 09, and a nil record closes the chain. The
// bytes are well formed at any depth, so an error on them comes from the limit on nesting alone.
QByteArray deepCombos(int depth)
{
    QByteArray bytes;
    for (int i = 0; i < depth; ++i)
        bytes += head("TStringCombo") + str("") + hex("09");
    return bytes + nilRecord();
}

const std::string kReadError = "Stream read error";
const std::string kBadValue = "Invalid property value";

// The rows separate two kinds of damage. A value that is impossible in itself, such as a negative
// length, is a bad value; one that is possible but runs past the data is a read error. A bucket
// size of 03 00 10 means 4096 bytes with three present, so it is a read error. In
// ArrayFullWithoutGrowDelta the header says count 2, capacity 1 and delta 0, so the second item
// has no room. In CutInsideNestedObject the tag 03 needs two bytes and finds one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectStreamDamaged,
    testing::Values(
        DamagedRow{"Empty", {}, kReadError},
        DamagedRow{"BadSignature", "TPF1" + str("TStringCombo"), "Invalid stream format"},
        DamagedRow{"ClassNameWithIntegerTag", "TPF0" + hex("02 05"), kBadValue},
        DamagedRow{"IntegerWithStringTag", head("TTestItem") + str("x"), kBadValue},
        DamagedRow{"UnregisteredClass", head("TNoSuchClass"), "Class not registered"},
        DamagedRow{"AbstractClass", head("TObject"), "Class version not registered"},
        DamagedRow{"VersionZero", "TPF0" + str("TStringCombo") + hex("00 00") + str("x") + hex("08"),
                   "Class version not registered"},
        DamagedRow{"HugeStringLength", head("TStringCombo") + hex("0C FF FF FF 7F") + "abc", kReadError},
        DamagedRow{"NegativeStringLength", head("TStringCombo") + hex("0C FF FF FF FF"), kBadValue},
        DamagedRow{"HugeBucketSize", head("TBucket") + hex("04 FF FF FF 7F") + "abc", kBadValue},
        DamagedRow{"BucketLongerThanData", head("TBucket") + hex("03 00 10") + "abc", kReadError},
        DamagedRow{"HugeListCount", listOf("TBucket", "CompareEqual", hex("04 FF FF FF 7F")), kReadError},
        DamagedRow{"NegativeListCount", listOf("TBucket", "CompareEqual", hex("02 FF")), kBadValue},
        DamagedRow{"UnknownElementClass", listOf("TNoSuchClass", "CompareEqual", hex("02 00")),
                   "Class not registered"},
        DamagedRow{"UnknownCompareFunction", listOf("TBucket", "CompareNothing", hex("02 00")),
                   "Compare function not registered"},
        DamagedRow{"ItemOfWrongClass", listOf("TStringCombo", "CompareEqual", hex("02 01") + intBucket(1)),
                   "Invalid object type in TContainer"},
        DamagedRow{"NilItem", listOf("TBucket", "CompareEqual", hex("02 01") + nilRecord()),
                   "Invalid object type in TContainer"},
        DamagedRow{"CompareOfWrongKind",
                   listOf("TObject", "CompareStringCombo", hex("02 02") + intBucket(1) + intBucket(2),
                          "TOrderedList"),
                   "Invalid object type in TContainer"},
        DamagedRow{"ArrayCapacityZero",
                   head("TArray") + str("TBucket") + str("CompareEqual") + hex("02 00 02 00 02 00 09"),
                   "Invalid array capacity in TArray"},
        DamagedRow{"ArrayFullWithoutGrowDelta",
                   head("TArray") + str("TBucket") + str("CompareEqual") + hex("02 02 02 01 02 00 09") +
                       intBucket(1) + intBucket(2),
                   "TContainer is full"},
        DamagedRow{"StackWithoutList", head("TStack") + str("TBucket") + str("CompareEqual") + nilRecord(),
                   "Invalid object type in TContainer"},
        DamagedRow{"NestedTooDeep", deepCombos(300), kReadError},
        DamagedRow{"CutInsideNestedObject",
                   head("TStringCombo") + str("x") + hex("09") + head("TTestItem") + hex("03 01"),
                   kReadError}),
    [](const testing::TestParamInfo<DamagedRow>& info) { return std::string(info.param.name); });

TEST_F(ObjectStreamTest, EveryTruncationOfAValidStreamIsAReadError)
{
    // Starts with room for two and grows by three, which just holds the five items added below.
    TArray array(&TObject::StaticClass(), &CompareEqual, 2, 3);
    array.Add(new TStringCombo("combo", new TTestItem(300, "item")));
    array.Add(new TExtendedBucket(Extended::fromInt64(std::numeric_limits<qint64>::max())));
    // -40000 needs the four-byte integer form and 300 characters the long string form, while the
    // 300 above takes the two-byte form. The cuts therefore fall inside each of these.
    array.Add(new TTestItem(-40000, QByteArray(300, 'z')));
    auto stack = std::make_unique<TStack>(&TObject::StaticClass(), &CompareEqual);
    stack->List().Add(new TTestItem(1));
    // AddOwned takes the stack from its unique_ptr; Add is given a bare pointer instead.
    array.AddOwned(std::move(stack));
    array.Add(new TStringCombo("no object"));
    const QByteArray full = write(&array);
    // The uncut bytes must read first, or the failures in the loop would prove nothing.
    ASSERT_NE(read(full), nullptr);
    // Runs from an empty stream up to one byte short of the whole, so the complete record is left
    // out.
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        TObjectStream stream(full.left(cut));
        try {
            stream.ReadObject();
            ADD_FAILURE() << "read a record cut at " << cut;
        } catch (const EReadError& e) {
            // The kind matters too: missing bytes must be reported as a read error and not
            // mistaken for a bad value.
            EXPECT_EQ(e.kind(), EReadError::Kind::StreamReadError) << "cut at " << cut;
        }
    }
}

TEST_F(ObjectStreamTest, ArrayStoredUnsortedAndEmptyFindsNothing)
{
    // Count 0, capacity 4, grow delta 4 and 08 for not sorted. The flag is taken as stored,
    // although an empty array could count as sorted.
    auto obj = read(head("TArray") + str("TIntegerBucket") + str("CompareIntegerBucket") +
                    hex("02 00 02 04 02 04 08"));
    auto* array = objectCast<TArray>(obj.get());
    ASSERT_NE(array, nullptr);
    EXPECT_FALSE(array->Sorted());
    const TIntegerBucket probe(1);
    // Positions start at 1, so 0 means not found. The search must give that answer on an unsorted
    // array with no items to compare.
    EXPECT_EQ(array->Find(&probe), 0);
}

} // namespace
