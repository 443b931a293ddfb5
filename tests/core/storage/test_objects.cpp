/*
 * Gives the storage tests items that can be compared by key and streamed; registerTestClasses
 * connects the functions here to the registry, the comparisons under their names.
 */
#include "tests/core/storage/test_objects.h"

#include "core/storage/object_stream.h"
#include "core/storage/storage_classes.h"
#include "core/storage/stream_registry.h"

KV_DEFINE_OBJECT(TTestItem)
KV_DEFINE_OBJECT(TTestSubItem)
KV_DEFINE_OBJECT(TTestOther)

int TTestItem::s_live = 0;

// The casts are unchecked, so both arguments must really be TTestItem or derive from it.
TCompareResult CompareTestItems(const TObject* item1, const TObject* item2)
{
    return CompareIntegers(static_cast<const TTestItem*>(item1)->m_key,
                           static_cast<const TTestItem*>(item2)->m_key);
}

TCompareResult CompareTestItemsDescending(const TObject* item1, const TObject* item2)
{
    // Swapping the arguments reverses the order: keys 1 and 2 are compared as 2 against 1, and
    // equal keys stay equal.
    return CompareTestItems(item2, item1);
}

namespace {

void readTestItem(TTestItem& item, TObjectReader& reader)
{
    // Key first, then name, exactly as writeTestItem puts them.
    item.m_key = reader.ReadInteger();
    item.m_name = reader.ReadString();
}

void writeTestItem(const TTestItem& item, TObjectWriter& writer)
{
    writer.WriteInteger(item.m_key);
    writer.WriteString(item.m_name);
}

} // namespace

void registerTestClasses()
{
    registerStorageClasses();
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStreamable<TTestItem>({&readTestItem}, {&writeTestItem});
    RegisterCompareFunc("CompareTestItems", &CompareTestItems);
    RegisterCompareFunc("CompareTestItemsDescending", &CompareTestItemsDescending);
}

QByteArray hex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}
