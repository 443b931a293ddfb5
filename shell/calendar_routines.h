#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <bitset>
#include <optional>
#include <stdexcept>

// The calendar files in the data folder and the routines that read them for one day, shared by
// the daily calendar run and the calendar editor.
//
// "calendar.txt": a reference date, then one line per day: days after it "=" IDs.
// "autosets.txt": one repeating set per line: IDs "=" start "," end "," kind "," kind fields.
// "colors.txt": IDs "=" a Windows colour value, painted by the editor on days that carry exactly
// that combination.
// IDs on a line are separated by one TAB; every look-up of an ID ignores case.
namespace CalendarRoutines {

inline constexpr const char* kCalendarFile = "calendar.txt";
inline constexpr const char* kAutoSetsFile = "autosets.txt";
inline constexpr const char* kColorsFile = "colors.txt";

// Only the first 256 schedules of the list can be members of a set.
inline constexpr int kMaxMembers = 256;
// A set of days covers offsets 0 to 60 from its base date.
inline constexpr int kDaySpan = 61;

// Positions in the list of all schedule IDs.
using ScheduleSet = std::bitset<kMaxMembers>;
// Offsets in days from a base date.
using DaySet = std::bitset<kDaySpan>;
// Sunday first, as the files write them.
using WeekdayFlags = std::array<bool, 7>;

// A line that does not follow its file's format; what() names the line.
class CalendarLineError : public std::runtime_error
{
public:
    explicit CalendarLineError(const QString& text);
};

// The lines of a calendar file, read whole; no lines when the file does not exist. Lines end in
// CR LF; a bare LF is taken as well. Throws std::runtime_error when the file cannot be read.
QStringList ReadCalendarFile(const QString& path);
// Writes `lines` whole, each ended by CR LF, replacing the file only once all of it is written.
// Throws std::runtime_error when it cannot.
void WriteCalendarFile(const QString& path, const QStringList& lines);

// A date as the files write it: the profile's short date with a four-digit year. Where the short
// date format gives two digits, "19" goes before a year whose first digit is "9", else "20".
QString CalendarDateText(const QDate& date);
// A date read back; a date and time gives its date. Nothing when the text is no date.
std::optional<QDate> ParseCalendarDate(QStringView text);

// The IDs of a line part, split at its TABs; empty pieces are dropped.
QStringList SplitIds(QStringView ids);
// The position of `id` in `ids`, ignoring case; -1 when it is not there.
qsizetype IndexOfId(const QStringList& ids, QStringView id);

// One auto scheduled set, as read from the part of its line after the first "=".
// Kind 1: N = 1 every day, N = 0 the flagged weekdays, N = n every n days from Start.
// Kind 2: the flagged weekdays of every N-th week. Kind 3: day N of every month.
struct AutoSet
{
    QDate Start;
    QDate End;
    quint8 Kind = 0;
    quint8 N = 0;
    WeekdayFlags Flags{};
};

// Reads `text` into `set`. Fields the line's kind does not give (Flags outside kind 1 with N = 0
// and kind 2) are left as they were. Throws CalendarLineError for a text that does not follow
// the format: a date that does not parse, a kind other than 1 to 3, a number above 255, a weekly
// period below 1, fewer than seven flags.
void ParseAutoSet(QStringView text, AutoSet& set);

// What a routine left out of a day: a line that does not parse, an ID beyond the first 256
// schedules. The daily run writes them to its log; the editor may show them.
using Notes = QStringList;

// The positions in `scheduleIds` of the IDs before the "=" of line `index` of `lines`. IDs not in
// the list are left out; so are IDs beyond the first 256, each noted in `notes` when given.
ScheduleSet AutoSetMembers(const QStringList& lines, qsizetype index, const QStringList& scheduleIds,
                           Notes* notes = nullptr);

// The offsets 0 to 60 from `base` on which the set falls.
DaySet AutoSetDays(quint8 kind, quint8 n, const QDate& start, const QDate& end, const WeekdayFlags& flags,
                   const QDate& base);

// Appends the IDs that "calendar.txt" enters for `day` to `dayList`, as they stand, and sets
// `text` to that line's part after "=" (empty when there is none). A reference date that does not
// parse leaves the day empty, a line that does not parse is skipped; each is noted.
void CalendarForDay(const QStringList& calendarLines, QStringList& dayList, const QDate& day, QString& text,
                    Notes* notes = nullptr);

// Appends to `dayList` the members of every set of "autosets.txt" that falls on `day + offset`
// days (in the order of `scheduleIds`, each ID once), and sets `text` to the IDs part of the last
// such set (empty when none). A line that does not parse is skipped and noted.
void AutoSetsForDay(const QStringList& autoLines, const QStringList& scheduleIds, QStringList& dayList,
                    const QDate& day, int offset, QString& text, Notes* notes = nullptr);

// Section "CalendarFiles" of the settings file.
struct CalendarSettings
{
    // The calendar builds and runs its lists.
    bool Active = false;
    // Start of the calendar day, as milliseconds after midnight.
    int StartTimeMs = 0;
    // "Last Time Ran": the moment of the last list build as older versions wrote it, in days
    // since 30 December 1899 with the time of day as the fraction; 0 when there is none. The
    // calendar now keeps when each event last ran (schedruns) and no longer writes it.
    double LastTimeRan = 0;
};

inline constexpr const char* kSettingsSection = "CalendarFiles";

CalendarSettings ReadCalendarSettings();

} // namespace CalendarRoutines
