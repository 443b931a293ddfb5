/*
 * Writes dates, times and numbers in a profile's formats and reads them back. Setting a date or
 * time format compiles it into a list of tokens, which the readers walk over the text; a format
 * that cannot be compiled leaves a null pattern, and Qt's reader takes over. The fields read
 * become a QDate or QTime, whose validity check refuses impossible values. Numbers first try a
 * short exact path and then Qt's conversion. The profile in force is found through one global
 * pointer, set by nested overrides, with the installed profile behind it.
 */
#include "platform/base/locale_profile.h"

#include <algorithm>
#include <cmath>

namespace base {

namespace {

// Null unless an override is alive; otherwise it points at the profile held inside that override
// object.
const LocaleProfile* g_currentProfile = nullptr;

// Built on first use, so it is ready even when called during static initialization, and it holds
// the default formats until setLocaleProfile assigns to it.
LocaleProfile& installed()
{
    static LocaleProfile profile;
    return profile;
}

// The fields found by Pattern::read. The defaults stand for places the format does not have:
// "MM/yyyy" gives day 1 and "h:mm AP" gives second 0. Ranges are mostly left to QDate and QTime.
struct Parts
{
    int year = 1900, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, milli = 0;
    int amPm = -1; // 0 AM, 1 PM, -1 none
    bool twoDigitYear = false;
};

// The year of the hundred from `firstYear` that ends in the two digits `yy`.
int yearInWindow(int yy, int firstYear)
{
    // The remainder can be negative in C++, hence the added 100. With firstYear 1980, yy 3 gives
    // -77, then 23, so 2003; yy 80 gives 0, so 1980.
    return firstYear + ((yy - firstYear % 100) % 100 + 100) % 100;
}

// Whether a date format writes the year in two digits ("yy" outside quotes).
bool hasTwoDigitYear(const QString& format)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format.at(i) == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        // Runs of a letter are measured whole, so "yyyy" is not taken for two "yy".
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == format.at(i))
            ++run;
        if (!quoted && format.at(i) == u'y' && run == 2)
            return true;
        i += run;
    }
    return false;
}

} // namespace

// A pattern of numeric places and literals, read by hand: Qt's own reader is slow enough to
// dominate a 20,000-line import. Patterns with names (month and day names, time zones) are left
// to Qt.
struct LocaleProfile::Pattern
{
    enum class Place { Literal, Day, Month, Year2, Year4, Hour, Hour24, Minute, Second, Milli, AmPm };

    struct Token
    {
        Place place = Place::Literal;
        QString text; // a literal
        // These defaults serve both "M" and "MM", so 3/7/2024 and 03/07/2024 are both read by
        // "MM/dd/yyyy".
        int minDigits = 1;
        int maxDigits = 2;
    };

    std::vector<Token> tokens;
    // Set when the format has an AM/PM place; read() then insists on an hour from 1 to 12.
    bool twelveHour = false;

    // Splits the format into runs of one repeated character and turns each into a token. Nothing
    // is returned for a run it does not handle, such as "MMM", "ddd" or "t", or for an unclosed
    // quote; the caller then keeps a null pattern and uses Qt.
    static std::optional<Pattern> compile(const QString& format)
    {
        Pattern p;
        // Neighbouring literals are joined, so read() compares them in one step.
        auto literal = [&p](const QString& text) {
            if (!p.tokens.empty() && p.tokens.back().place == Place::Literal)
                p.tokens.back().text += text;
            else
                p.tokens.push_back({Place::Literal, text, 0, 0});
        };
        for (qsizetype i = 0; i < format.size();) {
            const QChar c = format.at(i);
            qsizetype run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            const char16_t u = c.unicode();
            if (u == u'\'') {
                const qsizetype close = format.indexOf(u'\'', i + 1);
                // An empty pair of quotes stands for one apostrophe; otherwise the text between
                // the quotes is taken literally, letters included.
                if (close == i + 1) {
                    literal(QStringLiteral("'"));
                    i += 2;
                } else {
                    if (close < 0)
                        return std::nullopt;
                    literal(format.mid(i + 1, close - i - 1));
                    i = close + 1;
                }
                continue;
            }
            Token t;
            switch (u) {
            case u'd':
            case u'M':
                if (run > 2)
                    return std::nullopt;
                t.place = u == u'd' ? Place::Day : Place::Month;
                break;
            case u'y':
                if (run == 2)
                    t = {Place::Year2, {}, 2, 2};
                else if (run == 4)
                    t = {Place::Year4, {}, 4, 4};
                else
                    return std::nullopt;
                break;
            case u'h':
            case u'H':
            case u'm':
            case u's':
                if (run > 2)
                    return std::nullopt;
                t.place = u == u'h'   ? Place::Hour
                          : u == u'H' ? Place::Hour24
                          : u == u'm' ? Place::Minute
                                      : Place::Second;
                break;
            case u'z':
                // "z" takes one to three digits, "zzz" exactly three.
                if (run == 1)
                    t = {Place::Milli, {}, 1, 3};
                else if (run == 3)
                    t = {Place::Milli, {}, 3, 3};
                else
                    return std::nullopt;
                break;
            case u'A':
            case u'a':
                t.place = Place::AmPm;
                // The run counted above covers equal letters only and is 1 for "AP", so the P is
                // added here; otherwise it would become a literal of its own.
                run =
                    (i + 1 < format.size() && (format.at(i + 1) == u'P' || format.at(i + 1) == u'p')) ? 2 : 1;
                p.twelveHour = true;
                break;
            case u't':
                return std::nullopt;
            default:
                literal(QString(run, c));
                i += run;
                continue;
            }
            p.tokens.push_back(t);
            i += run;
        }
        return p;
    }

    // Goes through the tokens once from left to right without backtracking, and fails at the first
    // one that does not match. "3/7/2024" under "MM/dd/yyyy" gives month 3, a slash, day 7, a
    // slash and year 2024.
    std::optional<Parts> read(QStringView text) const
    {
        Parts parts;
        qsizetype at = 0;
        for (const Token& t : tokens) {
            if (t.place == Place::Literal) {
                if (!text.mid(at).startsWith(t.text))
                    return std::nullopt;
                at += t.text.size();
                continue;
            }
            if (t.place == Place::AmPm) {
                const QStringView two = text.mid(at, 2);
                if (two.compare(u"AM", Qt::CaseInsensitive) == 0)
                    parts.amPm = 0;
                else if (two.compare(u"PM", Qt::CaseInsensitive) == 0)
                    parts.amPm = 1;
                else
                    return std::nullopt;
                at += 2;
                continue;
            }
            int value = 0;
            int digits = 0;
            // Takes as many digits as the place allows, so places that touch, as in "yyyyMMdd",
            // are divided by their maximum widths.
            while (digits < t.maxDigits && at < text.size() && text.at(at).unicode() >= u'0' &&
                   text.at(at).unicode() <= u'9') {
                value = value * 10 + (text.at(at).unicode() - u'0');
                ++digits;
                ++at;
            }
            // A four-digit year needs all four digits, so "24" is refused there instead of
            // becoming the year 24.
            if (digits < t.minDigits)
                return std::nullopt;
            switch (t.place) {
            case Place::Day:
                parts.day = value;
                break;
            case Place::Month:
                parts.month = value;
                break;
            case Place::Year2:
                // The century is provisional: the flag tells parseDate to keep only the last two
                // digits and place them in its own window.
                parts.year = 1900 + value;
                parts.twoDigitYear = true;
                break;
            case Place::Year4:
                parts.year = value;
                break;
            case Place::Hour:
            case Place::Hour24:
                parts.hour = value;
                break;
            case Place::Minute:
                parts.minute = value;
                break;
            case Place::Second:
                parts.second = value;
                break;
            case Place::Milli:
                // The digits are a fraction of a second, so missing ones count as zeros on the
                // right: "5" is 500 milliseconds and "05" is 50.
                for (int d = digits; d < 3; ++d)
                    value *= 10;
                parts.milli = value;
                break;
            default:
                break;
            }
        }
        // Text left over after the last token makes the whole reading fail.
        if (at != text.size())
            return std::nullopt;
        if (twelveHour) {
            if (parts.amPm < 0 || parts.hour < 1 || parts.hour > 12)
                return std::nullopt;
            // 12 becomes 0 before the afternoon's 12 is added: 12 AM is 0, 12 PM is 12 and 3 PM is
            // 15.
            parts.hour = parts.hour % 12 + (parts.amPm == 1 ? 12 : 0);
        }
        return parts;
    }
};

LocaleProfile::LocaleProfile()
{
    compilePatterns();
}

LocaleProfile::~LocaleProfile() = default;
// Copies share the compiled patterns, which are const. A format setter on one copy replaces that
// copy's pointers and leaves the other profile as it was.
LocaleProfile::LocaleProfile(const LocaleProfile&) = default;
LocaleProfile& LocaleProfile::operator=(const LocaleProfile&) = default;

// The patterns are left out because they derive from the two formats; comparing their pointers
// would make separately built but equal profiles differ.
bool LocaleProfile::operator==(const LocaleProfile& other) const
{
    return m_shortDate == other.m_shortDate && m_longTime == other.m_longTime &&
           m_decimal == other.m_decimal && m_thousands == other.m_thousands &&
           m_currency == other.m_currency && m_currencyDecimals == other.m_currencyDecimals;
}

// Must run after any change to either format, or the readers would go on using the old one while
// the writers use the new.
void LocaleProfile::compilePatterns()
{
    std::optional<Pattern> date = Pattern::compile(m_shortDate);
    std::optional<Pattern> time = Pattern::compile(m_longTime);
    m_datePattern = date ? std::make_shared<const Pattern>(std::move(*date)) : nullptr;
    m_timePattern = time ? std::make_shared<const Pattern>(std::move(*time)) : nullptr;
}

void LocaleProfile::setShortDateFormat(const QString& format)
{
    m_shortDate = format;
    compilePatterns();
}

void LocaleProfile::setLongTimeFormat(const QString& format)
{
    m_longTime = format;
    compilePatterns();
}

void LocaleProfile::setCurrencyDecimals(int decimals)
{
    m_currencyDecimals = std::clamp(decimals, 0, 4);
}

QString LocaleProfile::dateText(const QDate& date) const
{
    return date.isValid() ? date.toString(m_shortDate) : QString();
}

QString LocaleProfile::timeText(const QTime& time) const
{
    return time.isValid() ? time.toString(m_longTime) : QString();
}

QString LocaleProfile::dateTimeText(const QDateTime& moment) const
{
    if (!moment.isValid())
        return {};
    // Only an exact midnight is dropped; one millisecond later the time is written. parseDateTime
    // reads the lone date back as midnight, so nothing is lost.
    if (moment.time() == QTime(0, 0))
        return dateText(moment.date());
    return dateText(moment.date()) + u' ' + timeText(moment.time());
}

std::optional<QDate> LocaleProfile::parseDate(QStringView text) const
{
    return parseDate(text, 1900);
}

std::optional<QDate> LocaleProfile::parseDate(QStringView text, int firstYear) const
{
    const QStringView trimmed = text.trimmed();
    QDate date;
    if (m_datePattern) {
        // The year is placed before the date is made: 29 February of "00" is a day from 2000.
        if (const std::optional<Parts> p = m_datePattern->read(trimmed))
            date =
                QDate(p->twoDigitYear ? yearInWindow(p->year % 100, firstYear) : p->year, p->month, p->day);
    } else {
        date = QDate::fromString(trimmed.toString(), m_shortDate);
        // Qt has already chosen a century, so the date is moved by the difference in years: 1903
        // with firstYear 1980 moves by 100 to 2003.
        if (date.isValid() && hasTwoDigitYear(m_shortDate))
            date = date.addYears(yearInWindow(date.year() % 100, firstYear) - date.year());
    }
    // An invalid date stands for both failures here: text that does not match the format, and a
    // day that does not exist, such as 02/30.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> LocaleProfile::parseTime(QStringView text) const
{
    const QStringView trimmed = text.trimmed();
    QTime time;
    if (m_timePattern) {
        if (const std::optional<Parts> p = m_timePattern->read(trimmed))
            time = QTime(p->hour, p->minute, p->second, p->milli);
    } else {
        time = QTime::fromString(trimmed.toString(), m_longTime);
    }
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// Two-digit years are read as 19xx, since the dates go through the parseDate without a first year.
std::optional<QDateTime> LocaleProfile::parseDateTime(QStringView text) const
{
    const QStringView trimmed = text.trimmed();
    // The date takes as many blanks as its format holds; the time is what follows the next one.
    const qsizetype blanksInDate = m_shortDate.count(u' ');
    qsizetype split = -1;
    for (qsizetype seen = 0, i = 0; i < trimmed.size(); ++i) {
        // With "MM/dd/yyyy" the first blank splits, and the one before "PM" stays in the time. A
        // date format with two blanks, such as "MMM d, yyyy", splits at the third.
        if (trimmed.at(i) == u' ' && seen++ == blanksInDate) {
            split = i;
            break;
        }
    }
    // Too few blanks for a time to follow, so the whole text must be a date.
    if (split < 0) {
        const std::optional<QDate> date = parseDate(trimmed);
        return date ? std::optional<QDateTime>(QDateTime(*date, QTime(0, 0))) : std::nullopt;
    }
    const std::optional<QDate> date = parseDate(trimmed.left(split));
    const std::optional<QTime> time = parseTime(trimmed.mid(split + 1));
    if (!date || !time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

namespace {

// A plain decimal of at most 15 digits is its digits over a power of ten, both exact as doubles,
// and IEEE division rounds that quotient correctly: the nearest double, as the full reader gives.
std::optional<double> shortDecimal(QStringView text, QChar decimal)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.at(0) == u'-';
    if (negative)
        ++i;
    qint64 digits = 0;
    int count = 0;
    // -1 until the separator is seen, then the number of digits after it. "12.34" ends with digits
    // 1234 and decimals 2, so the result is 1234 / 100.
    int decimals = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            // Nothing here means undecided, not wrong: parseNumber hands the text to the full
            // reader. Leading zeros count toward the 15 too.
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if (text.at(i) == decimal && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0)
        return std::nullopt;
    const double value = decimals > 0 ? double(digits) / kPowers[decimals] : double(digits);
    return negative ? -value : value;
}

} // namespace

// The short path settles plain numbers; longer ones, exponents and a leading plus go on to Qt's
// conversion, which expects a point as decimal separator.
std::optional<double> LocaleProfile::parseNumber(QStringView text) const
{
    const QStringView trimmed = text.trimmed();
    if (const std::optional<double> quick = shortDecimal(trimmed, m_decimal))
        return quick;
    bool ok = false;
    double value = 0;
    if (m_decimal == u'.') {
        value = trimmed.toDouble(&ok);
    } else {
        // Once the separator is replaced by a point, an original point could no longer be told
        // from it: under a decimal comma "1.234" would read as 1.234.
        if (trimmed.contains(u'.'))
            return std::nullopt;
        value = trimmed.toString().replace(m_decimal, u'.').toDouble(&ok);
    }
    // Qt's conversion also accepts "inf" and "nan", which are not numbers a profile writes.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The reference may point into an override object, so it must not be kept beyond that override's
// lifetime.
const LocaleProfile& localeProfile()
{
    return g_currentProfile ? *g_currentProfile : installed();
}

// Assigns in place, so references to the installed profile stay valid and show the new values.
// While an override is alive, localeProfile() keeps returning the override's profile.
void setLocaleProfile(const LocaleProfile& profile)
{
    installed() = profile;
}

// Works on its own copy, so the argument may be a temporary or change later. The global pointer
// holds the address of that member, which is why the object must stay in place.
ScopedLocaleOverride::ScopedLocaleOverride(const LocaleProfile& replacement)
    : m_profile(replacement), m_previous(g_currentProfile)
{
    g_currentProfile = &m_profile;
}

// Restores what was in force at construction, so overrides must end in the reverse order of their
// creation, as local variables do.
ScopedLocaleOverride::~ScopedLocaleOverride()
{
    g_currentProfile = m_previous;
}

} // namespace base
