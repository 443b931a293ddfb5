#pragma once

class QTime;

// A time of day kept alone (a schedule's poll time, the calendar's start time) is stored as the
// fraction of a day, by the rule of dateTimeToDays and dateTimeFromDays (core/model/tecr_fnct.h).
// A whole number reads as midnight, and so does a fraction that rounds to the next day's first
// millisecond.
double dateTimeToDays(const QTime& timeOfDay);
QTime timeFromDays(double days);
