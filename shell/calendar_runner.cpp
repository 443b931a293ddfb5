#include "shell/calendar_runner.h"

#include "core/model/tecr_fnct.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "shell/calendar_routines.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QPlainTextEdit>

#include <cmath>
#include <limits>
#include <utility>

namespace calendar {

namespace {

qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

} // namespace

qint64 CalendarRunner::stampOf(const QDate& date, const QTime& time)
{
    return date.toJulianDay() * kMsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

QDate CalendarRunner::dateOfStamp(qint64 stamp)
{
    return QDate::fromJulianDay(floorDiv(stamp, kMsPerDay));
}

QTime CalendarRunner::timeOfStamp(qint64 stamp)
{
    return QTime::fromMSecsSinceStartOfDay(int(stamp - floorDiv(stamp, kMsPerDay) * kMsPerDay));
}

CalendarRunner::CalendarRunner(ScheduleStore& store, ScheduleRunner& runner, QString dataDirectory,
                               QPlainTextEdit& log)
    : m_store(store), m_runner(runner), m_dataDirectory(std::move(dataDirectory)), m_log(log)
{
}

void CalendarRunner::Tick()
{
    // The calendar runs unattended: an error is kept in the log for whoever looks, and the next
    // tick tries again, instead of the calendar stopping for the rest of the program's run.
    try {
        tick();
    } catch (const std::exception& error) {
        note(QStringLiteral("The calendar run failed: ") + QString::fromStdString(error.what()));
    }
}

void CalendarRunner::tick()
{
    const QDateTime moment = base::clock().now();
    const qint64 now = stampOf(moment.date(), moment.time());
    const qint64 midnight = stampOf(moment.date(), QTime(0, 0));
    // Until the first build, the calendar day that began on the previous date.
    const qint64 today = m_lastLoadStart == 0 ? midnight - kMsPerDay : midnight;

    const CalendarRoutines::CalendarSettings settings = CalendarRoutines::ReadCalendarSettings();
    if (!settings.Active)
        return;

    const QDir folder(m_dataDirectory);
    const QStringList calendarLines = CalendarRoutines::ReadCalendarFile(
        folder.filePath(QString::fromLatin1(CalendarRoutines::kCalendarFile)));
    const QStringList autoLines = CalendarRoutines::ReadCalendarFile(
        folder.filePath(QString::fromLatin1(CalendarRoutines::kAutoSetsFile)));

    const qint64 timeOfDay = now - midnight;
    if (m_lastLoadStart == 0 ||
        (timeOfDay + today - m_lastLoadStart >= kMsPerDay && timeOfDay >= settings.StartTimeMs)) {
        const QDateTime lastRun = dateTimeFromDays(settings.LastTimeRan);
        const qint64 lastTimeRan = settings.LastTimeRan > 0 && lastRun.isValid()
            ? stampOf(lastRun.date(), lastRun.time())
            : 0;
        buildList(now, today, settings.StartTimeMs, lastTimeRan, calendarLines, autoLines);
    }
    startDueEntries(now);
}

void CalendarRunner::buildList(qint64 now, qint64 today, int startTimeMs, qint64 lastTimeRan,
                               const QStringList& calendarLines, const QStringList& autoLines)
{
    if (m_lastLoadStart == 0)
        m_lastLoadStart = today - 1000; // 23:59:59 before the day; replaced once the list stands

    m_log.clear();
    m_log.appendPlainText(QStringLiteral("Loaded - ") +
                          base::localeProfile().dateTimeText(QDateTime(dateOfStamp(now), timeOfStamp(now))));

    CalendarRoutines::Notes notes;
    const QStringList scheduleIds = m_store.LoadAllSchedules(notes);
    const QDate day = dateOfStamp(today);
    QStringList dayList;
    QString text;
    CalendarRoutines::CalendarForDay(calendarLines, dayList, day, text, &notes);
    CalendarRoutines::AutoSetsForDay(autoLines, scheduleIds, dayList, day, 0, text, &notes);
    for (const QString& line : std::as_const(notes))
        note(line);

    const qint64 dayStart = today + startTimeMs;
    QStringList listed;
    for (const QString& entered : std::as_const(dayList)) {
        // The files may spell an ID in another case than the schedule does.
        const qsizetype known = CalendarRoutines::IndexOfId(scheduleIds, entered);
        const QString id = known >= 0 ? scheduleIds.at(known) : entered;
        // The calendar line may name a schedule that a set names too: one entry each day.
        if (CalendarRoutines::IndexOfId(listed, id) >= 0)
            continue;
        listed.append(id);
        QList<QTime> times;
        try {
            const std::unique_ptr<ScheduleCopy> copy = m_store.FindSchedule(id);
            if (!copy) {
                note(id + QStringLiteral(" is skipped: there is no such schedule"));
                continue;
            }
            times = copy->PollTimes();
        } catch (const std::exception& error) {
            note(id + QStringLiteral(" is skipped: ") + QString::fromStdString(error.what()));
            continue;
        }
        if (times.isEmpty()) {
            note(id + QStringLiteral(" is skipped: the schedule has no events"));
            continue;
        }
        // An event at or before the start time falls on the next date of the calendar day.
        qint64 earliest = std::numeric_limits<qint64>::max();
        for (const QTime& time : std::as_const(times)) {
            const qint64 ms = time.isValid() ? time.msecsSinceStartOfDay() : 0;
            const qint64 runMoment = ms > startTimeMs ? today + ms : today + kMsPerDay + ms;
            earliest = std::min(earliest, runMoment);
        }
        if (earliest <= lastTimeRan || earliest < dayStart)
            continue;
        const RunEntry entry{id, now > earliest ? kMissed : earliest};
        m_runList.push_back(entry);
        m_log.appendPlainText(id + base::localeProfile().timeText(
                                       entry.RunTime == kMissed ? QTime(0, 0) : timeOfStamp(entry.RunTime)));
    }

    CalendarRoutines::WriteLastTimeRan(dateTimeToDays(QDateTime(dateOfStamp(now), timeOfStamp(now))));
    m_lastLoadStart = dayStart;
}

void CalendarRunner::startDueEntries(qint64 now)
{
    for (std::size_t i = 0; i < m_runList.size();) {
        const RunEntry entry = m_runList[i];
        if (entry.RunTime != kMissed && now + kLeadMs < entry.RunTime) {
            ++i;
            continue;
        }
        // Gone from the list before it runs, so a run that fails is not tried at every tick.
        m_runList.erase(m_runList.begin() + qsizetype(i));
        try {
            std::unique_ptr<ScheduleCopy> copy = m_store.FindSchedule(entry.ScheduleId);
            if (!copy) {
                note(entry.ScheduleId + QStringLiteral(" is skipped: there is no such schedule"));
                continue;
            }
            if (entry.RunTime != kMissed) {
                m_runner.Run(std::move(copy));
                continue;
            }
            const QTime current = timeOfStamp(now);
            const QTime moved = timeOfStamp(now + qint64(kOverdueDelaySecs) * 1000);
            const QList<QTime> times = copy->PollTimes();
            for (qsizetype e = 0; e < times.size(); ++e) {
                if (times.at(e) < current)
                    copy->SetPollTime(e, moved);
            }
            m_runner.OfferOverdue(std::move(copy));
        } catch (const std::exception& error) {
            note(entry.ScheduleId + QStringLiteral(" could not be started: ") +
                 QString::fromStdString(error.what()));
        }
    }
}

void CalendarRunner::note(const QString& text)
{
    m_log.appendPlainText(text);
}

} // namespace calendar
