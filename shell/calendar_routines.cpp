/*
 * Turns the text lines of the calendar files into the IDs due on one day, and reads and writes
 * those files whole. For repeating sets AutoSetsForDay drives the chain: ParseAutoSet checks the
 * text after the "=", AutoSetMembers maps the IDs to list positions, and AutoSetDays works out the
 * days. A malformed set travels as a CalendarLineError up to AutoSetsForDay, which skips that line
 * and goes on. The code keeps no state of its own between calls, so callers load the lines first
 * and pass them in.
 */
#include "shell/calendar_routines.h"

#include "core/model/time_of_day.h"
#include "core/settings/settings_file.h"
#include "platform/base/codepage.h"
#include "platform/base/locale_profile.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace CalendarRoutines {

namespace {

constexpr QChar kTab = u'\t';

// The profile's short date with every two-digit year widened to four digits, so a file written
// in a two-digit locale still reads back to the same century.
base::LocaleProfile fourDigitYearProfile()
{
    base::LocaleProfile profile = base::localeProfile();
    QString format = profile.shortDateFormat();
    for (qsizetype at = format.indexOf(QStringLiteral("yy")); at >= 0;
         at = format.indexOf(QStringLiteral("yy"), at + 2)) {
        // A year that already has four digits is stepped over whole; widening its halves would
        // give eight letters.
        if (format.mid(at, 4) == QStringLiteral("yyyy")) {
            at += 2;
            continue;
        }
        // "d/M/yy" matches at 4 and becomes "d/M/yyyy"; the search then resumes at 8, past the
        // letters just put in, so the loop ends.
        format.replace(at, 2, QStringLiteral("yyyy"));
        at += 2;
    }
    profile.setShortDateFormat(format);
    return profile;
}

// A decimal number of at most three digits with nothing around it; nothing otherwise.
std::optional<int> smallNumber(QStringView text)
{
    // Three digits keep the value at 999 or less, so the sum below cannot overflow.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Callers pass the whole set text, not just the bad field, so the message shows the full set. As
// this never returns, they may use their optionals right after the check.
[[noreturn]] void refuse(QStringView text)
{
    throw CalendarLineError(QStringLiteral("This auto scheduled set cannot be read: ") + text.toString());
}

// Blanks around the number are allowed, so " 7 " gives 7, while 256 is refused instead of wrapping
// to 0 in the cast.
quint8 byteField(QStringView field, QStringView text)
{
    const std::optional<int> value = smallNumber(field.trimmed());
    if (!value || *value > 255)
        refuse(text);
    return quint8(*value);
}

// Every character other than "0" counts as selected; the seven right at the start are read.
WeekdayFlags readFlags(QStringView field, QStringView text)
{
    if (field.size() < 7)
        refuse(text);
    WeekdayFlags flags{};
    for (int i = 0; i < 7; ++i)
        flags[std::size_t(i)] = field.at(i) != u'0';
    return flags;
}

int weekdayIndex(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7, so the remainder moves only Sunday, to 0.
    return date.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
}

// The IDs part of a line: the text before its first "=" (the whole line when it has none).
QStringView idsPart(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

} // namespace

CalendarLineError::CalendarLineError(const QString& text) : std::runtime_error(text.toStdString()) {}

QStringList ReadCalendarFile(const QString& path)
{
    QFile file(path);
    // A missing file counts as an empty calendar; only one that exists but cannot be opened is an
    // error.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            (QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString())
                .toStdString());
    // "a", CR LF, "b", CR LF splits into three pieces, the last one empty. An empty file gives a
    // single empty piece, which is dropped too, leaving no lines.
    QStringList lines = base::fromWin1252(file.readAll()).split(u'\n');
    // The last line's CR LF ends it; it starts no further line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

void WriteCalendarFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += base::toWin1252(line) + "\r\n";
    QSaveFile file(path);
    // The order matters: commit() puts the new file in place only after a full write, so a failure
    // before it leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            (QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString())
                .toStdString());
}

QString CalendarDateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    QString format = base::localeProfile().shortDateFormat();
    if (format.contains(QStringLiteral("yyyy")) || !format.contains(QStringLiteral("yy")))
        return date.toString(format);
    // With "dd.MM.yy", a date in 2024 gives "24", then "2024", and the format becomes
    // "dd.MM.'2024'". The quotes make Qt copy the year as plain text.
    const QString twoDigits = date.toString(QStringLiteral("yy"));
    const QString fourDigits =
        (twoDigits.startsWith(u'9') ? QStringLiteral("19") : QStringLiteral("20")) + twoDigits;
    format.replace(QStringLiteral("yy"), QStringLiteral("'") + fourDigits + QStringLiteral("'"));
    return date.toString(format);
}

std::optional<QDate> ParseCalendarDate(QStringView text)
{
    // The widened format goes first because CalendarDateText writes four-digit years; the
    // profile's own format gets only what that one rejects.
    if (const std::optional<QDateTime> moment = fourDigitYearProfile().parseDateTime(text))
        return moment->date();
    if (const std::optional<QDateTime> moment = base::localeProfile().parseDateTime(text))
        return moment->date();
    return std::nullopt;
}

QStringList SplitIds(QStringView ids)
{
    QStringList result;
    for (QStringView piece : ids.split(kTab)) {
        if (!piece.isEmpty())
            result.append(piece.toString());
    }
    return result;
}

qsizetype IndexOfId(const QStringList& ids, QStringView id)
{
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (QStringView(ids.at(i)).compare(id, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Everything is parsed into locals and `set` is filled only after the last check, so a refused
// text leaves it untouched.
void ParseAutoSet(QStringView text, AutoSet& set)
{
    // start "," end "," kind "," kind fields
    const qsizetype c1 = text.indexOf(u',');
    // A missing comma passes -1 down the chain, so testing c3 covers all three. In
    // "1/2/2024,3/2/2024,2,3,0111110" they stand at 8, 17 and 19, leaving "3,0111110" as the kind
    // fields.
    const qsizetype c2 = c1 < 0 ? -1 : text.indexOf(u',', c1 + 1);
    const qsizetype c3 = c2 < 0 ? -1 : text.indexOf(u',', c2 + 1);
    if (c3 < 0)
        refuse(text);
    const std::optional<QDate> start = ParseCalendarDate(text.left(c1));
    const std::optional<QDate> end = ParseCalendarDate(text.mid(c1 + 1, c2 - c1 - 1));
    if (!start || !end)
        refuse(text);
    const quint8 kind = byteField(text.mid(c2 + 1, c3 - c2 - 1), text);
    const QStringView fields = text.mid(c3 + 1);

    quint8 n = 0;
    std::optional<WeekdayFlags> flags;
    switch (kind) {
    case 1:
        // Only "0," introduces weekday flags. A bare "0" goes to the other branch and is refused,
        // since N = 0 without flags would select nothing meaningful.
        if (fields.startsWith(u"0,")) {
            flags = readFlags(fields.mid(2), text);
        } else {
            n = byteField(fields, text);
            if (n == 0)
                refuse(text);
        }
        break;
    case 2: {
        const qsizetype comma = fields.indexOf(u',');
        if (comma < 0)
            refuse(text);
        n = byteField(fields.left(comma), text);
        if (n == 0)
            refuse(text);
        flags = readFlags(fields.mid(comma + 1), text);
        break;
    }
    case 3:
        // No range check here: 0 or anything above 31 is accepted but matches no day of a month.
        n = byteField(fields, text);
        break;
    default:
        refuse(text);
    }
    set.Start = *start;
    set.End = *end;
    set.Kind = kind;
    set.N = n;
    if (flags)
        set.Flags = *flags;
}

ScheduleSet AutoSetMembers(const QStringList& lines, qsizetype index, const QStringList& scheduleIds,
                           Notes* notes)
{
    ScheduleSet members;
    if (index < 0 || index >= lines.size())
        return members;
    for (const QString& id : SplitIds(idsPart(lines.at(index)))) {
        const qsizetype at = IndexOfId(scheduleIds, id);
        // An unknown ID is dropped without a note, unlike one beyond the limit below.
        if (at < 0)
            continue;
        // Such a position has no bit in the ScheduleSet, and set() would throw for it.
        if (at >= kMaxMembers) {
            if (notes)
                notes->append(id +
                              QStringLiteral(" is beyond the first 256 schedules and cannot run from a set"));
            continue;
        }
        members.set(std::size_t(at));
    }
    return members;
}

DaySet AutoSetDays(quint8 kind, quint8 n, const QDate& start, const QDate& end, const WeekdayFlags& flags,
                   const QDate& base)
{
    DaySet days;
    if (!start.isValid() || !end.isValid() || !base.isValid())
        return days;
    // Clips the set's range to the span. If Start is 9 days before `base` and End 2 days after,
    // offsets 0 to 2 are tried; an End before `base` makes hi negative and the loop never runs.
    const qint64 lo = std::max<qint64>(0, base.daysTo(start));
    const qint64 hi = std::min<qint64>(kDaySpan - 1, base.daysTo(end));
    for (qint64 i = lo; i <= hi; ++i) {
        const QDate date = base.addDays(i);
        bool falls = false;
        switch (kind) {
        case 1:
            // The tests for 1 and 0 come before the remainder, which would otherwise divide by
            // zero. With n = 3 the set falls on Start, then 3, 6 and 9 days later.
            if (n == 1)
                falls = true;
            else if (n == 0)
                falls = flags[std::size_t(weekdayIndex(date))];
            else
                falls = start.daysTo(date) % n == 0;
            break;
        case 2: {
            if (n == 0 || !flags[std::size_t(weekdayIndex(date))])
                break;
            // Weeks run Sunday to Saturday; the one holding Start is active, then every n-th.
            const QDate startWeek = start.addDays(-weekdayIndex(start));
            // With Start on a Wednesday and n = 2, the Tuesday 6 days later is 9 days into the
            // count: 9 / 7 = 1, so it is out. The Tuesday after that is 16 days in: 16 / 7 = 2, so
            // it counts if flagged.
            falls = (startWeek.daysTo(date) / 7) % n == 0;
            break;
        }
        case 3:
            falls = date.day() == n;
            break;
        default:
            break;
        }
        if (falls)
            days.set(std::size_t(i));
    }
    return days;
}

void CalendarForDay(const QStringList& calendarLines, QStringList& dayList, const QDate& day, QString& text,
                    Notes* notes)
{
    text.clear();
    if (calendarLines.isEmpty())
        return;
    const std::optional<QDate> reference = ParseCalendarDate(calendarLines.first());
    if (!reference) {
        if (notes)
            notes->append(QStringLiteral("The reference date of calendar.txt cannot be read: ") +
                          calendarLines.first());
        return;
    }
    for (qsizetype i = 1; i < calendarLines.size(); ++i) {
        const QString& line = calendarLines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        bool ok = false;
        // Without "=" `ok` stays false, so such a line is noted just like one whose offset is no
        // number.
        const int offset = eq < 0 ? 0 : QStringView(line).left(eq).trimmed().toInt(&ok);
        if (!ok) {
            if (notes)
                notes->append(QStringLiteral("This line of calendar.txt cannot be read: ") + line);
            continue;
        }
        if (reference->addDays(offset) != day)
            continue;
        // The first line that matches the day wins; later lines for the same day are not reached.
        text = line.mid(eq + 1);
        dayList.append(SplitIds(text));
        return;
    }
}

void AutoSetsForDay(const QStringList& autoLines, const QStringList& scheduleIds, QStringList& dayList,
                    const QDate& day, int offset, QString& text, Notes* notes)
{
    // CalendarRunner passes the same string to CalendarForDay first, so that text is dropped here,
    // while the IDs already in `dayList` stay.
    text.clear();
    for (qsizetype index = 0; index < autoLines.size(); ++index) {
        const QString& line = autoLines.at(index);
        const qsizetype eq = line.indexOf(u'=');
        // A fresh set for each line, because ParseAutoSet leaves Flags alone for some kinds and an
        // earlier line's flags would carry over.
        AutoSet set;
        try {
            if (eq < 0)
                refuse(line);
            ParseAutoSet(QStringView(line).mid(eq + 1), set);
        } catch (const CalendarLineError&) {
            if (notes)
                notes->append(QStringLiteral("This auto scheduled set cannot be read: ") + line);
            continue;
        }
        // Done before the day is tested, so IDs beyond the limit are noted even for a set that
        // does not fall on this day.
        const ScheduleSet members = AutoSetMembers(autoLines, index, scheduleIds, notes);
        if (set.Start > day || set.End < day || offset < 0 || offset >= kDaySpan)
            continue;
        if (!AutoSetDays(set.Kind, set.N, set.Start, set.End, set.Flags, day).test(std::size_t(offset)))
            continue;
        for (qsizetype at = 0; at < scheduleIds.size() && at < kMaxMembers; ++at) {
            // The check covers all of `dayList`, so an ID entered by the caller or by an earlier
            // set is not added again.
            if (members.test(std::size_t(at)) && IndexOfId(dayList, scheduleIds.at(at)) < 0)
                dayList.append(scheduleIds.at(at));
        }
        text = line.left(eq);
    }
}

CalendarSettings ReadCalendarSettings()
{
    const auto file = settings::OpenSettingsFile(QString::fromLatin1(kSettingsSection));
    CalendarSettings result;
    result.Active = file->readBool(QStringLiteral("Active"), false);
    const double start = file->readFloat(QStringLiteral("Start Time"), 0.0);
    result.StartTimeMs = timeFromDays(start).msecsSinceStartOfDay();
    const double last = file->readFloat(QStringLiteral("Last Time Ran"), 0.0);
    // Infinity or NaN becomes 0, which CalendarRunner takes as no earlier list build.
    result.LastTimeRan = std::isfinite(last) ? last : 0.0;
    return result;
}

} // namespace CalendarRoutines
