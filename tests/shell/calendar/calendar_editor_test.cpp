/*
 * Tests the calendar model without any window: schedules entered by hand on days, days filled by
 * automatic sets, and a colour for each combination of schedules. Most tests open the model from
 * text lines on a fake clock, change it, then finish and compare the lines it gives back. Those
 * lines begin with a reference date, and each later line counts its days from it. The last tests
 * cover two functions that need no open model: dropping sets whose schedules are gone, and laying
 * out the day grid.
 */
#include "shell/calendar/calendar_editor.h"

#include "tests/support/fake_clock.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <set>

namespace {

using base::WinColor;
using calendar::CalendarEditor;
using namespace std::chrono_literals;

using testsupport::s;

QString editorDate(int y, int m, int d)
{
    return CalendarRoutines::CalendarDateText(QDate(y, m, d));
}

// Colours are stored as decimal numbers, so 0x8080FF becomes 8421631.
QString colorLine(const char* ids, quint32 color)
{
    return s(ids) + u'=' + QString::number(color);
}

// The positions matter: Daily is 0, Weekly 1 and Night 2 in the schedule sets, and the IDs of a
// day are listed in this order.
const QStringList kIds = {s("Daily"), s("Weekly"), s("Night")};

// The model on a fake clock: Tuesday 10 March 2009, 09:30.
class CalendarEditorTest : public ::testing::Test
{
protected:
    void open(const QStringList& calendar = {}, const QStringList& colors = {},
              const QStringList& autoSets = {})
    {
        m_editor.Open(kIds, calendar, colors, autoSets);
    }

    // The offset in the window of a date.
    int dayOf(int y, int m, int d) const { return int(m_editor.BaseDate().daysTo(QDate(y, m, d))); }

    // Builds a set from positions in kIds, so set({0}) stands for Daily alone.
    CalendarEditor::ScheduleSet set(std::initializer_list<int> positions) const
    {
        CalendarEditor::ScheduleSet result;
        for (int p : positions)
            result.set(std::size_t(p));
        return result;
    }

    // Declared before the model, so the date is already faked when the model is built.
    testsupport::FakeClock m_clock{QDateTime(QDate(2009, 3, 10), QTime(9, 30))};
    // Colours the next draws will return, in order. A test that expects a draw fills it
    // beforehand.
    std::deque<quint32> m_draws;
    // Takes the place of the random source. A draw from an empty queue fails the test but does not
    // stop it, so the second check returns 0 rather than read the front of an empty queue.
    CalendarEditor m_editor{[this](quint32) {
        EXPECT_FALSE(m_draws.empty()) << "a colour was drawn that the test did not expect";
        if (m_draws.empty())
            return quint32(0);
        const quint32 value = m_draws.front();
        m_draws.pop_front();
        return value;
    }};
};

TEST_F(CalendarEditorTest, WritesOneLinePerDayCountedFromToday)
{
    open();
    // The ID is found without regard to case and written as the schedule list spells it.
    ASSERT_TRUE(m_editor.AddSchedule(dayOf(2009, 3, 12), s("daily")));
    ASSERT_TRUE(m_editor.AddSchedule(dayOf(2009, 3, 15), s("Weekly")));
    ASSERT_TRUE(m_editor.AddSchedule(dayOf(2009, 3, 15), s("Daily")));
    EXPECT_FALSE(m_editor.AddSchedule(dayOf(2009, 3, 16), s("Ghost")));
    m_editor.Finish();
    // The 12th and 15th are 2 and 5 days after the 10th. Weekly was added first, yet Daily
    // precedes it as in kIds.
    EXPECT_EQ(m_editor.CalendarLines(), (QStringList{editorDate(2009, 3, 10), s("2=Daily"), s("5=Daily\tWeekly")}));
}

TEST_F(CalendarEditorTest, ClosingAnEmptyCalendarLeavesItEmpty)
{
    open();
    // With no entries not even the reference date is written.
    m_editor.Finish();
    EXPECT_TRUE(m_editor.CalendarLines().isEmpty());
    EXPECT_TRUE(m_editor.ColorSchemes().isEmpty());
    EXPECT_TRUE(m_editor.AutoSets().isEmpty());
}

TEST_F(CalendarEditorTest, LoadsTheWindowFromAnOlderReferenceAndKeepsLinesOutsideIt)
{
    // Written on 5 March: the 12th, the 8th (gone by now), a day beyond the window, and a day of
    // the window naming a schedule that no longer exists.
    open({editorDate(2009, 3, 5), s("7=Daily\tGhost"), s("3=Weekly"), s("100=Weekly\tGhost"), s("9=Ghost")});
    // The 12th is 7 days after the old reference and keeps Daily, without the unknown Ghost. The
    // 14th named only Ghost and so ends up empty.
    EXPECT_EQ(m_editor.DaySchedules(dayOf(2009, 3, 12)), QStringList{s("Daily")});
    EXPECT_EQ(m_editor.EnteredSet(dayOf(2009, 3, 12)), set({0}));
    EXPECT_TRUE(m_editor.DaySet(dayOf(2009, 3, 14)).none());
    m_editor.Finish();
    // 5 March + 100 days is 13 June, 95 days from today; the unknown ID vanishes only inside the
    // window.
    EXPECT_EQ(m_editor.CalendarLines(),
              (QStringList{editorDate(2009, 3, 10), s("95=Weekly\tGhost"), s("2=Daily")}));
}

// The ID differs in case only, so it counts as present. The call still succeeds, and the day must
// not get the schedule twice.
TEST_F(CalendarEditorTest, DroppingAScheduleADayCarriesLeavesTheDayUnchanged)
{
    open({editorDate(2009, 3, 10), s("1=Daily")});
    const int day = dayOf(2009, 3, 11);
    const QStringList before = m_editor.CalendarLines();
    ASSERT_TRUE(m_editor.AddSchedule(day, s("DAILY")));
    EXPECT_EQ(m_editor.DaySchedules(day), QStringList{s("Daily")});
    EXPECT_EQ(m_editor.CalendarLines(), before);
}

TEST_F(CalendarEditorTest, EntriesOnBothWindowsSurviveMovingAndPastDaysDisappear)
{
    open();
    ASSERT_TRUE(m_editor.AddSchedule(dayOf(2009, 3, 12), s("Daily")));
    m_editor.Next();
    // One step moves the window by two months. Offsets from dayOf follow the new base date, so
    // they have to be computed after each move.
    EXPECT_EQ(m_editor.BaseDate(), QDate(2009, 5, 10));
    EXPECT_TRUE(m_editor.CanGoBack());
    ASSERT_TRUE(m_editor.AddSchedule(dayOf(2009, 5, 20), s("Night")));
    m_editor.Prev();
    EXPECT_EQ(m_editor.BaseDate(), QDate(2009, 3, 10));
    // The window is back at today, and there is no going back beyond that.
    EXPECT_FALSE(m_editor.CanGoBack());
    EXPECT_EQ(m_editor.DaySchedules(dayOf(2009, 3, 12)), QStringList{s("Daily")});
    m_editor.Next();
    EXPECT_EQ(m_editor.DaySchedules(dayOf(2009, 5, 20)), QStringList{s("Night")});
    m_editor.Prev();
    m_editor.Finish();
    const QStringList written = m_editor.CalendarLines();
    // 20 May is 71 days after 10 March: 21 days left in March, 30 in April and 20 in May. It lies
    // outside the window on display, and such lines come before those of the window.
    EXPECT_EQ(written, (QStringList{editorDate(2009, 3, 10), s("71=Night"), s("2=Daily")}));

    // A week later the 12th is past: opened and closed again, only the 20 May entry is left,
    // counted from the new today.
    m_clock.advance(std::chrono::hours(24 * 7));
    // The new today is 17 March, so the count to 20 May falls from 71 to 64.
    m_editor.Open(kIds, written, {}, {});
    EXPECT_EQ(m_editor.BaseDate(), QDate(2009, 3, 17));
    m_editor.Finish();
    EXPECT_EQ(m_editor.CalendarLines(), (QStringList{editorDate(2009, 3, 17), s("64=Night")}));
}

TEST_F(CalendarEditorTest, AutoScheduledSetsFillTheirDaysAndStayAfterClear)
{
    // Weekdays from the 9th to the 20th for Night.
    open({editorDate(2009, 3, 10), s("2=Daily")}, {},
         {s("Night=") + editorDate(2009, 3, 9) + u',' + editorDate(2009, 3, 20) + s(",1,0,0111110")});
    EXPECT_EQ(m_editor.DaySchedules(dayOf(2009, 3, 12)), (QStringList{s("Daily"), s("Night")}));
    // DaySchedules joins entries made by hand with those of the sets, while EnteredSet holds only
    // the former; Night is therefore missing here.
    EXPECT_EQ(m_editor.EnteredSet(dayOf(2009, 3, 12)), set({0}));
    EXPECT_TRUE(m_editor.DaySet(dayOf(2009, 3, 14)).none()); // Saturday
    EXPECT_EQ(m_editor.DaySchedules(dayOf(2009, 3, 20)), QStringList{s("Night")});
    // The 23rd is a Monday, but the set ended on the 20th.
    EXPECT_TRUE(m_editor.DaySet(dayOf(2009, 3, 23)).none());

    m_editor.Clear();
    EXPECT_EQ(m_editor.DaySchedules(dayOf(2009, 3, 12)), QStringList{s("Night")});
    EXPECT_TRUE(m_editor.EnteredSet(dayOf(2009, 3, 12)).none());
    EXPECT_EQ(m_editor.AutoSets().size(), 1);
    m_editor.Finish();
    // Days filled by a set are not written as calendar lines; they come from the set each time.
    EXPECT_TRUE(m_editor.CalendarLines().isEmpty());
}

TEST_F(CalendarEditorTest, ANewCombinationTakesTheFirstFreePaletteColourAndUnusedSchemesGo)
{
    open({}, {colorLine("Daily", 0x8080FF), colorLine("Weekly\tNight", 0x123456)});
    const int day = dayOf(2009, 3, 11);
    ASSERT_TRUE(m_editor.AddSchedule(day, s("Daily")));
    // The stored scheme supplies this colour, so nothing is drawn or taken from the palette.
    EXPECT_EQ(m_editor.DayColor(day), WinColor(0x8080FF));
    // No day carries Weekly and Night any more.
    EXPECT_EQ(m_editor.ColorSchemes(), QStringList{colorLine("Daily", 0x8080FF)});

    ASSERT_TRUE(m_editor.AddSchedule(day, s("Night")));
    // The first palette colour still belongs to the Daily scheme, so the new combination gets the
    // next one.
    EXPECT_EQ(m_editor.DayColor(day), WinColor(0x80FFFF));
    m_editor.PruneColorSchemes();
    // The day now carries both schedules, which leaves no day with Daily alone, and that scheme
    // goes.
    EXPECT_EQ(m_editor.ColorSchemes(), QStringList{colorLine("Daily\tNight", 0x80FFFF)});
}

TEST_F(CalendarEditorTest, SchemesKeptByLinesOutsideTheWindowAndBySets)
{
    open(
        {editorDate(2009, 3, 10), s("100=Weekly")},
        {colorLine("Weekly", 1), colorLine("Night", 2), colorLine("Daily", 3), colorLine("Daily\tWeekly", 4)},
        {s("Night=") + editorDate(2010, 1, 1) + u',' + editorDate(2010, 2, 1) + s(",1,1")});
    m_editor.PruneColorSchemes();
    EXPECT_EQ(m_editor.ColorSchemes(), (QStringList{colorLine("Weekly", 1), colorLine("Night", 2)}));
}

TEST_F(CalendarEditorTest, OnceThePaletteIsUsedUpTheColourIsDrawnUntilItIsFree)
{
    // Every palette colour has a scheme, each kept by a day of the window that carries it.
    QStringList ids;
    for (int i = 0; i < 25; ++i)
        ids.append(QStringLiteral("S%1").arg(i));
    QStringList calendar{editorDate(2009, 3, 10)};
    QStringList colors;
    for (int i = 0; i < 24; ++i) {
        // arg replaces both places at once, giving "0=S0", "1=S1" and so on: one schedule for each
        // day.
        calendar.append(QStringLiteral("%1=S%1").arg(i));
        colors.append(QStringLiteral("S%1=%2").arg(i).arg(CalendarEditor::kPalette[std::size_t(i)]));
    }
    calendar.append(s("30=S24"));
    // The draw queue is still empty here, so opening must not draw; the missing colour is chosen
    // when the day is asked for it.
    m_editor.Open(ids, calendar, colors, {});
    // The selected day's colour, then one in use, then a free one.
    m_draws = {CalendarEditor::kSelectedDayColor, CalendarEditor::kPalette[0], 0x00ABCDEF};
    EXPECT_EQ(m_editor.DayColor(30), WinColor(0x00ABCDEF));
    // All three values were used, so the first two were tried and turned down.
    EXPECT_TRUE(m_draws.empty());
    EXPECT_EQ(m_editor.ColorSchemes().last(), QStringLiteral("S24=%1").arg(0x00ABCDEF));
}

TEST_F(CalendarEditorTest, ColoursAreRefusedWhenReservedOrInUse)
{
    open({editorDate(2009, 3, 10), s("1=Daily"), s("2=Weekly")});
    const int day = dayOf(2009, 3, 11);
    // Asking for the colours is what creates the two schemes, so the order of these calls decides
    // which day gets the first palette colour.
    EXPECT_EQ(m_editor.DayColor(day), WinColor(0x8080FF));
    EXPECT_EQ(m_editor.DayColor(day + 1), WinColor(0x80FFFF));
    for (quint32 reserved : {0xFFFFFFu, 0xD6E9D7u, 0xFFFF00u})
        EXPECT_EQ(m_editor.SetDayColor(day, WinColor(reserved)), CalendarEditor::ColorChoice::Reserved)
            << reserved;
    EXPECT_EQ(m_editor.SetDayColor(day, WinColor(0x80FFFF)), CalendarEditor::ColorChoice::InUse);
    // Scheme 1 is Weekly, and the colour it asks for belongs to Daily. The same rules hold whether
    // a colour is set through a day or through its scheme.
    EXPECT_EQ(m_editor.ChangeSchemeColor(1, WinColor(0x8080FF)), CalendarEditor::ColorChoice::InUse);
    EXPECT_EQ(m_editor.SetDayColor(day, WinColor(0x010203)), CalendarEditor::ColorChoice::Accepted);
    EXPECT_EQ(m_editor.ChangeSchemeColor(1, WinColor(0x030201)), CalendarEditor::ColorChoice::Accepted);
    EXPECT_EQ(m_editor.ColorSchemes(),
              (QStringList{colorLine("Daily", 0x010203), colorLine("Weekly", 0x030201)}));
    EXPECT_EQ(m_editor.DayColor(day), WinColor(0x010203));
}

TEST_F(CalendarEditorTest, DeletingASchemeDeletesTheDaysAndSetsOfExactlyItsCombination)
{
    const QString setPart = u'=' + editorDate(2009, 3, 1) + u',' + editorDate(2009, 12, 31) + s(",3,15");
    open({editorDate(2009, 3, 10), s("1=Daily\tWeekly"), s("2=Daily"), s("200=Weekly\tDaily")},
         {colorLine("Daily\tWeekly", 0x8080FF), colorLine("Daily", 0x80FFFF)},
         {s("Daily\tWeekly") + setPart, s("Daily") + setPart});
    m_editor.DeleteScheme(0);
    EXPECT_EQ(m_editor.AutoSets(), QStringList{s("Daily") + setPart});
    EXPECT_EQ(m_editor.ColorSchemes(), QStringList{colorLine("Daily", 0x80FFFF)});
    EXPECT_TRUE(m_editor.DaySet(dayOf(2009, 3, 11)).none());
    // The remaining set runs on the 15th of each month, so Daily still shows there; only the set
    // of both schedules went.
    EXPECT_EQ(m_editor.DaySchedules(dayOf(2009, 3, 15)), QStringList{s("Daily")});
    m_editor.Finish();
    EXPECT_EQ(m_editor.CalendarLines(), (QStringList{editorDate(2009, 3, 10), s("2=Daily")}));
}

TEST_F(CalendarEditorTest, ClipboardsCopyCutAndPasteDaysAndSchedules)
{
    open({editorDate(2009, 3, 10), s("1=Daily\tNight")});
    const int from = dayOf(2009, 3, 11);
    const int to = dayOf(2009, 3, 13);
    m_editor.CopyDay(from);
    m_editor.PasteDay(to);
    EXPECT_EQ(m_editor.DaySchedules(to), (QStringList{s("Daily"), s("Night")}));
    // The copy pasted earlier stays, although its source day is now emptied.
    m_editor.CutDay(from);
    EXPECT_TRUE(m_editor.DaySet(from).none());

    m_editor.setScheduleClipboard(s("Weekly"));
    EXPECT_TRUE(m_editor.PasteSchedule(to));
    EXPECT_FALSE(m_editor.PasteSchedule(to)) << "the day carries it already";
    m_editor.RemoveSchedule(to, s("Daily"));
    // Before this the target day carries Weekly and Night, Daily having been removed. The move
    // takes Night back to the 11th, leaving Weekly alone on the 13th.
    m_editor.MoveSchedule(to, from, s("Night"));
    EXPECT_EQ(m_editor.DaySchedules(from), QStringList{s("Night")});
    m_editor.Finish();
    EXPECT_EQ(m_editor.CalendarLines(), (QStringList{editorDate(2009, 3, 10), s("1=Night"), s("3=Weekly")}));
}

// The reference date has to be read before the old contents are given up; otherwise a failed Open
// would lose the calendar already loaded.
TEST_F(CalendarEditorTest, AnUnreadableReferenceDateIsRefusedAndNothingChanges)
{
    open({editorDate(2009, 3, 10), s("1=Daily")});
    EXPECT_THROW(m_editor.Open(kIds, {s("not a date"), s("1=Daily")}, {}, {}),
                 CalendarRoutines::CalendarLineError);
    EXPECT_EQ(m_editor.CalendarLines(), (QStringList{editorDate(2009, 3, 10), s("1=Daily")}));
}

TEST(DropOrphanAutoSets, KeepsALineWhenOneOfItsIdsNamesASchedule)
{
    const QString rest = s("=01/05/2009,12/31/2009,1,1");
    // "1" and "2009" hide inside the dates of the lines; they name no ID of the lines.
    const QStringList ids = {s("Morning"), s("1"), s("2009")};
    QStringList lines = {s("Ghost") + rest, s("morning\tGhost") + rest, s("Ghost\tPhantom") + rest,
                         s("MORNING") + rest};
    // IDs are compared whole and without case, and only in the part before the equals sign. One
    // known ID keeps the line as it is, so Ghost stays beside "morning".
    calendar::DropOrphanAutoSets(lines, ids);
    EXPECT_EQ(lines, (QStringList{s("morning\tGhost") + rest, s("MORNING") + rest}));
}

TEST(CalendarLayout, PlacesTheWindowOnTheGridUnderItsMonthBars)
{
    // The base date is a Friday in a leap year, and the window reaches into May, which gives three
    // month bars.
    const CalendarEditor::GridLayout layout = CalendarEditor::LayOut(QDate(2024, 3, 15));
    ASSERT_EQ(layout.bars.size(), 3u);
    EXPECT_EQ(layout.bars[0].row, 1);
    EXPECT_EQ(layout.bars[0].text, s("March 2024"));
    EXPECT_EQ(layout.cellDay[2][5], 0);  // Friday the 15th
    // 31 March is 16 days after the 15th. As a Sunday it opens a new row, and the April bar
    // follows directly below.
    EXPECT_EQ(layout.cellDay[5][0], 16); // Sunday the 31st, alone in its row
    EXPECT_EQ(layout.bars[1].row, 6);
    EXPECT_EQ(layout.bars[1].text, s("April 2024"));
    EXPECT_EQ(layout.cellDay[7][1], 17); // Monday 1 April
    EXPECT_EQ(layout.bars[2].text, s("May 2024"));
    // Rows are counted from 0, so the last one in use is row 15.
    EXPECT_EQ(layout.rowsUsed, 16);
}

TEST(CalendarLayout, EveryWindowFitsTheGrid)
{
    // Every base date of four years, a leap year among them.
    for (QDate base(2023, 1, 1); base < QDate(2027, 1, 1); base = base.addDays(1)) {
        const CalendarEditor::GridLayout layout = CalendarEditor::LayOut(base);
        SCOPED_TRACE(base.toString(Qt::ISODate).toStdString());
        ASSERT_LE(layout.rowsUsed, CalendarEditor::kRows);
        // Collects the day offsets found on the grid, to catch a day placed twice and, by its
        // final size, one left out.
        std::set<int> seen;
        std::set<int> barRows;
        for (const auto& bar : layout.bars)
            barRows.insert(bar.row);
        for (int row = 0; row < CalendarEditor::kRows; ++row) {
            for (int column = 0; column < CalendarEditor::kColumns; ++column) {
                // A negative value marks a cell without a day.
                const int day = layout.cellDay[std::size_t(row)][std::size_t(column)];
                if (day < 0)
                    continue;
                ASSERT_FALSE(barRows.count(row)) << "a day under a month bar";
                // Qt numbers Monday to Sunday as 1 to 7; the remainder turns Sunday into column 0
                // and leaves the others as they are.
                ASSERT_EQ(base.addDays(day).dayOfWeek() % 7, column);
                ASSERT_TRUE(seen.insert(day).second);
            }
        }
        ASSERT_EQ(seen.size(), std::size_t(CalendarEditor::kDays));
        // One bar for each month the window touches.
        const QDate last = base.addDays(CalendarEditor::kDays - 1);
        // Counts both end months and works across a year's end: December to February gives 12 + 2
        // - 12 + 1 = 3.
        const int months = (last.year() - base.year()) * 12 + last.month() - base.month() + 1;
        ASSERT_EQ(int(layout.bars.size()), months);
    }
}

} // namespace
