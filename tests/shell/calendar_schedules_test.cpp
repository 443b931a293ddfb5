/*
 * Drives the calendar runner with a clock set by hand and checks which windows come up. A test
 * stores a schedule, writes a calendar file that puts it on a day, moves the clock and calls Tick;
 * it then looks among the application's top-level widgets for the overdue prompt or the schedule
 * window and reads the events' next runs there. The clock has to be set before the Tick that is to
 * see it. Windows left open are deleted before the base fixture is torn down.
 */
#include "shell/calendar_schedules.h"

#include "core/settings/settings_file.h"
#include "shell/calendar_routines.h"
#include "shell/schedule/schedule_window.h"
#include "tests/shell/schedule/schedule_fixture.h"
#include "tests/support/names.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using schedtest::ScheduleTest;

using testsupport::kCom1;

// Gives the first visible top-level window of the type, or nullptr. A hidden window counts as
// absent, so nullptr does not prove that none exists.
template <typename Window> Window* shown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

QList<QTime> pollTimes(const tSchedule& schedule)
{
    QList<QTime> times;
    // Events are numbered from 1, so the loop includes EventCount() itself.
    for (qint32 i = 1; i <= schedule.EventCount(); ++i)
        times.append(schedule.Event(i)->PollTimeOfDay());
    return times;
}

QList<QDateTime> nextRuns(const tSchedule& schedule)
{
    QList<QDateTime> moments;
    for (qint32 i = 1; i <= schedule.EventCount(); ++i)
        moments.append(schedule.Event(i)->NextRun);
    return moments;
}

// The calendar run over the stored schedules and their real windows.
class CalendarSchedulesTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        addMachine(QStringLiteral("REG1"), kCom1);
        addScript(QStringLiteral("One"), QStringLiteral("REG1"));
        auto calendar = settings::OpenSettingsFile(QStringLiteral("CalendarFiles"));
        calendar->writeBool(QStringLiteral("Active"), true);
        // 0.25 is a fraction of a day, 06:00, the time of the first Tick in the due-schedule test.
        calendar->writeFloat(QStringLiteral("Start Time"), 0.25);
    }

    void TearDown() override
    {
        delete shown<TfrmOvedueSched>();
        delete shown<TfmSchedule>();
        ScheduleTest::TearDown();
    }

    void store(const QString& id, const QList<QTime>& times)
    {
        auto s = schedule(id);
        for (const QTime& time : times)
            s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("One"), time));
        AddSchedule(*s);
    }

    void writeCalendar(const QStringList& lines)
    {
        CalendarRoutines::WriteCalendarFile(
            QDir(root.root()).filePath(QString::fromLatin1(CalendarRoutines::kCalendarFile)), lines);
    }

    calendar::StoredSchedules schedules;
    QPlainTextEdit memo;
    // Built from the members above, so it must stay declared after them. It also exists before
    // SetUp writes the settings, so the tests rely on its reading them later than its
    // construction.
    calendar::CalendarRunner runner{schedules, schedules, root.root(), memo};
};

TEST_F(CalendarSchedulesTest, AMissedScheduleIsOfferedWithItsPastEventsFourMinutesAhead)
{
    store(QStringLiteral("Night"), {QTime(1, 0), QTime(5, 0), QTime(23, 0)});
    // "night" finds the schedule stored as "Night": the match ignores case.
    writeCalendar({QStringLiteral("03/14/2024"), QStringLiteral("1=night")});
    clock.setNow(QDateTime(QDate(2024, 3, 16), QTime(3, 0, 20)));
    runner.Tick();

    TfrmOvedueSched* overdue = shown<TfrmOvedueSched>();
    ASSERT_NE(overdue, nullptr) << memo.toPlainText().toStdString();
    EXPECT_EQ(overdue->lblName()->text(), QStringLiteral("Night"));
    ASSERT_NE(overdue->Schedule(), nullptr);
    const QDate day(2024, 3, 16);
    // 01:00 and 23:00 both move to 03:04:20, which is 03:00:20 plus four minutes; 05:00 is kept,
    // on today's date.
    EXPECT_EQ(nextRuns(*overdue->Schedule()),
              (QList<QDateTime>{QDateTime(day, QTime(3, 4, 20)), QDateTime(day, QTime(5, 0)),
                                QDateTime(day, QTime(3, 4, 20))}));
    // Stored as it was.
    EXPECT_EQ(pollTimes(*FindSchedule(QStringLiteral("Night"))),
              (QList<QTime>{QTime(1, 0), QTime(5, 0), QTime(23, 0)}));
    EXPECT_EQ(shown<TfmSchedule>(), nullptr);
}

TEST_F(CalendarSchedulesTest, ADueScheduleRunsInItsWindowAsStartedByTheCalendar)
{
    store(QStringLiteral("Lunch"), {QTime(14, 0)});
    writeCalendar({QStringLiteral("03/16/2024"), QStringLiteral("0=Lunch")});
    clock.setNow(QDateTime(QDate(2024, 3, 16), QTime(6, 0)));
    runner.Tick();
    clock.setNow(QDateTime(QDate(2024, 3, 16), QTime(6, 1)));
    runner.Tick();
    ASSERT_EQ(runner.RunList().size(), 1u);
    // The window comes up ten minutes ahead of the 14:00 event: nothing at 13:49, the window at
    // 13:50.
    clock.setNow(QDateTime(QDate(2024, 3, 16), QTime(13, 49)));
    runner.Tick();
    EXPECT_EQ(shown<TfmSchedule>(), nullptr);

    clock.setNow(QDateTime(QDate(2024, 3, 16), QTime(13, 50)));
    runner.Tick();
    TfmSchedule* window = shown<TfmSchedule>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Schedule(), nullptr);
    EXPECT_EQ(window->Schedule()->ScheduleId, QStringLiteral("Lunch"));
    EXPECT_EQ(window->Schedule()->Calendar, 1);
    EXPECT_EQ(window->Schedule()->Event(1)->NextRun, QDateTime(QDate(2024, 3, 16), QTime(14, 0)));
    EXPECT_TRUE(runner.RunList().empty());
}

} // namespace
