/*
 * Checks the code that reads, writes and interprets two kinds of calendar line: calendar.txt
 * lines, which list schedules a number of days after a reference date, and auto scheduled sets,
 * which list schedules by a repeating rule. The tests start with the rule alone, as day offsets
 * from a base date, then cover parsing of lines and dates, whole files, and the schedule ids a day
 * collects. Inputs are literal lines and fixed dates, so a result can be checked against a
 * calendar. The tests that touch files or settings create a temporary data root first.
 */
#include "shell/calendar_routines.h"

#include "core/settings/settings_file.h"
#include "platform/base/locale_profile.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace CalendarRoutines;

using testsupport::s;

// Position 0 is Sunday: with the base on Sunday 1 March 2009, "1000000" is expected at offsets 0,
// 7 and 14. A text shorter than seven characters leaves the remaining weekdays unset.
WeekdayFlags flagsOf(const char* text)
{
    WeekdayFlags flags{};
    for (std::size_t i = 0; i < 7 && text[i] != '\0'; ++i)
        flags[i] = text[i] != '0';
    return flags;
}

// Turns the day bits into an ascending list, so a failed comparison prints day numbers. Offset 0
// is the base date itself.
std::vector<int> offsetsOf(const DaySet& days)
{
    std::vector<int> result;
    for (int i = 0; i < kDaySpan; ++i) {
        if (days.test(std::size_t(i)))
            result.push_back(i);
    }
    return result;
}

// One auto scheduled set looked at from one base date, and the offsets it falls on.
struct DaysCase
{
    const char* name;
    // The rule: 1 repeats by days, 2 by weeks, 3 by day of the month. What n and flags mean
    // depends on it.
    quint8 kind;
    // For kind 1 the step in days, where 0 means that the weekday flags decide instead; for kind 2
    // the step in weeks; for kind 3 the day of the month.
    quint8 n;
    QDate start;
    // Inclusive: a set from 10 to 12 March falls on offsets 9, 10 and 11 from 1 March.
    QDate end;
    const char* flags;
    // Offsets are counted from here, while the rhythm of the set is counted from its start. With a
    // step of 3 from 1 March, the days are the 1st, 4th, 7th and so on; seen from 5 March, the
    // first one left is the 7th, offset 2.
    QDate base;
    std::vector<int> offsets;
};

class AutoSetDaysTest : public ::testing::TestWithParam<DaysCase>
{
};

// In the two-week case the weeks are counted from the one that holds the start, Wednesday 4 March.
// Friday the 6th is offset 5; the next week is left out; Monday the 16th and Friday the 20th give
// 15 and 19; Monday the 30th gives 29, and the Friday after it lies past the end on the 31st.
TEST_P(AutoSetDaysTest, FallsOnTheDaysOfItsKind)
{
    const DaysCase& c = GetParam();
    EXPECT_EQ(offsetsOf(AutoSetDays(c.kind, c.n, c.start, c.end, flagsOf(c.flags), c.base)), c.offsets);
}

// 1 March 2009 is a Sunday.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AutoSetDaysTest,
    ::testing::Values(
        DaysCase{"EveryDayWithinItsDates",
                 1,
                 1,
                 QDate(2009, 3, 10),
                 QDate(2009, 3, 12),
                 "0000000",
                 QDate(2009, 3, 1),
                 {9, 10, 11}},
        DaysCase{"WeekdaysMondayToFriday",
                 1,
                 0,
                 QDate(2009, 3, 1),
                 QDate(2009, 3, 14),
                 "0111110",
                 QDate(2009, 3, 1),
                 {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
        DaysCase{"EveryThirdDayFromTheFirst",
                 1,
                 3,
                 QDate(2009, 3, 1),
                 QDate(2009, 3, 20),
                 "0000000",
                 QDate(2009, 3, 1),
                 {0, 3, 6, 9, 12, 15, 18}},
        DaysCase{"EveryThirdDayFromALaterBase",
                 1,
                 3,
                 QDate(2009, 3, 1),
                 QDate(2009, 3, 20),
                 "0000000",
                 QDate(2009, 3, 5),
                 {2, 5, 8, 11, 14}},
        // Starts on Wednesday 4 March: its week's Monday is before the start, its Friday is not.
        DaysCase{"EverySecondWeekMondayAndFriday",
                 2,
                 2,
                 QDate(2009, 3, 4),
                 QDate(2009, 3, 31),
                 "0100010",
                 QDate(2009, 3, 1),
                 {5, 15, 19, 29}},
        DaysCase{"EveryWeek",
                 2,
                 1,
                 QDate(2009, 3, 1),
                 QDate(2009, 3, 21),
                 "1000000",
                 QDate(2009, 3, 1),
                 {0, 7, 14}},
        DaysCase{"DayThirtyOneSkipsApril",
                 3,
                 31,
                 QDate(2009, 1, 1),
                 QDate(2009, 12, 31),
                 "0000000",
                 QDate(2009, 3, 1),
                 {30}},
        DaysCase{"EndBeforeTheBase",
                 1,
                 1,
                 QDate(2009, 1, 1),
                 QDate(2009, 2, 28),
                 "0000000",
                 QDate(2009, 3, 1),
                 {}},
        DaysCase{"StartAfterTheSpan",
                 1,
                 1,
                 QDate(2009, 5, 2),
                 QDate(2009, 12, 31),
                 "0000000",
                 QDate(2009, 3, 1),
                 {}}),
    [](const ::testing::TestParamInfo<DaysCase>& info) { return std::string(info.param.name); });

TEST(ParseAutoSet, ReadsEachKindAndKeepsWhatTheKindDoesNotGive)
{
    // One object takes all the lines of this test in turn, which is what lets it show which fields
    // a later line leaves as they were.
    AutoSet set;
    ParseAutoSet(u"01/05/2009,12/31/2009,2,2,0100100", set);
    EXPECT_EQ(set.Start, QDate(2009, 1, 5));
    EXPECT_EQ(set.End, QDate(2009, 12, 31));
    EXPECT_EQ(set.Kind, 2);
    EXPECT_EQ(set.N, 2);
    EXPECT_EQ(set.Flags, flagsOf("0100100"));

    // Kind 3 gives no flags: those of the line before stay.
    ParseAutoSet(u"02/01/2009,03/01/2009,3,31", set);
    EXPECT_EQ(set.Kind, 3);
    EXPECT_EQ(set.N, 31);
    EXPECT_EQ(set.Start, QDate(2009, 2, 1));
    EXPECT_EQ(set.Flags, flagsOf("0100100"));

    ParseAutoSet(u"02/01/2009,03/01/2009,1,1", set);
    EXPECT_EQ(set.Kind, 1);
    EXPECT_EQ(set.N, 1);
    // N may have more than one digit.
    ParseAutoSet(u"02/01/2009,03/01/2009,1,14", set);
    EXPECT_EQ(set.N, 14);
    // Any character other than "0" selects its weekday.
    ParseAutoSet(u"02/01/2009,03/01/2009,1,0,x000001", set);
    // With N at 0 the flags field is required and replaces the flags kept so far.
    EXPECT_EQ(set.N, 0);
    EXPECT_EQ(set.Flags, flagsOf("1000001"));
}

// The refused lines cover an empty text, a missing or non-numeric N, an impossible date, an
// unknown kind, a weekly step of 0, flags that are too short or absent where the kind needs them,
// and a day number of 300.
TEST(ParseAutoSet, RefusesLinesThatDoNotFollowTheFormat)
{
    for (const char16_t* text :
         {u"", u"01/05/2009,12/31/2009,1", u"13/45/2009,12/31/2009,1,1", u"01/05/2009,12/31/2009,4,1",
          u"01/05/2009,12/31/2009,2,0,0100100", u"01/05/2009,12/31/2009,2,2,01",
          u"01/05/2009,12/31/2009,1,0,011", u"01/05/2009,12/31/2009,3,300", u"01/05/2009,12/31/2009,1,0",
          u"01/05/2009,12/31/2009,1,x"}) {
        AutoSet set;
        // None of the lines holds kind 7, so a parser that stored the kind before finding a later
        // fault would show up here.
        set.Kind = 7;
        EXPECT_THROW(ParseAutoSet(text, set), CalendarLineError) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(set.Kind, 7) << "a refused line changes nothing";
    }
}

TEST(CalendarDates, AlwaysCarryFourDigitYears)
{
    EXPECT_EQ(CalendarDateText(QDate(2009, 3, 15)), s("03/15/2009"));
    EXPECT_EQ(ParseCalendarDate(u"03/15/2009"), QDate(2009, 3, 15));
    // The reference line may hold a time as well.
    EXPECT_EQ(ParseCalendarDate(u"03/15/2009 4:05:00 PM"), QDate(2009, 3, 15));
    // The default format puts the month first, so 15 is read as a month and the date is refused.
    EXPECT_EQ(ParseCalendarDate(u"15/03/2009"), std::nullopt);

    base::LocaleProfile twoDigits;
    // A two-digit year in the locale's short format must not reach the text: 2009 and 1998 are
    // written in full and so come back in the right century.
    twoDigits.setShortDateFormat(s("dd.MM.yy"));
    base::ScopedLocaleOverride locale(twoDigits);
    EXPECT_EQ(CalendarDateText(QDate(2009, 3, 15)), s("15.03.2009"));
    EXPECT_EQ(CalendarDateText(QDate(1998, 3, 15)), s("15.03.1998"));
    EXPECT_EQ(ParseCalendarDate(u"15.03.2009"), QDate(2009, 3, 15));
    EXPECT_EQ(ParseCalendarDate(u"15.03.1998"), QDate(1998, 3, 15));
}

TEST(CalendarFiles, AreWrittenAndReadWholeWithCrLf)
{
    testsupport::TempDataRoot root;
    const QString path = QDir(root.root()).filePath(QString::fromLatin1(kCalendarFile));
    EXPECT_EQ(ReadCalendarFile(path), QStringList()) << "a missing file reads as empty";

    // The inner tab belongs to a line's content, and the accented letter shows which encoding the
    // file uses.
    const QStringList lines{s("03/10/2009"), s("2=Daily"), s("5=Daily\tWeekly"), s("7=Caf\u00e9")};
    WriteCalendarFile(path, lines);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, the last one included, and the accented letter takes the single
    // byte E9, where UTF-8 would take two.
    EXPECT_EQ(file.readAll(), QByteArray("03/10/2009\r\n2=Daily\r\n5=Daily\tWeekly\r\n7=Caf\xe9\r\n"));
    file.close();
    EXPECT_EQ(ReadCalendarFile(path), lines);

    // An empty list must still replace the file; if the write were skipped, the old lines would be
    // read again.
    WriteCalendarFile(path, {});
    EXPECT_EQ(QFile(path).size(), 0);
    EXPECT_EQ(ReadCalendarFile(path), QStringList());

    // A file whose lines end in LF alone reads the same.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The last line has no line end, yet it must not be lost.
    file.write("03/10/2009\n2=Daily");
    file.close();
    EXPECT_EQ(ReadCalendarFile(path), (QStringList{s("03/10/2009"), s("2=Daily")}));
}

// The number before "=" counts days from the reference date on the first line: 10 March plus 5 is
// the 15th, so that day gets Daily and Weekly.
TEST(CalendarForDay, AppendsTheIdsEnteredForTheDay)
{
    const QStringList lines{s("03/10/2009"), s("2=Daily"), s("5=Daily\tWeekly")};
    // The two outputs behave differently: the list is added to, so "Earlier" stays, while the text
    // is replaced.
    QStringList dayList{s("Earlier")};
    QString text = s("old");
    CalendarForDay(lines, dayList, QDate(2009, 3, 15), text);
    EXPECT_EQ(dayList, (QStringList{s("Earlier"), s("Daily"), s("Weekly")}));
    EXPECT_EQ(text, s("Daily\tWeekly"));

    dayList.clear();
    // The 13th is offset 3, which has no line. The text must be emptied then, or it would still
    // show the ids of the day asked for before.
    CalendarForDay(lines, dayList, QDate(2009, 3, 13), text);
    EXPECT_TRUE(dayList.isEmpty());
    EXPECT_TRUE(text.isEmpty());

    // Neither an empty file nor one with a reference date alone is an error.
    CalendarForDay({}, dayList, QDate(2009, 3, 15), text);
    CalendarForDay({s("03/10/2009")}, dayList, QDate(2009, 3, 10), text);
    EXPECT_TRUE(dayList.isEmpty());
}

TEST(CalendarForDay, SkipsAndNotesWhatItCannotRead)
{
    Notes notes;
    QStringList dayList;
    QString text;
    // A bad line costs only itself: the line for offset 5 after the two unreadable ones still
    // counts.
    CalendarForDay({s("03/10/2009"), s("two=Daily"), s("no equals"), s("5=Weekly")}, dayList,
                   QDate(2009, 3, 15), text, &notes);
    EXPECT_EQ(dayList, QStringList{s("Weekly")});
    EXPECT_EQ(notes, (QStringList{s("This line of calendar.txt cannot be read: two=Daily"),
                                  s("This line of calendar.txt cannot be read: no equals")}));

    notes.clear();
    dayList.clear();
    // Without a reference date no offset can be turned into a day, so the readable line is ignored
    // too and a single note covers the file.
    CalendarForDay({s("sometime"), s("5=Weekly")}, dayList, QDate(2009, 3, 15), text, &notes);
    EXPECT_TRUE(dayList.isEmpty());
    EXPECT_EQ(notes, QStringList{s("The reference date of calendar.txt cannot be read: sometime")});
}

TEST(AutoSetsForDay, AppendsTheMembersOfEverySetOnTheDayOnce)
{
    const QStringList ids{s("Daily"), s("Morning"), s("Night"), s("Weekly")};
    // 16 March 2009 is a Monday.
    const QStringList lines{
        s("night\tMorning=01/05/2009,12/31/2009,1,0,0111110"),
        s("Weekly=01/01/2009,03/15/2009,1,1"), // ended the day before
        s("Ghost\tDaily\tMORNING=03/16/2009,03/16/2009,1,1"),
        s("Weekly=03/17/2009,12/31/2009,1,1"), // starts the day after
        s("Daily=03/01/2009,12/31/2009,3,17"), // another day of the month
    };
    QStringList dayList{s("Weekly")};
    QString text;
    AutoSetsForDay(lines, ids, dayList, QDate(2009, 3, 16), 0, text);
    // Ids come out in the order and spelling of the known ids, not of the line: "night" before
    // "Morning" gives Morning, then Night. Weekly was there already, Morning is not repeated by
    // the third line, and Ghost is no known id.
    EXPECT_EQ(dayList, (QStringList{s("Weekly"), s("Morning"), s("Night"), s("Daily")}));
    // The text is the left side of the last set that falls on the day, exactly as written, unknown
    // names included.
    EXPECT_EQ(text, s("Ghost\tDaily\tMORNING"));

    dayList.clear();
    // Offset 1 asks about the 17th while the day stays the 16th. The third set covers the 16th
    // alone and drops out, day 17 of the month brings in Daily, and Weekly stays out because its
    // start is after the 16th.
    AutoSetsForDay(lines, ids, dayList, QDate(2009, 3, 16), 1, text);
    // Start and end are held against the day itself, the offset only against the set's days.
    EXPECT_EQ(dayList, (QStringList{s("Morning"), s("Night"), s("Daily")}));
    EXPECT_EQ(text, s("Daily"));
}

TEST(AutoSetsForDay, SkipsLinesItCannotReadAndNotesMembersBeyondTheFirst256)
{
    QStringList ids;
    // The ids run from S000 to S299, so the number in a name equals its position: S280 is at
    // position 280, past the last usable one, 255.
    for (int i = 0; i < 300; ++i)
        ids.append(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
    const QStringList lines{s("S001=no dates"), s("S002\tS280=03/01/2009,03/31/2009,1,1")};
    QStringList dayList;
    QString text;
    Notes notes;
    AutoSetsForDay(lines, ids, dayList, QDate(2009, 3, 16), 0, text, &notes);
    EXPECT_EQ(dayList, QStringList{s("S002")});
    EXPECT_EQ(notes, (QStringList{s("This auto scheduled set cannot be read: S001=no dates"),
                                  s("S280 is beyond the first 256 schedules and cannot run from a set")}));

    // The second argument picks the line by its index from 0. Bits in the result are positions in
    // the id list, so S002 sets bit 2 and S280 sets none.
    const ScheduleSet members = AutoSetMembers(lines, 1, ids);
    EXPECT_EQ(members.count(), 1u);
    EXPECT_TRUE(members.test(2));
}

TEST(CalendarSettings, ReadTheirDefaultsAndKeepOnlyTheTimeOfDayOfTheStart)
{
    testsupport::TempDataRoot root;
    // Nothing has been written to the new data root yet, so this reads the defaults.
    CalendarSettings read = ReadCalendarSettings();
    EXPECT_FALSE(read.Active);
    EXPECT_EQ(read.StartTimeMs, 0);
    EXPECT_EQ(read.LastTimeRan, 0.0);

    auto file = settings::OpenSettingsFile(QString::fromLatin1(kSettingsSection));
    file->writeBool(s("Active"), true);
    // The value counts days: the whole 2 is dropped and 0.25 of a day is 6 hours, or 21,600,000
    // ms.
    file->writeFloat(s("Start Time"), 2.25);
    file->writeFloat(s("Last Time Ran"), 39887.5);
    read = ReadCalendarSettings();
    EXPECT_TRUE(read.Active);
    EXPECT_EQ(read.StartTimeMs, 6 * 3600 * 1000);
    // Unlike the start time, this value is a moment, so its whole days are kept.
    EXPECT_EQ(read.LastTimeRan, 39887.5);
}

} // namespace
