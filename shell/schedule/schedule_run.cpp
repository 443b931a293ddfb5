/*
 * Works out when the events of a run start, which file its exports go to and how the wait for the
 * next event reads. PlanRun writes its results into the events themselves, and the window later
 * compares their NextRun with the clock. The current moment is passed in, so one plan is made
 * against a single instant. PrepareExportFile may delete the schedule's file: in overwrite mode a
 * second call during a run would delete what that run had already exported.
 */
#include "shell/schedule/schedule_run.h"

#include "core/model/tecr_fnct.h"
#include "shell/schedule/event_runs.h"
#include "shell/schedule/schedule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace schedrun {
namespace {

qint64 pollTimeMs(const tSchEvent& event)
{
    return event.PollTimeOfDay().msecsSinceStartOfDay();
}

// The reference of run mode 3: the earliest PollTime after `timeOfDayMs`, or the earliest of
// all when none lies ahead.
qint64 referenceMs(const tSchedule& schedule, qint64 timeOfDayMs)
{
    qint64 ahead = std::numeric_limits<qint64>::max();
    qint64 earliest = std::numeric_limits<qint64>::max();
    for (qint32 i = 1; i <= schedule.EventCount(); ++i) {
        const qint64 t = pollTimeMs(*schedule.Event(i));
        earliest = std::min(earliest, t);
        if (t > timeOfDayMs)
            ahead = std::min(ahead, t);
    }
    // The largest qint64 means that no PollTime was ahead. At 13:00, with events at 8:00 and
    // 14:00, the result is 14:00; at 15:00 it is 8:00.
    return ahead != std::numeric_limits<qint64>::max() ? ahead : earliest;
}

} // namespace

void PlanRun(tSchedule& schedule, const QDateTime& now)
{
    const qint64 timeOfDayMs = now.time().msecsSinceStartOfDay();
    const QStringList keys = schedruns::EventKeys(schedule);
    // Delay is a span of days, added to the moment as the stored times add.
    const qint64 delayMs = now.msecsTo(dateTimeFromDays(dateTimeToDays(now) + schedule.Delay));
    qint64 reference = 0;
    for (qint32 i = 1; i <= schedule.EventCount(); ++i) {
        tSchEvent& event = *schedule.Event(i);
        event.Status = tSchStatus::Pending;
        // Only the default mode below fills Due and RunKey. In the other modes the empty RunKey
        // tells holdDueMoments and keepRun to leave the event alone.
        event.Due = {};
        event.RunKey.clear();
        switch (schedule.RunMode) {
        case tSchedule::RunAsListNow:
            event.NextRun = now;
            break;
        case tSchedule::RunAsListLater:
            event.NextRun = now.addMSecs(delayMs);
            break;
        case tSchedule::RunIntervalsLater:
            if (i == 1) {
                reference = referenceMs(schedule, timeOfDayMs);
                event.NextRun = now.addMSecs(delayMs);
            } else {
                // With a delay of one hour at 13:00 and a reference of 14:00, a later event at
                // 16:00 starts 1 h + 16:00 - 14:00 = 3 h from now, at 16:00; a delay of two hours
                // moves it to 17:00.
                event.NextRun = now.addMSecs(delayMs + pollTimeMs(event) - reference);
            }
            break;
        default: {
            // The event's time on the wall clock of its day, whatever the clock changes do to
            // the hours before it.
            const QTime at = event.PollTimeOfDay();
            // A PollTime equal to the current time counts as passed: at exactly 14:00 an event for
            // 14:00 is due tomorrow.
            event.Due = {timeOfDayMs < at.msecsSinceStartOfDay() ? now.date() : now.date().addDays(1), at};
            event.RunKey = keys.at(i - 1);
            event.NextRun = event.Due.moment();
            break;
        }
        }
    }
}

ExportTarget PrepareExportFile(const tSchedule& schedule, const QDateTime& now)
{
    ExportTarget target{schedule.FileName, false};
    switch (schedule.AppendFile) {
    case tSchedule::AppendToFile:
        target.append = true;
        return target;
    case tSchedule::NewFilePerRun: {
        const QFileInfo info(schedule.FileName);
        const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        const QString stem = schedule.FileName.left(schedule.FileName.size() - suffix.size());
        const QDate d = now.date();
        const QTime t = now.time();
        target.file = QStringLiteral("%1 %2-%3-%4 %5.%6.%7%8")
                          .arg(stem)
                          .arg(d.month())
                          .arg(d.day())
                          .arg(d.year())
                          .arg(t.hour())
                          .arg(t.minute())
                          .arg(t.second())
                          .arg(suffix);
        break;
    }
    case tSchedule::OverwriteFile:
        break;
    default:
        return target;
    }
    // Reached by the overwrite and the new-file modes; the append mode and an unknown mode have
    // returned by now and leave the file in place.
    if (!schedule.FileName.isEmpty() && QFile::exists(schedule.FileName))
        QFile::remove(schedule.FileName);
    return target;
}

Countdown CountdownTo(const QDateTime& nextRun, const QDateTime& now)
{
    // A moment already past counts as 0, which reads "0 seconds."; 5,400,000 ms reads "One hour
    // and 30 minutes.".
    const qint64 left = std::max<qint64>(0, now.msecsTo(nextRun));
    const qint64 h = left / 3600000;
    const qint64 m = (left % 3600000) / 60000;
    const qint64 s = (left % 60000) / 1000;
    Countdown countdown;
    if (h == 1)
        countdown.text = QStringLiteral("One hour and ");
    else if (h > 1)
        countdown.text = QString::number(h) + QStringLiteral(" hours and ");
    if (m == 1)
        countdown.text += QStringLiteral("One minute.");
    else if (m != 0 || h != 0)
        countdown.text += QString::number(m) + QStringLiteral(" minutes.");
    else
        countdown.text += QString::number(s) + QStringLiteral(" seconds.");
    countdown.nextTickMs = (h != 0 || m != 0) ? std::min(20000, (60 - now.time().second()) * 1000) : 1000;
    return countdown;
}

} // namespace schedrun
