/*
 * Checks LocaleProfile, which writes and reads dates, times and numbers in its own formats, and
 * base::localeProfile(), which gives the profile in force. The defaults are compared with a
 * European profile, and reading is tested mostly as the reverse of writing. A ScopedLocaleOverride
 * puts another profile in force until its scope ends. Text that does not fit the profile gives an
 * empty optional.
 */
#include "platform/base/locale_profile.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using base::LocaleProfile;

// Differs from the defaults in the order of the date, the 24-hour time and both separators, so a
// reader or writer that falls back to the defaults shows. The currency settings stay as they are.
LocaleProfile european()
{
    LocaleProfile p;
    p.setShortDateFormat(QStringLiteral("dd.MM.yyyy"));
    p.setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    p.setDecimalSeparator(u',');
    p.setThousandSeparator(u'.');
    return p;
}

TEST(LocaleProfile, DefaultsAreTheUnitedStatesFormats)
{
    const LocaleProfile us;
    EXPECT_EQ(us.dateText(QDate(2007, 6, 1)), QStringLiteral("06/01/2007"));
    EXPECT_EQ(us.timeText(QTime(14, 7, 9)), QStringLiteral("2:07:09 PM"));
    // Hour 0 is written as 12 AM on the 12-hour clock.
    EXPECT_EQ(us.timeText(QTime(0, 5, 0)), QStringLiteral("12:05:00 AM"));
    EXPECT_EQ(us.decimalSeparator(), QChar(u'.'));
    EXPECT_EQ(us.thousandSeparator(), QChar(u','));
    EXPECT_EQ(us.currencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(us.currencyDecimals(), 2);
}

TEST(LocaleProfile, DateTimeLeavesMidnightOutAndReadsBack)
{
    const LocaleProfile us;
    const QDateTime afternoon(QDate(2007, 6, 1), QTime(14, 7, 9));
    const QDateTime midnight(QDate(2007, 6, 1), QTime(0, 0));
    EXPECT_EQ(us.dateTimeText(afternoon), QStringLiteral("06/01/2007 2:07:09 PM"));
    EXPECT_EQ(us.dateTimeText(midnight), QStringLiteral("06/01/2007"));
    EXPECT_EQ(us.parseDateTime(us.dateTimeText(afternoon)), afternoon);
    // A date alone reads as its midnight, so leaving that time out loses nothing.
    EXPECT_EQ(us.parseDateTime(us.dateTimeText(midnight)), midnight);
    // Typed without leading zeros.
    EXPECT_EQ(us.parseDate(u"6/1/2007"), QDate(2007, 6, 1));
    EXPECT_FALSE(us.parseDate(u"2007-06-01").has_value());
    // The date by itself is fine, but a bad time refuses the whole text.
    EXPECT_FALSE(us.parseDateTime(u"06/01/2007 25:00:00 PM").has_value());
    EXPECT_FALSE(us.dateTimeText(QDateTime()).size());
}

TEST(LocaleProfile, AnotherProfileWritesAndReadsItsOwnForms)
{
    const LocaleProfile p = european();
    const QDateTime moment(QDate(2007, 6, 1), QTime(14, 7, 9));
    EXPECT_EQ(p.dateTimeText(moment), QStringLiteral("01.06.2007 14:07:09"));
    EXPECT_EQ(p.parseDateTime(u"01.06.2007 14:07:09"), moment);
    EXPECT_EQ(p.parseNumber(u"12,5"), 12.5);
    // The other separator is no decimal point here: "12.5" is not a plain number.
    EXPECT_FALSE(p.parseNumber(u"12.5").has_value());
    EXPECT_EQ(LocaleProfile().parseNumber(u" -0.25 "), -0.25);
    EXPECT_FALSE(LocaleProfile().parseNumber(u"abc").has_value());
}

// Short plain decimals take a quick road; every road must give the double the full reader gives.
TEST(LocaleProfile, NumbersReadAsTheFullReaderReadsThem)
{
    const LocaleProfile us;
    // Beside short prices stand a number of 17 digits and one with an exponent, which
    // Decimal::parse would refuse. The results must be equal to the last bit.
    for (const char* text : {"0", "12.50", "-0.1", "0.29", "4.35", "19.99", "999999999999.99", "123456789012345",
                             "1234567890123456.5", "0.000000000000001", "1e5", "-7.", ".5", "3"}) {
        bool ok = false;
        const double expected = QString::fromLatin1(text).toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        EXPECT_EQ(us.parseNumber(QString::fromLatin1(text)), expected) << text;
    }
    for (const char* text : {"", "-", ".", "1.2.3", "1,5", "12a", "--1"})
        EXPECT_FALSE(us.parseNumber(QString::fromLatin1(text)).has_value()) << text;
}

TEST(LocaleProfile, OverridesNestAndFallBackToTheInstalledProfile)
{
    EXPECT_EQ(base::localeProfile(), LocaleProfile());
    {
        base::ScopedLocaleOverride outer(european());
        EXPECT_EQ(base::localeProfile().decimalSeparator(), QChar(u','));
        {
            LocaleProfile inner;
            // Enough to tell this profile from the other two, which both have 2 decimals.
            inner.setCurrencyDecimals(3);
            base::ScopedLocaleOverride scoped(inner);
            EXPECT_EQ(base::localeProfile().currencyDecimals(), 3);
        }
        // The end of the inner scope brings back the outer override, not the installed profile.
        EXPECT_EQ(base::localeProfile(), european());
    }
    EXPECT_EQ(base::localeProfile(), LocaleProfile());
}

// A two-digit year reads as 19xx by default, and in the hundred years from the first year a caller
// gives: by the pattern reader and by Qt's reader of a form with month names alike.
struct TwoDigitYearCase
{
    const char* name;
    const char* format;
    const char16_t* text;
    int firstYear; // 0: the default reading
    QDate date;    // null: no date
};

class LocaleProfileTwoDigitYears : public ::testing::TestWithParam<TwoDigitYearCase>
{
};

TEST_P(LocaleProfileTwoDigitYears, ReadInTheirWindow)
{
    const TwoDigitYearCase& c = GetParam();
    LocaleProfile p;
    p.setShortDateFormat(QString::fromLatin1(c.format));
    // 0 selects the call without a first year; it is not passed on as a year.
    const std::optional<QDate> read =
        c.firstYear == 0 ? p.parseDate(c.text) : p.parseDate(c.text, c.firstYear);
    EXPECT_EQ(read.value_or(QDate()), c.date);
}

// With 1980 as first year the window runs to 2079: 80 gives 1980, 03 gives 2003 and 79 gives 2079.
// The century has to be settled before the day is judged, since 2/29/00 is no date in 1900. In the
// last row the quoted yy is plain text, so the 1903 read by yyyy must stay.
INSTANTIATE_TEST_SUITE_P(
    Forms, LocaleProfileTwoDigitYears,
    ::testing::Values(
        TwoDigitYearCase{"Default", "M/d/yy", u"1/15/03", 0, QDate(1903, 1, 15)},
        TwoDigitYearCase{"InTheWindow", "M/d/yy", u"1/15/03", 1980, QDate(2003, 1, 15)},
        TwoDigitYearCase{"FirstOfTheWindow", "M/d/yy", u"1/1/80", 1980, QDate(1980, 1, 1)},
        TwoDigitYearCase{"LastOfTheWindow", "M/d/yy", u"12/31/79", 1980, QDate(2079, 12, 31)},
        // 1900 was no leap year, 2000 was.
        TwoDigitYearCase{"LeapDayOf2000", "M/d/yy", u"2/29/00", 1980, QDate(2000, 2, 29)},
        TwoDigitYearCase{"FourDigitsStayAsTheyAre", "M/d/yyyy", u"1/15/1903", 1980, QDate(1903, 1, 15)},
        TwoDigitYearCase{"MonthNames", "dd-MMM-yy", u"15-Jan-03", 1980, QDate(2003, 1, 15)},
        TwoDigitYearCase{"MonthNamesDefault", "dd-MMM-yy", u"25-Dec-99", 0, QDate(1999, 12, 25)},
        TwoDigitYearCase{"QuotedLettersAreNoYear", "dd-MMM-yyyy 'yy'", u"15-Jan-1903 yy", 1980,
                         QDate(1903, 1, 15)}),
    [](const ::testing::TestParamInfo<TwoDigitYearCase>& info) { return std::string(info.param.name); });

} // namespace
