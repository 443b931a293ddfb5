#include "models/common/register_clock.h"

#include <QDateTime>
#include <QString>

namespace sharp {

qint64 RegisterClockPart(const QString& field, const QDateTime& now)
{
    if (field == QLatin1String("Year"))
        return now.date().year() % 100;
    if (field == QLatin1String("Month"))
        return now.date().month();
    if (field == QLatin1String("Day"))
        return now.date().day();
    if (field == QLatin1String("Day of Week"))
        return now.date().dayOfWeek() % 7;
    if (field == QLatin1String("Hour"))
        return now.time().hour();
    return now.time().minute();
}

} // namespace sharp
