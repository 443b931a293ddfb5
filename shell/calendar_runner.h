#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <vector>

class QPlainTextEdit;

namespace calendar {

// A copy of one stored schedule, as the calendar sees it: the times of day of its events.
class ScheduleCopy
{
public:
    virtual ~ScheduleCopy() = default;
    virtual QString ScheduleId() const = 0;
    // The events' times of day, in the schedule's order.
    virtual QList<QTime> PollTimes() const = 0;
    // Gives event `index` the time of day `time`.
    virtual void SetPollTime(qsizetype index, const QTime& time) = 0;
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
    // Runs the schedule as scheduled, started by the calendar: its window opens and starts each
    // event at its time of day.
    virtual void Run(std::unique_ptr<ScheduleCopy> schedule) = 0;
    // Offers a missed schedule in the "Schedule Overdue" window, shown without waiting for it.
    virtual void OfferOverdue(std::unique_ptr<ScheduleCopy> schedule) = 0;
};

// The daily calendar run behind the main form's timer. While "Active" of "CalendarFiles" is set,
// each tick builds the list of the calendar day once per day from "calendar.txt" and
// "autosets.txt" (a calendar day runs from the start time to the same time on the next date),
// then opens the run of every listed schedule whose earliest event is at most 10 minutes ahead.
// A schedule whose earliest event had passed when its list was built is offered as overdue, its
// past events moved to 4 minutes after the offer.
//
// "Now" is the program's clock (base::clock()) at each tick. Dates and times are local days and
// times of day, counted without time zones.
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

    // One entry of the run list. RunTime counts milliseconds of local time from the start of the
    // Julian day count; the settings file keeps moments as stored days (dateTimeToDays).
    struct RunEntry
    {
        QString ScheduleId;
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
    void tick();
    void buildList(qint64 now, qint64 today, int startTimeMs, qint64 lastTimeRan,
                   const QStringList& calendarLines, const QStringList& autoLines);
    void startDueEntries(qint64 now);
    void note(const QString& text);

    ScheduleStore& m_store;
    ScheduleRunner& m_runner;
    QString m_dataDirectory;
    QPlainTextEdit& m_log;
    std::vector<RunEntry> m_runList;
    qint64 m_lastLoadStart = 0;
};

} // namespace calendar
