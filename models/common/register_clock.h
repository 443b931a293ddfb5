#pragma once

#include <QtGlobal>

class QDateTime;
class QString;

namespace sharp {

// A part of a moment as a Sharp register's clock record holds it: "Year" (its last two digits),
// "Month", "Day", "Day of Week" (Sunday 0), "Hour", and "Minute" for any other field.
qint64 RegisterClockPart(const QString& field, const QDateTime& now);

} // namespace sharp
