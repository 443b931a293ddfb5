#pragma once

#include <QtGlobal>

class QDateTime;
class QString;
class QVariant;
namespace db {
class Table;
}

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

// What a send gives the register for the clock field `field` of the current row: the row's value
// (`rowValue`, a four-digit year cut to its last two digits) when the row's "Computer" is 1, else
// the PC's clock at this moment.
QVariant RegisterClockSendValue(const QString& field, const QVariant& rowValue, db::Table& Table);
// A new clock table's one row: the PC's date and time now, "Year" as `yearOf` makes it of the
// four-digit year, "Computer" 0 (the PC's clock is sent).
void InitRegisterClockTable(db::Table& Table, int (*yearOf)(int year));

} // namespace sharp
