/*
 * Drives CalendarRunner through simulated days and checks when it builds its run list, what it
 * logs and when it starts a schedule. A test writes settings and calendar lines to a temporary
 * data root, adds schedules to a fake store, then sets a fake clock and calls Tick. The runner
 * uses one fake object both to look schedules up and to start them. That object records the start
 * and marks the planned events as run, so later ticks, and a runner created anew, find the record
 * of what ran before.
 */
#include "shell/calendar_runner.h"

#include "core/model/tecr_fnct.h"
#include "core/settings/settings_file.h"
#include "shell/calendar_routines.h"
#include "shell/schedule/event_runs.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/time_zone.h"

#include <QDir>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using calendar::CalendarRunner;

using testsupport::s;

// All moments built here lie in March 2009, in local time; the 16th is a Monday.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2009, 3, day), QTime(hour, minute, second));
}

// Gives a moment as the count of days that the "Last Time Ran" setting holds.
double daysOf(const QDateTime& moment)
{
    return dateTimeToDays(moment);
}

// Event e of schedule `id` is known as "<id>|<e>" in the record of runs.
QString keyOf(const QString& id, qsizetype index)
{
    // The index is the event's position in the schedule's list of times, so two events at the same
    // time still have separate records.
    return id + u'|' + QString::number(index);
}

// A schedule reduced to an id and its event times. It keeps the plan the runner hands it, so that
// the test can see which start moment each event was given.
class FakeCopy final : public calendar::ScheduleCopy
{
public:
    FakeCopy(QString id, QList<QTime> times) : m_id(std::move(id)), m_times(std::move(times)) {}
    QString ScheduleId() const override { return m_id; }
    QList<QTime> PollTimes() const override { return m_times; }
    // The keys must be in the same order as PollTimes, since an event is known by its index in
    // both.
    QStringList RunKeys() const override
    {
        QStringList keys;
        for (qsizetype e = 0; e < m_times.size(); ++e)
            keys.append(keyOf(m_id, e));
        return keys;
    }
    // Comes before the copy is handed over to be run; record() reads the plan from the copy
    // afterwards.
    void Plan(const std::vector<calendar::PlannedEvent>& plan) override { m_plan = plan; }
    const std::vector<calendar::PlannedEvent>& plan() const { return m_plan; }

private:
    QString m_id;
    QList<QTime> m_times;
    std::vector<calendar::PlannedEvent> m_plan;
};

// The stored schedules and what was started from them, and when. A started run counts as run:
// each planned event is kept as run for its due moment, as its window keeps it.
class FakeSchedules final : public calendar::ScheduleStore, public calendar::ScheduleRunner
{
public:
    // What one start looked like, copied out because the schedule copy itself is destroyed when
    // the call returns.
    struct Started
    {
        QString id;
        std::vector<calendar::PlannedEvent> plan;
        // True when the runner offered the schedule as missed, false when it started it as due.
        bool overdue;
        // The fake clock's time at the start, which is the moment of the tick that caused it.
        QDateTime when;

        // Event e's start moment; null when the run does not take it.
        QDateTime startOf(qsizetype e) const
        {
            for (const calendar::PlannedEvent& p : plan)
                if (p.index == e)
                    return p.start;
            return {};
        }
    };

    explicit FakeSchedules(const base::Clock& clock) : m_clock(clock) {}

    // Adding an id again replaces its times.
    void add(const QString& id, QList<QTime> times) { stored[id] = std::move(times); }

    // Throws for as many calls as failLoads says, then works again. Unreadable schedules are
    // reported through the notes while the rest are still listed.
    QStringList LoadAllSchedules(QStringList& notes) override
    {
        if (failLoads > 0) {
            --failLoads;
            throw std::runtime_error("the schedule file is locked");
        }
        notes.append(unlisted);
        QStringList ids;
        for (const auto& [id, times] : stored)
            ids.append(id);
        return ids;
    }

    // Case is ignored and the copy carries the stored spelling, which is why "daily" in a calendar
    // line is listed as "Daily". The two failures differ: null means there is no such schedule, an
    // exception means it cannot be read now.
    std::unique_ptr<calendar::ScheduleCopy> FindSchedule(const QString& id) override
    {
        if (failFinds > 0) {
            --failFinds;
            throw std::runtime_error("the schedule file is locked");
        }
        for (const auto& [storedId, times] : stored) {
            if (storedId.compare(id, Qt::CaseInsensitive) == 0)
                return std::make_unique<FakeCopy>(storedId, times);
        }
        return nullptr;
    }

    void Run(std::unique_ptr<calendar::ScheduleCopy> schedule) override { record(*schedule, false); }
    void OfferOverdue(std::unique_ptr<calendar::ScheduleCopy> schedule) override { record(*schedule, true); }

    // Tests change or erase entries here directly to imitate a schedule edited or deleted while
    // the runner works.
    std::map<QString, QList<QTime>> stored;
    std::vector<Started> started;
    int failLoads = 0;
    int failFinds = 0;
    // Notes that LoadAllSchedules passes on, as for schedules that exist but cannot be read.
    QStringList unlisted;

private:
    // The cast holds because the copies come from FindSchedule, which makes nothing but FakeCopy
    // objects.
    void record(const calendar::ScheduleCopy& schedule, bool overdue)
    {
        const auto& copy = static_cast<const FakeCopy&>(schedule);
        started.push_back({schedule.ScheduleId(), copy.plan(), overdue, m_clock.now()});
        // Stores the due moment, not the planned start: a run missed on the 10th and offered on
        // the 11th counts for the 10th, and the 11th's own run is still to come.
        for (const calendar::PlannedEvent& p : copy.plan())
            schedruns::SetRan(keyOf(schedule.ScheduleId(), p.index), p.due);
    }

    const base::Clock& m_clock;
};

class CalendarRunnerTest : public ::testing::Test
{
protected:
    // A QPlainTextEdit is a widget and needs an application object, so this must come before SetUp
    // creates the memo.
    CalendarRunnerTest() { testsupport::ensureApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(root.root()));
        memo = std::make_unique<QPlainTextEdit>();
        // The same fake is passed twice, as the store to read from and as the runner to start
        // with.
        runner = std::make_unique<CalendarRunner>(schedules, schedules, root.root(), *memo);
    }

    // A lastTimeRan of 0 is not written, so the setting stays absent and reads as its default.
    void setSettings(bool active, double startTime, double lastTimeRan = 0)
    {
        auto file = settings::OpenSettingsFile(s("CalendarFiles"));
        file->writeBool(s("Active"), active);
        file->writeFloat(s("Start Time"), startTime);
        if (lastTimeRan != 0)
            file->writeFloat(s("Last Time Ran"), lastTimeRan);
    }

    void write(const char* name, const QStringList& lines)
    {
        CalendarRoutines::WriteCalendarFile(QDir(root.root()).filePath(QString::fromLatin1(name)), lines);
    }

    void tickAt(const QDateTime& moment)
    {
        // The clock must move first, because Tick acts on the current time.
        clock.setNow(moment);
        runner->Tick();
    }

    // One tick a minute from `from` up to and including `to`.
    void tickEveryMinute(const QDateTime& from, const QDateTime& to)
    {
        for (QDateTime moment = from; moment <= to; moment = moment.addSecs(60))
            tickAt(moment);
    }

    // Empty lines are dropped, so an empty memo gives an empty list and not one empty string.
    QStringList log() const { return memo->toPlainText().split(u'\n', Qt::SkipEmptyParts); }

    double lastTimeRan() const
    {
        return settings::OpenSettingsFile(s("CalendarFiles"))->readFloat(s("Last Time Ran"), 0);
    }

    // A new run of the program on the same data: what was kept stays, the list starts anew.
    void restart() { runner = std::make_unique<CalendarRunner>(schedules, schedules, root.root(), *memo); }

    testsupport::TempDataRoot root;
    // Declared before the schedules, which keep a reference to it.
    testsupport::FakeClock clock{at(16, 9, 30)};
    FakeSchedules schedules{clock};
    std::unique_ptr<QPlainTextEdit> memo;
    // Declared last and so destroyed first, while the memo and the schedules it refers to still
    // exist.
    std::unique_ptr<CalendarRunner> runner;
};

// A build logs a "Loaded" line even when there are no files, so an empty log here shows that none
// took place.
TEST_F(CalendarRunnerTest, DoesNothingWhileInactive)
{
    setSettings(false, 0);
    write(CalendarRoutines::kCalendarFile, {s("03/15/2009"), s("0=Daily")});
    schedules.add(s("Daily"), {QTime(10, 0)});
    tickAt(at(16, 9, 30));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(runner->LastLoadStart(), 0);
    EXPECT_TRUE(runner->RunList().empty());
    EXPECT_EQ(lastTimeRan(), 0.0);
}

TEST_F(CalendarRunnerTest, WithoutFilesABuildLogsOnlyItsLoadedLineAndLeavesLastTimeRan)
{
    setSettings(true, 0);
    // A build starts the log afresh, so this text must be gone after the tick.
    memo->setPlainText(s("from before"));
    tickAt(at(16, 9, 30));
    EXPECT_EQ(log(), QStringList{s("Loaded - 03/16/2009 9:30:00 AM")});
    // The calendar keeps when each event ran, not when it built a list.
    EXPECT_EQ(lastTimeRan(), 0.0);
    EXPECT_TRUE(runner->RunList().empty());
    // The first build is of the calendar day the program started in, looking back from it.
    EXPECT_EQ(runner->LastLoadStart(), CalendarRunner::stampOf(QDate(2009, 3, 16), QTime(0, 0)));

    // The next build comes with the first tick of the next calendar day, here after midnight.
    tickEveryMinute(at(16, 9, 31), at(17, 0, 0));
    // At exactly midnight the date stands without a time, and the line of the 16th has been
    // replaced.
    EXPECT_EQ(log(), QStringList{s("Loaded - 03/17/2009")});
    EXPECT_EQ(runner->LastLoadStart(), CalendarRunner::stampOf(QDate(2009, 3, 17), QTime(0, 0)));
}

TEST_F(CalendarRunnerTest, AScheduleOfTheCalendarLineAndOfASetGetsOneEntry)
{
    setSettings(true, 0, daysOf(at(14, 23, 0)));
    schedules.add(s("Daily"), {QTime(18, 0), QTime(12, 0)});
    schedules.add(s("Weekly"), {QTime(20, 0)});
    // Offset 5 from 10 March is the 15th, the day on which the set also names Daily; the different
    // spelling must not produce a second entry.
    write(CalendarRoutines::kCalendarFile, {s("03/10/2009"), s("5=daily\tWeekly")});
    write(CalendarRoutines::kAutoSetsFile, {s("Daily=03/15/2009,03/31/2009,1,1")});
    // The first tick builds the 15th (looking back over days that hold nothing); the next one
    // builds nothing more.
    tickAt(at(15, 0, 0));
    tickAt(at(15, 0, 1));
    ASSERT_EQ(runner->RunList().size(), 2u);
    EXPECT_EQ(runner->RunList()[0].ScheduleId, s("Daily"));
    // An entry's time is that of its earliest event: 12:00, although 18:00 comes first in the
    // schedule.
    EXPECT_EQ(runner->RunList()[0].RunTime, CalendarRunner::stampOf(QDate(2009, 3, 15), QTime(12, 0)));
    EXPECT_EQ(runner->RunList()[1].ScheduleId, s("Weekly"));
    EXPECT_EQ(log(), (QStringList{s("Loaded - 03/15/2009"), s("Daily12:00:00 PM"), s("Weekly8:00:00 PM")}));
}

// With a start time of 06:00, a calendar day runs from 06:00 to 06:00 on the next date. The ticks
// before 06:00 on the 16th therefore still belong to the 15th, and the list for the 16th is built
// at 06:00 sharp.
TEST_F(CalendarRunnerTest, OpensTheRunTenMinutesBeforeTheEarliestEvent)
{
    // Start time 06:00; the last build of the previous run of the program covered the 15th.
    setSettings(true, 0.25, daysOf(at(15, 23, 0)));
    schedules.add(s("Lunch"), {QTime(14, 0), QTime(16, 30)});
    write(CalendarRoutines::kAutoSetsFile, {s("Lunch=03/01/2009,03/31/2009,1,1")});

    tickEveryMinute(at(16, 5, 0), at(16, 5, 59));
    EXPECT_TRUE(runner->RunList().empty()) << "the 15th's Lunch was listed by the build before";
    tickAt(at(16, 6, 0));
    EXPECT_EQ(log(), (QStringList{s("Loaded - 03/16/2009 6:00:00 AM"), s("Lunch2:00:00 PM")}));
    ASSERT_EQ(runner->RunList().size(), 1u);

    tickEveryMinute(at(16, 6, 1), at(16, 14, 0));
    ASSERT_EQ(schedules.started.size(), 1u);
    // The earliest event is at 14:00, less ten minutes.
    EXPECT_EQ(schedules.started[0].when, at(16, 13, 50));
    EXPECT_FALSE(schedules.started[0].overdue);
    EXPECT_EQ(schedules.started[0].startOf(0), at(16, 14, 0));
    // A single run takes both events, so the later one gets its start moment here and no entry of
    // its own remains in the list.
    EXPECT_EQ(schedules.started[0].startOf(1), at(16, 16, 30));
    EXPECT_TRUE(runner->RunList().empty());
}

// The calendar day of the 16th starts at 06:00, so its 05:00 event falls on the 17th and the run
// opens at 04:50 that morning. Listed under the 16th's own date, it would already have passed when
// the list was built.
TEST_F(CalendarRunnerTest, AnEventAtOrBeforeTheStartTimeRunsOnTheNextDate)
{
    setSettings(true, 0.25, daysOf(at(15, 23, 0)));
    schedules.add(s("Early"), {QTime(5, 0)});
    write(CalendarRoutines::kCalendarFile, {s("03/16/2009"), s("0=Early")});

    tickEveryMinute(at(16, 5, 59), at(17, 5, 0));
    ASSERT_EQ(schedules.started.size(), 1u);
    EXPECT_EQ(schedules.started[0].when, at(17, 4, 50));
    EXPECT_FALSE(schedules.started[0].overdue);
}

TEST_F(CalendarRunnerTest, TheFirstTickOffersAMissedScheduleWithItsPastEventsFourMinutesAhead)
{
    // Start time 06:00, the program started at 03:00 on the 16th: the calendar day of the 15th
    // holds Night, whose 23:00 and 01:00 events passed while the program was not running.
    setSettings(true, 0.25, daysOf(at(15, 7, 0)));
    schedules.add(s("Night"), {QTime(1, 0), QTime(5, 0), QTime(23, 0)});
    write(CalendarRoutines::kCalendarFile, {s("03/14/2009"), s("1=Night")});

    tickAt(at(16, 3, 0, 20));
    // A missed entry is logged with midnight, which is not the time of any of its events.
    EXPECT_EQ(log(), (QStringList{s("Loaded - 03/16/2009 3:00:20 AM"), s("Night12:00:00 AM")}));
    ASSERT_EQ(schedules.started.size(), 1u);
    EXPECT_TRUE(schedules.started[0].overdue);
    // 03:00:20 plus four minutes. The events at index 0 and 2 have both passed and share this
    // start, while the 05:00 event is still ahead and keeps its time.
    EXPECT_EQ(schedules.started[0].startOf(0), at(16, 3, 4, 20));
    EXPECT_EQ(schedules.started[0].startOf(1), at(16, 5, 0));
    EXPECT_EQ(schedules.started[0].startOf(2), at(16, 3, 4, 20));
    EXPECT_TRUE(runner->RunList().empty());
}

// The 01:00 event of the 15th's calendar day fell on the 16th, an hour before the last build at
// 02:00, so that build has already dealt with it.
TEST_F(CalendarRunnerTest, AMissedScheduleAlreadyListedByTheLastBuildIsNotOfferedAgain)
{
    setSettings(true, 0.25, daysOf(at(16, 2, 0)));
    schedules.add(s("Night"), {QTime(1, 0)});
    write(CalendarRoutines::kCalendarFile, {s("03/14/2009"), s("1=Night")});
    tickAt(at(16, 3, 0));
    EXPECT_TRUE(schedules.started.empty());
    EXPECT_EQ(log(), QStringList{s("Loaded - 03/16/2009 3:00:00 AM")});
}

// The tick at 09:30 on the 15th comes before the 12:00 start and so builds the calendar day of the
// 14th. Real is due at 09:35, less than ten minutes ahead, and is started by the same tick that
// lists it, as due and not as missed.
TEST_F(CalendarRunnerTest, SkipsAndNotesWhatItCannotRunWhileTheRestRuns)
{
    // Start time 12:00: Real's 09:35 event falls on the 15th within the calendar day of the 14th.
    setSettings(true, 0.5);
    schedules.add(s("Empty"), {});
    schedules.add(s("Real"), {QTime(9, 35)});
    schedules.unlisted = QStringList{s("Broken cannot be read")};
    write(CalendarRoutines::kCalendarFile, {s("03/14/2009"), s("oops"), s("0=Gone\tEmpty\treal")});
    write(CalendarRoutines::kAutoSetsFile, {s("Real=whenever")});
    tickAt(at(15, 9, 30));
    EXPECT_EQ(log(), (QStringList{s("Loaded - 03/15/2009 9:30:00 AM"), s("Broken cannot be read"),
                                  s("This line of calendar.txt cannot be read: oops"),
                                  s("This auto scheduled set cannot be read: Real=whenever"),
                                  s("Gone is skipped: there is no such schedule"),
                                  s("Empty is skipped: the schedule has no events"), s("Real9:35:00 AM")}));
    ASSERT_EQ(schedules.started.size(), 1u);
    EXPECT_EQ(schedules.started[0].id, s("Real"));
    EXPECT_FALSE(schedules.started[0].overdue);

    // A schedule deleted after it was listed is dropped when it comes due.
    schedules.add(s("Later"), {QTime(15, 0)});
    write(CalendarRoutines::kCalendarFile, {s("03/15/2009"), s("1=Later")});
    // At 12:00 the calendar day of the 16th begins, and offset 1 from the 15th puts Later on it.
    // Its run would open at 14:50, the time of the next tick.
    tickAt(at(16, 12, 0));
    ASSERT_EQ(runner->RunList().size(), 1u);
    schedules.stored.erase(s("Later"));
    tickAt(at(16, 14, 50));
    EXPECT_TRUE(runner->RunList().empty());
    EXPECT_EQ(log().last(), s("Later is skipped: there is no such schedule"));
    // Still the one start of Real: nothing was started for the deleted schedule.
    EXPECT_EQ(schedules.started.size(), 1u);
}

// The failure comes after the "Loaded" line but before the list is complete. The day must not
// count as built then, or Daily would be missing until the next day.
TEST_F(CalendarRunnerTest, ATickThatFailsIsLoggedAndTheNextOneRuns)
{
    setSettings(true, 0);
    schedules.add(s("Daily"), {QTime(12, 0)});
    write(CalendarRoutines::kAutoSetsFile, {s("Daily=03/01/2009,03/31/2009,1,1")});
    schedules.failLoads = 1;
    tickAt(at(16, 9, 30));
    EXPECT_EQ(log(), (QStringList{s("Loaded - 03/16/2009 9:30:00 AM"),
                                  s("The calendar run failed: the schedule file is locked")}));
    EXPECT_TRUE(runner->RunList().empty());

    tickAt(at(16, 9, 31));
    // The repeated build replaces the log with the failure in it. Neither a last run nor a Last
    // Time Ran is on record here, and the 15th's Daily is not offered as missed.
    EXPECT_EQ(log(), (QStringList{s("Loaded - 03/16/2009 9:31:00 AM"), s("Daily12:00:00 PM")}));
    tickAt(at(16, 11, 50));
    ASSERT_EQ(schedules.started.size(), 1u);
    EXPECT_EQ(schedules.started[0].when, at(16, 11, 50));
}

// A daily Z at 22:00 over days the program runs, stops, sleeps and runs again: every day it was
// due runs it once, and a missed one is offered once, at the next tick, whatever the day.
struct OnceSession
{
    // The program ticks once a minute from this moment up to and including `to`; between sessions
    // there are no ticks.
    QDateTime from;
    QDateTime to;
    bool standby = false; // the program slept since the last session: same run, no restart
};

struct StartedZ
{
    QDateTime when;
    bool overdue;
    // The day the run counts for. For a missed Z it can be earlier than the day in `when`: one due
    // on the 10th may be offered on the 11th.
    QDate dueDate;
};

struct OnceCase
{
    const char* name;
    // Sessions follow one another in time and share one record of runs.
    std::vector<OnceSession> sessions;
    // After the tick at this moment the Z is moved to `movedTo`.
    QDateTime moveAt;
    QTime movedTo;
    // The complete list of starts in order; a further start fails the test.
    std::vector<StartedZ> expected;
};

class EveryDueMomentRunsOnce : public CalendarRunnerTest, public ::testing::WithParamInterface<OnceCase>
{
};

// Take "OffForDaysOffersOnlyTheLatest": the program stops at 12:00 on the 10th and returns at
// 08:00 on the 13th. The runs of the 10th, 11th and 12th were missed, but only the 12th's is
// offered, at 08:00; the 13th's own run opens at 21:50.
TEST_P(EveryDueMomentRunsOnce, AsTheProgramRunsStopsAndSleeps)
{
    const OnceCase& c = GetParam();
    setSettings(true, 0);
    schedules.add(s("Z"), {QTime(22, 0)});
    write(CalendarRoutines::kAutoSetsFile, {s("Z=03/01/2009,03/31/2009,1,1")});
    // It ran on the 9th.
    schedruns::SetRan(keyOf(s("Z"), 0), {QDate(2009, 3, 9), QTime(22, 0)});

    for (const OnceSession& session : c.sessions) {
        // Without a restart the same runner goes on with the list it had, as after standby. In
        // that case its last tick is at 21:45 and the next at 22:05, so both the opening at 21:50
        // and the event at 22:00 have passed unseen.
        if (!session.standby)
            restart();
        for (QDateTime moment = session.from; moment <= session.to; moment = moment.addSecs(60)) {
            // The tick comes before the move, so the new time is first seen a minute later. Moved
            // at 21:00 from 22:00 to 20:00, the Z is found to be missed at 21:01. Moved to 23:00
            // at 22:10, after it ran, it must not run again that day. Where moveAt is null, no
            // moment equals it.
            tickAt(moment);
            if (moment == c.moveAt)
                schedules.stored[s("Z")] = {c.movedTo};
        }
    }
    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(schedules.started.size(), c.expected.size()) << log().join(u'|').toStdString();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const FakeSchedules::Started& started = schedules.started[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(started.when, c.expected[i].when);
        EXPECT_EQ(started.overdue, c.expected[i].overdue);
        ASSERT_EQ(started.plan.size(), 1u);
        EXPECT_EQ(started.plan[0].due.date, c.expected[i].dueDate);
        // A missed Z starts 4 minutes after it is offered, a due one at its time.
        EXPECT_EQ(started.plan[0].start,
                  c.expected[i].overdue ? started.when.addSecs(240) : started.plan[0].due.moment());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, EveryDueMomentRunsOnce,
    ::testing::Values(
        OnceCase{"OffOvernightAfterItRan",
                 {{at(10, 21, 0), at(10, 23, 0)}, {at(11, 8, 0), at(11, 23, 0)}},
                 {},
                 {},
                 {{at(10, 21, 50), false, QDate(2009, 3, 10)}, {at(11, 21, 50), false, QDate(2009, 3, 11)}}},
        OnceCase{"OffOvernightAfterItWasMissed",
                 {{at(10, 8, 0), at(10, 12, 0)}, {at(11, 8, 0), at(11, 23, 0)}},
                 {},
                 {},
                 {{at(11, 8, 0), true, QDate(2009, 3, 10)}, {at(11, 21, 50), false, QDate(2009, 3, 11)}}},
        OnceCase{"OffForDaysOffersOnlyTheLatest",
                 {{at(10, 8, 0), at(10, 12, 0)}, {at(13, 8, 0), at(13, 23, 0)}},
                 {},
                 {},
                 {{at(13, 8, 0), true, QDate(2009, 3, 12)}, {at(13, 21, 50), false, QDate(2009, 3, 13)}}},
        OnceCase{"RestartAfterMissingItTheSameDay",
                 {{at(10, 8, 0), at(10, 12, 0)}, {at(10, 22, 30), at(10, 23, 30)}},
                 {},
                 {},
                 {{at(10, 22, 30), true, QDate(2009, 3, 10)}}},
        OnceCase{"StandbyAcrossTheRunsOpening",
                 {{at(10, 8, 0), at(10, 21, 45)}, {at(10, 22, 5), at(10, 23, 30), true}},
                 {},
                 {},
                 {{at(10, 22, 5), true, QDate(2009, 3, 10)}}},
        OnceCase{"MovedEarlierAfterTheListWasBuilt",
                 {{at(10, 8, 0), at(10, 23, 30)}},
                 at(10, 21, 0),
                 QTime(20, 0),
                 {{at(10, 21, 1), true, QDate(2009, 3, 10)}}},
        OnceCase{"MovedLaterAfterItRan",
                 {{at(10, 8, 0), at(10, 23, 30)}, {at(11, 8, 0), at(11, 8, 10)}},
                 at(10, 22, 10),
                 QTime(23, 0),
                 {{at(10, 21, 50), false, QDate(2009, 3, 10)}}}),
    [](const ::testing::TestParamInfo<OnceCase>& info) { return std::string(info.param.name); });

// A failed read is not the same as a missing schedule: the entry stays in the list and the next
// tick tries again. The start moment is still 12:00, so the delay of a minute does not move the
// event.
TEST_F(CalendarRunnerTest, AScheduleThatCannotBeReadForAMomentKeepsItsRun)
{
    setSettings(true, 0);
    schedules.add(s("Daily"), {QTime(12, 0)});
    write(CalendarRoutines::kAutoSetsFile, {s("Daily=03/01/2009,03/31/2009,1,1")});
    tickAt(at(16, 9, 30));
    schedules.failFinds = 1;
    tickAt(at(16, 11, 50));
    EXPECT_EQ(log().last(), s("Daily cannot be read now: the schedule file is locked"));
    EXPECT_TRUE(schedules.started.empty());
    tickAt(at(16, 11, 51));
    ASSERT_EQ(schedules.started.size(), 1u);
    EXPECT_EQ(schedules.started[0].startOf(0), at(16, 12, 0));
}

// The events have the keys "Close|0" and "Close|1", so running one does not mark the other as run.
// The ticks go on past midnight to show that no second run follows.
TEST_F(CalendarRunnerTest, TwoEventsOfTheSameMinuteRunOnceEachInOneRun)
{
    setSettings(true, 0);
    schedules.add(s("Close"), {QTime(22, 0), QTime(22, 0)});
    write(CalendarRoutines::kAutoSetsFile, {s("Close=03/01/2009,03/31/2009,1,1")});
    tickEveryMinute(at(16, 21, 0), at(17, 0, 30));
    ASSERT_EQ(schedules.started.size(), 1u);
    EXPECT_EQ(schedules.started[0].startOf(0), at(16, 22, 0));
    EXPECT_EQ(schedules.started[0].startOf(1), at(16, 22, 0));
}

// Event times are wall-clock times on their day: on the days the clocks change, an event runs at
// the time its schedule names (one in the skipped spring hour at the first minute after it), once.
struct ZoneCase
{
    const char* name;
    const char* zone;
    QDate day;
    QTime event;
    // Differs from the event time only in the skipped hour: 02:30 in Berlin on 31 March 2024 does
    // not exist, and the event starts at 03:00.
    QTime starts;
};

class WallClockEvents : public CalendarRunnerTest, public ::testing::WithParamInterface<ZoneCase>
{
};

TEST_P(WallClockEvents, RunOnceAtTheirTime)
{
    const ZoneCase& c = GetParam();
    // Must come before the dates below are built, since they are in local time.
    const testsupport::ScopedTimeZone zone(c.zone);
    setSettings(true, 0);
    schedules.add(s("Night"), {c.event});
    write(CalendarRoutines::kAutoSetsFile, {s("Night=01/01/2024,12/31/2024,1,1")});
    // With the day before on record as run, the first tick has nothing missed to offer, and the
    // one start expected belongs to the day itself.
    schedruns::SetRan(keyOf(s("Night"), 0), {c.day.addDays(-1), c.event});
    const QDateTime from(c.day.addDays(-1), QTime(23, 30));
    // addSecs counts real seconds: in spring the tick after 01:59 is at 03:00, and in autumn the
    // repeated hour is ticked through twice, which gives an event in it a second chance to run
    // that it must not take.
    for (QDateTime moment = from; moment <= QDateTime(c.day, QTime(12, 0)); moment = moment.addSecs(60))
        tickAt(moment);
    ASSERT_EQ(schedules.started.size(), 1u) << log().join(u'|').toStdString();
    EXPECT_FALSE(schedules.started[0].overdue);
    const QDateTime start = schedules.started[0].startOf(0);
    EXPECT_EQ(start.date(), c.day);
    // Fixes the wall-clock time alone; in the repeated hour it does not say which of the two
    // passes is meant.
    EXPECT_EQ(start.time(), c.starts);
    // Opened ten minutes of real time before.
    EXPECT_EQ(schedules.started[0].when.msecsTo(start), CalendarRunner::kLeadMs);
}

INSTANTIATE_TEST_SUITE_P(
    ClockChanges, WallClockEvents,
    ::testing::Values(
        ZoneCase{"BerlinSpringMorning", "Europe/Berlin", QDate(2024, 3, 31), QTime(8, 0), QTime(8, 0)},
        ZoneCase{"BerlinSkippedHour", "Europe/Berlin", QDate(2024, 3, 31), QTime(2, 30), QTime(3, 0)},
        ZoneCase{"BerlinAutumnMorning", "Europe/Berlin", QDate(2024, 10, 27), QTime(8, 0), QTime(8, 0)},
        ZoneCase{"BerlinRepeatedHour", "Europe/Berlin", QDate(2024, 10, 27), QTime(2, 30), QTime(2, 30)},
        ZoneCase{"NewYorkSkippedHour", "America/New_York", QDate(2024, 3, 10), QTime(2, 15), QTime(3, 0)},
        ZoneCase{"NewYorkRepeatedHour", "America/New_York", QDate(2024, 11, 3), QTime(1, 30), QTime(1, 30)}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

} // namespace
