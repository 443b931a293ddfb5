#include "core/storage/extended.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kTopBit = std::uint64_t(1) << 63;

// value = mantissa * 2^exponent, the mantissa shifted so that its top bit is set.
struct Parts
{
    // Exponent and mantissa carry meaning for Finite alone; decompose leaves them at 0 for the
    // other kinds but sets the sign for all of them.
    enum class Kind { Zero, Finite, Infinite, NaN } kind = Kind::Zero;
    bool negative = false;
    int exponent = 0;
    std::uint64_t mantissa = 0;
};

Parts decompose(const std::array<unsigned char, Extended::kSize>& b)
{
    Parts p;
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | b[i];
    const unsigned signExp = unsigned(b[8]) | (unsigned(b[9]) << 8);
    p.negative = (signExp & 0x8000) != 0;
    const int e = int(signExp & 0x7FFF);
    if (e == 0x7FFF) {
        // The integer bit is masked out, so infinity is recognised with or without it; any other
        // mantissa bit makes a NaN.
        p.kind = (m & ~kTopBit) == 0 ? Parts::Kind::Infinite : Parts::Kind::NaN;
        return p;
    }
    // A zero mantissa means zero whatever the exponent field holds. Leaving here also keeps the
    // shift below under 64.
    if (m == 0)
        return p;
    // Denormals use the smallest exponent; unnormals (integer bit clear) are taken at face value.
    const int unbiased = (e == 0 ? 1 : e) - kBias;
    const int shift = std::countl_zero(m);
    p.kind = Parts::Kind::Finite;
    p.mantissa = m << shift;
    // Example: 1.0 is stored with e = 16383 and m = 2^63, so unbiased and shift are 0, the
    // exponent is -63, and 2^63 * 2^-63 = 1.
    p.exponent = unbiased - 63 - shift;
    return p;
}

// The caller passes the mantissa already normalized and an exponent within 15 bits; a larger one
// would be cut by the mask, not refused.
Extended fromParts(bool negative, int biasedExponent, std::uint64_t mantissa)
{
    char raw[Extended::kSize];
    for (int i = 0; i < 8; ++i)
        raw[i] = char((mantissa >> (8 * i)) & 0xFF);
    const unsigned signExp = (negative ? 0x8000u : 0u) | unsigned(biasedExponent & 0x7FFF);
    raw[8] = char(signExp & 0xFF);
    raw[9] = char(signExp >> 8);
    return Extended::fromBytes(raw);
}

double doubleFromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

int magnitudeRank(const Parts& p)
{
    switch (p.kind) {
    case Parts::Kind::Zero:
        return 0;
    case Parts::Kind::Finite:
        return 1;
    default:
        return 2;
    }
}

} // namespace

Extended Extended::fromBytes(const char* tenBytes)
{
    Extended x;
    std::memcpy(x.m_bytes.data(), tenBytes, kSize);
    return x;
}

Extended Extended::fromInt64(qint64 value)
{
    if (value == 0)
        return {};
    const bool negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    const int shift = std::countl_zero(magnitude);
    // Example: -6 has magnitude 6 and shift 61, giving exponent 16383 + 2 and mantissa 3 * 2^62,
    // which is 1.5 * 2^2.
    return fromParts(negative, kBias + 63 - shift, magnitude << shift);
}

Extended Extended::fromDouble(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int e = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (e == 0x7FF) {
        // Infinity is the integer bit alone. A NaN also gets bit 62, which marks it quiet, and
        // keeps its payload moved up 11 places.
        const std::uint64_t m =
            fraction == 0 ? kTopBit : (kTopBit | (std::uint64_t(1) << 62) | (fraction << 11));
        return fromParts(negative, 0x7FFF, m);
    }
    if (e == 0) {
        if (fraction == 0)
            return fromParts(negative, 0, 0);
        const int shift = std::countl_zero(fraction);
        // fraction * 2^-1074 with the top bit moved to bit 63.
        return fromParts(negative, kBias + 63 - 1074 - shift, fraction << shift);
    }
    return fromParts(negative, e - 1023 + kBias, kTopBit | (fraction << 11));
}

QByteArray Extended::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), kSize);
}

bool Extended::isNaN() const
{
    return decompose(m_bytes).kind == Parts::Kind::NaN;
}

double Extended::toDouble() const
{
    const Parts p = decompose(m_bytes);
    const std::uint64_t sign = p.negative ? kTopBit : 0;
    switch (p.kind) {
    case Parts::Kind::Zero:
        return doubleFromBits(sign);
    case Parts::Kind::Infinite:
        return doubleFromBits(sign | (std::uint64_t(0x7FF) << 52));
    case Parts::Kind::NaN:
        // The payload is dropped here: a NaN comes out as one quiet NaN with its sign kept.
        return doubleFromBits(sign | (std::uint64_t(0x7FF) << 52) | (std::uint64_t(1) << 51));
    case Parts::Kind::Finite:
        break;
    }
    const std::uint64_t infinity = sign | (std::uint64_t(0x7FF) << 52);
    int unbiased = p.exponent + 63;
    if (unbiased > 1023)
        return doubleFromBits(infinity);
    if (unbiased >= -1022) {
        // Keeps 53 bits and rounds on the 11 dropped ones, where 0x400 is exactly half. Mantissa
        // 2^63 + 0x400 leaves q even and stays; 2^63 + 0xC00 leaves q odd and goes up.
        std::uint64_t q = p.mantissa >> 11;
        const std::uint64_t r = p.mantissa & 0x7FF;
        if (r > 0x400 || (r == 0x400 && (q & 1) != 0))
            ++q;
        // Rounding up 53 one bits carries into a 54th. Halving q and raising the exponent keeps
        // the value, and may push it past the largest double.
        if (q == (std::uint64_t(1) << 53)) {
            q >>= 1;
            ++unbiased;
            if (unbiased > 1023)
                return doubleFromBits(infinity);
        }
        return doubleFromBits(sign | (std::uint64_t(unbiased + 1023) << 52) |
                              (q & ((std::uint64_t(1) << 52) - 1)));
    }
    // Subnormal result: the value in units of 2^-1074, rounded half to even.
    const int shift = -(p.exponent + 1074); // at least 12 here
    std::uint64_t q = 0;
    // A shift by 64 is undefined in C++, so it stands apart: half a unit is 2^63 here, and an
    // exact tie goes to the even 0. Larger shifts leave less than half a unit, so q stays 0.
    if (shift == 64) {
        q = p.mantissa > kTopBit ? 1 : 0;
    } else if (shift < 64) {
        q = p.mantissa >> shift;
        const std::uint64_t r = p.mantissa & ((std::uint64_t(1) << shift) - 1);
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        if (r > half || (r == half && (q & 1) != 0))
            ++q;
    }
    // q == 2^52 is the smallest normal number, which the same bits express.
    return doubleFromBits(sign | q);
}

std::optional<qint64> Extended::toInt64() const
{
    const Parts p = decompose(m_bytes);
    if (p.kind == Parts::Kind::Zero)
        return 0;
    // A normalized mantissa is at least 2^63, so an exponent above 0 means at least 2^64.
    if (p.kind != Parts::Kind::Finite || p.exponent > 0)
        return std::nullopt;
    if (p.exponent == 0) {
        // Only -2^63 has a 64-bit magnitude that fits.
        if (p.negative && p.mantissa == kTopBit)
            return std::numeric_limits<qint64>::min();
        return std::nullopt;
    }
    const int shift = -p.exponent;
    // Such a value lies strictly between 0 and 1 in magnitude, so it is no integer.
    if (shift >= 64)
        return std::nullopt;
    // Shifting back shows whether fraction bits were lost: 2.5 is 5 * 2^61 with shift 62, which
    // gives 2, and 2 << 62 is not the mantissa. The shift is at least 1, so the magnitude stays
    // below 2^63 and the negation cannot overflow.
    const std::uint64_t magnitude = p.mantissa >> shift;
    if ((magnitude << shift) != p.mantissa)
        return std::nullopt;
    return p.negative ? -qint64(magnitude) : qint64(magnitude);
}

std::partial_ordering Extended::operator<=>(const Extended& other) const
{
    const Parts a = decompose(m_bytes);
    const Parts b = decompose(other.m_bytes);
    if (a.kind == Parts::Kind::NaN || b.kind == Parts::Kind::NaN)
        return std::partial_ordering::unordered;
    const int signA = a.kind == Parts::Kind::Zero ? 0 : (a.negative ? -1 : 1);
    const int signB = b.kind == Parts::Kind::Zero ? 0 : (b.negative ? -1 : 1);
    if (signA != signB)
        return signA <=> signB;
    if (signA == 0)
        return std::partial_ordering::equivalent;
    std::strong_ordering magnitude = magnitudeRank(a) <=> magnitudeRank(b);
    // Exponents may be compared before mantissas because both mantissas have their top bit set.
    if (magnitude == 0 && a.kind == Parts::Kind::Finite) {
        magnitude = a.exponent <=> b.exponent;
        if (magnitude == 0)
            magnitude = a.mantissa <=> b.mantissa;
    }
    // Among negatives the larger magnitude is the smaller number, so the order is reversed.
    if (signA < 0)
        return 0 <=> magnitude;
    return magnitude;
}

double real48ToDouble(const unsigned char* b)
{
    const int e = b[0];
    // A zero exponent byte makes the value +0.0 whatever the sign and fraction hold.
    if (e == 0)
        return 0.0;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | b[i];
    const bool negative = (fraction >> 39) != 0;
    fraction &= (std::uint64_t(1) << 39) - 1;
    // (1 + fraction / 2^39) * 2^(e - 129): the exponent range sits well inside the double's.
    const std::uint64_t bits =
        (negative ? kTopBit : 0) | (std::uint64_t(e - 129 + 1023) << 52) | (fraction << 13);
    // Example: 1.0 has e = 129 and no fraction, so the double's exponent field becomes 1023. The
    // 39 fraction bits move up 13 to fill 52.
    return doubleFromBits(bits);
}
