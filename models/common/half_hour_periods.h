#pragma once

#include <QString>

#include <optional>

namespace sharp {

// The text of half-hour period 1 to 48 of the register's hourly report (period 1 starts at
// midnight): "0:00 - 0:30" ... "23:30 - 24:00" on the 24-hour clock, "12:00 - 12:30 AM" ...
// "11:30 - 12:00 PM" on the 12-hour clock, as the register prints them. std::nullopt for
// another period.
std::optional<QString> HalfHourPeriodText(qint64 period, bool twelveHour);

} // namespace sharp
