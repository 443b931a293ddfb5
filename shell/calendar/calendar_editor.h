#pragma once

#include "platform/base/win_color.h"
#include "shell/calendar_routines.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// What the "Schedule Calendar" edits, without a widget: the four lists of lines as the calendar
// files hold them, and the 61-day window shown on the month grid with the schedules of each day.
// Every change to a day goes into the calendar lines at once (SaveWindow), so moving the window
// loses nothing; the day sets are rebuilt from the lines by LoadWindow.
namespace calendar {

// Answers a number below `bound`; the colour of a new scheme once the palette is used up.
using RandomSource = std::function<quint32(quint32 bound)>;

class CalendarEditor
{
public:
    static constexpr int kDays = CalendarRoutines::kDaySpan;
    static constexpr int kRows = 18;
    static constexpr int kColumns = 7;
    // The first row carries the weekday names; days and month bars follow from row 1.
    static constexpr int kFirstDayRow = 2;

    // Colours the display keeps for itself; no scheme may take them.
    static constexpr quint32 kSelectedDayColor = 0xD6E9D7;
    static constexpr quint32 kGridSelectionColor = 0xFFFF00;
    static constexpr quint32 kEmptyDayColor = 0xFFFFFF;
    // A colour drawn once the palette is used up lies below this.
    static constexpr quint32 kRandomColorBound = 16000000;
    static const std::array<quint32, 24> kPalette;

    using ScheduleSet = CalendarRoutines::ScheduleSet;

    enum class ColorChoice { Accepted, Reserved, InUse };

    // Where FillGrid puts the 61 days: the day offset of each cell (-1 for none), and the month
    // bars with the row each one covers.
    struct MonthBar
    {
        int row = 0;
        QString text;
    };
    struct GridLayout
    {
        std::array<std::array<int, kColumns>, kRows> cellDay{};
        std::vector<MonthBar> bars;
        int rowsUsed = 0;
    };

    explicit CalendarEditor(RandomSource random = {});

    // Takes copies of the four lists and shows the window from today. Throws
    // CalendarRoutines::CalendarLineError, keeping the lists it had, when the reference date of
    // the calendar lines cannot be read: nothing could be saved around the window.
    void Open(const QStringList& scheduleIds, const QStringList& calendarLines,
              const QStringList& colorSchemes, const QStringList& autoSets);
    // The closing steps: the window saved, then the reference line dropped when it stands alone,
    // else set to today.
    void Finish();

    const QStringList& ScheduleIds() const { return m_scheduleIds; }
    const QStringList& CalendarLines() const { return m_calendar; }
    const QStringList& ColorSchemes() const { return m_schemes; }
    // The auto scheduled set lines; the sets' forms edit them in place.
    QStringList& AutoSets() { return m_autoSets; }

    // The current date of the program's clock.
    static QDate today();
    QDate BaseDate() const { return m_baseDate; }
    void setBaseDate(const QDate& date) { m_baseDate = date; }
    QDate dateOf(int day) const { return m_baseDate.addDays(day); }

    void LoadWindow();
    void SaveWindow();

    const ScheduleSet& EnteredSet(int day) const { return m_entered.at(std::size_t(day)); }
    const ScheduleSet& DaySet(int day) const { return m_daySets.at(std::size_t(day)); }
    // The schedules of a day, in the order of the schedule list.
    QStringList DaySchedules(int day) const;
    QStringList IdsOf(const ScheduleSet& set) const;

    // The colour of the first scheme whose set is the day's; a day without one gets a new scheme.
    // A day without schedules is white.
    base::WinColor DayColor(int day);
    // Keeps the schemes whose set some calendar line, some auto scheduled set or some window day
    // still has.
    void PruneColorSchemes();

    // A schedule dropped from the schedule list on a day. False when no schedule has that ID.
    bool AddSchedule(int day, const QString& id);
    // A schedule dragged from one day's list to another day.
    void MoveSchedule(int fromDay, int toDay, const QString& id);
    // "Delete" on a day's list. A schedule a set puts on the day comes back with LoadWindow.
    void RemoveSchedule(int day, const QString& id);

    const QString& ScheduleClipboard() const { return m_scheduleClipboard; }
    void setScheduleClipboard(const QString& id) { m_scheduleClipboard = id; }
    // "Paste" on a day's list: true when the clipboard's schedule was added.
    bool PasteSchedule(int day);

    const ScheduleSet& DayClipboard() const { return m_dayClipboard; }
    void ClearDayClipboard() { m_dayClipboard.reset(); }
    void CopyDay(int day);
    void CutDay(int day);
    void PasteDay(int day);

    // Every calendar line goes; the auto scheduled sets stay and show again.
    void Clear();
    // The window moved on or back by 61 days, never before today.
    void Next();
    void Prev();
    bool CanGoBack() const { return m_baseDate > today(); }

    int SchemeCount() const { return int(m_schemes.size()); }
    ScheduleSet SchemeSet(int scheme) const;
    base::WinColor SchemeColor(int scheme) const;
    // "Set color scheme": the scheme of the day's combination takes `color`, or a new one is made.
    ColorChoice SetDayColor(int day, base::WinColor color);
    // "Change color" of the browser's scheme.
    ColorChoice ChangeSchemeColor(int scheme, base::WinColor color);
    // "Delete set": the scheme goes, and with it every calendar day and auto scheduled set that
    // carries exactly its combination.
    void DeleteScheme(int scheme);

    // The line readers.
    ScheduleSet CalendarLineMembers(const QString& line) const;
    ScheduleSet ColorSchemeMembers(const QString& line) const;
    static base::WinColor ColorSchemeColor(const QString& line);
    static QString MonthName(int month);
    static bool IsReservedColor(base::WinColor color);

    // Where the 61 days from `base` fall on the grid.
    static GridLayout LayOut(const QDate& base);

private:
    ScheduleSet membersOf(QStringView ids) const;
    bool colorInUse(base::WinColor color) const;
    ColorChoice checkColor(base::WinColor color) const;
    base::WinColor newSchemeColor() const;
    QString schemeLine(const ScheduleSet& set, base::WinColor color) const;
    void resetSets();

    RandomSource m_random;
    QStringList m_scheduleIds;
    QStringList m_calendar;
    QStringList m_schemes;
    QStringList m_autoSets;
    QDate m_baseDate;
    std::array<ScheduleSet, kDays> m_entered{};
    std::array<ScheduleSet, kDays> m_daySets{};
    QString m_scheduleClipboard;
    ScheduleSet m_dayClipboard;
};

// Drops, from the last line to the first, every auto scheduled set none of whose IDs names a
// schedule of `scheduleIds`; IDs are matched whole and without regard to case, as the calendar
// run matches them.
void DropOrphanAutoSets(QStringList& autoSets, const QStringList& scheduleIds);

} // namespace calendar
