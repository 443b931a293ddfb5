/*
 * Turns numbers, dates, times and other variant values into display text. Masked, fixed and
 * currency texts share one path: toDigits rounds the double to a number of places and splits it
 * into sign, integer digits and fraction digits, which the callers then lay out. formatMask picks
 * a mask section by sign and zero, while formatFixed and formatCurrency go through fixedDigits,
 * which also limits the significant digits. Where no digits come back, these functions fall back
 * to formatGeneral. formatValue sits on top and chooses by the variant's type.
 */
#include "platform/report/format.h"

#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace report {

namespace {

// `value` rounded half-even to `places` as decimal digits: the integer part without leading
// zeros ("" for zero) and exactly `places` fraction digits. Nothing when it does not fit.
struct Digits
{
    bool negative = false;
    QString integer;
    QString fraction;
    // Empty digit strings count as zero too, which is what 0 rounded to no places gives.
    bool isZero() const
    {
        for (QChar c : integer)
            if (c != u'0')
                return false;
        for (QChar c : fraction)
            if (c != u'0')
                return false;
        return true;
    }
};

std::optional<Digits> toDigits(double value, int places)
{
    // The rest works on the decimal's text. With 2 places, 0.5 becomes integer "" and fraction
    // "50"; callers that want a digit before the point put the "0" back.
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value, places);
    if (!d)
        return std::nullopt;
    Digits out;
    out.negative = d->isNegative();
    QString text = d->toString();
    if (text.startsWith(u'-'))
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    out.integer = point < 0 ? text : text.left(point);
    out.fraction = point < 0 ? QString() : text.mid(point + 1);
    while (out.integer.startsWith(u'0'))
        out.integer.remove(0, 1);
    // -0.004 at 2 places has rounded to zero, so its sign goes; otherwise it would print as
    // "-0.00" or pick the negative section of a mask.
    if (out.isZero())
        out.negative = false;
    return out;
}

// `digits` holds digits alone, without sign or point. A separator goes before a digit when the
// count from there to the end is a multiple of three: in "1234567" at index 1 (6 left) and index 4
// (3 left).
QString groupThousands(const QString& digits, QChar separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.append(separator);
        out.append(digits.at(i));
    }
    return out;
}

// One section of a mask, taken apart.
struct Section
{
    QString text;          // the section with quotes resolved into literal markers
    int integerPlaces = 0; // digit places before the point
    int minInteger = 0;    // places from the first '0' before the point
    // digit places after the point; the value is rounded to this many
    int fractionPlaces = 0;
    int minFraction = 0; // places up to the last '0' after the point
    bool thousands = false;
};

// Cuts the mask at semicolons outside quotes. The quotes stay in the sections, as analyse and
// applySection scan for them again. There is at least one entry, so sections.at(0) is valid;
// "0.00;" gives a second, empty section, which formatMask treats as absent.
QList<QString> splitSections(QStringView mask)
{
    QList<QString> sections;
    QString current;
    // The open quote character, null outside quotes; a ' inside "..." is therefore plain text.
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            current.append(c);
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            current.append(c);
        } else if (c == u';') {
            sections.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    sections.append(current);
    return sections;
}

// Counts the places of one section and leaves its text as it is. "#,##0.00#" gives integerPlaces
// 4, minInteger 1, fractionPlaces 3, minFraction 2 and thousands set.
Section analyse(const QString& text)
{
    Section s;
    s.text = text;
    bool afterPoint = false;
    bool seenZero = false;
    int fractionIndex = 0;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            s.thousands = true;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++fractionIndex;
                s.fractionPlaces = fractionIndex;
                if (c == u'0')
                    s.minFraction = fractionIndex;
            } else {
                ++s.integerPlaces;
                if (c == u'0')
                    seenZero = true;
                // After the first '0' a '#' counts as well: "#0##" has minInteger 3.
                if (seenZero)
                    ++s.minInteger;
            }
        }
    }
    return s;
}

// Walks the section's text once, putting digits in the digit places and copying literals. `digits`
// must have been rounded to s.fractionPlaces, so that fraction digits and places line up. The sign
// is left to formatMask.
QString applySection(const Section& s, const Digits& digits, const NumberSymbols& symbols)
{
    // 42 becomes "000042" under "000000" but stays "42" under "######".
    QString integer = digits.integer;
    while (integer.size() < s.minInteger)
        integer.prepend(u'0');
    // Trailing zeros are trimmed back to the last '0' place: 2.50 under "0.0#" leaves the fraction
    // "5".
    QString fraction = digits.fraction;
    while (fraction.size() > s.minFraction && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    // Integer digits are handed out to the integer places from the left; the first place takes
    // every digit the mask has no place for.
    const qsizetype excess = std::max<qsizetype>(0, integer.size() - s.integerPlaces);
    qsizetype nextDigit = 0; // index into `integer`
    int integerPlace = 0;
    int fractionPlace = 0;
    bool afterPoint = false;
    bool pointWritten = false;
    QChar quote;
    // Writes an integer digit and, with grouping on, the separator after it. nextDigit has already
    // moved on when this runs, so the '1' of "1234" sees three digits left and gets a separator.
    auto emitDigit = [&](QChar digit) {
        out.append(digit);
        const qsizetype remaining = integer.size() - nextDigit; // digits after this one
        if (s.thousands && remaining > 0 && remaining % 3 == 0)
            out.append(symbols.thousands);
    };
    for (QChar c : s.text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            // With the fraction trimmed away the point goes too: 3 under "#.##" is "3", not "3.".
            if (!fraction.isEmpty()) {
                out.append(symbols.decimal);
                pointWritten = true;
            }
        } else if (c == u',' && !afterPoint) {
            // a grouping flag, not a character
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (pointWritten && fractionPlace < fraction.size())
                    out.append(fraction.at(fractionPlace));
                ++fractionPlace;
            } else {
                // Place `integerPlace` of `integerPlaces` receives digit index
                // integerPlace - (integerPlaces - integer.size()) when that is >= 0.
                const qsizetype first = s.integerPlaces - integer.size(); // may be negative
                // 12345 under "###" has an excess of 2: the first place writes 1 and 2, then its
                // own 3, and the other two places write 4 and 5.
                if (integerPlace == 0) {
                    for (qsizetype i = 0; i < excess; ++i)
                        emitDigit(integer.at(nextDigit++));
                }
                // With fewer digits than places the leading places write nothing: 42 under "#####"
                // has first = 3, so places 3 and 4 get the digits.
                if (integerPlace >= first && nextDigit < integer.size())
                    emitDigit(integer.at(nextDigit++));
                ++integerPlace;
            }
        } else {
            out.append(c);
        }
    }
    return out;
}

// Digits before the point, at least 1. The early return keeps 0 away from the logarithm, where it
// would give minus infinity. 1234.5 has a log10 of about 3.09 and so 4 digits.
int integerDigitCount(double value)
{
    const double a = std::fabs(value);
    if (a < 1.0)
        return 1;
    return int(std::floor(std::log10(a))) + 1;
}

// Fixed text of `value`: digits rounded to at most `precision` significant digits, then padded
// to `decimals`. Nothing when exponent notation is needed.
std::optional<Digits> fixedDigits(double value, int decimals, int precision)
{
    // The logarithm and the cast to int further on need a finite value.
    if (!std::isfinite(value))
        return std::nullopt;
    decimals = std::clamp(decimals, 0, 18);
    precision = std::clamp(precision, 1, 18);
    const int intDigits = integerDigitCount(value);
    if (intDigits > precision)
        return std::nullopt;
    // The integer digits use up part of the precision: 123.456 with 4 decimals and precision 5 has
    // 2 places left, becomes 123.46 and is then padded to 123.4600.
    const int places = std::max(0, std::min(decimals, precision - intDigits));
    std::optional<Digits> d = toDigits(value, places);
    if (!d)
        return std::nullopt;
    while (d->fraction.size() < decimals)
        d->fraction.append(u'0');
    return d;
}

} // namespace

// Copies the regional symbols as they are now. The default argument `= {}` is evaluated at the
// call, so a function called without symbols uses the profile in force then, while a kept object
// does not follow later changes.
NumberSymbols::NumberSymbols()
    : decimal(base::localeProfile().decimalSeparator()), thousands(base::localeProfile().thousandSeparator()),
      currency(base::localeProfile().currencySymbol())
{
}

Formats::Formats()
    : date(base::localeProfile().shortDateFormat()), time(base::localeProfile().longTimeFormat())
{
}

// QString::number writes a '.' and an exponent such as "e+20" whatever the region; both are
// rewritten afterwards. As the fallback of the other number functions, it also has to cope with
// NaN and infinities.
QString formatGeneral(double value, int precision, const NumberSymbols& symbols)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // 17 significant digits are enough to tell any two doubles apart.
    precision = std::clamp(precision, 1, 17);
    QString text = QString::number(value, 'g', precision);
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const bool negativeExponent = exponent.startsWith(u'-');
        if (exponent.startsWith(u'+') || exponent.startsWith(u'-'))
            exponent.remove(0, 1);
        // One digit must stay: "1e-07" becomes "1E-7".
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'E' + (negativeExponent ? QStringLiteral("-") : QString()) + exponent;
    }
    if (symbols.decimal != u'.')
        text.replace(u'.', symbols.decimal);
    return text;
}

QString formatFixed(double value, int decimals, int precision, const NumberSymbols& symbols)
{
    const std::optional<Digits> d = fixedDigits(value, decimals, precision);
    if (!d)
        return formatGeneral(value, precision, symbols);
    QString out = d->negative ? QStringLiteral("-") : QString();
    // The integer part is empty for values below 1, so the "0" is put back here.
    out += d->integer.isEmpty() ? QStringLiteral("0") : d->integer;
    if (!d->fraction.isEmpty())
        out += symbols.decimal + d->fraction;
    return out;
}

QString formatCurrency(double value, int decimals, int precision, const NumberSymbols& symbols)
{
    const std::optional<Digits> d = fixedDigits(value, decimals, precision);
    if (!d)
        return formatGeneral(value, precision, symbols);
    QString number = groupThousands(d->integer.isEmpty() ? QStringLiteral("0") : d->integer,
                                    symbols.thousands);
    if (!d->fraction.isEmpty())
        number += symbols.decimal + d->fraction;
    number.prepend(symbols.currency);
    // The brackets stand for the minus and enclose the currency sign as well.
    return d->negative ? u'(' + number + u')' : number;
}

QString fixedMask(int decimals)
{
    decimals = std::clamp(decimals, 0, 18);
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
}

QString currencyMask(int decimals, const NumberSymbols& symbols)
{
    // The sign stands quoted: a sign such as "kr." holds characters a mask reads as places.
    QString sign = symbols.currency;
    // A double quote in the sign would close the literal early and turn the rest of the sign into
    // mask characters.
    sign.remove(u'"');
    // Comma and point are mask syntax here, whatever the region; applySection writes the regional
    // characters.
    const QString positive = u'"' + sign + u'"' + QStringLiteral("#,##") + fixedMask(decimals);
    return positive + QStringLiteral(";(") + positive + u')';
}

QString formatMask(double value, QStringView mask, const NumberSymbols& symbols)
{
    if (mask.isEmpty())
        return formatGeneral(value, 15, symbols);
    if (!std::isfinite(value))
        return formatGeneral(value, 15, symbols);

    const QList<QString> sections = splitSections(mask);
    Section section = analyse(sections.at(0));
    std::optional<Digits> digits = toDigits(value, section.fractionPlaces);
    if (!digits)
        return formatGeneral(value, 15, symbols);

    // The sign comes from the rounded digits, not from `value`: -0.004 under "0.00;(0.00)" prints
    // "0.00".
    bool writeMinus = digits->negative;
    if (digits->negative && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = analyse(sections.at(1));
        // Rounded afresh, as this section may have another number of places. The absolute value is
        // used because the section brings its own sign, such as brackets.
        digits = toDigits(std::fabs(value), section.fractionPlaces);
        if (!digits)
            return formatGeneral(value, 15, symbols);
        writeMinus = false;
    }
    // Tested after the negative section was applied: -0.3 under "0.0;(0);none" rounds to 0 in
    // "(0)" and so prints "none".
    if (digits->isZero() && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = analyse(sections.at(2));
        digits = toDigits(0.0, section.fractionPlaces);
        if (!digits)
            return formatGeneral(value, 15, symbols);
        writeMinus = false;
    }
    const QString text = applySection(section, *digits, symbols);
    return writeMinus ? u'-' + text : text;
}

bool isNumberValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

std::optional<double> numericValue(const QVariant& value)
{
    if (isNumberValue(value))
        return value.toDouble();
    if (value.isValid() && !value.isNull() && value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    return std::nullopt;
}

QString formatValue(const QVariant& value, const ValueFormat& format, const Formats& formats)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString dateFormat = format.dateFormat.isEmpty() ? formats.date : format.dateFormat;
    const QString timeFormat = format.timeFormat.isEmpty() ? formats.time : format.timeFormat;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(dateFormat);
    case QMetaType::QTime:
        return value.toTime().toString(timeFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // An item that names just one of the two formats gets that part of the timestamp alone;
        // with both or neither, the midnight rule decides.
        if (!format.dateFormat.isEmpty() && format.timeFormat.isEmpty())
            return dt.date().toString(dateFormat);
        if (format.dateFormat.isEmpty() && !format.timeFormat.isEmpty())
            return dt.time().toString(timeFormat);
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(dateFormat);
        return dt.date().toString(dateFormat) + u' ' + dt.time().toString(timeFormat);
    }
    // Text returns before the number branch, so "007" keeps its spelling even when the item has a
    // mask.
    case QMetaType::QString:
        return value.toString();
    default:
        break;
    }
    if (const std::optional<double> number = numericValue(value)) {
        const int id = value.metaType().id();
        const bool integral = id != QMetaType::Double && id != QMetaType::Float;
        if (!format.mask.isEmpty())
            return formatMask(*number, format.mask, formats.numbers);
        // formatGeneral would round a whole number of more than 15 digits, so the variant writes
        // it itself.
        if (integral)
            return value.toString();
        return formatGeneral(*number, 15, formats.numbers);
    }
    return value.toString();
}

} // namespace report
