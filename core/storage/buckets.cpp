/*
 * Builds value buckets from raw bytes and supplies a three-way compare function for each typed
 * bucket. Constructors turn a value into its stored bytes and Value() turns them back. The compare
 * functions pass both items through asBucket but do not check which kind of bucket they got, so
 * the function chosen alone decides how the bytes are read. Short data is padded with zero bytes
 * and surplus bytes are ignored, in Value() and in comparison alike.
 */
#include "core/storage/buckets.h"

#include "core/storage/storage_error.h"

#include <compare>

KV_DEFINE_OBJECT(TBucket)
KV_DEFINE_OBJECT(TShortIntBucket)
KV_DEFINE_OBJECT(TIntegerBucket)
KV_DEFINE_OBJECT(TLongIntBucket)
KV_DEFINE_OBJECT(TByteBucket)
KV_DEFINE_OBJECT(TWordBucket)
KV_DEFINE_OBJECT(TCharBucket)
KV_DEFINE_OBJECT(TBooleanBucket)
KV_DEFINE_OBJECT(TWordBoolBucket)
KV_DEFINE_OBJECT(TLongBoolBucket)
KV_DEFINE_OBJECT(TRealBucket)
KV_DEFINE_OBJECT(TSingleBucket)
KV_DEFINE_OBJECT(TDoubleBucket)
KV_DEFINE_OBJECT(TExtendedBucket)
KV_DEFINE_OBJECT(TCompBucket)
KV_DEFINE_OBJECT(TDateTimeBucket)

TBucket::TBucket(const void* data, quint16 size) : m_data(static_cast<const char*>(data), size) {}

TBucket::TBucket(const QByteArray& data)
{
    SetData(data);
}

void TBucket::SetData(const QByteArray& data)
{
    // left() returns the whole array when it is shorter. The cut keeps Size() right: it narrows to
    // quint16, so 65536 stored bytes would report a size of 0.
    m_data = data.left(kMaxSize);
}

TBooleanBucket::TBooleanBucket(bool value)
{
    const quint8 raw = value ? 1 : 0;
    // QByteArray copies the bytes, so it may be pointed at the local raw; the two constructors
    // below rely on the same.
    SetData(QByteArray(reinterpret_cast<const char*>(&raw), sizeof raw));
}

TWordBoolBucket::TWordBoolBucket(bool value)
{
    const quint16 raw = value ? 0xFFFF : 0;
    SetData(QByteArray(reinterpret_cast<const char*>(&raw), sizeof raw));
}

TLongBoolBucket::TLongBoolBucket(bool value)
{
    const quint32 raw = value ? 0xFFFFFFFFu : 0;
    SetData(QByteArray(reinterpret_cast<const char*>(&raw), sizeof raw));
}

double TRealBucket::Value() const
{
    // The zero fill matters when fewer than six bytes are stored: with three, only raw[0] to
    // raw[2] are overwritten.
    unsigned char raw[kRealSize] = {};
    std::memcpy(raw, Data().constData(), std::min<std::size_t>(kRealSize, Size()));
    return real48ToDouble(raw);
}

TExtendedBucket::TExtendedBucket(const Extended& value) : TBucket(value.bytes().data(), Extended::kSize) {}

Extended TExtendedBucket::Value() const
{
    char raw[Extended::kSize] = {};
    std::memcpy(raw, Data().constData(), std::min<std::size_t>(Extended::kSize, Size()));
    return Extended::fromBytes(raw);
}

namespace {

// Every bucket class reads the same bytes, so a compare function takes any bucket; a non-bucket
// (a stream may name any class as a container's element class) is refused.
const TBucket& asBucket(const TObject* item)
{
    const TBucket* bucket = objectCast<TBucket>(item);
    if (bucket == nullptr)
        throw EInvalidObjectType();
    return *bucket;
}

template <class T> TCompareResult compareAs(const TObject* item1, const TObject* item2)
{
    // T fixes both width and sign: the byte 0xFF is -1 as qint8 but 255 as quint8. A word bucket
    // holding 258 (bytes 02 01) counts as 2 when compared as quint8.
    return compareValues(asBucket(item1).ValueAs<T>(), asBucket(item2).ValueAs<T>());
}

// Reduces both values to false or true before comparing, so 1 and 0xFFFF are equal and false comes
// before true.
template <class T> TCompareResult compareTruth(const TObject* item1, const TObject* item2)
{
    return compareValues(asBucket(item1).ValueAs<T>() != 0, asBucket(item2).ValueAs<T>() != 0);
}

} // namespace

TCompareResult CompareShortIntBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<qint8>(item1, item2);
}

TCompareResult CompareIntegerBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<qint32>(item1, item2);
}

TCompareResult CompareLongIntBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<qint32>(item1, item2);
}

TCompareResult CompareByteBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<quint8>(item1, item2);
}

TCompareResult CompareWordBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<quint16>(item1, item2);
}

TCompareResult CompareCharBucket(const TObject* item1, const TObject* item2)
{
    // Read as quint8 because the signedness of char depends on the platform: 0xE9 has to sort as
    // 233, after 0x41, not as -23.
    return compareAs<quint8>(item1, item2); // by character code
}

TCompareResult CompareBooleanBucket(const TObject* item1, const TObject* item2)
{
    // Unlike the two wider boolean compares, this keeps different true bytes apart: 1 sorts before
    // 255 although Value() is true for both.
    return compareAs<quint8>(item1, item2); // by byte value
}

TCompareResult CompareWordBoolBucket(const TObject* item1, const TObject* item2)
{
    return compareTruth<quint16>(item1, item2);
}

TCompareResult CompareLongBoolBucket(const TObject* item1, const TObject* item2)
{
    return compareTruth<quint32>(item1, item2);
}

TCompareResult CompareRealBucket(const TObject* item1, const TObject* item2)
{
    const TBucket& b1 = asBucket(item1);
    const TBucket& b2 = asBucket(item2);
    unsigned char r1[TRealBucket::kRealSize] = {};
    unsigned char r2[TRealBucket::kRealSize] = {};
    std::memcpy(r1, b1.Data().constData(), std::min<std::size_t>(sizeof r1, b1.Size()));
    std::memcpy(r2, b2.Data().constData(), std::min<std::size_t>(sizeof r2, b2.Size()));
    return compareValues(real48ToDouble(r1), real48ToDouble(r2));
}

TCompareResult CompareSingleBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<float>(item1, item2);
}

TCompareResult CompareDoubleBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<double>(item1, item2);
}

TCompareResult CompareExtendedBucket(const TObject* item1, const TObject* item2)
{
    auto value = [](const TObject* item) {
        const TBucket& b = asBucket(item);
        char raw[Extended::kSize] = {};
        std::memcpy(raw, b.Data().constData(), std::min<std::size_t>(Extended::kSize, b.Size()));
        return Extended::fromBytes(raw);
    };
    // An unordered result (a NaN on either side) is neither below nor above 0 and falls through to
    // Equal, the outcome compareValues gives too.
    const std::partial_ordering order = value(item1) <=> value(item2);
    if (order < 0)
        return TCompareResult::Less;
    if (order > 0)
        return TCompareResult::Greater;
    return TCompareResult::Equal;
}

TCompareResult CompareCompBucket(const TObject* item1, const TObject* item2)
{
    // Compared as 64-bit integers, which is exact over the whole range; through double, values
    // beyond 2^53 could fall together.
    return compareAs<qint64>(item1, item2);
}

TCompareResult CompareDateTimeBucket(const TObject* item1, const TObject* item2)
{
    return compareAs<double>(item1, item2);
}
