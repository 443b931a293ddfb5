#pragma once

#include <QDateTime>
#include <QString>

class tSchedule;

// What a run of a schedule works out before its window starts the events.
namespace schedrun {

// Every event of `schedule` made Pending, with the moment the run started at `now` starts it,
// by the schedule's RunMode:
//   1: now; 2: now + Delay;
//   3: the first event now + Delay, every later one its PollTime after the reference time (the
//      earliest PollTime still ahead today, or the earliest of all when none is);
//   0 and any other: its PollTime today when that is still ahead, else tomorrow, on the wall
//      clock of that day (schedruns::WallClockMoment); the event then runs for that due moment
//      (Due and RunKey).
void PlanRun(tSchedule& schedule, const QDateTime& now);

// The file a run's automatic exports add to, prepared at the start of the run by AppendFile:
// 0 the file itself, emptied (deleted); 1 the file itself, added to; 2 a new file named after
// the run's date and time ("Sales 9-27-2001 14.5.3.txt" beside "Sales.txt", which is deleted).
struct ExportTarget
{
    QString file;
    bool append = false;
};
ExportTarget PrepareExportFile(const tSchedule& schedule, const QDateTime& now);

// The text of "Next Poll in: " while `nextRun` is ahead of `now`, and when the window looks
// again: at the next full minute (20 s at most) while hours or minutes are left, else in 1 s.
struct Countdown
{
    QString text;
    int nextTickMs = 1000;
};
Countdown CountdownTo(const QDateTime& nextRun, const QDateTime& now);

} // namespace schedrun
