#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

// Money, prices and quantities with decimals travel as exact decimals: a scaled 64-bit integer
// and its number of places (12.34 is 1234 at 2 places), so no value is ever truncated after
// being scaled as a double.
//
// Errors are results, not exceptions: every operation that can fail returns std::optional and
// gives nothing when the value is malformed or does not fit in 64 bits at the places asked for.
// parse() can also say which of the two it was.
namespace base {

enum class DecimalError { Malformed, Overflow };

// How a value loses places it has beyond those asked for: half to even (2.345 to 2.34, 2.355 to
// 2.36), or cut toward zero (2.349 to 2.34, -2.349 to -2.34), as a register field that truncates
// takes it.
enum class Rounding { HalfEven, TowardZero };

class Decimal
{
public:
    static constexpr int kMaxPlaces = 18;

    Decimal() = default;
    // `units` steps of 10^-places. `places` must lie in 0..kMaxPlaces (it is clamped there).
    Decimal(qint64 units, int places);

    // Exact parse of "12.34", "-0.5", "+7", ".5", "3." (places = digits after the separator).
    // A thousands separator is accepted only when one is given, and only between groups of three
    // digits ("1,234.56"). No exponents. Surrounding spaces are ignored.
    static std::optional<Decimal> parse(QStringView text, QChar decimalSeparator = u'.',
                                        QChar thousandsSeparator = QChar(), DecimalError* error = nullptr);

    // The double taken as the shortest decimal that reads back as it (what was typed:
    // 12.34, 2.675), then brought to `places` by `rounding`. Nothing for NaN, infinity or
    // overflow.
    static std::optional<Decimal> fromDouble(double value, int places, Rounding rounding = Rounding::HalfEven);

    qint64 units() const { return m_units; }
    int places() const { return m_places; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // The same value at `places`: more places multiply exactly, fewer are lost by `rounding`.
    // Nothing when the result does not fit or `places` is outside 0..kMaxPlaces.
    std::optional<Decimal> rescale(int places, Rounding rounding = Rounding::HalfEven) const;

    // All places are written ("1.50" stays "1.50"); a thousands separator only when given.
    QString toString(QChar decimalSeparator = u'.', QChar thousandsSeparator = QChar()) const;
    // Nearest double; for display and for doubles stored in tables.
    double toDouble() const;

    // Compare by value: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        return compare(a, b) <=> 0;
    }

private:
    static int compare(const Decimal& a, const Decimal& b);

    qint64 m_units = 0;
    int m_places = 0;
};

} // namespace base
