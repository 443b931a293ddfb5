/*
 * Turns calendar lines, auto set lines and colour scheme lines into one set of schedules for each
 * day of a window of kDays days, and writes the edits back as text. Open takes the lines and
 * LoadWindow fills the window that starts at m_baseDate. The schedule and day edits change
 * m_entered and m_daySets together, then call SaveWindow and PruneColorSchemes in that order,
 * because pruning reads the saved lines. A colour belongs to a combination of schedules and not to
 * a day, so days with equal sets share one scheme line.
 */
#include "shell/calendar/calendar_editor.h"

#include "platform/base/clock.h"

#include <QRandomGenerator>

#include <algorithm>
#include <optional>

namespace calendar {

using base::WinColor;
using CalendarRoutines::CalendarLineError;
using CalendarRoutines::kMaxMembers;

// newSchemeColor tries these in order and checks them against the schemes in use but not against
// the reserved colours, so an entry added here must not be a reserved one.
const std::array<quint32, 24> CalendarEditor::kPalette = {
    0x8080FF, 0x80FFFF, 0x80FF80, 0xFF8000, 0xC080FF, 0x0000FF, 0xC08080, 0xFF00FF,
    0x404080, 0x4080FF, 0x808000, 0x804000, 0x400080, 0x8000FF, 0x000080, 0x800080,
    0x004000, 0x800000, 0x404000, 0x808080, 0xE9BA98, 0xA9B1D8, 0x8ACEF7, 0xA2AD6B};

namespace {

// A random source that keeps answering taken colours must not hang the editor: after this many
// draws the first free colour is taken instead.
constexpr int kMaxColorDraws = 1000;

// Qt numbers Monday 1 to Sunday 7, so the remainder moves only Sunday, from 7 to 0. LayOut uses
// the result as the grid column.
int weekdayIndex(const QDate& date)
{
    return date.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
}

// The days after the reference date that a calendar line names; nothing when it names none.
std::optional<int> lineDay(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    bool ok = false;
    const int n = QStringView(line).left(eq).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A line without "=" counts as IDs from end to end, whereas afterEquals gives nothing for such a
// line.
QStringView idsPart(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView(line) : QStringView(line).left(eq);
}

QStringView afterEquals(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView() : QStringView(line).mid(eq + 1);
}

// The list must not be empty, since its first line is read unchecked; callers test for that or
// have just run SaveWindow, which puts a date line there.
QDate referenceOf(const QStringList& calendarLines)
{
    const std::optional<QDate> reference = CalendarRoutines::ParseCalendarDate(calendarLines.first());
    if (!reference)
        throw CalendarLineError(QStringLiteral("The reference date of calendar.txt cannot be read: ") +
                                calendarLines.first());
    return *reference;
}

} // namespace

CalendarEditor::CalendarEditor(RandomSource random) : m_random(std::move(random)), m_baseDate(today())
{
    // The member is tested, not the parameter, which has already been moved from.
    if (!m_random)
        m_random = [](quint32 bound) { return QRandomGenerator::global()->bounded(bound); };
}

QDate CalendarEditor::today()
{
    return base::clock().now().date();
}

void CalendarEditor::Open(const QStringList& scheduleIds, const QStringList& calendarLines,
                          const QStringList& colorSchemes, const QStringList& autoSets)
{
    // An unreadable reference date throws here, before a member is changed, so the editor keeps
    // what it held. An empty calendar is allowed and has no date to check.
    if (!calendarLines.isEmpty())
        (void)referenceOf(calendarLines);
    m_scheduleIds = scheduleIds;
    m_calendar = calendarLines;
    m_schemes = colorSchemes;
    m_autoSets = autoSets;
    m_baseDate = today();
    m_scheduleClipboard.clear();
    // The day clipboard holds positions in the schedule list, which would point at other schedules
    // once the list is replaced.
    m_dayClipboard.reset();
    LoadWindow();
}

// SaveWindow leaves at least the date line, so first() is valid here. A date line with no days
// after it is dropped, so a calendar without entries ends as an empty list.
void CalendarEditor::Finish()
{
    SaveWindow();
    if (m_calendar.size() == 1)
        m_calendar.clear();
    else
        m_calendar.first() = CalendarRoutines::CalendarDateText(today());
}

// m_entered holds what calendar lines and edits put on a day; m_daySets holds that plus the auto
// scheduled members. Only m_entered is written back by SaveWindow, so the two must be kept apart.
void CalendarEditor::resetSets()
{
    for (std::size_t d = 0; d < std::size_t(kDays); ++d) {
        m_entered[d].reset();
        m_daySets[d].reset();
    }
}

// Bit n stands for the schedule at position n of m_scheduleIds, so order and repeats in the text
// do not matter: with the list A, B, C, both "C, A" and "A, C" set bits 0 and 2. IDs that are not
// in the list, or sit at kMaxMembers or beyond, are left out.
CalendarEditor::ScheduleSet CalendarEditor::membersOf(QStringView ids) const
{
    ScheduleSet set;
    for (const QString& id : CalendarRoutines::SplitIds(ids)) {
        const qsizetype at = CalendarRoutines::IndexOfId(m_scheduleIds, id);
        if (at >= 0 && at < kMaxMembers)
            set.set(std::size_t(at));
    }
    return set;
}

// The IDs come out in schedule list order, whatever order they were read in.
QStringList CalendarEditor::IdsOf(const ScheduleSet& set) const
{
    QStringList ids;
    for (qsizetype at = 0; at < m_scheduleIds.size() && at < kMaxMembers; ++at) {
        if (set.test(std::size_t(at)))
            ids.append(m_scheduleIds.at(at));
    }
    return ids;
}

QStringList CalendarEditor::DaySchedules(int day) const
{
    return IdsOf(DaySet(day));
}

void CalendarEditor::LoadWindow()
{
    resetSets();
    if (!m_calendar.isEmpty()) {
        // Line numbers count from the reference date, window days from m_baseDate. With a
        // reference of 10 June and a base of 12 June the offset is 2, so a line starting "5="
        // lands on window day 3, 15 June.
        const qint64 offset = referenceOf(m_calendar).daysTo(m_baseDate);
        for (qsizetype i = 1; i < m_calendar.size(); ++i) {
            const std::optional<int> n = lineDay(m_calendar.at(i));
            if (!n)
                continue;
            const qint64 day = *n - offset;
            if (day < 0 || day >= kDays)
                continue;
            const ScheduleSet members = CalendarLineMembers(m_calendar.at(i));
            // Merged rather than assigned, since two lines may name the same day.
            m_entered[std::size_t(day)] |= members;
            m_daySets[std::size_t(day)] |= members;
        }
    }
    const QDate last = m_baseDate.addDays(kDays - 1);
    for (qsizetype i = 0; i < m_autoSets.size(); ++i) {
        const QString& line = m_autoSets.at(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        CalendarRoutines::AutoSet set;
        try {
            CalendarRoutines::ParseAutoSet(QStringView(line).mid(eq + 1), set);
        } catch (const CalendarLineError&) {
            // Left as it stands: the browser shows it, so it can be mended or deleted.
            continue;
        }
        // Both ends count: a set that ends on the first day of the window or starts on its last
        // one still applies.
        if (set.End < m_baseDate || set.Start > last)
            continue;
        const ScheduleSet members = CalendarRoutines::AutoSetMembers(m_autoSets, i, m_scheduleIds);
        const CalendarRoutines::DaySet days =
            CalendarRoutines::AutoSetDays(set.Kind, set.N, set.Start, set.End, set.Flags, m_baseDate);
        // Auto scheduled members go into m_daySets alone; in m_entered they would be saved as
        // calendar lines of their own.
        for (std::size_t d = 0; d < std::size_t(kDays); ++d) {
            if (days.test(d))
                m_daySets[d] |= members;
        }
    }
}

// Rewrites the calendar so that its day numbers count from today. Days already past are dropped,
// days outside the window keep their IDs as written, and window days are replaced by lines built
// from m_entered.
void CalendarEditor::SaveWindow()
{
    const QDate now = today();
    if (m_calendar.isEmpty())
        m_calendar.append(CalendarRoutines::CalendarDateText(now));
    // Read before the first line is overwritten below, because the old day numbers only make sense
    // against the old date.
    const QDate reference = referenceOf(m_calendar);
    const QDate last = m_baseDate.addDays(kDays - 1);
    // Runs backwards so that removeAt does not shift lines still to be visited, and stops at 1 to
    // spare the date line.
    for (qsizetype i = m_calendar.size() - 1; i >= 1; --i) {
        const std::optional<int> n = lineDay(m_calendar.at(i));
        // A line that names no day is kept as it stands; nothing reads it.
        if (!n)
            continue;
        const QDate day = reference.addDays(*n);
        // Lines for window days go because the loop at the end writes them afresh; keeping them
        // would bring back removed schedules.
        if (day < now || (day >= m_baseDate && day <= last)) {
            m_calendar.removeAt(i);
            continue;
        }
        QString& line = m_calendar[i];
        // With an old reference of 10 June and today 12 June, "5=" becomes "3=", still 15 June.
        // The "=" is there, or lineDay would have returned nothing.
        line = QString::number(now.daysTo(day)) + line.mid(line.indexOf(u'='));
    }
    m_calendar.first() = CalendarRoutines::CalendarDateText(now);
    for (int d = 0; d < kDays; ++d) {
        const ScheduleSet& entered = m_entered[std::size_t(d)];
        if (entered.none())
            continue;
        m_calendar.append(QString::number(now.daysTo(dateOf(d))) + u'=' + IdsOf(entered).join(u'\t'));
    }
}

CalendarEditor::ScheduleSet CalendarEditor::CalendarLineMembers(const QString& line) const
{
    return membersOf(afterEquals(line));
}

// In a scheme line the IDs stand before the "=" and the colour after it; in a calendar line the
// IDs stand after it.
CalendarEditor::ScheduleSet CalendarEditor::ColorSchemeMembers(const QString& line) const
{
    return membersOf(idsPart(line));
}

WinColor CalendarEditor::ColorSchemeColor(const QString& line)
{
    bool ok = false;
    // Read as 64 bits so that the range can be checked before narrowing: 4294967296 would
    // otherwise turn into 0.
    const qint64 value = afterEquals(line).trimmed().toLongLong(&ok);
    // A colour that cannot be read paints nothing, as a day without schedules.
    if (!ok || value < 0 || value > 0xFFFFFFFFLL)
        return WinColor(kEmptyDayColor);
    return WinColor(quint32(value));
}

QString CalendarEditor::MonthName(int month)
{
    static const std::array<const char*, 12> names = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
    // Months count from 1; a number outside 1 to 12 gives an empty string instead of reading past
    // the table.
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[std::size_t(month - 1)]);
}

bool CalendarEditor::IsReservedColor(WinColor color)
{
    const quint32 value = color.value();
    return value == kSelectedDayColor || value == kGridSelectionColor || value == kEmptyDayColor;
}

bool CalendarEditor::colorInUse(WinColor color) const
{
    return std::any_of(m_schemes.begin(), m_schemes.end(),
                       [&](const QString& line) { return ColorSchemeColor(line) == color; });
}

// Reserved is reported ahead of InUse. A scheme's own present colour also counts as in use, so
// choosing it again is not accepted.
CalendarEditor::ColorChoice CalendarEditor::checkColor(WinColor color) const
{
    if (IsReservedColor(color))
        return ColorChoice::Reserved;
    if (colorInUse(color))
        return ColorChoice::InUse;
    return ColorChoice::Accepted;
}

WinColor CalendarEditor::newSchemeColor() const
{
    for (quint32 value : kPalette) {
        if (!colorInUse(WinColor(value)))
            return WinColor(value);
    }
    // A drawn colour is drawn again until it is free, so two schemes never share a colour and no
    // day looks selected or empty.
    for (int draw = 0; draw < kMaxColorDraws; ++draw) {
        // The remainder keeps the value below the bound even when a supplied source ignores the
        // bound it is given.
        const WinColor color(m_random(kRandomColorBound) % kRandomColorBound);
        if (checkColor(color) == ColorChoice::Accepted)
            return color;
    }
    // Reached when the draws found nothing free; it takes the lowest free colour, and the empty
    // day colour is returned only if there is none below the bound.
    for (quint32 value = 0; value < kRandomColorBound; ++value) {
        if (checkColor(WinColor(value)) == ColorChoice::Accepted)
            return WinColor(value);
    }
    return WinColor(kEmptyDayColor);
}

// The colour is written in decimal, the form ColorSchemeColor reads back: schedules A and B with
// colour 255 give A, a tab, B and then "=255".
QString CalendarEditor::schemeLine(const ScheduleSet& set, WinColor color) const
{
    return IdsOf(set).join(u'\t') + u'=' + QString::number(color.value());
}

// Asking for a colour can change m_schemes: a combination without a scheme gets a new line here.
// An empty day returns early and so never gets one.
WinColor CalendarEditor::DayColor(int day)
{
    const ScheduleSet& set = DaySet(day);
    if (set.none())
        return WinColor(kEmptyDayColor);
    for (const QString& line : m_schemes) {
        if (ColorSchemeMembers(line) == set)
            return ColorSchemeColor(line);
    }
    const WinColor color = newSchemeColor();
    m_schemes.append(schemeLine(set, color));
    return color;
}

void CalendarEditor::PruneColorSchemes()
{
    std::vector<ScheduleSet> used;
    for (qsizetype i = 1; i < m_calendar.size(); ++i)
        used.push_back(CalendarLineMembers(m_calendar.at(i)));
    for (qsizetype i = 0; i < m_autoSets.size(); ++i)
        used.push_back(CalendarRoutines::AutoSetMembers(m_autoSets, i, m_scheduleIds));
    // A day that mixes entered and auto scheduled members has a combination that may stand in no
    // single line: A entered and B from an auto set make {A, B}. Without the window's days its
    // scheme would be pruned while on show.
    used.insert(used.end(), m_daySets.begin(), m_daySets.end());
    m_schemes.removeIf([&](const QString& line) {
        const ScheduleSet set = ColorSchemeMembers(line);
        return std::find(used.begin(), used.end(), set) == used.end();
    });
}

// The day must lie in the window, as it indexes the arrays unchecked. False means the ID is not in
// the list or sits beyond kMaxMembers, and nothing has changed.
bool CalendarEditor::AddSchedule(int day, const QString& id)
{
    const qsizetype at = CalendarRoutines::IndexOfId(m_scheduleIds, id);
    if (at < 0 || at >= kMaxMembers)
        return false;
    m_entered[std::size_t(day)].set(std::size_t(at));
    m_daySets[std::size_t(day)].set(std::size_t(at));
    // The day is painted before the schemes are pruned, so its new combination never takes the
    // colour of the one it leaves.
    (void)DayColor(day);
    SaveWindow();
    PruneColorSchemes();
    return true;
}

void CalendarEditor::MoveSchedule(int fromDay, int toDay, const QString& id)
{
    const qsizetype at = CalendarRoutines::IndexOfId(m_scheduleIds, id);
    if (at < 0 || at >= kMaxMembers)
        return;
    // Taken off before it is put on, so a move onto the same day leaves the schedule there.
    m_entered[std::size_t(fromDay)].reset(std::size_t(at));
    m_daySets[std::size_t(fromDay)].reset(std::size_t(at));
    m_entered[std::size_t(toDay)].set(std::size_t(at));
    m_daySets[std::size_t(toDay)].set(std::size_t(at));
    SaveWindow();
    PruneColorSchemes();
}

// The auto set lines are not touched, so a schedule that one of them puts on this day shows again
// after the next LoadWindow.
void CalendarEditor::RemoveSchedule(int day, const QString& id)
{
    const qsizetype at = CalendarRoutines::IndexOfId(m_scheduleIds, id);
    if (at < 0 || at >= kMaxMembers)
        return;
    m_entered[std::size_t(day)].reset(std::size_t(at));
    m_daySets[std::size_t(day)].reset(std::size_t(at));
    SaveWindow();
    PruneColorSchemes();
}

bool CalendarEditor::PasteSchedule(int day)
{
    const qsizetype at = CalendarRoutines::IndexOfId(m_scheduleIds, m_scheduleClipboard);
    // A day that already shows the schedule, entered or auto scheduled, refuses the paste.
    if (at < 0 || at >= kMaxMembers || DaySet(day).test(std::size_t(at)))
        return false;
    m_entered[std::size_t(day)].set(std::size_t(at));
    m_daySets[std::size_t(day)].set(std::size_t(at));
    // The day is painted before the schemes are pruned, so its new combination never takes the
    // colour of the one it leaves.
    (void)DayColor(day);
    SaveWindow();
    PruneColorSchemes();
    return true;
}

// Takes the whole day as shown, auto scheduled members included; PasteDay then puts them into
// m_entered, so on the new day they are saved as ordinary entries.
void CalendarEditor::CopyDay(int day)
{
    m_dayClipboard = DaySet(day);
}

void CalendarEditor::CutDay(int day)
{
    CopyDay(day);
    m_entered[std::size_t(day)].reset();
    m_daySets[std::size_t(day)].reset();
    SaveWindow();
    PruneColorSchemes();
}

// Adds to what the day holds instead of replacing it.
void CalendarEditor::PasteDay(int day)
{
    m_entered[std::size_t(day)] |= m_dayClipboard;
    m_daySets[std::size_t(day)] |= m_dayClipboard;
    (void)DayColor(day);
    SaveWindow();
    PruneColorSchemes();
}

// Empties the whole calendar, not just the window. SaveWindow puts back the date line, and
// LoadWindow then returns the auto scheduled members to their days, since the auto sets are kept.
void CalendarEditor::Clear()
{
    m_calendar.clear();
    resetSets();
    SaveWindow();
    LoadWindow();
}

void CalendarEditor::Next()
{
    // Must come before the base date moves: SaveWindow dates m_entered from m_baseDate, so the
    // entries would otherwise be saved under the next window's days.
    SaveWindow();
    m_baseDate = m_baseDate.addDays(kDays);
    LoadWindow();
    if (m_calendar.size() == 1)
        m_calendar.clear();
    else
        m_calendar.first() = CalendarRoutines::CalendarDateText(today());
}

void CalendarEditor::Prev()
{
    SaveWindow();
    // A step back that would pass today stops at today, so the window can move by less than kDays.
    m_baseDate = std::max(today(), m_baseDate.addDays(-kDays));
    LoadWindow();
    if (m_calendar.size() == 1)
        m_calendar.clear();
    else
        m_calendar.first() = CalendarRoutines::CalendarDateText(today());
}

CalendarEditor::ScheduleSet CalendarEditor::SchemeSet(int scheme) const
{
    return ColorSchemeMembers(m_schemes.at(scheme));
}

WinColor CalendarEditor::SchemeColor(int scheme) const
{
    return ColorSchemeColor(m_schemes.at(scheme));
}

CalendarEditor::ColorChoice CalendarEditor::SetDayColor(int day, WinColor color)
{
    const ColorChoice choice = checkColor(color);
    if (choice != ColorChoice::Accepted)
        return choice;
    // The colour goes to the day's combination, so other days with the same set change with it.
    // Only scheme lines are touched, hence no SaveWindow.
    const ScheduleSet& set = DaySet(day);
    for (QString& line : m_schemes) {
        if (ColorSchemeMembers(line) == set) {
            line = idsPart(line).toString() + u'=' + QString::number(color.value());
            return choice;
        }
    }
    m_schemes.append(schemeLine(set, color));
    return choice;
}

CalendarEditor::ColorChoice CalendarEditor::ChangeSchemeColor(int scheme, WinColor color)
{
    const ColorChoice choice = checkColor(color);
    if (choice != ColorChoice::Accepted)
        return choice;
    QString& line = m_schemes[scheme];
    line = idsPart(line).toString() + u'=' + QString::number(color.value());
    return choice;
}

// Deletes a combination along with the calendar lines and auto sets that have exactly that set:
// deleting {A} leaves a line with A and B alone. The index stays good to the end because neither
// SaveWindow nor LoadWindow alters m_schemes; a call to PruneColorSchemes in between could shift
// it.
void CalendarEditor::DeleteScheme(int scheme)
{
    // Brings the window's entries into m_calendar first, so the search below sees them.
    SaveWindow();
    const ScheduleSet set = SchemeSet(scheme);
    bool removed = false;
    for (qsizetype i = m_calendar.size() - 1; i >= 1; --i) {
        if (CalendarLineMembers(m_calendar.at(i)) == set) {
            m_calendar.removeAt(i);
            removed = true;
        }
    }
    for (qsizetype i = m_autoSets.size() - 1; i >= 0; --i) {
        if (CalendarRoutines::AutoSetMembers(m_autoSets, i, m_scheduleIds) == set) {
            m_autoSets.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        LoadWindow();
    m_schemes.removeAt(scheme);
}

// Places each day in its weekday column, with a bar on a row of its own before each new month.
// From Wednesday 29 January 2025, the 29th to 31st fill columns 3 to 5 of the first day row, the
// February bar takes the next row, Saturday the 1st sits in column 6 of the row below, and Sunday
// the 2nd opens another. Cells without a day stay -1.
CalendarEditor::GridLayout CalendarEditor::LayOut(const QDate& base)
{
    GridLayout layout;
    for (auto& row : layout.cellDay)
        row.fill(-1);
    layout.bars.push_back({1, MonthName(base.month()) + u' ' + QString::number(base.year())});
    int row = kFirstDayRow;
    bool rowHasDays = false;
    for (int d = 0; d < kDays; ++d) {
        const QDate date = base.addDays(d);
        const int column = weekdayIndex(date);
        // Day 0 is left out because the title bar already names its month. A 1st that falls on a
        // Sunday takes only this branch, so the row is not advanced a second time for the new
        // week.
        if (d > 0 && date.day() == 1) {
            if (rowHasDays)
                ++row;
            layout.bars.push_back({row, MonthName(date.month()) + u' ' + QString::number(date.year())});
            ++row;
            rowHasDays = false;
        } else if (d > 0 && column == 0 && rowHasDays) {
            ++row;
            rowHasDays = false;
        }
        layout.cellDay[std::size_t(row)][std::size_t(column)] = d;
        rowHasDays = true;
    }
    layout.rowsUsed = row + 1;
    return layout;
}

// Removes the auto sets that name no schedule in the list, including lines with no IDs at all; one
// known ID is enough to keep a line, and its unknown IDs stay in the text.
void DropOrphanAutoSets(QStringList& autoSets, const QStringList& scheduleIds)
{
    for (qsizetype i = autoSets.size() - 1; i >= 0; --i) {
        const QStringList ids = CalendarRoutines::SplitIds(idsPart(autoSets.at(i)));
        const bool namesOne = std::any_of(ids.begin(), ids.end(), [&](const QString& id) {
            return CalendarRoutines::IndexOfId(scheduleIds, id) >= 0;
        });
        if (!namesOne)
            autoSets.removeAt(i);
    }
}

} // namespace calendar
