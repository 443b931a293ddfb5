#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <compare>
#include <optional>

// The x87 80-bit extended float as stored: 8 bytes of mantissa with an explicit integer bit,
// then sign and a 15-bit exponent, little-endian. Kept as its bytes so a stored value goes back
// out unchanged, and handled with integer arithmetic so no compiler's long double is assumed.
// The 64-bit mantissa carries every integer up to 2^63 in magnitude exactly.
class Extended
{
public:
    static constexpr int kSize = 10;

    Extended() = default; // +0.0
    static Extended fromBytes(const char* tenBytes);
    static Extended fromInt64(qint64 value);
    static Extended fromDouble(double value);

    const std::array<unsigned char, kSize>& bytes() const { return m_bytes; }
    QByteArray toByteArray() const;

    // Rounded to nearest, ties to even; beyond the double range gives infinity.
    double toDouble() const;
    // The value when it is an integer that fits qint64 exactly, else nothing.
    std::optional<qint64> toInt64() const;
    bool isNaN() const;

    // Numeric order: -0 equals +0, a NaN is unordered.
    std::partial_ordering operator<=>(const Extended& other) const;
    bool operator==(const Extended& other) const { return (*this <=> other) == 0; }

private:
    std::array<unsigned char, kSize> m_bytes{};
};

// The 6-byte real: exponent byte (bias 129, 0 means zero), 39-bit fraction, sign in the top
// bit of the last byte. Every such value is exactly a double.
double real48ToDouble(const unsigned char* sixBytes);
