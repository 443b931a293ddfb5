/*
 * Turns a loose QVariant into the one C++ type a field kind holds, and turns dates and times into
 * fixed-width text and back. coerceValue and coerceInto both ask comingOf first, which looks at
 * type, range and size without converting; a value that needs work goes on to a helper chosen by
 * def.kind, and one that cannot be used ends in InvalidValue. The text readers answer malformed
 * input with an invalid date or time instead of throwing, so a caller can try another form or
 * refuse. One remembered timestamp per thread is the only state kept between calls.
 */
#include "platform/db/field_value.h"

#include "platform/db/connection_p.h"
#include "platform/db/errors.h"
#include "platform/db/table_def.h"

#include <QDateTime>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace db {

namespace {

// Keeps error messages short: longer text is cut to 40 characters plus three dots, so 43 at most.
QString shownValue(const QVariant& value)
{
    QString text = value.toString();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    return text;
}

// Being noreturn, it can end a branch or a whole function without a return value, as in toLogical.
// The three texts go into one arg() call, which fills the places in a single pass, so a "%2"
// inside the user's value is not taken for a placeholder.
[[noreturn]] void refuse(const FieldDef& def, const QVariant& value, const char* what)
{
    throw InvalidValue(QStringLiteral("'%1' is not a valid %2 value for field '%3'.")
                           .arg(shownValue(value), QLatin1String(what), def.name));
}

// Works in two stages: each source type is brought to a qint64, then the result is held against
// the range of the field's kind, so the range check is written once for all sources.
qint64 toInteger(const FieldDef& def, const QVariant& value)
{
    qint64 result = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        result = value.toBool() ? 1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        result = value.toLongLong();
        break;
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        // Checked before the cast, which would turn a number above the qint64 maximum into a
        // negative one that could pass the range check below.
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            refuse(def, value, "integer");
        result = qint64(u);
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The limit lies just under 2^63, about 9.223e18; converting a double outside the qint64
        // range is undefined in C++, so the test has to come before the cast.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            refuse(def, value, "integer");
        result = qint64(std::nearbyint(d)); // the default rounding mode rounds halves to even
        break;
    }
    default: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        result = text.toLongLong(&ok);
        if (!ok) {
            // Text that is no plain integer gets a second reading as a double: "12" never comes
            // here, "2.5" gives 2, "3.5" gives 4 and "1e3" gives 1000.
            const double d = text.toDouble(&ok);
            if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18)
                refuse(def, value, "integer");
            result = qint64(std::nearbyint(d));
        }
    }
    }
    // LongInt and AutoInc keep the 32-bit limits and only Short narrows them: 40000 passes for a
    // LongInt field but is refused for a Short one, whose maximum is 32767.
    qint64 low = std::numeric_limits<qint32>::min();
    qint64 high = std::numeric_limits<qint32>::max();
    if (def.kind == FieldKind::Short) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    }
    if (result < low || result > high) {
        throw InvalidValue(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4.")
                               .arg(result)
                               .arg(def.name)
                               .arg(low)
                               .arg(high));
    }
    return result;
}

double toFloat(const FieldDef& def, const QVariant& value)
{
    bool ok = false;
    double d = 0;
    if (value.typeId() == QMetaType::QString)
        d = value.toString().trimmed().toDouble(&ok);
    else
        d = value.toDouble(&ok);
    // A text such as "nan" or "inf" can convert with ok set, so the finite test is needed beside
    // it.
    if (!ok || !std::isfinite(d))
        refuse(def, value, "floating point");
    return d;
}

bool toLogical(const FieldDef& def, const QVariant& value)
{
    // Text does not go to QVariant::toBool, which takes any text except an empty one, "0" and
    // "false" as true, so "no" would come out as true. Text outside the two lists below is
    // refused.
    if (value.typeId() != QMetaType::QString)
        return value.toBool();
    const QString text = value.toString().trimmed();
    for (const char* yes : {"true", "t", "yes", "y", "1"}) {
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char* no : {"false", "f", "no", "n", "0"}) {
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    }
    refuse(def, value, "logical");
}

// Tries the strictest form first. The bare date must come last because dateFromStorage ignores
// what follows a space or "T": "2007-03-05T14:07" has no seconds, fails the storage form, and is
// read with its time by Qt's ISO parser; tried earlier, the date form would give midnight.
QDateTime parseMoment(const QString& text)
{
    QDateTime moment = timestampFromStorage(text);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        const QDate date = dateFromStorage(text);
        if (date.isValid())
            moment = QDateTime(date, QTime(0, 0));
    }
    return moment;
}

// A source type that cannot supply the wanted part leaves the local time or moment invalid, and
// that one state leads to refuse: a QDate for a Time field, for instance, or a QTime for a Date
// field.
QVariant toTemporal(const FieldDef& def, const QVariant& value)
{
    const int type = value.typeId();
    if (def.kind == FieldKind::Time) {
        QTime time;
        if (type == QMetaType::QTime)
            time = value.toTime();
        else if (type == QMetaType::QDateTime)
            time = value.toDateTime().time();
        else if (type == QMetaType::QString) {
            // A bare time is tried before a full moment. "2007-03-05 14:07:09" has no colon at its
            // third character, so it fails here and parseMoment supplies 14:07:09.
            time = timeFromStorage(value.toString().trimmed());
            if (!time.isValid())
                time = parseMoment(value.toString().trimmed()).time();
        }
        if (!time.isValid())
            refuse(def, value, "time");
        return time;
    }
    QDateTime moment;
    if (type == QMetaType::QDateTime)
        moment = value.toDateTime();
    else if (type == QMetaType::QDate)
        moment = QDateTime(value.toDate(), QTime(0, 0));
    else if (type == QMetaType::QString)
        moment = parseMoment(value.toString().trimmed());
    if (!moment.isValid())
        refuse(def, value, def.kind == FieldKind::Date ? "date" : "timestamp");
    // A Date field drops the time of day, so 2007-03-05 23:59 is held as 2007-03-05.
    if (def.kind == FieldKind::Date)
        return moment.date();
    return moment;
}

// Fills the places from the right and pads with zeros: 5 at width 2 gives "05". Digits beyond the
// width are lost and a negative value would not give digits, so callers pass only values that fit.
void putDigits(QChar* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
}

// Reads `width` digits at `pos`; -1 when any is not a digit.
int digits(QStringView text, qsizetype pos, int width)
{
    if (pos + width > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char16_t c = text[pos + i].unicode();
        // Only ASCII digits count; a sign or a space fails too, so "+7" is not read as 7.
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

namespace {

// Whether `text` holds a zero character, where a text field's value ends. An import asks it of
// every text of every row, mostly short: eight characters a step, with no call.
bool holdsZero(const QString& text)
{
    const char16_t* const chars = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The bound keeps each load inside the text, and the load needs no alignment. With 19
    // characters this loop covers 0 to 15 and the plain loop below the last three; without SSE2
    // that loop does all the work.
    for (; i + 8 <= size; i += 8) {
        if (_mm_movemask_epi8(
                _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i)), zero)) != 0)
            return true;
    }
#endif
    for (; i < size; ++i) {
        if (chars[i] == 0)
            return true;
    }
    return false;
}

} // namespace

// Every condition mirrors a step of coerceValue that would alter the text: empty text becomes
// null, text longer than an Alpha field's size is cut, and a zero character ends it. A new rule
// there needs its counterpart here, or comingOf lets such text through untouched. The scan stands
// last since it is the costliest test.
bool storesAsIs(const FieldDef& def, const QString& text)
{
    const bool textKind = def.kind == FieldKind::Alpha || def.kind == FieldKind::Memo;
    return textKind && !text.isEmpty() &&
           (def.kind == FieldKind::Memo || def.size <= 0 || text.size() <= def.size) && !holdsZero(text);
}

bool storesAsIs(const FieldDef& def, double number)
{
    return (def.kind == FieldKind::Number || def.kind == FieldKind::Money) && std::isfinite(number);
}

// The limits must agree with those in toInteger; a number outside them gets false here and is then
// refused during conversion.
bool storesAsIs(const FieldDef& def, qint64 number)
{
    if (def.kind == FieldKind::LongInt || def.kind == FieldKind::AutoInc)
        return number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max();
    return def.kind == FieldKind::Short && number >= std::numeric_limits<qint16>::min() &&
           number <= std::numeric_limits<qint16>::max();
}

bool storesAsIs(const FieldDef& def, bool)
{
    return def.kind == FieldKind::Logical;
}

namespace {

// How a value comes to a field's form, told from its type without a call: a value that has the
// form already passes as it stands, an int of an integer kind within its range is only widened,
// any other value is converted (or refused).
enum class Coming { AsItStands, Widened, Converted };

// Each static_cast relies on the case label having settled the stored type. Types without a case,
// such as QTime or QByteArray, take the Converted path, which costs time but gives the same form.
[[gnu::always_inline]] inline Coming comingOf(const FieldDef& def, const QVariant& value)
{
    // A blank is converted: it becomes the null QVariant. For the types below (none a pointer)
    // QVariant::isNull says no more than this flag.
    if (value.data_ptr().is_null)
        return Coming::Converted;
    // The type is asked of the value itself, without a call.
    switch (value.data_ptr().typeId()) {
    case QMetaType::QString:
        if (storesAsIs(def, *static_cast<const QString*>(value.constData())))
            return Coming::AsItStands;
        break;
    case QMetaType::Double:
        if (storesAsIs(def, *static_cast<const double*>(value.constData())))
            return Coming::AsItStands;
        break;
    case QMetaType::Int:
        // A 32-bit int is not yet the field's form, since integer fields hold qint64; Widened
        // tells the caller to change the type as well as copy the number.
        if (storesAsIs(def, qint64(*static_cast<const int*>(value.constData()))))
            return Coming::Widened;
        break;
    case QMetaType::LongLong:
        if (storesAsIs(def, *static_cast<const qint64*>(value.constData())))
            return Coming::AsItStands;
        break;
    case QMetaType::Bool:
        if (def.kind == FieldKind::Logical)
            return Coming::AsItStands;
        break;
    case QMetaType::QDateTime:
        if (def.kind == FieldKind::Timestamp && static_cast<const QDateTime*>(value.constData())->isValid())
            return Coming::AsItStands;
        break;
    case QMetaType::QDate:
        if (def.kind == FieldKind::Date && static_cast<const QDate*>(value.constData())->isValid())
            return Coming::AsItStands;
        break;
    default:
        break;
    }
    return Coming::Converted;
}

} // namespace

void coerceInto(QVariant& into, const FieldDef& def, const QVariant& value)
{
    switch (comingOf(def, value)) {
    case Coming::AsItStands:
        detail::copyValue(into, value);
        return;
    case Coming::Widened:
        detail::putValue(into, qint64(*static_cast<const int*>(value.constData())));
        return;
    case Coming::Converted:
        break;
    }
    // The conversion finishes before the assignment starts, so when it throws, `into` still has
    // its earlier value.
    into = coerceValue(def, value);
}

QVariant coerceValue(const FieldDef& def, const QVariant& value)
{
    // Values that already have the field's form pass as they are (the hot path of an import).
    switch (comingOf(def, value)) {
    case Coming::AsItStands:
        return value;
    case Coming::Widened:
        return qint64(*static_cast<const int*>(value.constData()));
    case Coming::Converted:
        break;
    }
    // A blank is always the null QVariant, never a null of some type: a stored value binds by
    // its type alone.
    if (value.isNull())
        return {};
    // Empty text is not a null QVariant, so it needs its own test. It stands before the switch so
    // that clearing a number or date field with "" gives a blank rather than a refusal.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};
    switch (def.kind) {
    case FieldKind::Alpha:
    case FieldKind::Memo: {
        QString text;
        // Dates and times take the storage form rather than Qt's own text, so a moment put into a
        // text field can be read back by timestampFromStorage.
        if (value.typeId() == QMetaType::QDateTime)
            text = timestampToStorage(value.toDateTime());
        else if (value.typeId() == QMetaType::QDate)
            text = dateToStorage(value.toDate());
        else if (value.typeId() == QMetaType::QTime)
            text = timeToStorage(value.toTime());
        else
            text = value.toString();
        // The zero character is looked for before the size is applied: with size 3, "ab", a zero
        // and "cd" give "ab", while "ABCDE" gives "ABC".
        const qsizetype zero = text.indexOf(QChar(0));
        if (zero >= 0)
            text.truncate(zero);
        if (def.kind == FieldKind::Alpha && def.size > 0 && text.size() > def.size)
            text.truncate(def.size);
        // Text can become empty only now, when its first character was the zero; it then counts as
        // blank like any other empty text.
        if (text.isEmpty())
            return {};
        return text;
    }
    case FieldKind::Short:
    case FieldKind::LongInt:
    case FieldKind::AutoInc:
        return toInteger(def, value);
    case FieldKind::Number:
    case FieldKind::Money:
        return toFloat(def, value);
    case FieldKind::Logical:
        return toLogical(def, value);
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::Timestamp:
        return toTemporal(def, value);
    case FieldKind::Binary:
    case FieldKind::Bytes: {
        // Text is turned into UTF-8 first, so a Bytes field's size counts bytes and not
        // characters.
        QByteArray bytes = value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
        if (def.kind == FieldKind::Bytes && def.size > 0 && bytes.size() > def.size)
            bytes.truncate(def.size);
        return bytes;
    }
    }
    return {};
}

QString dateToStorage(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Four places hold the years 1 to 9999 only; putDigits would write 12007 as "2007", so other
    // years are left to Qt.
    if (date.year() < 1 || date.year() > 9999)
        return date.toString(Qt::ISODate);
    // The text starts uninitialized, so each of the ten places has to be written below: digits at
    // 0-3, 5-6 and 8-9, dashes at 4 and 7.
    QString text(10, Qt::Uninitialized);
    QChar* out = text.data();
    putDigits(out, date.year(), 4);
    out[4] = u'-';
    putDigits(out + 5, date.month(), 2);
    out[7] = u'-';
    putDigits(out + 8, date.day(), 2);
    return text;
}

// Milliseconds are written even when zero, which keeps the length at 12 and lets stored texts
// compare in time order.
QString timeToStorage(const QTime& time)
{
    if (!time.isValid())
        return {};
    QString text(12, Qt::Uninitialized);
    QChar* out = text.data();
    putDigits(out, time.hour(), 2);
    out[2] = u':';
    putDigits(out + 3, time.minute(), 2);
    out[5] = u':';
    putDigits(out + 6, time.second(), 2);
    out[8] = u'.';
    putDigits(out + 9, time.msec(), 3);
    return text;
}

QString timestampToStorage(const QDateTime& moment)
{
    if (!moment.isValid())
        return {};
    return dateToStorage(moment.date()) + QLatin1Char(' ') + timeToStorage(moment.time());
}

// Reads the first ten characters and lets a time follow after a space or "T", so it serves both a
// bare date and the front of a timestamp. The length is tested before any character is indexed. A
// day that does not exist, such as 2007-02-30, comes back invalid from QDate itself.
QDate dateFromStorage(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const int y = digits(text, 0, 4);
    const int m = digits(text, 5, 2);
    const int d = digits(text, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    if (text.size() > 10 && text[10] != u' ' && text[10] != u'T')
        return {};
    return QDate(y, m, d);
}

// Accepts exactly 8 characters, or 12 and more with a point after the seconds. "14:07:09.5" has 10
// and is not read here. Hours or minutes out of range give an invalid QTime.
QTime timeFromStorage(QStringView text)
{
    if (text.size() < 8 || text[2] != u':' || text[5] != u':')
        return {};
    const int h = digits(text, 0, 2);
    const int m = digits(text, 3, 2);
    const int s = digits(text, 6, 2);
    int ms = 0;
    if (text.size() >= 12 && text[8] == u'.')
        ms = digits(text, 9, 3);
    else if (text.size() != 8)
        return {};
    if (h < 0 || m < 0 || s < 0 || ms < 0)
        return {};
    return QTime(h, m, s, ms);
}

QDateTime timestampFromStorage(QStringView text)
{
    // A local moment costs a look at the system's time zone each time one is built, and a walk
    // through a table reads the same stamps row after row (a receive stamps all its rows alike):
    // the same text gives back the moment last built from it, without reading it again.
    struct LastMoment
    {
        std::array<QChar, 32> text{};
        qsizetype length = -1;
        QDateTime moment;
    };
    // One copy per thread, so no lock is needed. The starting length of -1 equals no text's size,
    // so nothing matches before the first moment is stored.
    thread_local LastMoment last;
    if (text.size() == last.length && std::memcmp(text.data(), last.text.data(), size_t(text.size()) * sizeof(QChar)) == 0)
        return last.moment;
    const QDate date = dateFromStorage(text);
    if (!date.isValid())
        return {};
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0));
    const QTime time = timeFromStorage(text.mid(11));
    if (!time.isValid())
        return {};
    last.moment = QDateTime(date, time);
    // The moment is already new while the remembered text is still the old one; clearing the
    // length keeps the two from being paired when the text is too long to store. A full stamp of
    // 23 characters fits in the 32 places.
    last.length = -1;
    if (text.size() <= qsizetype(last.text.size())) {
        std::copy(text.begin(), text.end(), last.text.begin());
        last.length = text.size();
    }
    return last.moment;
}

} // namespace db
