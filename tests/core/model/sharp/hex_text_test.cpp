/*
 * Checks the functions that write numbers, bits and text as characters into a block buffer and
 * read them back. The tests start from a buffer filled with the character 0, put a field at some
 * position and compare characters or values. Number and bit fields that do not fit in value, width
 * or position are refused with an exception, and a refused write leaves the buffer as it was. Text
 * is cut or padded instead, and the rule passed to a text read decides which special bytes become
 * printable characters.
 */
#include "core/model/sharp/hex_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace sharp;

// Places that start does not cover hold the character 0, so fields there read as zero. start is
// copied over the front as it is and must be no longer than kBlockBufferSize.
QByteArray block(const QByteArray& start = {})
{
    QByteArray buf(kBlockBufferSize, '0');
    std::copy(start.begin(), start.end(), buf.begin());
    return buf;
}

struct DecimalRow
{
    const char* name;
    // Counts the sign character too: a signed field of 6 holds five digits.
    int len;
    bool isSigned;
    qint64 value;
    const char* text;
};

class DecimalFieldTest : public ::testing::TestWithParam<DecimalRow>
{
};

TEST_P(DecimalFieldTest, WritesAndReadsBack)
{
    const DecimalRow& row = GetParam();
    QByteArray buf = block();
    BcdNumToBuf(buf, 10, row.len, row.isSigned, row.value);
    EXPECT_EQ(buf.mid(10, row.len).toStdString(), row.text);
    EXPECT_EQ(BcdNumFromBuf(buf, 10, row.len, row.isSigned), row.value);
}

INSTANTIATE_TEST_SUITE_P(HexText, DecimalFieldTest,
                         ::testing::Values(DecimalRow{"negative", 6, true, -12345, "12345D"},
                                           DecimalRow{"positive", 6, true, 12345, "123450"},
                                           DecimalRow{"zeroSigned", 3, true, 0, "000"},
                                           DecimalRow{"unsigned", 8, false, 1250, "00001250"},
                                           DecimalRow{"largest", 4, false, 9999, "9999"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HexText, DecimalReadsSignCharactersAndDigitValues)
{
    // B and D in the last place both read as negative and C as positive, although a write puts D
    // or 0 there.
    EXPECT_EQ(BcdNumFromBuf(block("12345B"), 0, 6, true), -12345);
    EXPECT_EQ(BcdNumFromBuf(block("12345C"), 0, 6, true), 12345);
    // A letter keeps its hexadecimal value inside a decimal field: 0 * 10 + 10 = 10.
    EXPECT_EQ(BcdNumFromBuf(block("0A"), 0, 2, false), 10);
    EXPECT_EQ(BcdNumFromBuf(block(), 0, 0, false), 0);
    EXPECT_EQ(HexDigitValue(' '), 32);
    EXPECT_EQ(HexDigitValue('F'), 15);
    // Lower case is not folded here: the character code 97 less 55 gives 42, just as F gives 70 -
    // 55 = 15.
    EXPECT_EQ(HexDigitValue('a'), 42);
}

TEST(HexText, ValuesThatDoNotFitAreRefusedNotCut)
{
    QByteArray buf = block();
    const QByteArray before = buf;
    EXPECT_THROW(BcdNumToBuf(buf, 0, 4, false, 123456), EFieldRange);
    EXPECT_THROW(BcdNumToBuf(buf, 0, 4, false, -1), EFieldRange);
    // The sign takes one of the three characters, which leaves -99 to 99.
    EXPECT_THROW(BcdNumToBuf(buf, 0, 3, true, -100), EFieldRange);
    EXPECT_THROW(BcdNumToBuf(buf, 0, 1, true, 0), EFieldRange);
    EXPECT_THROW(BinNumToBuf(buf, 0, 1, 16), EFieldRange);
    EXPECT_THROW(BinNumToBuf(buf, 0, 2, 256), EFieldRange);
    EXPECT_THROW(BinNumToBuf(buf, 0, 4, -1), EFieldRange);
    EXPECT_THROW(BitsToBuf(buf, 0, 6, 2, 4), EFieldRange);
    // The value 1 fits in two bits, but a group that starts at bit 7 would need bit 8, outside the
    // byte.
    EXPECT_THROW(BitsToBuf(buf, 0, 7, 2, 1), EFieldRange);
    EXPECT_EQ(buf, before);
    try {
        BcdNumToBuf(buf, 0, 2, false, 100);
    } catch (const EFieldRange& e) {
        EXPECT_STREQ(e.what(), "Value must be between 0 and 99.");
    }
}

// The longest fields a 64-bit number holds are read whole; a longer field, or characters that
// take the number past what it holds, are refused, never read into an overflowing number.
TEST(HexText, NumbersStopAtWhatA64BitIntegerHolds)
{
    const QByteArray nines(18, '9');
    EXPECT_EQ(BcdNumFromBuf(block(nines), 0, 18, false), 999999999999999999);
    // Nineteen characters are accepted here because the last one is the sign, leaving 18 digits.
    EXPECT_EQ(BcdNumFromBuf(block(nines + "D"), 0, 19, true), -999999999999999999);
    EXPECT_THROW(BcdNumFromBuf(block(nines + "9"), 0, 19, false), EFieldWidth);
    EXPECT_THROW(BcdNumFromBuf(block(), 0, 40, true), EFieldWidth);
    // The width of 18 is allowed, so the overflow has to be caught from the digit values
    // themselves.
    EXPECT_THROW(BcdNumFromBuf(block(QByteArray(18, '\xff')), 0, 18, false), EFieldRange);

    EXPECT_EQ(BinNumFromBuf(block("7FFFFFFFFFFFFFFF"), 0, 16), std::numeric_limits<qint64>::max());
    EXPECT_THROW(BinNumFromBuf(block("8000000000000000"), 0, 16), EFieldRange);
    EXPECT_THROW(BinNumFromBuf(block(), 0, 17), EFieldWidth);

    QByteArray buf = block();
    const QByteArray before = buf;
    BcdNumToBuf(buf, 0, 18, false, 999999999999999999);
    EXPECT_EQ(buf.left(18), nines);
    buf = before;
    // The value 1 would fit easily; the width of 19 digits is what is refused.
    EXPECT_THROW(BcdNumToBuf(buf, 0, 19, false, 1), EFieldWidth);
    EXPECT_THROW(BinNumToBuf(buf, 0, 18, 1), EFieldWidth);
    EXPECT_EQ(buf, before);
}

TEST(HexText, PositionsOutsideTheBlockAreRefused)
{
    QByteArray buf = block();
    EXPECT_THROW(BcdNumFromBuf(buf, 6000, 2, false), EBufferBounds);
    EXPECT_THROW(StrToBuf(buf, -1, 2, "A"), EBufferBounds);
    // The field starts inside the block, but four characters from 5999 run past its end.
    EXPECT_THROW(BinNumFromBuf(buf, 5999, 4), EBufferBounds);
}

TEST(HexText, HexNumbersAndBits)
{
    QByteArray buf = block();
    BinNumToBuf(buf, 0, 4, 300);
    EXPECT_EQ(buf.left(4), "012C");
    BinNumToBuf(buf, 4, 1, 10);
    EXPECT_EQ(buf.mid(4, 1), "A");
    BinNumToBuf(buf, 8, 10, 2147483647);
    EXPECT_EQ(buf.mid(8, 10), "007FFFFFFF");
    EXPECT_EQ(BinNumFromBuf(block("012c"), 0, 4), 300);
    // G counts as 0 in a hexadecimal field, while the A in a decimal field above counts as 10.
    EXPECT_EQ(BinNumFromBuf(block("0G"), 0, 2), 0);

    QByteArray bits = block("81");
    // 3 moved up to bit 4 is 30 hex; put into 81 it gives B1, so the bits outside the group stay.
    BitsToBuf(bits, 0, 4, 2, 3);
    EXPECT_EQ(bits.left(2), "B1");
    EXPECT_EQ(BitsFromBuf(bits, 0, 4, 2), 3);
    QByteArray at6 = block("00000000");
    BitsToBuf(at6, 6, 5, 2, 2);
    EXPECT_EQ(at6.mid(6, 2), "40");
    BoolToBuf(at6, 6, 0, true);
    EXPECT_EQ(at6.mid(6, 2), "41");
    EXPECT_TRUE(BoolFromBuf(at6, 6, 6));
    EXPECT_FALSE(BoolFromBuf(at6, 6, 5));
}

TEST(HexText, TextMapsTildeAndGraveAccent)
{
    QByteArray buf = block();
    StrToBuf(buf, 0, 10, "AB~");
    // Ten characters hold five bytes: the tilde is stored as FD and the two missing bytes as 00.
    EXPECT_EQ(buf.left(10), "4142FD0000");
    EXPECT_EQ(StrFromBuf(buf, 0, 10, TextRule::Program), QByteArray("AB~\0\0", 5));
    // Text longer than its field is cut without an error: six characters take the first three
    // bytes.
    StrToBuf(buf, 0, 6, "ABCDEF");
    EXPECT_EQ(buf.left(6), "414243");
    StrToBuf(buf, 0, 4, "`");
    EXPECT_EQ(buf.left(4), "FF00");

    const QByteArray ff = block("FFFD");
    // Program turns both bytes, Report leaves FF as it is and Options leaves FD as it is.
    EXPECT_EQ(StrFromBuf(ff, 0, 4, TextRule::Program), "`~");
    EXPECT_EQ(StrFromBuf(ff, 0, 4, TextRule::Report), "\xFF~");
    EXPECT_EQ(StrFromBuf(ff, 0, 4, TextRule::Options), "`\xFD");
}

TEST(HexText, SetFlagBits)
{
    quint8 b = 0;
    SetFlagBits(b, 1, 254, true);
    EXPECT_EQ(b, 1);
    b = 3;
    // 254 is the mask of the bits to keep, so clearing gives 3 & 254 = 2.
    SetFlagBits(b, 1, 254, false);
    EXPECT_EQ(b, 2);
}

} // namespace

namespace {

// Every byte a register text can hold comes back as it went, but for the two bytes that stand
// for "~" and "`".
TEST(HexText, EveryTextByteRoundTrips)
{
    QByteArray buf(sharp::kBlockBufferSize, '0');
    // Code 0 is left out, being the padding byte of short text. Code 126 is written as FD and read
    // back as a tilde, so code 253, written as the same FD, cannot come back as itself.
    for (int code = 1; code < 256; ++code) {
        const QByteArray text(1, char(code));
        sharp::StrToBuf(buf, 0, 2, text);
        const QByteArray back = sharp::StrFromBuf(buf, 0, 2, sharp::TextRule::Program);
        if (code == 253)
            EXPECT_EQ(back, "~");
        else if (code == 255)
            EXPECT_EQ(back, "`");
        else
            EXPECT_EQ(back, text) << "byte " << code;
    }
}

} // namespace
