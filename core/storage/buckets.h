/*
 * Holds scalar values as byte strings that can sit in the store's containers as objects. TBucket
 * keeps the bytes and ValueAs reads them as a requested type; the derived classes add no data of
 * their own, only constructors that write the bytes and a Value() that interprets them. A
 * default-constructed bucket is empty. The compare functions have the TCompareFunc signature, so a
 * container can order buckets with them.
 */
#pragma once

#include "core/storage/compare.h"
#include "core/storage/extended.h"
#include "core/storage/tobject.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

// A value of up to 65535 bytes kept as its bytes. The typed buckets only read those bytes as
// their type and compare in that type's numeric order.
class TBucket : public TObject
{
    KV_OBJECT(TBucket, TObject)
public:
    static constexpr int kMaxSize = 0xFFFF;

    TBucket() = default;
    // Copies size bytes from data. No cut is needed, since a quint16 cannot exceed kMaxSize.
    TBucket(const void* data, quint16 size);
    // The bytes beyond kMaxSize are dropped.
    explicit TBucket(const QByteArray& data);

    // The narrowing loses nothing because the constructors and SetData keep m_data within 65535
    // bytes.
    quint16 Size() const { return quint16(m_data.size()); }
    // The reference is tied to the bucket: a later SetData changes what it shows, and it ends with
    // the bucket.
    const QByteArray& Data() const { return m_data; }
    void SetData(const QByteArray& data);

    // The bytes read as T (little-endian, as stored); missing bytes read as zero.
    template <class T> T ValueAs() const
    {
        // memcpy takes the bytes in host order, so a big-endian machine would read them reversed;
        // the build stops there instead.
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "stored values are little-endian");
        T value{};
        // Copying rather than casting the pointer avoids alignment and aliasing trouble. A single
        // stored byte 0xFF read as qint32 gives 255, not -1: the absent high bytes are zero and no
        // sign is extended.
        std::memcpy(&value, m_data.constData(), std::min<std::size_t>(sizeof(T), std::size_t(m_data.size())));
        return value;
    }

private:
    QByteArray m_data;
};

// The constructor stores exactly sizeof(Type) bytes of its by-value parameter, copied before the
// parameter goes away. Type has to be plain data that memcpy can restore.
#define KV_TYPED_BUCKET(Name, Type)                                                                          \
    class Name : public TBucket                                                                              \
    {                                                                                                        \
        KV_OBJECT(Name, TBucket)                                                                             \
    public:                                                                                                  \
        Name() = default;                                                                                    \
        explicit Name(Type value) : TBucket(&value, sizeof value) {}                                         \
        Type Value() const { return ValueAs<Type>(); }                                                       \
    };

KV_TYPED_BUCKET(TShortIntBucket, qint8)
KV_TYPED_BUCKET(TIntegerBucket, qint32)
KV_TYPED_BUCKET(TLongIntBucket, qint32)
KV_TYPED_BUCKET(TByteBucket, quint8)
KV_TYPED_BUCKET(TWordBucket, quint16)
KV_TYPED_BUCKET(TCharBucket, char)
KV_TYPED_BUCKET(TSingleBucket, float)
KV_TYPED_BUCKET(TDoubleBucket, double)
KV_TYPED_BUCKET(TCompBucket, qint64)
KV_TYPED_BUCKET(TDateTimeBucket, double)

#undef KV_TYPED_BUCKET

// Booleans keep their stored byte(s); True is written as 1 (8-bit) or all bits set (16/32-bit).
class TBooleanBucket : public TBucket
{
    KV_OBJECT(TBooleanBucket, TBucket)
public:
    TBooleanBucket() = default;
    explicit TBooleanBucket(bool value);
    // Tests for nonzero, so a stored 255 is true as well as the 1 the constructor writes.
    bool Value() const { return ValueAs<quint8>() != 0; }
};

class TWordBoolBucket : public TBucket
{
    KV_OBJECT(TWordBoolBucket, TBucket)
public:
    TWordBoolBucket() = default;
    explicit TWordBoolBucket(bool value);
    bool Value() const { return ValueAs<quint16>() != 0; }
};

class TLongBoolBucket : public TBucket
{
    KV_OBJECT(TLongBoolBucket, TBucket)
public:
    TLongBoolBucket() = default;
    explicit TLongBoolBucket(bool value);
    bool Value() const { return ValueAs<quint32>() != 0; }
};

// The 6-byte real, kept as stored.
class TRealBucket : public TBucket
{
    KV_OBJECT(TRealBucket, TBucket)
public:
    static constexpr int kRealSize = 6;
    TRealBucket() = default;
    // Taking a reference to an array makes the compiler reject an array whose length is not six.
    explicit TRealBucket(const unsigned char (&raw)[kRealSize]) : TBucket(raw, kRealSize) {}
    double Value() const;
};

// Stores an Extended as its Extended::kSize bytes. The conversion goes through Extended::bytes and
// Extended::fromBytes rather than a memcpy of the object, so the class is written out instead of
// using the macro.
class TExtendedBucket : public TBucket
{
    KV_OBJECT(TExtendedBucket, TBucket)
public:
    TExtendedBucket() = default;
    explicit TExtendedBucket(const Extended& value);
    Extended Value() const;
};

// Numeric order of the bucket values; EInvalidObjectType when an item is not a bucket.
TCompareResult CompareShortIntBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareIntegerBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareLongIntBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareByteBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareWordBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareCharBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareBooleanBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareWordBoolBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareLongBoolBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareRealBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareSingleBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareDoubleBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareExtendedBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareCompBucket(const TObject* item1, const TObject* item2);
TCompareResult CompareDateTimeBucket(const TObject* item1, const TObject* item2);
