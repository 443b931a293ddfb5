#pragma once

#include "shell/schedule/event_runs.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <map>
#include <memory>
#include <vector>

class QPlainTextEdit;

namespace calendar {

// One event of a run as the calendar plans it: the event (its place in the schedule's order), the
// moment it is due, and the moment the run starts it.
struct PlannedEvent
{
    qsizetype index = 0;
    schedruns::DueMoment due;
    QDateTime start;
};

// A copy of one stored schedule, as the calendar sees it: the times of day of its events.
class ScheduleCopy
{
public:
    virtual ~ScheduleCopy() = default;
    virtual QString ScheduleId() const = 0;
    // The events' times of day, in the schedule's order.
    virtual QList<QTime> PollTimes() const = 0;
    // The events' keys in the record of runs (schedruns::EventKeys), in the schedule's order.
    virtual QStringList RunKeys() const = 0;
    // The run takes the events of `plan` only, each started at its moment for its due moment.
    virtual void Plan(const std::vector<PlannedEvent>& plan) = 0;
};

// Where the schedules are kept.
class ScheduleStore
{
public:
    virtual ~ScheduleStore() = default;
    // The IDs of all schedules, in the store's order; what could not be listed goes to `notes`.
    virtual QStringList LoadAllSchedules(QStringList& notes) = 0;
    // A copy of the schedule with that ID (case ignored), or nullptr when there is none.
    virtual std::unique_ptr<ScheduleCopy> FindSchedule(const QString& id) = 0;
};

// What runs a schedule; each call takes over a copy that came from the store.
class ScheduleRunner
{
public:
    virtual ~ScheduleRunner() = default;
    // Runs the schedule as the calendar planned it (ScheduleCopy::Plan): its window opens and
    // starts each event at its moment.
    virtual void Run(std::unique_ptr<ScheduleCopy> schedule) = 0;
    // Offers a missed schedule, planned, in the "Schedule Overdue" window, shown without waiting
    // for it.
    virtual void OfferOverdue(std::unique_ptr<ScheduleCopy> schedule) = 0;
};

// The daily calendar run behind the main form's timer. While "Active" of "CalendarFiles" is set,
// each tick builds the list of the calendar day once per day from "calendar.txt" and
// "autosets.txt" (a calendar day runs from the start time to the same time on the next date),
// then opens the run of every listed schedule whose earliest event is at most 10 minutes ahead.
//
// Every event runs once for each moment it is due (schedruns keeps when each last ran). An event
// whose due moment passed while the program was not running, or before its run opened (a PC
// asleep, an event moved earlier), is offered once in the "Schedule Overdue" window at the next
// tick, started 4 minutes after the offer; of several missed moments of an event only the latest
// is offered, whatever its day. The first build looks back for missed moments over the days
// since each event last ran (kLookBackDays at most); an event with no run kept is looked at from
// the calendar day the program started in, and not before "Last Time Ran" as older versions
// wrote it (the moment of their last list build).
//
// "Now" is the program's clock (base::clock()) at each tick. Calendar days are dates of the wall
// clock; an event's time is a wall-clock time on its day (schedruns::WallClockMoment).
class CalendarRunner
{
public:
    static constexpr qint64 kMsPerDay = 86400000;
    // A schedule's run opens this long before its earliest event.
    static constexpr qint64 kLeadMs = 10 * 60 * 1000;
    // A missed event is started this long after it is offered.
    static constexpr int kOverdueDelaySecs = 4 * 60;
    // RunTime of an entry whose schedule had been missed when the list was built.
    static constexpr qint64 kMissed = -1;
    // How far back the first build looks for a missed moment of an event that ran before.
    static constexpr int kLookBackDays = 31;

    // One entry of the run list: a schedule for one calendar day. RunTime counts milliseconds of
    // local time from the start of the Julian day count: the earliest moment it was due when the
    // list was built, or kMissed.
    struct RunEntry
    {
        QString ScheduleId;
        QDate Day;
        qint64 RunTime = kMissed;
    };

    // `log` is the main form's hidden memo. None of the references are owned.
    CalendarRunner(ScheduleStore& store, ScheduleRunner& runner, QString dataDirectory, QPlainTextEdit& log);

    // One tick of the timer. Never throws: a failure is written to the log and the next tick runs
    // as usual.
    void Tick();

    const std::vector<RunEntry>& RunList() const { return m_runList; }
    // The start of the calendar day whose list was built last, in the unit of RunTime; 0 until
    // the first build.
    qint64 LastLoadStart() const { return m_lastLoadStart; }

    // A local date and time in the unit of RunTime, and back.
    static qint64 stampOf(const QDate& date, const QTime& time);
    static QDate dateOfStamp(qint64 stamp);
    static QTime timeOfStamp(qint64 stamp);

private:
    struct Rules;
    void tick();
    void buildList(const QDateTime& now, const QDate& currentDay, const Rules& rules,
                   const QStringList& calendarLines, const QStringList& autoLines);
    // Lists `id` for `day`, unless no event of the schedule needs a run for that day.
    void listEntry(const QString& id, const QDate& day, const QDateTime& now, const Rules& rules);
    void startDueEntries(const QDateTime& now, const Rules& rules);
    // Whether an event's due moment needs no run: it ran, it was handed to a run, or it lies
    // before what the calendar looks at for it.
    bool covered(const QString& key, const schedruns::DueMoment& due, const Rules& rules) const;
    // Whether a later entry of the same schedule holds a moment of the same event that passed too.
    bool laterMomentPassed(std::size_t entry, const QTime& time, const QDateTime& now,
                           const Rules& rules) const;
    void note(const QString& text);

    ScheduleStore& m_store;
    ScheduleRunner& m_runner;
    QString m_dataDirectory;
    QPlainTextEdit& m_log;
    std::vector<RunEntry> m_runList;
    qint64 m_lastLoadStart = 0;
    QDate m_lastBuiltDay;
    // The calendar day the program started in.
    QDate m_firstDay;
    // By event: the latest calendar day for which it was handed to a run or offered.
    std::map<QString, QDate> m_handed;
};

} // namespace calendar
