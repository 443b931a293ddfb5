/*
 * Names a half hour of the day from its number, on either clock; the range check in
 * HalfHourPeriodText lets both helpers assume 1 to 48.
 */
#include "models/common/half_hour_periods.h"

namespace sharp {

namespace {

constexpr qint64 kPeriods = 48;
constexpr qint64 kPeriodsBeforeNoon = 24;

QString twentyFourHourText(qint64 period)
{
    // Two periods share an hour: 19 and 20 both give 9, the odd one starting on the hour and the
    // even one at half past.
    const qint64 hour = (period - 1) / 2;
    if (period % 2 != 0)
        return QStringLiteral("%1:00 - %1:30").arg(hour);
    return QStringLiteral("%1:30 - %2:00").arg(hour).arg(period / 2);
}

QString twelveHourText(qint64 period)
{
    // The afternoon counts as the morning again; the first hour of each is hour 12.
    qint64 h = period;
    const bool afternoon = h > kPeriodsBeforeNoon;
    if (afternoon)
        h -= kPeriodsBeforeNoon;
    const QString suffix = afternoon ? QStringLiteral("PM") : QStringLiteral("AM");
    if (h == 2)
        return QStringLiteral("12:30 - 1:00 ") + suffix;
    // Period 1 or 25 becomes 25 here, so the division below gives 12 instead of 0. Taking off or
    // adding 24 keeps odd and even apart, so period can still be tested.
    if (h == 1)
        h = kPeriodsBeforeNoon + 1;
    const qint64 hour = (h - 1) / 2;
    if (period % 2 != 0)
        return QStringLiteral("%1:00 - %1:30 %2").arg(hour).arg(suffix);
    return QStringLiteral("%1:30 - %2:00 %3").arg(hour).arg(h / 2).arg(suffix);
}

} // namespace

std::optional<QString> HalfHourPeriodText(qint64 period, bool twelveHour)
{
    if (period < 1 || period > kPeriods)
        return std::nullopt;
    return twelveHour ? twelveHourText(period) : twentyFourHourText(period);
}

} // namespace sharp
