#include "core/model/time_of_day.h"

#include "core/model/tecr_fnct.h"

#include <QDateTime>
#include <QTime>

#include <cmath>

namespace {

// Day one stands for any day: day zero's midnight would read as "never".
constexpr double kAnyDay = 1.0;

} // namespace

double dateTimeToDays(const QTime& timeOfDay)
{
    if (!timeOfDay.isValid())
        return 0.0;
    return dateTimeToDays(QDateTime(dateTimeFromDays(kAnyDay).date(), timeOfDay)) - kAnyDay;
}

QTime timeFromDays(double days)
{
    if (!std::isfinite(days))
        return QTime(0, 0);
    return dateTimeFromDays(kAnyDay + std::fabs(days - std::trunc(days))).time();
}
