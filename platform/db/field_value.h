#pragma once

#include <QString>
#include <QVariant>

class QDate;
class QDateTime;
class QTime;

namespace db {

struct FieldDef;

// Brings a value into the one form a field of `def` holds:
//   Alpha, Memo          QString (Alpha text ends at its first zero character and is cut to the
//                        field's size, as the original engine cut it; it is never refused)
//   Short, LongInt,      qint64 (a fraction is rounded half to even; out of the kind's range is
//   AutoInc              refused)
//   Number, Money        double
//   Logical              bool
//   Date, Time,          QDate, QTime, QDateTime (text in ISO form is accepted)
//   Timestamp
//   Binary, Bytes        QByteArray (Bytes cut to its size)
// A null value, and empty text for any kind, give the null QVariant: the field is blank.
// Throws db::InvalidValue, whose text names the field.
QVariant coerceValue(const FieldDef& def, const QVariant& value);
// As `into = coerceValue(def, value)`, a value of the field's form copied into `into` without a
// conversion's copies (a number or a flag into its place there): an import sets every field of
// every row. Throws as coerceValue, `into` then left as it was.
void coerceInto(QVariant& into, const FieldDef& def, const QVariant& value);
// True when a value of that type already has the form: coerceValue gives it back unchanged.
bool storesAsIs(const FieldDef& def, const QString& text);
bool storesAsIs(const FieldDef& def, double number);
bool storesAsIs(const FieldDef& def, qint64 number);
bool storesAsIs(const FieldDef& def, bool flag);

// The text forms kept in the file. Fixed widths, so text order is time order and SQL date
// functions read them.
QString dateToStorage(const QDate& date);           // 2007-03-05
QString timeToStorage(const QTime& time);           // 14:07:09.000
QString timestampToStorage(const QDateTime& moment); // 2007-03-05 14:07:09.000
QDate dateFromStorage(QStringView text);
QTime timeFromStorage(QStringView text);
QDateTime timestampFromStorage(QStringView text);

} // namespace db
