/*
 * Checks that inflate gives back exactly what deflate was given, and that it throws zip::Error for
 * bytes that are damaged, followed by others or not of the claimed size.
 */
#include "platform/zip/zlib_stream.h"

#include <gtest/gtest.h>

TEST(ZlibStream, InflatesWhatItDeflatedAtEveryLevel)
{
    QByteArray data;
    for (int i = 0; i < 70000; ++i)
        data += char('A' + i % 23);
    // Level 0 stores the bytes uncompressed in blocks of at most 65535, so these 70000 need more
    // than one block.
    for (int level : {0, 1, 6, 9})
        EXPECT_EQ(zip::inflate(zip::deflate(data, level), data.size()), data) << level;
    EXPECT_EQ(zip::inflate(zip::deflate({}), 0), QByteArray());
}

struct BadStreamCase
{
    const char* name;
    int cut;          // bytes taken off the end of the stream
    qint64 claimed;   // the size the stream is said to give
    bool garbageTail; // bytes after the stream's end
};

class ZlibStreamRefuses : public ::testing::TestWithParam<BadStreamCase>
{
};

TEST_P(ZlibStreamRefuses, AStreamThatDoesNotGiveExactlyItsSize)
{
    const QByteArray data(5000, 'x');
    QByteArray stream = zip::deflate(data);
    stream.chop(GetParam().cut);
    if (GetParam().garbageTail)
        stream += "junk";
    EXPECT_THROW(zip::inflate(stream, GetParam().claimed), zip::Error);
}

// A zlib stream ends in a four-byte checksum, so the truncated one lacks only that. Four gigabytes
// is 2 to the 32nd, which would become 0 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    ZlibStream, ZlibStreamRefuses,
    ::testing::Values(BadStreamCase{"Truncated", 4, 5000, false}, BadStreamCase{"ClaimsLess", 0, 4999, false},
                      BadStreamCase{"ClaimsMore", 0, 5001, false},
                      BadStreamCase{"ClaimsFourGigabytes", 0, qint64(4) << 30, false},
                      BadStreamCase{"TrailingBytes", 0, 5000, true}, BadStreamCase{"Negative", 0, -1, false}),
    [](const ::testing::TestParamInfo<BadStreamCase>& info) { return std::string(info.param.name); });

TEST(ZlibStream, RefusesBytesThatAreNoStream)
{
    EXPECT_THROW(zip::inflate(QByteArray("not a zlib stream at all"), 10), zip::Error);
}
