/*
 * Checks how a value is brought into the form of a field: cut, rounded, parsed, made blank, or
 * refused with InvalidValue. One list of accepted inputs and one of refused inputs each run
 * through both entry points: coerceValue, which returns the result, and coerceInto, which writes
 * it into a slot that already holds something. The two must agree, and a refusal must leave the
 * slot alone. The StorageText tests cover the text form of dates and timestamps, which has to sort
 * in time order and read back as the same moment.
 */
#include "platform/db/field_value.h"

#include "platform/db/errors.h"
#include "platform/db/table_def.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace db {
namespace {

// One accepted input. size counts for the kinds that are cut, such as Alpha and Bytes; the Memo
// case gives 1 and still keeps its six characters. An invalid QVariant in expected means that the
// field comes out blank.
struct CoerceCase
{
    const char* name;
    FieldKind kind;
    int size;
    QVariant input;
    QVariant expected;
};

class CoerceValueTest : public ::testing::TestWithParam<CoerceCase>
{
};

TEST_P(CoerceValueTest, GivesTheFieldsForm)
{
    const CoerceCase& c = GetParam();
    const FieldDef def{QStringLiteral("F"), c.kind, c.size, false, {}};
    EXPECT_EQ(coerceValue(def, c.input), c.expected);
}

// A row's slot gets the same, whatever the row before left there.
TEST_P(CoerceValueTest, GivesTheSameIntoASlot)
{
    const CoerceCase& c = GetParam();
    const FieldDef def{QStringLiteral("F"), c.kind, c.size, false, {}};
    // The earlier contents cover an empty slot, values of several types and the expected value
    // itself, so a result that depended on what was left in the slot would show.
    for (const QVariant& before : {QVariant(), QVariant(qint64(7)), QVariant(1.5),
                                   QVariant(QStringLiteral("OLD")), QVariant(true), c.expected}) {
        QVariant slot = before;
        coerceInto(slot, def, c.input);
        EXPECT_EQ(slot, c.expected) << "after " << before.toString().toStdString();
        // QVariant's == can call numbers of different types equal, such as 1 and 1.0, so the type
        // is compared on its own.
        EXPECT_EQ(slot.typeId(), c.expected.typeId());
    }
}

// Texts with a zero inside are built with an explicit length, as they would otherwise end at the
// zero and test nothing: "AB\0CD" is given as 5 units and yields AB. An int variant that is null
// becomes blank, not 0. Zero bytes end an Alpha but survive in the byte kinds: 0, 1, 2 is cut to
// 0, 1 by a Bytes size of 2 and stays whole as Binary.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CoerceValueTest,
    ::testing::Values(
        CoerceCase{"AlphaEndsAtFirstZero", FieldKind::Alpha, 10, QString::fromUtf16(u"AB\0CD", 5),
                   QStringLiteral("AB")},
        CoerceCase{"AlphaEndsAtZeroPastEight", FieldKind::Alpha, 20, QString::fromUtf16(u"ABCDEFGHIJ\0K", 12),
                   QStringLiteral("ABCDEFGHIJ")},
        CoerceCase{"AlphaOfSixteenKept", FieldKind::Alpha, 16, QStringLiteral("ABCDEFGHIJKLMNOP"),
                   QStringLiteral("ABCDEFGHIJKLMNOP")},
        CoerceCase{"AlphaCutToSize", FieldKind::Alpha, 3, QStringLiteral("ABCDEF"), QStringLiteral("ABC")},
        CoerceCase{"EmptyAlphaIsBlank", FieldKind::Alpha, 3, QString(), QVariant()},
        CoerceCase{"LeadingZeroAlphaIsBlank", FieldKind::Alpha, 3, QString(QChar(0)), QVariant()},
        CoerceCase{"MemoKeepsLength", FieldKind::Memo, 1, QStringLiteral("ABCDEF"), QStringLiteral("ABCDEF")},
        CoerceCase{"LongIntFromText", FieldKind::LongInt, 0, QStringLiteral(" 42 "), QVariant(qint64(42))},
        CoerceCase{"LongIntRoundsHalfToEven", FieldKind::LongInt, 0, QVariant(2.5), QVariant(qint64(2))},
        CoerceCase{"LongIntFromInt", FieldKind::LongInt, 0, QVariant(-42), QVariant(qint64(-42))},
        CoerceCase{"ShortFromInt", FieldKind::Short, 0, QVariant(-32768), QVariant(qint64(-32768))},
        CoerceCase{"IntIsBlankWhenNull", FieldKind::Short, 0, QVariant(QMetaType::fromType<int>()),
                   QVariant()},
        CoerceCase{"ShortFromBool", FieldKind::Short, 0, QVariant(true), QVariant(qint64(1))},
        CoerceCase{"MoneyFromText", FieldKind::Money, 0, QStringLiteral("12.34"), QVariant(12.34)},
        CoerceCase{"LogicalFromText", FieldKind::Logical, 0, QStringLiteral("False"), QVariant(false)},
        CoerceCase{"DateFromIsoText", FieldKind::Date, 0, QStringLiteral("2007-03-05"),
                   QVariant(QDate(2007, 3, 5))},
        CoerceCase{"DateFromTimestamp", FieldKind::Date, 0, QDateTime(QDate(2007, 3, 5), QTime(14, 7, 9)),
                   QVariant(QDate(2007, 3, 5))},
        CoerceCase{"TimestampFromText", FieldKind::Timestamp, 0, QStringLiteral("2007-03-05 14:07:09.250"),
                   QVariant(QDateTime(QDate(2007, 3, 5), QTime(14, 7, 9, 250)))},
        CoerceCase{"TimeFromText", FieldKind::Time, 0, QStringLiteral("01:00:00"), QVariant(QTime(1, 0))},
        CoerceCase{"BytesCutToSize", FieldKind::Bytes, 2, QByteArray("\0\1\2", 3),
                   QVariant(QByteArray("\0\1", 2))},
        CoerceCase{"BinaryKeepsZeros", FieldKind::Binary, 0, QByteArray("\0\1\2", 3),
                   QVariant(QByteArray("\0\1\2", 3))}),
    [](const ::testing::TestParamInfo<CoerceCase>& info) { return std::string(info.param.name); });

// One refused input with the complete message it must raise. Rejected text is quoted in the
// message, while a number out of range stands bare and is followed by the allowed range.
struct RefusedCase
{
    const char* name;
    FieldKind kind;
    QVariant input;
    const char* text;
};

class CoerceRefusalTest : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(CoerceRefusalTest, RefusesWithTheFieldsName)
{
    const FieldDef def{QStringLiteral("Count"), GetParam().kind, 0, false, {}};
    // Caught by hand because the message is compared, not just the type of the exception.
    try {
        coerceValue(def, GetParam().input);
        FAIL() << "no error";
    } catch (const InvalidValue& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8(GetParam().text));
    }
}

// Refused, a slot keeps what it held.
TEST_P(CoerceRefusalTest, LeavesTheSlotAsItWas)
{
    const FieldDef def{QStringLiteral("Count"), GetParam().kind, 0, false, {}};
    // Text is a form that none of the refused kinds produces, so even a partly written result
    // would be noticed.
    QVariant slot(QStringLiteral("BEFORE"));
    EXPECT_THROW(coerceInto(slot, def, GetParam().input), InvalidValue);
    EXPECT_EQ(slot, QVariant(QStringLiteral("BEFORE")));
}

// Numbers out of range are refused, not wrapped: 40000 forced into 16 bits would be stored as
// -25536. In LongIntOutOfRange, 1 shifted by 33 is 8589934592, which needs more than 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CoerceRefusalTest,
    ::testing::Values(
        RefusedCase{"TextInLongInt", FieldKind::LongInt, QStringLiteral("abc"),
                    "'abc' is not a valid integer value for field 'Count'."},
        RefusedCase{"ShortOutOfRange", FieldKind::Short, QVariant(40000),
                    "40000 is not a valid value for field 'Count'. The allowed range is -32768 to 32767."},
        RefusedCase{"LongIntOutOfRange", FieldKind::LongInt, QVariant(qint64(1) << 33),
                    "8589934592 is not a valid value for field 'Count'. The allowed range is -2147483648 to "
                    "2147483647."},
        RefusedCase{"TextInNumber", FieldKind::Number, QStringLiteral("1,5x"),
                    "'1,5x' is not a valid floating point value for field 'Count'."},
        RefusedCase{"BadDate", FieldKind::Date, QStringLiteral("2007-13-45"),
                    "'2007-13-45' is not a valid date value for field 'Count'."},
        RefusedCase{"BadLogical", FieldKind::Logical, QStringLiteral("maybe"),
                    "'maybe' is not a valid logical value for field 'Count'."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The year 999 tests the padding: text order would put an unpadded "999-" after "2007-", because 9
// is greater than 2. Its 6 milliseconds must survive the way back.
TEST(StorageText, SortsAsTimeAndReadsBack)
{
    const QDateTime early(QDate(999, 1, 2), QTime(3, 4, 5, 6));
    const QDateTime late(QDate(2007, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(timestampToStorage(late), QStringLiteral("2007-03-05 14:07:09.000"));
    EXPECT_LT(timestampToStorage(early), timestampToStorage(late));
    EXPECT_EQ(timestampFromStorage(timestampToStorage(early)), early);
    // Malformed text gives an invalid value, not a guess: here a letter inside the hour, then a
    // year of two digits.
    EXPECT_FALSE(timestampFromStorage(u"2007-03-05 1x:07:09").isValid());
    EXPECT_FALSE(dateFromStorage(u"07-03-05").isValid());
}

// The sequence repeats a stamp, changes only the millisecond, goes back to an earlier stamp and
// jumps from March to July, where the local offset from UTC may differ. A reader that wrongly
// carried something over from its previous call would fail here.
TEST(StorageText, ReadsEachStampAsItsOwnLocalMomentWhenStampsRepeatAndAlternate)
{
    const QDateTime a(QDate(2007, 3, 5), QTime(14, 7, 9));
    const QDateTime b(QDate(2007, 3, 5), QTime(14, 7, 9, 1));
    const QDateTime c(QDate(2024, 7, 1), QTime(14, 7, 9));
    for (const QDateTime& moment : {a, a, b, a, c, c, a}) {
        const QDateTime read = timestampFromStorage(timestampToStorage(moment));
        EXPECT_EQ(read, moment);
        // QDateTime compares moments, so a value read as UTC would still be equal wherever local
        // time coincides with UTC. The time spec and the clock time are therefore checked
        // separately.
        EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(read.time(), moment.time());
    }
}

} // namespace
} // namespace db
