/*
 * Checks the codec that turns field values into bytes of a block buffer and back, along with the
 * record count of a block, the option slots and the conversion between date-times and day numbers.
 * Tables of cases feed the parameterised tests, which write a value, compare the raw bytes and
 * read the value back. The buffers come from one helper that pads them to the full block size, so
 * a write past a field shows up among the zeros. Refusals are checked by exception type, in places
 * by exact text, and by the buffer staying unchanged.
 */
#include "core/model/tecr_fnct.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>

namespace {

// Pads the given bytes with zeros to the block size the codec checks positions against. A plain
// string literal ends at its first zero byte when it becomes a QByteArray, so prefixes that
// contain zeros are passed through fromHex.
QByteArray block(QByteArray prefix = {})
{
    prefix.resize(tEcrFnct::kBlockBufferSize, '\0');
    return prefix;
}

// --- Records per block ---------------------------------------------------------------------------

struct RecsCase
{
    const char* name;
    qint32 len;
    qint32 recSize;
    // Together with recSize this gives the "expecting" figure of the refusal text: 5 records of 10
    // bytes make 50.
    qint32 maxRecs;
    std::optional<qint32> recs; // none: refused
    // Compared only when recs is empty; the rows that give a count leave it at the default.
    const char* message = "";
};

class RecsInThisBlock : public ::testing::TestWithParam<RecsCase>
{
};

TEST_P(RecsInThisBlock, CountsWholeRecordsOrRefuses)
{
    const RecsCase& c = GetParam();
    const tEcrFnct fnct;
    if (c.recs.has_value()) {
        EXPECT_EQ(fnct.RecsInThisBlock(c.len, c.recSize, c.maxRecs), *c.recs);
        // Leaves before the try block, which treats a call that returns normally as a failure.
        return;
    }
    try {
        fnct.RecsInThisBlock(c.len, c.recSize, c.maxRecs);
        FAIL() << "no ERecMismatch";
    } catch (const ERecMismatch& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// A length passes when it is a whole number of records and no more than maxRecs: 30 / 10 gives 3,
// 25 leaves a remainder of 5, and 60 is whole but makes 6 records. A length of -1 is reported as
// 9999. With a record size of 0, length 0 still counts as 0 records and length 4 is refused, so
// neither case may divide by the size.
INSTANTIATE_TEST_SUITE_P(
    Blocks, RecsInThisBlock,
    ::testing::Values(RecsCase{"Empty", 0, 10, 5, 0}, RecsCase{"Full", 50, 10, 5, 5}, RecsCase{"Partial", 30, 10, 5, 3},
                      RecsCase{"NotWhole", 25, 10, 5, std::nullopt, "Block Size Mismatch, got: 25  expecting: 50"},
                      RecsCase{"TooMany", 60, 10, 5, std::nullopt, "Block Size Mismatch, got: 60  expecting: 50"},
                      RecsCase{"NegativeIs9999", -1, 10, 5, std::nullopt, "Block Size Mismatch, got: 9999  expecting: 50"},
                      RecsCase{"NoRecordSize", 4, 0, 5, std::nullopt, "Block Size Mismatch, got: 4  expecting: 0"},
                      RecsCase{"NoRecordSizeEmpty", 0, 0, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Packed decimals -----------------------------------------------------------------------------

struct BcdCase
{
    const char* name;
    // Length in bytes, two decimal digits to the byte. A signed field gives its last half byte to
    // the sign, so 2 bytes hold 4 digits unsigned but 3 signed.
    int len;
    bool isSigned;
    qint64 value;
    QByteArray bytes;
};

class BcdCodec : public ::testing::TestWithParam<BcdCase>
{
};

TEST_P(BcdCodec, WritesAndReadsTheSameBytes)
{
    const BcdCase& c = GetParam();
    const tEcrFnct fnct;
    // The field starts at offset 2, behind two nonzero guard bytes; the zero that follows the
    // field is the guard on the other side.
    QByteArray buf = block("\xAA\xAA");
    fnct.BcdNumToBuf(buf, 2, c.len, c.isSigned, c.value);
    EXPECT_EQ(buf.mid(2, c.len).toHex(' '), c.bytes.toHex(' '));
    EXPECT_EQ(buf.left(2), QByteArray("\xAA\xAA")) << "bytes before the field were touched";
    EXPECT_EQ(buf.at(2 + c.len), '\0') << "bytes after the field were touched";
    // Reads from the buffer just written, so the decoder is checked against the bytes already
    // compared above.
    EXPECT_EQ(fnct.BcdNumFromBuf(buf, 2, c.len, c.isSigned), c.value);
}

// Signed 123 becomes the digits 1, 2, 3 and the sign C, giving 12 3C; -123 ends in D instead.
// 65535 lies above the 9999 that two bytes hold in decimal, yet it is accepted and stored as FF
// FF, and those bytes read back as 65535 instead of failing as bad digits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BcdCodec,
    ::testing::Values(BcdCase{"Zero", 2, false, 0, QByteArray::fromHex("0000")},
                      BcdCase{"FourDigits", 2, false, 1234, QByteArray::fromHex("1234")},
                      BcdCase{"LeadingZeros", 3, false, 507, QByteArray::fromHex("000507")},
                      BcdCase{"Max", 2, false, 9999, QByteArray::fromHex("9999")},
                      BcdCase{"FFFFMarker", 2, false, 65535, QByteArray::fromHex("FFFF")},
                      BcdCase{"SignedPositive", 2, true, 123, QByteArray::fromHex("123C")},
                      BcdCase{"SignedNegative", 2, true, -123, QByteArray::fromHex("123D")},
                      BcdCase{"SignedOneByte", 1, true, -7, QByteArray::fromHex("7D")},
                      BcdCase{"EighteenDigits", 9, false, 123456789012345678LL, QByteArray::fromHex("123456789012345678")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BcdNumFromBuf, ReadsAnySignNibbleButDAsPositive)
{
    const tEcrFnct fnct;
    // The digits are 0, 5, 0 and the last half byte is the sign, so 05 0F reads as 50. Neither F
    // nor B makes the number negative.
    EXPECT_EQ(fnct.BcdNumFromBuf(block(QByteArray::fromHex("050F")), 0, 2, true), 50);
    EXPECT_EQ(fnct.BcdNumFromBuf(block(QByteArray::fromHex("050B")), 0, 2, true), 50);
}

struct RangeCase
{
    const char* name;
    int len;
    bool isSigned;
    qint64 value;
    // The whole exception text, which carries the refused value and both limits of the field.
    const char* message;
};

class BcdRange : public ::testing::TestWithParam<RangeCase>
{
};

// A value the field cannot hold is refused with its range, never wrapped or cut.
TEST_P(BcdRange, RefusesWithTheRangeAndLeavesTheBuffer)
{
    const RangeCase& c = GetParam();
    const tEcrFnct fnct;
    // Nonzero bytes under the field make a partial write visible, even one that stores zeros
    // before the range check fails.
    QByteArray buf = block(QByteArray::fromHex("4242424242"));
    const QByteArray before = buf;
    try {
        fnct.BcdNumToBuf(buf, 0, c.len, c.isSigned, c.value);
        FAIL() << "no EValueOutOfRange";
    } catch (const EValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(buf, before);
}

// The limits follow from the digit count: 2 bytes give 9999 unsigned and 999 signed, 3 bytes give
// 999999, and 9 signed bytes leave 17 digits. The smallest qint64 has no positive counterpart, so
// an encoder that negated the value before checking its range would overflow.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BcdRange,
    ::testing::Values(RangeCase{"OneTooMany", 2, false, 10000, "Value 10000 must be between 0 and 9999."},
                      RangeCase{"NegativeUnsigned", 2, false, -1, "Value -1 must be between 0 and 9999."},
                      RangeCase{"SignedHigh", 2, true, 1000, "Value 1000 must be between -999 and 999."},
                      RangeCase{"SignedLow", 2, true, -1000, "Value -1000 must be between -999 and 999."},
                      RangeCase{"ThreeBytes", 3, false, 1000000, "Value 1000000 must be between 0 and 999999."},
                      RangeCase{"Int64Min", 9, true, std::numeric_limits<qint64>::min(),
                                "Value -9223372036854775808 must be between -99999999999999999 and 99999999999999999."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EValueOutOfRange, NamesTheFieldWhenTheEncoderKnowsIt)
{
    const tEcrFnct fnct;
    QByteArray buf = block();
    try {
        // The encoder knows only offsets and lengths. inField runs it and lets the exception leave
        // with the field's name attached, which changes the text from "Value 12345" to "Value for
        // Price 1".
        inField(QStringLiteral("Price 1"), [&] { fnct.BcdNumToBuf(buf, 0, 2, false, 12345); });
        FAIL() << "no EValueOutOfRange";
    } catch (const EValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Value for Price 1 must be between 0 and 9999.");
        EXPECT_EQ(e.field(), QStringLiteral("Price 1"));
        // The text with a field name no longer shows the refused value, but the exception still
        // carries it.
        EXPECT_EQ(e.value(), 12345);
    }
    // A field with decimals speaks its own unit, not the register's whole digits.
    try {
        // With 2 decimal places the four-byte limit of 99999999 is shown as 999999.99. The value
        // here has nine digits, one more than the field holds.
        inField(QStringLiteral("Price 1"), 2, [&] { fnct.BcdNumToBuf(buf, 0, 4, false, 123456789); });
        FAIL() << "no EValueOutOfRange";
    } catch (const EValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Value for Price 1 must be between 0.00 and 999999.99.");
        EXPECT_EQ(e.places(), 2);
    }
}

// --- Field positions outside the block ------------------------------------------------------------

TEST(tEcrFnctLayout, NeverReadsOrWritesOutsideTheBuffer)
{
    const tEcrFnct fnct;
    QByteArray buf = block();
    const int end = tEcrFnct::kBlockBufferSize;
    // The positions cover the ways out of the block: a field that starts inside and runs past the
    // end, a negative offset, and a start exactly at the end.
    EXPECT_THROW(fnct.BcdNumFromBuf(buf, end - 1, 2, false), EFieldLayout);
    EXPECT_THROW(fnct.BcdNumToBuf(buf, -1, 2, false, 1), EFieldLayout);
    EXPECT_THROW(fnct.StrFromBuf(buf, end - 3, 4), EFieldLayout);
    EXPECT_THROW(fnct.StrToBuf(buf, end, 1, "A"), EFieldLayout);
    EXPECT_THROW(fnct.BitsFromBuf(buf, end, 0, 1), EFieldLayout);
    EXPECT_THROW(fnct.BoolToBuf(buf, end, 0, true), EFieldLayout);
    EXPECT_THROW(fnct.BcdNumFromBuf(buf, 0, 10, false), EFieldLayout) << "20 digits do not fit a number";
    // The last two bytes are still a valid field, which pins the bounds check to the exact end.
    EXPECT_NO_THROW(fnct.BcdNumToBuf(buf, end - 2, 2, false, 99));
    EXPECT_EQ(buf.size(), end) << "the buffer grew";
}

// --- Dates and times -----------------------------------------------------------------------------

struct DateCase
{
    const char* name;
    QByteArray bytes; // 3 packed bytes
    // Selects the byte order: 0 is year, month, day; 1 is month, day, year; 2 is day, month, year.
    int format;
    QDate date;
};

class DateCodec : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DateCodec, ReadsAndWritesTheFormat)
{
    const DateCase& c = GetParam();
    const tEcrFnct fnct;
    // Reading starts from the case's own bytes and writing goes to a fresh buffer, so an error in
    // one direction cannot cancel the same error in the other.
    EXPECT_EQ(fnct.DateFromBuf(block(c.bytes), 0, 3, c.format), c.date);
    QByteArray buf = block();
    fnct.DateToBuf(buf, 0, 3, c.format, c.date);
    EXPECT_EQ(buf.left(3).toHex(), c.bytes.toHex());
}

// Two-digit years fall in the range 1990 to 2089: 90 reads as 1990, 99 as 1999, 24 as 2024 and 89
// as 2089. Three zero bytes stand for a null QDate in both directions.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateCodec,
    ::testing::Values(DateCase{"YYMMDD1999", QByteArray::fromHex("991231"), 0, QDate(1999, 12, 31)},
                      DateCase{"YYMMDD2089", QByteArray::fromHex("891231"), 0, QDate(2089, 12, 31)},
                      DateCase{"YYMMDD1990", QByteArray::fromHex("900101"), 0, QDate(1990, 1, 1)},
                      DateCase{"MMDDYY", QByteArray::fromHex("031524"), 1, QDate(2024, 3, 15)},
                      DateCase{"DDMMYY", QByteArray::fromHex("150324"), 2, QDate(2024, 3, 15)},
                      DateCase{"ZeroIsNoDate", QByteArray::fromHex("000000"), 0, QDate()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateFromBuf, RefusesImpossibleDates)
{
    const tEcrFnct fnct;
    // 99 13 32 has month 13 and day 32. The next value, 24 02 30, has parts that are each in
    // range, but February 2024 has no day 30.
    EXPECT_THROW(fnct.DateFromBuf(block(QByteArray::fromHex("991332")), 0, 3, 0), EConvertError);
    EXPECT_THROW(fnct.DateFromBuf(block(QByteArray::fromHex("240230")), 0, 3, 0), EConvertError);
    // Another format reads day, month and year 0: no date unless the number is 0.
    EXPECT_THROW(fnct.DateFromBuf(block(QByteArray::fromHex("240315")), 0, 3, 7), EConvertError);
    EXPECT_EQ(fnct.DateFromBuf(block(), 0, 3, 7), QDate());
}

TEST(DateToBuf, WritesNothingForAnotherFormat)
{
    const tEcrFnct fnct;
    // The nonzero pattern shows that a date in format 3 leaves the bytes alone instead of clearing
    // them.
    QByteArray buf = block(QByteArray::fromHex("424242"));
    fnct.DateToBuf(buf, 0, 3, 3, QDate(2024, 3, 15));
    EXPECT_EQ(buf.left(3).toHex(), QByteArray("424242"));
}

TEST(TimeCodec, ReadsAndWritesHoursAndMinutes)
{
    const tEcrFnct fnct;
    QByteArray buf = block();
    fnct.TimeToBuf(buf, 0, 2, QTime(23, 59));
    EXPECT_EQ(buf.left(2).toHex(), QByteArray("2359"));
    EXPECT_EQ(fnct.TimeFromBuf(buf, 0, 2), QTime(23, 59));
    // Zero bytes are midnight, a valid time, whereas zero bytes in a date field mean no date.
    EXPECT_EQ(fnct.TimeFromBuf(block(), 0, 2), QTime(0, 0));
    // The limits are checked part by part: hour 24 is refused even with minute 0, and so is minute
    // 60 in an otherwise valid hour.
    EXPECT_THROW(fnct.TimeFromBuf(block(QByteArray::fromHex("2400")), 0, 2), EConvertError);
    EXPECT_THROW(fnct.TimeFromBuf(block(QByteArray::fromHex("1260")), 0, 2), EConvertError);
}

// --- Bits, flags and text --------------------------------------------------------------------------

TEST(BitsCodec, ChangesOnlyItsGroup)
{
    const tEcrFnct fnct;
    QByteArray buf = block(QByteArray::fromHex("FF"));
    // Three bits from bit 2 cover the mask 1C. Starting from FF, clearing them leaves E3, and 010
    // shifted up by 2 adds 08, which gives EB, or 11101011.
    fnct.BitsToBuf(buf, 0, 2, 3, 0b010);
    EXPECT_EQ(quint8(buf.at(0)), 0b11101011);
    EXPECT_EQ(fnct.BitsFromBuf(buf, 0, 2, 3), 0b010);
    EXPECT_EQ(fnct.BitsFromBuf(buf, 0, 5, 3), 0b111);
    try {
        fnct.BitsToBuf(buf, 0, 2, 3, 8);
        FAIL() << "8 does not fit three bits";
    } catch (const EValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Value 8 must be between 0 and 7.");
    }
    // The value 0 fits any width, so the refusal can come only from the position.
    EXPECT_THROW(fnct.BitsToBuf(buf, 0, 6, 3, 0), EFieldLayout) << "bits 6 to 8 leave the byte";
}

TEST(BoolCodec, TakesTheBitModulo32)
{
    const tEcrFnct fnct;
    QByteArray buf = block();
    // 35 modulo 32 is 3, so the byte becomes 08.
    fnct.BoolToBuf(buf, 0, 35, true); // bit 3
    EXPECT_EQ(quint8(buf.at(0)), 0x08);
    EXPECT_TRUE(fnct.BoolFromBuf(buf, 0, 3));
    EXPECT_TRUE(fnct.BoolFromBuf(buf, 0, 35));
    // 12 modulo 32 stays 12, which is above bit 7: the write changes nothing, and reading that bit
    // gives false instead of an exception.
    fnct.BoolToBuf(buf, 0, 12, true); // a byte has no bit 12
    EXPECT_EQ(quint8(buf.at(0)), 0x08);
    EXPECT_FALSE(fnct.BoolFromBuf(buf, 0, 12));
    fnct.BoolToBuf(buf, 0, 3, false);
    EXPECT_EQ(quint8(buf.at(0)), 0x00);
}

TEST(StrCodec, StoresTildeAs253AndPadsWithZeros)
{
    const tEcrFnct fnct;
    // Seven X bytes surround a field of five at offset 1, so offsets 0 and 6 show whether the
    // padding stays inside the field.
    QByteArray buf = block(QByteArray("XXXXXXX"));
    fnct.StrToBuf(buf, 1, 5, "A~B");
    // The length is given because the expected bytes contain zeros, and the literal is split so
    // that the B is not taken as another hex digit of the escape.
    EXPECT_EQ(buf.left(7), QByteArray("X" "A\xFD" "B\0\0" "X", 7));
    EXPECT_EQ(fnct.StrFromBuf(buf, 1, 5), QByteArray("A~B"));
    fnct.StrToBuf(buf, 1, 2, "LONGER");
    // Only L and O fit in two bytes, and no terminator follows them. The B at offset 3 is left
    // from the earlier write.
    EXPECT_EQ(buf.mid(1, 3), QByteArray("LOB"));
    EXPECT_EQ(fnct.StrFromBuf(buf, 1, 2), QByteArray("LO")) << "reads at most MaxLen bytes";
}

// --- Options --------------------------------------------------------------------------------------

TEST(tEcrFnctOptions, HoldTenEachAndRefuseOtherIndexes)
{
    tEcrFnct fnct;
    // Valid indexes run from 0 to 9, and a slot that was not set reads as 0; 10 and -1 throw
    // instead of touching a neighbouring slot.
    fnct.SetIntOpt(9, -5);
    fnct.SetCompOpt(0, std::numeric_limits<qint64>::max());
    EXPECT_EQ(fnct.GetIntOpt(9), -5);
    EXPECT_EQ(fnct.GetCompOpt(0), std::numeric_limits<qint64>::max());
    EXPECT_EQ(fnct.GetIntOpt(0), 0);
    EXPECT_THROW(fnct.SetIntOpt(10, 1), std::out_of_range);
    EXPECT_THROW(fnct.GetCompOpt(-1), std::out_of_range);
}

// --- Stored times ---------------------------------------------------------------------------------

TEST(StoredTimes, CountDaysFromTheEndOf1899)
{
    // An invalid QDateTime is stored as 0, so the number 0 has to read back as invalid and not as
    // midnight on day zero.
    EXPECT_EQ(dateTimeToDays(QDateTime()), 0.0);
    EXPECT_FALSE(dateTimeFromDays(0.0).isValid()) << "0 means never";
    // Day zero is 30 December 1899: two days later is 1 January 1900, and the half day is noon.
    EXPECT_EQ(dateTimeToDays(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(dateTimeFromDays(2.5), QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    // Before day zero the time of day still counts forwards.
    EXPECT_EQ(dateTimeFromDays(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The whole part goes back one day from 30 December and the .25 is added to it as 06:00, so
    // the number is not a plain count of elapsed time below zero.
    EXPECT_EQ(dateTimeToDays(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    const QDateTime moment(QDate(2024, 3, 15), QTime(9, 30, 12, 345));
    // A day number held as a double is inexact for most times of day, so the way back has to round
    // to the same millisecond for this to compare equal.
    EXPECT_EQ(dateTimeFromDays(dateTimeToDays(moment)), moment);
}

} // namespace
