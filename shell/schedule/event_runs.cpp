/*
 * Keeps an event from starting twice for one calendar day. Hold turns the due moment into a day
 * and refuses it when the process-wide table of open runs has that day or the settings file
 * records it, or a later one, as run. Otherwise the returned RunHold keeps the day in the table
 * until it is destroyed. SetRan has to be called before the hold goes, because in between nothing
 * else marks the day as taken.
 */
#include "shell/schedule/event_runs.h"

#include "core/settings/settings_file.h"
#include "shell/calendar_routines.h"
#include "shell/schedule/schedule.h"

#include <QUrl>

#include <map>
#include <set>

namespace schedruns {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// A due moment as the settings keep it: its date and time as the schedule names them (a time the
// clock skips that day included).
QString dueText(const DueMoment& due)
{
    return due.date.toString(Qt::ISODate) + u' ' + due.time.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<DueMoment> dueOfText(const QString& text)
{
    // An empty text splits into one part, so it gives none.
    const QStringList parts = text.split(u' ');
    if (parts.size() != 2)
        return std::nullopt;
    const DueMoment due{QDate::fromString(parts[0], Qt::ISODate),
                        QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"))};
    if (!due.date.isValid() || !due.time.isValid())
        return std::nullopt;
    return due;
}

// The days the open runs hold, by event.
std::map<QString, std::multiset<QDate>>& holds()
{
    // Never freed, so a RunHold destroyed late in the program's end still finds the table.
    static auto* const held = new std::map<QString, std::multiset<QDate>>;
    return *held;
}

// A part of a key: any character the settings file could not keep in a key name is escaped.
QString keyPart(const QString& text)
{
    // Upper case makes IDs that differ only in case share a key. Encoding turns "a|b" into
    // "A%7CB", so the "|" that EventKeys puts between parts cannot occur inside one.
    return QString::fromLatin1(QUrl::toPercentEncoding(text.toUpper()));
}

bool lands(const QDateTime& moment, const QDate& date, const QTime& time)
{
    return moment.isValid() && moment.date() == date && moment.time() == time;
}

} // namespace

QDateTime WallClockMoment(const QDate& date, const QTime& time)
{
    const QTime wanted = time.isValid() ? time : QTime(0, 0);
    const QDateTime moment(date, wanted);
    if (lands(moment, date, wanted))
        return moment;
    // The clock skips this time: the first whole minute it shows after it.
    QTime minute(wanted.hour(), wanted.minute());
    // With 02:00 to 03:00 skipped, 02:30 tries 02:31, 02:32 and so on, and returns 03:00 at the
    // 30th step.
    for (int step = 0; step < kMinutesPerDay; ++step) {
        minute = minute.addSecs(60);
        if (minute == QTime(0, 0))
            break;
        const QDateTime shown(date, minute);
        if (lands(shown, date, minute))
            return shown;
    }
    return QDateTime(date.addDays(1), QTime(0, 0));
}

QDate DueMoment::calendarDay(int startTimeMs) const
{
    const int at = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return at > startTimeMs ? date : date.addDays(-1);
}

int CalendarStartTimeMs()
{
    return CalendarRoutines::ReadCalendarSettings().StartTimeMs;
}

QStringList EventKeys(const tSchedule& schedule)
{
    QStringList keys;
    std::map<QString, int> seen;
    for (qint32 i = 1; i <= schedule.EventCount(); ++i) {
        const tSchEvent& event = *schedule.Event(i);
        const QString head =
            keyPart(schedule.ScheduleId) + u'|' + keyPart(event.MachId) + u'|' + keyPart(event.ScrptId);
        // Events M1/S1, M1/S2, M1/S1 end in 1, 1 and 2; removing the first would give the third
        // its key.
        keys.append(head + u'|' + QString::number(++seen[head]));
    }
    return keys;
}

std::optional<DueMoment> LastRan(const QString& key)
{
    return dueOfText(settings::OpenSettingsFile(QString::fromLatin1(kSection))->readString(key));
}

void SetRan(const QString& key, const DueMoment& due)
{
    // Date is compared before time, and an equal moment is not written again.
    if (const std::optional<DueMoment> kept = LastRan(key);
        kept && std::pair(kept->date, kept->time) >= std::pair(due.date, due.time))
        return;
    settings::OpenSettingsFile(QString::fromLatin1(kSection))->writeString(key, dueText(due));
}

bool RanFor(const QString& key, const DueMoment& due, int startTimeMs)
{
    const std::optional<DueMoment> kept = LastRan(key);
    return kept && kept->calendarDay(startTimeMs) >= due.calendarDay(startTimeMs);
}

RunHold::RunHold(QString key, QDate day) : m_key(std::move(key)), m_day(day)
{
    holds()[m_key].insert(m_day);
}

RunHold::~RunHold()
{
    const auto found = holds().find(m_key);
    if (found == holds().end())
        return;
    // Erasing by iterator removes one entry; erasing by value would also drop the same day held by
    // another RunHold.
    if (const auto day = found->second.find(m_day); day != found->second.end())
        found->second.erase(day);
    if (found->second.empty())
        holds().erase(found);
}

std::unique_ptr<RunHold> Hold(const QString& key, const DueMoment& due, int startTimeMs)
{
    const QDate day = due.calendarDay(startTimeMs);
    if (const auto found = holds().find(key); found != holds().end() && found->second.contains(day))
        return nullptr;
    if (RanFor(key, due, startTimeMs))
        return nullptr;
    return std::make_unique<RunHold>(key, day);
}

} // namespace schedruns
