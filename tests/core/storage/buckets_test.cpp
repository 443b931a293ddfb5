/*
 * Checks the compare functions for buckets, which are raw byte buffers that get their meaning from
 * the function that reads them. A table pairs a compare function with two bucket factories and the
 * expected order, and one parameterized test runs it in both directions. Separate tests cover
 * refused arguments, short and oversized buffers, and the string and integer helpers.
 */
#include "core/storage/buckets.h"

#include "core/storage/containers.h"
#include "core/storage/storage_error.h"
#include "tests/core/storage/test_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

// The two buckets are held as factories, so the table stores no live objects and a test builds its
// own pair when it runs.
struct BucketCompareRow
{
    const char* name;
    TCompareFunc compare;
    std::function<std::unique_ptr<TBucket>()> first;
    std::function<std::unique_ptr<TBucket>()> second;
    TCompareResult expected;
};

class BucketCompare : public testing::TestWithParam<BucketCompareRow>
{
};

TEST_P(BucketCompare, OrdersByValue)
{
    const BucketCompareRow& row = GetParam();
    const auto a = row.first();
    const auto b = row.second();
    EXPECT_EQ(row.compare(a.get(), b.get()), row.expected);
    // The reverse comparison mirrors it.
    const TCompareResult mirrored = row.expected == TCompareResult::Equal  ? TCompareResult::Equal
                                    : row.expected == TCompareResult::Less ? TCompareResult::Greater
                                                                           : TCompareResult::Less;
    // Checking both directions catches a comparison that gives the same answer whichever argument
    // comes first.
    EXPECT_EQ(row.compare(b.get(), a.get()), mirrored);
}

// The value is captured by copy, because the factory runs long after the table's temporaries are
// gone.
template <class B, class V> std::function<std::unique_ptr<TBucket>()> make(V value)
{
    return [value] { return std::make_unique<B>(value); };
}

// An initializer list does not own its elements, so they are copied to a vector that the lambda
// keeps. The pointer passed to the bucket is therefore valid during the call.
std::function<std::unique_ptr<TBucket>()> real(std::initializer_list<unsigned char> bytes)
{
    std::vector<unsigned char> raw(bytes);
    return [raw] { return std::make_unique<TBucket>(raw.data(), quint16(raw.size())); };
}

// Several pairs are chosen so that a wrong reading reverses the order: 200 as a signed byte is
// -56, 65535 as a signed word is -1, and 0xE9 as a signed char is -23. The two Extended values
// differ by one and would both become 2^63 as doubles. Mixed bucket types, such as a word against
// a WordBool, show that the compare function decides how the bytes are read.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BucketCompare,
    testing::Values(
        BucketCompareRow{"ShortIntSigned", &CompareShortIntBucket, make<TShortIntBucket>(qint8(-1)),
                         make<TShortIntBucket>(qint8(1)), TCompareResult::Less},
        BucketCompareRow{"IntegerSigned", &CompareIntegerBucket, make<TIntegerBucket>(-70000),
                         make<TIntegerBucket>(70000), TCompareResult::Less},
        BucketCompareRow{"LongIntEqual", &CompareLongIntBucket, make<TLongIntBucket>(42),
                         make<TLongIntBucket>(42), TCompareResult::Equal},
        BucketCompareRow{"ByteUnsigned", &CompareByteBucket, make<TByteBucket>(quint8(200)),
                         make<TByteBucket>(quint8(100)), TCompareResult::Greater},
        BucketCompareRow{"WordUnsigned", &CompareWordBucket, make<TWordBucket>(quint16(65535)),
                         make<TWordBucket>(quint16(1)), TCompareResult::Greater},
        BucketCompareRow{"CharByCode", &CompareCharBucket, make<TCharBucket>(char(0xE9)),
                         make<TCharBucket>('z'), TCompareResult::Greater},
        BucketCompareRow{"BooleanFalseFirst", &CompareBooleanBucket, make<TBooleanBucket>(false),
                         make<TBooleanBucket>(true), TCompareResult::Less},
        BucketCompareRow{"WordBoolAnyNonZeroIsTrue", &CompareWordBoolBucket, make<TWordBucket>(quint16(1)),
                         make<TWordBoolBucket>(true), TCompareResult::Equal},
        BucketCompareRow{"LongBoolFalseFirst", &CompareLongBoolBucket, make<TLongBoolBucket>(false),
                         make<TIntegerBucket>(7), TCompareResult::Less},
        BucketCompareRow{"RealNumeric", &CompareRealBucket, real({0x82, 0, 0, 0, 0, 0xA0}),
                         real({0x81, 0, 0, 0, 0, 0}), TCompareResult::Less},
        BucketCompareRow{"SingleNumeric", &CompareSingleBucket, make<TSingleBucket>(-0.5f),
                         make<TSingleBucket>(0.25f), TCompareResult::Less},
        BucketCompareRow{"DoubleNumeric", &CompareDoubleBucket, make<TDoubleBucket>(1e300),
                         make<TDoubleBucket>(-1e300), TCompareResult::Greater},
        BucketCompareRow{"ExtendedCarriesInt64", &CompareExtendedBucket,
                         make<TExtendedBucket>(Extended::fromInt64(std::numeric_limits<qint64>::max())),
                         make<TExtendedBucket>(Extended::fromInt64(std::numeric_limits<qint64>::max() - 1)),
                         TCompareResult::Greater},
        BucketCompareRow{"CompInt64", &CompareCompBucket, make<TCompBucket>(qint64(-5000000000LL)),
                         make<TCompBucket>(qint64(3)), TCompareResult::Less},
        BucketCompareRow{"DateTimeNumeric", &CompareDateTimeBucket, make<TDateTimeBucket>(45000.5),
                         make<TDateTimeBucket>(45000.25), TCompareResult::Greater}),
    [](const testing::TestParamInfo<BucketCompareRow>& info) { return std::string(info.param.name); });

TEST(BucketCompare, RefusesItemsThatAreNotBuckets)
{
    const TIntegerBucket bucket(1);
    const TStringCombo combo("x");
    EXPECT_THROW(CompareIntegerBucket(&bucket, &combo), EInvalidObjectType);
    // A null pointer is refused with the same exception as an object of another class.
    EXPECT_THROW(CompareExtendedBucket(nullptr, &bucket), EInvalidObjectType);
}

TEST(Bucket, ShortBufferReadsMissingBytesAsZero)
{
    // The single byte 05, read as a 32-bit integer, is filled up to 05 00 00 00, which is 5 in
    // little-endian order.
    const TBucket shortOne(QByteArray("\x05", 1));
    const TIntegerBucket five(5);
    EXPECT_EQ(CompareIntegerBucket(&shortOne, &five), TCompareResult::Equal);
    // Oversized data is cut to the limit; merely narrowing 70000 to 16 bits would give 4464.
    EXPECT_EQ(TBucket(QByteArray(70000, 'x')).Size(), TBucket::kMaxSize);
}

TEST(CompareHelpers, CollateStringsAndIgnoreCaseThroughTheCodePage)
{
    EXPECT_EQ(CompareStrings(QByteArray("Apple"), QByteArray("Banana")), TCompareResult::Less);
    EXPECT_EQ(CompareStrings(QByteArray("abc"), QByteArray("abc")), TCompareResult::Equal);
    // Only inequality is asserted, since which case sorts first depends on the collation.
    EXPECT_NE(CompareStrings(QByteArray("abc"), QByteArray("ABC")), TCompareResult::Equal);
    EXPECT_EQ(CompareTexts(QByteArray("abc"), QByteArray("ABC")), TCompareResult::Equal);
    // S with caron is 0x8A upper and 0x9A lower in windows-1252 only.
    EXPECT_EQ(CompareTexts(QByteArray("\x8A"), QByteArray("\x9A")), TCompareResult::Equal);
    EXPECT_EQ(CompareIntegers(-1, 1), TCompareResult::Less);
    // The difference of these two does not fit in 32 bits, so a result taken from the sign of a
    // subtraction would be wrong.
    EXPECT_EQ(CompareIntegers(std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()),
              TCompareResult::Greater);
}

} // namespace
