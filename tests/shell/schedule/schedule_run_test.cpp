/*
 * Checks three pure steps of running a schedule: giving each event the moment it will start,
 * wording the countdown to that moment, and readying the export file. The planning and countdown
 * tests are tables: a case holds the clock reading and the expected result, and one parameterised
 * body runs it. "Now" is passed in, so no result depends on the real clock. scheduleAt builds the
 * schedule, schedrun::PlanRun fills it in place, and runMoments reads the result back. The export
 * tests work on real files in a temporary directory.
 */
#include "shell/schedule/schedule_run.h"

#include "shell/schedule/schedule.h"
#include "tests/support/qt_printers.h"
#include "tests/support/time_zone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives a local time on a day in September 2001. The day is a parameter so that a case can name a
// run that slips past midnight: runAt(28, 2) is 02:00 on the day after runAt(27, 17).
QDateTime runAt(int day, int h, int m = 0, int s = 0)
{
    return QDateTime(QDate(2001, 9, day), QTime(h, m, s));
}

// Adds the events in the order given, without sorting, so the n-th expected moment of a case
// belongs to the n-th time in the list.
std::unique_ptr<tSchedule> scheduleAt(std::initializer_list<QTime> times, int runMode, QTime delay = {})
{
    auto schedule = std::make_unique<tSchedule>();
    for (const QTime& t : times) {
        auto event = std::make_unique<tSchEvent>();
        event->SetPollTimeOfDay(t);
        event->Status = tSchStatus::Failed; // a run starts every event Pending
        schedule->AddEvent(std::move(event));
    }
    schedule->RunMode = runMode;
    // A default QTime is invalid, so callers that give no delay leave the schedule's own value
    // alone. Delay is a fraction of a day: 01:00 is 3600000 ms / 86400000 = 1/24.
    if (delay.isValid())
        schedule->Delay = delay.msecsSinceStartOfDay() / 86400000.0;
    return schedule;
}

// Events are numbered from 1. The Pending check sits here because scheduleAt left the events
// Failed, so it proves that planning reset them and did not merely find them Pending.
std::vector<QDateTime> runMoments(const tSchedule& schedule)
{
    std::vector<QDateTime> moments;
    for (qint32 i = 1; i <= schedule.EventCount(); ++i) {
        EXPECT_EQ(schedule.Event(i)->Status, tSchStatus::Pending);
        moments.push_back(schedule.Event(i)->NextRun);
    }
    return moments;
}

struct PlanCase
{
    const char* name;
    int runMode;
    QDateTime now;
    std::vector<QDateTime> expected;
};

class PlanRunTest : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PlanRunTest, GivesEachEventItsRunMoment)
{
    const PlanCase& c = GetParam();
    // The times for mode 0 are out of clock order on purpose: the moments must come back in event
    // order (8, 12, 10), not sorted. The other modes share one list and a delay of an hour.
    auto schedule = c.runMode == 0
                        ? scheduleAt({QTime(8, 0), QTime(12, 0), QTime(10, 0)}, 0)
                        : scheduleAt({QTime(8, 0), QTime(12, 0), QTime(16, 0)}, c.runMode, QTime(1, 0));
    schedrun::PlanRun(*schedule, c.now);
    EXPECT_EQ(runMoments(*schedule), c.expected);
}

// Mode 3 starts after the delay and keeps the gaps between events. At 10:00 the first event still
// ahead is 12:00, so it gets 10:00 + 1 h = 11:00 and 16:00 follows four hours later at 15:00; the
// 08:00 event, already past, gets 11:00 too. At 17:00 nothing is ahead, so 08:00 is the reference:
// 18:00, then 22:00, then 02:00 the next day.
INSTANTIATE_TEST_SUITE_P(
    RunModes, PlanRunTest,
    ::testing::Values(
        // Before 08:00 nothing has passed; at 10:00 the 08:00 event and the one at exactly 10:00
        // go to tomorrow.
        PlanCase{"AsScheduledEarly", 0, runAt(27, 7), {runAt(27, 8), runAt(27, 12), runAt(27, 10)}},
        PlanCase{"AsScheduledAtTen", 0, runAt(27, 10), {runAt(28, 8), runAt(27, 12), runAt(28, 10)}},
        PlanCase{"ListNow", 1, runAt(27, 10, 30), {runAt(27, 10, 30), runAt(27, 10, 30), runAt(27, 10, 30)}},
        PlanCase{"ListInAnHour", 2, runAt(27, 10, 30), {runAt(27, 11, 30), runAt(27, 11, 30), runAt(27, 11, 30)}},
        PlanCase{"IntervalsReferenceAhead", 3, runAt(27, 10), {runAt(27, 11), runAt(27, 11), runAt(27, 15)}},
        PlanCase{"IntervalsNothingAhead", 3, runAt(27, 17), {runAt(27, 18), runAt(27, 22), runAt(28, 2)}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// On the days the clocks change, an event run as scheduled starts at the wall-clock time its
// schedule names (one in the skipped spring hour at the first minute after it), not at midnight
// plus that many hours.
struct ClockChangeCase
{
    const char* name;
    const char* zone;
    QDate day;
    QTime event;
    QTime starts;
};

class PlanRunOnClockChanges : public ::testing::TestWithParam<ClockChangeCase>
{
};

TEST_P(PlanRunOnClockChanges, KeepsTheWallClockTime)
{
    const ClockChangeCase& c = GetParam();
    // The zone must be in force before any QDateTime is built below, since these are in local time
    // and take their offset from it.
    const testsupport::ScopedTimeZone zone(c.zone);
    auto schedule = scheduleAt({c.event}, tSchedule::RunAsScheduled);
    // At 00:30 the clocks have not changed yet in any of the cases, so the change lies between the
    // planning moment and the event. Adding eight elapsed hours to midnight would give 09:00 in
    // spring and 07:00 in autumn.
    schedrun::PlanRun(*schedule, QDateTime(c.day, QTime(0, 30)));
    const tSchEvent& event = *schedule->Event(1);
    EXPECT_EQ(event.NextRun.date(), c.day);
    // In the skipped hour the two differ: an event named 02:30 starts at 03:00, while its Due
    // below still says 02:30.
    EXPECT_EQ(event.NextRun.time(), c.starts);
    // It runs for its day's moment as the schedule names it.
    EXPECT_EQ(event.Due, (schedruns::DueMoment{c.day, c.event}));
    EXPECT_FALSE(event.RunKey.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Zones, PlanRunOnClockChanges,
    ::testing::Values(
        ClockChangeCase{"BerlinSpring", "Europe/Berlin", QDate(2024, 3, 31), QTime(8, 0), QTime(8, 0)},
        ClockChangeCase{"BerlinSkipped", "Europe/Berlin", QDate(2024, 3, 31), QTime(2, 30), QTime(3, 0)},
        ClockChangeCase{"BerlinAutumn", "Europe/Berlin", QDate(2024, 10, 27), QTime(8, 0), QTime(8, 0)},
        ClockChangeCase{"NewYorkSpring", "America/New_York", QDate(2024, 3, 10), QTime(8, 0), QTime(8, 0)},
        ClockChangeCase{"NewYorkAutumn", "America/New_York", QDate(2024, 11, 3), QTime(8, 0), QTime(8, 0)}),
    [](const ::testing::TestParamInfo<ClockChangeCase>& info) { return std::string(info.param.name); });

struct CountdownCase
{
    const char* name;
    QDateTime now;
    QDateTime nextRun;
    const char* text;
    int nextTickMs;
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase>
{
};

TEST_P(CountdownTest, TextAndNextTick)
{
    const CountdownCase& c = GetParam();
    const schedrun::Countdown countdown = schedrun::CountdownTo(c.nextRun, c.now);
    EXPECT_EQ(countdown.text, QString::fromLatin1(c.text));
    EXPECT_EQ(countdown.nextTickMs, c.nextTickMs);
}

// Seconds left over are dropped from the text: 14:00:50 to 15:31:00 is 1 h 30 min 10 s and reads
// as 30 minutes. The next tick falls on the clock's next full minute, but at most 20 s away: at
// :50 it is 10 s, at :10 it would be 50 s and becomes 20 s. Under a minute the countdown ticks
// each second.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountdownTest,
    ::testing::Values(
        CountdownCase{"HourAndHalf", runAt(27, 14, 0, 50), runAt(27, 15, 31, 0), "One hour and 30 minutes.", 10000},
        CountdownCase{"TwoHoursOneMinute", runAt(27, 14, 0, 10), runAt(27, 16, 1, 10), "2 hours and One minute.",
                      20000},
        CountdownCase{"HourNoMinutes", runAt(27, 14), runAt(27, 15, 0, 20), "One hour and 0 minutes.", 20000},
        CountdownCase{"SecondsOnly", runAt(27, 14), runAt(27, 14, 0, 45), "45 seconds.", 1000},
        CountdownCase{"MinutesOnly", runAt(27, 14, 0, 50), runAt(27, 14, 5, 50), "5 minutes.", 10000}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

// Each test gets a directory of its own, which QTemporaryDir removes along with whatever the test
// left in it.
class ExportFileTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void touch(const QString& name) const
    {
        QFile file(path(name));
        // A failed ASSERT leaves just this helper; the calling test goes on and then fails on its
        // own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    QTemporaryDir dir;
};

TEST_F(ExportFileTest, NewFilePerRunIsNamedAfterTheRunAndTheNamedFileGoes)
{
    touch(QStringLiteral("Sales.txt"));
    tSchedule schedule;
    schedule.FileName = path(QStringLiteral("Sales.txt"));
    schedule.AppendFile = 2;
    const schedrun::ExportTarget target = schedrun::PrepareExportFile(schedule, runAt(27, 14, 5, 3));
    // The numbers in the name are not padded with zeros, so 14:05:03 becomes 14.5.3.
    EXPECT_EQ(target.file, path(QStringLiteral("Sales 9-27-2001 14.5.3.txt")));
    EXPECT_FALSE(target.append);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Sales.txt"))));
}

TEST_F(ExportFileTest, OverwriteDeletesAndAppendKeeps)
{
    touch(QStringLiteral("Sales.csv"));
    tSchedule schedule;
    schedule.FileName = path(QStringLiteral("Sales.csv"));
    schedule.AppendFile = 1;
    schedrun::ExportTarget target = schedrun::PrepareExportFile(schedule, runAt(27, 14));
    EXPECT_EQ(target.file, schedule.FileName);
    EXPECT_TRUE(target.append);
    EXPECT_TRUE(QFile::exists(schedule.FileName));

    // The append half has to come first: it leaves the file in place, and the overwrite half needs
    // an existing file to show that it is deleted.
    schedule.AppendFile = 0;
    target = schedrun::PrepareExportFile(schedule, runAt(27, 14));
    EXPECT_EQ(target.file, schedule.FileName);
    EXPECT_FALSE(target.append);
    EXPECT_FALSE(QFile::exists(schedule.FileName));
}

} // namespace
