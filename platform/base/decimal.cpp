/*
 * Keeps decimal values as a 64-bit count of units and a number of places, and converts them from
 * and to text and doubles. Text is read digit by digit, while a double goes through its shortest
 * decimal text, so neither is scaled in floating point. Steps that multiply by a power of ten work
 * in 128 bits and are checked against the 64-bit range before the result is narrowed. Steps that
 * drop places go through one division helper, which applies the requested rounding.
 */
#include "platform/base/decimal.h"

#include "platform/base/rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace base {

namespace {

using Wide = __int128;

// The last multiplication is skipped because 10^18 still fits in 64 bits and 10^19 does not; the
// overflow would stop this compile-time evaluation.
constexpr std::array<qint64, Decimal::kMaxPlaces + 1> makePowers()
{
    std::array<qint64, Decimal::kMaxPlaces + 1> powers{};
    qint64 p = 1;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        powers[i] = p;
        if (i + 1 < powers.size())
            p *= 10;
    }
    return powers;
}

constexpr std::array<qint64, Decimal::kMaxPlaces + 1> kPow10 = makePowers();

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// The range is kept symmetric (no -2^63) so that every value can be negated.
bool fits(Wide value)
{
    return value <= kMax && value >= -Wide(kMax);
}

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which subtracting
// '0' in addDigit would give a wrong value.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qint64 divide(qint64 units, qint64 divisor, Rounding rounding)
{
    return rounding == Rounding::TowardZero ? units / divisor : divideRoundHalfEven(units, divisor);
}

} // namespace

Decimal::Decimal(qint64 units, int places) : m_units(units), m_places(std::clamp(places, 0, kMaxPlaces))
{
    // Clamped above so a caller's mistake can never index past the table of powers.
    Q_ASSERT(places >= 0 && places <= kMaxPlaces);
}

// Scans to the end even after the number has grown too large, so a stray character later on is
// still reported as Malformed rather than Overflow. `error` is written only on failure.
std::optional<Decimal> Decimal::parse(QStringView text, QChar decimalSeparator, QChar thousandsSeparator,
                                      DecimalError* error)
{
    auto fail = [error](DecimalError why) -> std::optional<Decimal> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }

    // When both separators are the same character it counts as the decimal one, and grouping is
    // off.
    const bool grouping = !thousandsSeparator.isNull() && thousandsSeparator != decimalSeparator;
    Wide magnitude = 0;
    bool overflow = false;
    int digits = 0;
    int places = 0;
    bool inFraction = false;
    int groupDigits = 0;  // digits since the last thousands separator
    bool grouped = false; // a thousands separator was seen

    // Digits stop being added once the limit is passed, so even a very long text cannot overflow
    // the 128-bit magnitude.
    auto addDigit = [&](QChar c) {
        if (!overflow) {
            magnitude = magnitude * 10 + (c.unicode() - u'0');
            overflow = magnitude > kMax;
        }
        ++digits;
    };

    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            addDigit(c);
            if (inFraction)
                ++places;
            else
                ++groupDigits;
        } else if (c == decimalSeparator && !inFraction) {
            if (grouped && groupDigits != 3)
                return fail(DecimalError::Malformed);
            inFraction = true;
        } else if (grouping && c == thousandsSeparator && !inFraction) {
            // The first group has one to three digits and later ones exactly three. "1,234.56"
            // passes with 1 and then 234, giving 123456 at 2 places; "1234,567" fails here with
            // four digits.
            const bool firstGroupOk = !grouped && groupDigits >= 1 && groupDigits <= 3;
            if (!firstGroupOk && !(grouped && groupDigits == 3))
                return fail(DecimalError::Malformed);
            grouped = true;
            groupDigits = 0;
        } else {
            return fail(DecimalError::Malformed);
        }
    }
    // Refuses texts without a digit, such as "-" or ".", and a last group that is not full, as in
    // "12,34" or "1,".
    if (digits == 0 || (grouped && !inFraction && groupDigits != 3))
        return fail(DecimalError::Malformed);
    if (overflow || places > kMaxPlaces)
        return fail(DecimalError::Overflow);
    const qint64 units = static_cast<qint64>(magnitude);
    return Decimal(negative ? -units : units, places);
}

// Works on the magnitude and restores the sign at the end. For 2.675 at 2 places the text is
// "2.675e+00": mantissa 2675, 3 fraction digits, exponent 0, so shift is -1. Dividing 2675 by 10
// half to even gives 268, that is 2.68.
std::optional<Decimal> Decimal::fromDouble(double value, int places, Rounding rounding)
{
    if (!std::isfinite(value) || places < 0 || places > kMaxPlaces)
        return std::nullopt;

    // Shortest round-trip form, always with an exponent: "1.234e+01", "5e-01".
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc())
        return std::nullopt;

    qint64 mantissa = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    const char* p = buffer;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        mantissa = mantissa * 10 + (*p - '0'); // at most 17 significant digits
        if (afterPoint)
            ++fractionDigits;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so only the plus is stepped over.
    if (p != end)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);

    const int shift = exponent - fractionDigits + places;
    qint64 units = 0;
    if (mantissa == 0) {
        units = 0;
    } else if (shift >= 0) {
        // A nonzero mantissa times 10^19 is already beyond 64 bits, and the table of powers ends
        // at 10^18.
        if (shift > kMaxPlaces)
            return std::nullopt;
        const Wide scaled = Wide(mantissa) * kPow10[shift];
        if (!fits(scaled))
            return std::nullopt;
        units = static_cast<qint64>(scaled);
    } else if (-shift <= kMaxPlaces) {
        units = divide(mantissa, kPow10[-shift], rounding);
    } // else: below half a unit, since the mantissa has fewer than 18 digits
    return Decimal(value < 0 ? -units : units, places);
}

std::optional<Decimal> Decimal::rescale(int places, Rounding rounding) const
{
    if (places < 0 || places > kMaxPlaces)
        return std::nullopt;
    if (places == m_places)
        return *this;
    if (places > m_places) {
        // A 64-bit value times at most 10^18 stays below 2^123, so the product is exact before the
        // range check.
        const Wide scaled = Wide(m_units) * kPow10[places - m_places];
        if (!fits(scaled))
            return std::nullopt;
        return Decimal(static_cast<qint64>(scaled), places);
    }
    const qint64 units = divide(m_units, kPow10[m_places - places], rounding);
    if (!fits(units))
        return std::nullopt;
    return Decimal(units, places);
}

QString Decimal::toString(QChar decimalSeparator, QChar thousandsSeparator) const
{
    // Negating in unsigned arithmetic gives the right magnitude even for -2^63, which the
    // constructor does not refuse.
    const quint64 magnitude = m_units < 0 ? 0 - static_cast<quint64>(m_units) : quint64(m_units);
    const quint64 divisor = static_cast<quint64>(kPow10[m_places]);
    const QString whole = QString::number(magnitude / divisor);

    QString result;
    result.reserve(whole.size() + whole.size() / 3 + m_places + 2);
    // The sign comes from the units, since the whole part loses it: -5 at 2 places has a whole
    // part of 0 and is written "-0.05".
    if (m_units < 0)
        result += u'-';
    if (thousandsSeparator.isNull()) {
        result += whole;
    } else {
        for (qsizetype i = 0; i < whole.size(); ++i) {
            // A separator goes where the digits left are a multiple of three: in "1234567" before
            // the 2 and the 5. The test on i keeps "123" from starting with one.
            if (i > 0 && (whole.size() - i) % 3 == 0)
                result += thousandsSeparator;
            result += whole[i];
        }
    }
    if (m_places > 0) {
        result += decimalSeparator;
        // Padding restores leading zeros of the fraction: 105 at 2 places leaves a remainder of 5,
        // written "05".
        result += QString::number(magnitude % divisor).rightJustified(m_places, u'0');
    }
    return result;
}

double Decimal::toDouble() const
{
    // Both operands are exact for |units| < 2^53, so the quotient is the nearest double.
    return static_cast<double>(m_units) / static_cast<double>(kPow10[m_places]);
}

// Brings both values to the larger number of places, so 1.5 (15 at 1) becomes 150 and equals 1.50.
// The 128-bit products cannot overflow.
int Decimal::compare(const Decimal& a, const Decimal& b)
{
    const int places = std::max(a.m_places, b.m_places);
    const Wide left = Wide(a.m_units) * kPow10[places - a.m_places];
    const Wide right = Wide(b.m_units) * kPow10[places - b.m_places];
    return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace base
