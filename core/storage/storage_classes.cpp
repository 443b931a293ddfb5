/*
 * Turns containers, string combos and buckets into stream fields and back, and enters these
 * procedures in the stream registry together with the named compare functions. A read procedure
 * takes its values in exactly the order the matching write procedure put them, so the two must
 * change together. Container layouts start with a shared header of two names, which are looked up
 * in the registry; the element class and the compare function must therefore be registered before
 * a container is written or read. Contained objects travel as nested records, each naming its own
 * class.
 */
#include "core/storage/storage_classes.h"

#include "core/storage/buckets.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"

// Reader and writer procedures of the library's own classes (one layout version each).
struct StorageStreamers
{
    // Both names are resolved at once, so an unregistered class or compare function raises before
    // any item is read.
    static void readHeader(TContainer& c, TObjectReader& reader)
    {
        c.m_elementClass = GetStreamableClass(reader.ReadString());
        c.m_compareFunc = GetCompareFunc(reader.ReadString());
        // The owning flag is not part of the stored header. A container written with it off comes
        // back with it on, because the items read are new objects that nothing else holds.
        c.m_ownsObjects = true;
    }

    static void writeHeader(const TContainer& c, TObjectWriter& writer)
    {
        // A class that cannot be found again on reading is refused now, not when reading.
        if (c.ElementClass() == nullptr)
            throw EClassNotRegistered();
        writer.WriteString(FindStreamable(c.ElementClass()->Name()).ClassName);
        // A null or unregistered compare function raises here, after the class name has already
        // gone into the stream.
        writer.WriteString(GetCompareFuncName(c.CompareFunc()));
    }

    // Writes no count of its own. The caller puts Count() in front, and the reader will expect
    // exactly that many records, so ForEach has to visit as many items as Count() reports.
    static void writeItems(const TContainer& c, TObjectWriter& writer)
    {
        c.ForEach([&writer](TObject* item) { writer.WriteNestedObject(item); });
    }

    // The header is read first because an ordered list sorts while items are added and needs its
    // compare function by then.
    static void readList(TOrderedList& list, TObjectReader& reader)
    {
        readHeader(list, reader);
        const qint32 count = reader.ReadInteger();
        // Checked before the loop starts: with 9 bytes as the smallest record, a count of 1000 is
        // accepted only if at least 9000 bytes remain.
        reader.CheckCount(count, TObjectStream::kMinRecordSize);
        // Add sorts an ordered list again and keeps an unordered list in stored order.
        for (qint32 i = 0; i < count; ++i)
            list.AddOwned(reader.ReadNestedObject());
    }

    static void writeList(const TOrderedList& list, TObjectWriter& writer)
    {
        writeHeader(list, writer);
        writer.WriteInteger(list.Count());
        writeItems(list, writer);
    }

    static void readArray(TArray& array, TObjectReader& reader)
    {
        readHeader(array, reader);
        const qint32 count = reader.ReadInteger();
        const qint32 capacity = reader.ReadInteger();
        const qint32 growDelta = reader.ReadInteger();
        const bool sorted = reader.ReadBoolean();
        // A capacity of zero or less is refused before the array is touched beyond its header.
        if (capacity < 1)
            throw EInvalidArrayCapacity();
        reader.CheckCount(count, TObjectStream::kMinRecordSize);
        // Set directly and ahead of the items, so that AddOwned works on an array that already has
        // its stored settings.
        array.m_capacity = capacity;
        array.m_growDelta = growDelta;
        array.m_sorted = sorted;
        // Reserves by count and not by capacity, since no byte check limits the stored capacity.
        // With 10 items and a capacity of 1000000, room for 10 is reserved.
        array.m_items.reserve(std::size_t(count)); // bounded by the bytes that remain
        for (qint32 i = 0; i < count; ++i)
            array.AddOwned(reader.ReadNestedObject());
    }

    static void writeArray(const TArray& array, TObjectWriter& writer)
    {
        writeHeader(array, writer);
        writer.WriteInteger(array.Count());
        writer.WriteInteger(array.Capacity());
        writer.WriteInteger(array.GrowDelta());
        writer.WriteBoolean(array.Sorted());
        writeItems(array, writer);
    }

    // The items sit in a nested list record with a header of its own, so a stored stack carries
    // two headers: its own and the list's.
    static void readStack(TStack& stack, TObjectReader& reader)
    {
        readHeader(stack, reader);
        std::unique_ptr<TUnorderedList> list = reader.ReadNestedAs<TUnorderedList>();
        // ReadNestedAs already raises for an object of an unrelated class but lets a nil record
        // through as nullptr. Refusing that here keeps m_list from being replaced by null.
        if (list == nullptr)
            throw EInvalidObjectType();
        stack.m_list = std::move(list);
    }

    static void writeStack(const TStack& stack, TObjectWriter& writer)
    {
        writeHeader(stack, writer);
        writer.WriteNestedObject(&stack.List());
    }

    static void readCombo(TStringCombo& combo, TObjectReader& reader)
    {
        // Set before the object is attached, because release() below leaves the pointer without
        // any other owner.
        combo.SetOwnsObj(true);
        combo.SetText(reader.ReadString());
        if (reader.ReadBoolean())
            combo.SetObj(reader.ReadNestedObject().release());
    }

    static void writeCombo(const TStringCombo& combo, TObjectWriter& writer)
    {
        writer.WriteString(combo.Text());
        // The flag tells the reader whether a record follows, so a combo without an object stores
        // one boolean and no nil record.
        writer.WriteBoolean(combo.Obj() != nullptr);
        if (combo.Obj() != nullptr)
            writer.WriteNestedObject(combo.Obj());
    }

    // One procedure pair serves every bucket class: the block holds only the bytes, and the
    // bucket's class comes from the class name in its record. A stored length above kMaxSize is
    // rejected by ReadRaw.
    static void readBucket(TBucket& bucket, TObjectReader& reader)
    {
        bucket.SetData(reader.ReadRaw(TBucket::kMaxSize));
    }

    static void writeBucket(const TBucket& bucket, TObjectWriter& writer) { writer.WriteRaw(bucket.Data()); }
};

namespace {

// T is named by the caller and Base is deduced from the procedures, so one pair can serve a
// family: registerAs<TWordBucket> with readBucket gives Base = TBucket. The casts to T are
// unchecked and rely on the stream passing only objects of the registered class. One reader and
// one writer make this layout version 1.
template <class T, class Base>
void registerAs(void (*read)(Base&, TObjectReader&), void (*write)(const Base&, TObjectWriter&))
{
    static_assert(std::is_base_of_v<Base, T>);
    RegisterStreamable(
        T::StaticClass(),
        {[read](TObject& obj, TObjectReader& reader) { read(static_cast<T&>(obj), reader); }},
        {[write](const TObject& obj, TObjectWriter& writer) { write(static_cast<const T&>(obj), writer); }});
}

} // namespace

void registerStorageClasses()
{
    static bool registered = false;
    // A second pass would raise EDuplicateRegisteredClass at the first registration, so repeated
    // calls end here.
    if (registered)
        return;
    registered = true;

    // TObject itself: an element class that any object satisfies; no instance is ever stored.
    RegisterStreamable(TObject::StaticClass(), {}, {});

    // The three list classes share one layout and differ in the stream only by class name.
    registerAs<TOrderedList>(&StorageStreamers::readList, &StorageStreamers::writeList);
    registerAs<TUnorderedList>(&StorageStreamers::readList, &StorageStreamers::writeList);
    registerAs<TCircularList>(&StorageStreamers::readList, &StorageStreamers::writeList);
    registerAs<TArray>(&StorageStreamers::readArray, &StorageStreamers::writeArray);
    registerAs<TStack>(&StorageStreamers::readStack, &StorageStreamers::writeStack);
    registerAs<TStringCombo>(&StorageStreamers::readCombo, &StorageStreamers::writeCombo);

    // Each bucket class needs its own entry although the procedures are the same, because the
    // registry looks up the exact class name and does not fall back to a parent.
    registerAs<TBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TShortIntBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TIntegerBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TLongIntBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TByteBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TWordBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TCharBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TBooleanBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TWordBoolBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TLongBoolBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TRealBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TSingleBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TDoubleBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TExtendedBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TCompBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);
    registerAs<TDateTimeBucket>(&StorageStreamers::readBucket, &StorageStreamers::writeBucket);

    // These names are written into container headers. Changing one makes containers already stored
    // with it unreadable, since GetCompareFunc raises for a name it does not know.
    RegisterCompareFunc("CompareShortIntBucket", &CompareShortIntBucket);
    RegisterCompareFunc("CompareIntegerBucket", &CompareIntegerBucket);
    RegisterCompareFunc("CompareLongIntBucket", &CompareLongIntBucket);
    RegisterCompareFunc("CompareByteBucket", &CompareByteBucket);
    RegisterCompareFunc("CompareWordBucket", &CompareWordBucket);
    RegisterCompareFunc("CompareCharBucket", &CompareCharBucket);
    RegisterCompareFunc("CompareBooleanBucket", &CompareBooleanBucket);
    RegisterCompareFunc("CompareWordBoolBucket", &CompareWordBoolBucket);
    RegisterCompareFunc("CompareLongBoolBucket", &CompareLongBoolBucket);
    RegisterCompareFunc("CompareRealBucket", &CompareRealBucket);
    RegisterCompareFunc("CompareSingleBucket", &CompareSingleBucket);
    RegisterCompareFunc("CompareDoubleBucket", &CompareDoubleBucket);
    RegisterCompareFunc("CompareExtendedBucket", &CompareExtendedBucket);
    RegisterCompareFunc("CompareCompBucket", &CompareCompBucket);
    RegisterCompareFunc("CompareDateTimeBucket", &CompareDateTimeBucket);
    RegisterCompareFunc("CompareEqual", &CompareEqual);
    RegisterCompareFunc("CompareLess", &CompareLess);
    RegisterCompareFunc("CompareGreater", &CompareGreater);
    RegisterCompareFunc("CompareStringCombo", &CompareStringCombo);
    RegisterCompareFunc("CompareStringComboNoCase", &CompareStringComboNoCase);
}
