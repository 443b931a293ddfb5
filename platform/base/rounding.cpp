/*
 * Rounds to whole numbers with ties going to the even neighbour, for doubles and for integer
 * quotients computed without floating point.
 */
#include "platform/base/rounding.h"

#include <cmath>
#include <limits>

namespace base {

qint64 roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value < -kLimit)
        return std::numeric_limits<qint64>::min();

    double whole = std::floor(value);
    // Exact: value and floor(value) are close enough that their difference is representable.
    const double fraction = value - whole;
    // -2.5 has floor -3 and fraction 0.5; -3 is odd, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole >= kLimit)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(whole);
}

qint64 divideRoundHalfEven(qint64 numerator, qint64 denominator)
{
    if (denominator <= 0)
        return 0;
    qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
    if (remainder == 0)
        return quotient;
    const quint64 magnitude = remainder < 0 ? 0 - static_cast<quint64>(remainder) : quint64(remainder);
    // The remainder is weighed against what is missing to the denominator. -7 / 2 gives quotient
    // -3 and 1 against 1; -3 is odd, so the result is -4.
    const quint64 rest = static_cast<quint64>(denominator) - magnitude;
    if (magnitude > rest || (magnitude == rest && (quotient & 1) != 0))
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

} // namespace base
