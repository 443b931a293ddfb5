#pragma once

#include <QtGlobal>

class QDateTime;
class QString;

namespace sharp {

class RecordLayout;

// The clock record: "Year" to "Minute" as two BCD digits each (the row may hold a four-digit
// year; the register keeps its last two), and the PC's "Computer": 1 sends the row's date and
// time. A receive leaves "Computer" blank: the clock just read is the register's, and the next
// send gives the register the PC's again.
const RecordLayout& RegisterClockLayout();

// A part of a moment as a Sharp register's clock record holds it: "Year" (its last two digits),
// "Month", "Day", "Day of Week" (Sunday 0), "Hour", and "Minute" for any other field.
qint64 RegisterClockPart(const QString& field, const QDateTime& now);

} // namespace sharp
