#include "shell/calendar_runner.h"

#include "core/model/tecr_fnct.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "shell/calendar_routines.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QPlainTextEdit>

#include <algorithm>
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

// What a tick goes by: the calendar's settings as read for it.
struct CalendarRunner::Rules
{
    int startTimeMs = 0;
    // "Last Time Ran" as an older version wrote it; null when there is none.
    QDateTime lastListBuild;

    // The moment event time `time` is due in calendar day `day`: an event at or before the
    // start time falls on the next date.
    schedruns::DueMoment dueOf(const QDate& day, const QTime& time) const
    {
        const int ms = time.isValid() ? time.msecsSinceStartOfDay() : 0;
        return {ms > startTimeMs ? day : day.addDays(1), time.isValid() ? time : QTime(0, 0)};
    }
};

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
    const QDateTime now = base::clock().now();
    const CalendarRoutines::CalendarSettings settings = CalendarRoutines::ReadCalendarSettings();
    if (!settings.Active)
        return;

    Rules rules;
    rules.startTimeMs = settings.StartTimeMs;
    if (settings.LastTimeRan > 0) {
        const QDateTime lastBuild = dateTimeFromDays(settings.LastTimeRan);
        if (lastBuild.isValid())
            rules.lastListBuild = lastBuild;
    }

    const QDir folder(m_dataDirectory);
    const QStringList calendarLines = CalendarRoutines::ReadCalendarFile(
        folder.filePath(QString::fromLatin1(CalendarRoutines::kCalendarFile)));
    const QStringList autoLines = CalendarRoutines::ReadCalendarFile(
        folder.filePath(QString::fromLatin1(CalendarRoutines::kAutoSetsFile)));

    // The calendar day the wall clock stands in; a clock put back (the autumn change) never
    // builds a day twice.
    const QDate currentDay =
        now.time().msecsSinceStartOfDay() >= settings.StartTimeMs ? now.date() : now.date().addDays(-1);
    if (m_lastBuiltDay.isNull() || currentDay > m_lastBuiltDay)
        buildList(now, currentDay, rules, calendarLines, autoLines);
    startDueEntries(now, rules);
}

void CalendarRunner::buildList(const QDateTime& now, const QDate& currentDay, const Rules& rules,
                               const QStringList& calendarLines, const QStringList& autoLines)
{
    const bool first = m_lastBuiltDay.isNull();
    if (first)
        m_firstDay = currentDay;
    m_log.clear();
    m_log.appendPlainText(QStringLiteral("Loaded - ") + base::localeProfile().dateTimeText(now));

    CalendarRoutines::Notes notes;
    const QStringList scheduleIds = m_store.LoadAllSchedules(notes);
    const auto dayList = [&](const QDate& day) {
        QStringList ids;
        QString text;
        CalendarRoutines::Notes dayNotes;
        CalendarRoutines::CalendarForDay(calendarLines, ids, day, text, &dayNotes);
        CalendarRoutines::AutoSetsForDay(autoLines, scheduleIds, ids, day, 0, text, &dayNotes);
        for (const QString& line : std::as_const(dayNotes)) {
            if (!notes.contains(line))
                notes.append(line);
        }
        QStringList named;
        for (const QString& entered : std::as_const(ids)) {
            // The files may spell an ID in another case than the schedule does; the calendar line
            // and a set may name one schedule twice.
            const qsizetype known = CalendarRoutines::IndexOfId(scheduleIds, entered);
            const QString id = known >= 0 ? scheduleIds.at(known) : entered;
            if (CalendarRoutines::IndexOfId(named, id) < 0)
                named.append(id);
        }
        return named;
    };

    // Each schedule on its latest day before the current one (a day the program may not have
    // run through), then the current day's.
    std::vector<std::pair<QString, QDate>> listed;
    QStringList pastIds;
    const QDate lookFrom = first ? currentDay.addDays(-kLookBackDays) : m_lastBuiltDay.addDays(1);
    for (QDate day = currentDay.addDays(-1); day >= lookFrom; day = day.addDays(-1)) {
        for (const QString& id : dayList(day)) {
            if (CalendarRoutines::IndexOfId(pastIds, id) >= 0)
                continue;
            pastIds.append(id);
            listed.emplace_back(id, day);
        }
    }
    for (const QString& id : dayList(currentDay))
        listed.emplace_back(id, currentDay);
    for (const QString& line : std::as_const(notes))
        note(line);

    for (const auto& [id, day] : listed)
        listEntry(id, day, now, rules);

    m_lastBuiltDay = currentDay;
    m_lastLoadStart = stampOf(currentDay, QTime::fromMSecsSinceStartOfDay(rules.startTimeMs));
}

void CalendarRunner::listEntry(const QString& id, const QDate& day, const QDateTime& now, const Rules& rules)
{
    for (const RunEntry& entry : m_runList) {
        // Listed already, for this day or a later one.
        if (entry.ScheduleId.compare(id, Qt::CaseInsensitive) == 0 && entry.Day >= day)
            return;
    }
    QList<QTime> times;
    QStringList keys;
    try {
        const std::unique_ptr<ScheduleCopy> copy = m_store.FindSchedule(id);
        if (!copy) {
            note(id + QStringLiteral(" is skipped: there is no such schedule"));
            return;
        }
        times = copy->PollTimes();
        keys = copy->RunKeys();
    } catch (const std::exception& error) {
        note(id + QStringLiteral(" is skipped: ") + QString::fromStdString(error.what()));
        return;
    }
    if (times.isEmpty()) {
        note(id + QStringLiteral(" is skipped: the schedule has no events"));
        return;
    }
    QDateTime earliest;
    bool missed = false;
    for (qsizetype e = 0; e < times.size(); ++e) {
        const schedruns::DueMoment due = rules.dueOf(day, times.at(e));
        if (covered(keys.value(e), due, rules))
            continue;
        const QDateTime moment = due.moment();
        missed = missed || moment < now;
        if (earliest.isNull() || moment < earliest)
            earliest = moment;
    }
    if (earliest.isNull())
        return; // every event ran for that day
    const RunEntry entry{id, day, missed ? kMissed : stampOf(earliest.date(), earliest.time())};
    m_runList.push_back(entry);
    m_log.appendPlainText(id + base::localeProfile().timeText(
                                   entry.RunTime == kMissed ? QTime(0, 0) : timeOfStamp(entry.RunTime)));
}

bool CalendarRunner::covered(const QString& key, const schedruns::DueMoment& due, const Rules& rules) const
{
    const QDate day = due.calendarDay(rules.startTimeMs);
    if (const auto handed = m_handed.find(key); handed != m_handed.end() && handed->second >= day)
        return true;
    if (const std::optional<schedruns::DueMoment> ran = schedruns::LastRan(key))
        return ran->calendarDay(rules.startTimeMs) >= day;
    // Nothing says when an event with no run kept was last due to run: only from the day the
    // program started in, and only after what an older version's list build covered.
    return day < m_firstDay || (!rules.lastListBuild.isNull() && due.moment() <= rules.lastListBuild);
}

bool CalendarRunner::laterMomentPassed(std::size_t entry, const QTime& time, const QDateTime& now,
                                       const Rules& rules) const
{
    const RunEntry& mine = m_runList[entry];
    for (const RunEntry& other : m_runList) {
        if (other.Day > mine.Day && other.ScheduleId.compare(mine.ScheduleId, Qt::CaseInsensitive) == 0 &&
            rules.dueOf(other.Day, time).moment() < now)
            return true;
    }
    return false;
}

void CalendarRunner::startDueEntries(const QDateTime& now, const Rules& rules)
{
    const QDateTime offerStart = now.addSecs(kOverdueDelaySecs);
    for (std::size_t i = 0; i < m_runList.size();) {
        const RunEntry entry = m_runList[i];
        std::unique_ptr<ScheduleCopy> copy;
        try {
            // Read again at every tick: an event moved since the list was built counts as it
            // stands now.
            copy = m_store.FindSchedule(entry.ScheduleId);
        } catch (const std::exception& error) {
            // Tried again at the next tick: a schedule that cannot be read for a moment keeps
            // its day's run.
            note(entry.ScheduleId + QStringLiteral(" cannot be read now: ") +
                 QString::fromStdString(error.what()));
            ++i;
            continue;
        }
        try {
            if (!copy) {
                m_runList.erase(m_runList.begin() + qsizetype(i));
                note(entry.ScheduleId + QStringLiteral(" is skipped: there is no such schedule"));
                continue;
            }
            const QList<QTime> times = copy->PollTimes();
            const QStringList keys = copy->RunKeys();
            std::vector<PlannedEvent> missed;
            std::vector<PlannedEvent> ahead;
            QDateTime earliest;
            for (qsizetype e = 0; e < times.size(); ++e) {
                const schedruns::DueMoment due = rules.dueOf(entry.Day, times.at(e));
                if (covered(keys.value(e), due, rules))
                    continue;
                const QDateTime moment = due.moment();
                if (moment >= now) {
                    ahead.push_back({e, due, moment});
                    if (earliest.isNull() || moment < earliest)
                        earliest = moment;
                } else if (!laterMomentPassed(i, times.at(e), now, rules)) {
                    // Missed: offered once. A later missed moment of the same event stands for
                    // this one too.
                    missed.push_back({e, due, offerStart});
                }
            }
            if (missed.empty() && !ahead.empty() && now.msecsTo(earliest) > kLeadMs) {
                ++i;
                continue;
            }
            // Gone from the list before it runs, so a run that fails is not tried at every tick.
            m_runList.erase(m_runList.begin() + qsizetype(i));
            if (missed.empty() && ahead.empty())
                continue;
            std::vector<PlannedEvent> plan = missed;
            plan.insert(plan.end(), ahead.begin(), ahead.end());
            for (const PlannedEvent& planned : plan) {
                QDate& handed = m_handed[keys.value(planned.index)];
                handed = std::max(handed, planned.due.calendarDay(rules.startTimeMs));
            }
            copy->Plan(plan);
            if (missed.empty())
                m_runner.Run(std::move(copy));
            else
                m_runner.OfferOverdue(std::move(copy));
        } catch (const std::exception& error) {
            if (i < m_runList.size() && m_runList[i].ScheduleId == entry.ScheduleId &&
                m_runList[i].Day == entry.Day)
                m_runList.erase(m_runList.begin() + qsizetype(i));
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
