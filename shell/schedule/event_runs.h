#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>

class tSchedule;

// Every scheduled event runs once for each moment it is due, so a day's Z is never doubled. What
// makes that hold: the due moment each event last ran for, kept in the settings file (section
// "CalendarEvents"), and the due moments that the runs open in this program hold.
//
// An event is known by its schedule, machine and script, and its place among the schedule's
// events of that machine and script. A due moment belongs to a calendar day (from the calendar's
// start time to the same time on the next date; an event at the start time ends the day before):
// an event that ran for a day does not run again for that day, even when its time was changed
// after it ran.
namespace schedruns {

inline constexpr const char* kSection = "CalendarEvents";

// `time` on `date` as the wall clock shows it. A time the clock skips on that date (the spring
// change) gives the first minute after the skipped hour; a time it shows twice (the autumn
// change) gives one of the two.
QDateTime WallClockMoment(const QDate& date, const QTime& time);

// A moment an event is due, as its schedule names it: a date and the event's time of day.
struct DueMoment
{
    QDate date;
    QTime time;

    bool isNull() const { return !date.isValid(); }
    // The moment on the wall clock (WallClockMoment).
    QDateTime moment() const { return WallClockMoment(date, time); }
    // The calendar day it belongs to: its date when its time is after the start time, else the
    // date before.
    QDate calendarDay(int startTimeMs) const;
    friend bool operator==(const DueMoment&, const DueMoment&) = default;
};

// The start of the calendar day as the calendar's settings give it, in milliseconds after
// midnight.
int CalendarStartTimeMs();

// The key of every event of `schedule`, in its order.
QStringList EventKeys(const tSchedule& schedule);

// The due moment the event `key` last ran for; none when none is kept.
std::optional<DueMoment> LastRan(const QString& key);
// Keeps that the event `key` ran for `due`; a later moment kept already stays. Throws
// settings::SettingsFileError when the settings file cannot be written.
void SetRan(const QString& key, const DueMoment& due);
// The event `key` ran for the calendar day of `due`, or for a later one.
bool RanFor(const QString& key, const DueMoment& due, int startTimeMs);

// A due moment an open run holds for its event; let go when it is destroyed.
class RunHold
{
public:
    RunHold(QString key, QDate day);
    ~RunHold();
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;

private:
    QString m_key;
    QDate m_day;
};

// Holds `due` of the event `key` for a run; nullptr when the event ran for that calendar day
// already, or another open run holds that day.
std::unique_ptr<RunHold> Hold(const QString& key, const DueMoment& due, int startTimeMs);

} // namespace schedruns
