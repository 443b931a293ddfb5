/*
 * Reads and writes single fields of a text buffer as decimal, hexadecimal, bit and character
 * values. The buffer functions have position and length checked by checkRange before they touch a
 * character, and the writers refuse a number that does not fit before the first character changes,
 * so a refusal leaves the buffer as it was. Bit access is built on the two-character hexadecimal
 * read, and numbers, bits and text share one writer for character pairs.
 */
#include "core/model/sharp/hex_text.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace sharp {

namespace {

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void refuseBounds(int pos, int len)
{
    throw EBufferBounds(pos, len);
}

// Asked by every codec of every field: the refusal is out of line, so the check itself is inlined.
inline void checkRange(const QByteArray& buf, int pos, int len)
{
    // Comparing with size - len avoids the sum pos + len, which could overflow. With 10 characters
    // and len 4, position 6 passes and 7 is refused.
    if (pos < 0 || len < 0 || pos > buf.size() - len) [[unlikely]]
        refuseBounds(pos, len);
}

void checkWidth(int len, int most)
{
    if (len > most)
        throw EFieldWidth(len, most);
}

void checkBit(int firstBit, int count)
{
    // The sum is the first bit past the range, so 8 is allowed: 6 + 2 passes, 7 + 2 is refused.
    if (firstBit < 0 || count < 0 || firstBit + count > 8)
        throw EFieldRange(firstBit + count, 0, 8);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // HexDigitValue goes on counting past F instead: "G" is 0 here and 16 there.
    return 0;
}

const char kHexDigits[] = "0123456789ABCDEF";

// The caller has already checked that both pos and pos + 1 lie in the buffer.
void writeByte(QByteArray& buf, int pos, int byte)
{
    buf[pos] = kHexDigits[(byte >> 4) & 0xF];
    buf[pos + 1] = kHexDigits[byte & 0xF];
}

// Good for up to 18 digits, which checkWidth ensures beforehand; 10 to the 19th would overflow.
qint64 power10(int digits)
{
    qint64 p = 1;
    for (int i = 0; i < digits; ++i)
        p *= 10;
    return p;
}

} // namespace

EBufferBounds::EBufferBounds(int pos, int len)
    : std::out_of_range(QStringLiteral("Field at %1 of %2 characters lies outside the block").arg(pos).arg(len).toStdString())
{
}

EFieldWidth::EFieldWidth(int len, int most)
    : std::length_error(
          QStringLiteral("A number field of %1 characters is longer than the %2 a number can hold").arg(len).arg(most).toStdString())
{
}

EFieldRange::EFieldRange(qint64 value, qint64 low, qint64 high)
    : std::range_error(QStringLiteral("Value must be between %1 and %2.").arg(low).arg(high).toStdString()),
      m_value(value), m_low(low), m_high(high)
{
}

qint64 BcdNumFromBuf(const QByteArray& buf, int pos, int len, bool isSigned)
{
    checkRange(buf, pos, len);
    // A signed field of length 0 gives -1 here: no loop runs, the sign test is skipped and the
    // result is 0.
    const int digits = isSigned ? len - 1 : len;
    checkWidth(digits, kMaxDecimalDigits);
    const char* text = buf.constData() + pos;
    qint64 n = 0;
    // Both loops share the index, so the checked one takes over at the first character that is no
    // digit. Unsigned "1A2" reads as 1, then 1 * 10 + 10 = 20, then 202.
    int i = 0;
    // Eighteen true digits always fit: the usual field is read without a check a digit.
    while (i < digits && static_cast<unsigned char>(text[i] - '0') <= 9)
        n = n * 10 + (text[i++] - '0');
    for (; i < digits; ++i) {
        // Letters count far more than 9 each and may not fit.
        if (__builtin_mul_overflow(n, 10, &n) || __builtin_add_overflow(n, HexDigitValue(text[i]), &n)) {
            // The real number is lost in the overflow, so the exception carries the largest qint64
            // in its place.
            const qint64 high = power10(digits) - 1;
            throw EFieldRange(std::numeric_limits<qint64>::max(), isSigned ? -high : 0, high);
        }
    }
    // Any other sign character reads as positive: signed "012D" is -12, "0120" is 12.
    const bool negative = isSigned && len > 0 && (text[len - 1] == 'B' || text[len - 1] == 'D');
    return negative ? -n : n;
}

void BcdNumToBuf(QByteArray& buf, int pos, int len, bool isSigned, qint64 value)
{
    checkRange(buf, pos, len);
    const int digits = isSigned ? len - 1 : len;
    if (digits < 1)
        throw EFieldRange(value, 0, 0);
    checkWidth(digits, kMaxDecimalDigits);
    const qint64 limit = power10(digits) - 1;
    const qint64 low = isSigned ? -limit : 0;
    if (value < low || value > limit)
        throw EFieldRange(value, low, limit);
    // The range check has already ruled out values longer than the field and the lowest qint64,
    // which llabs cannot negate. In a signed field of 4, -12 becomes "012D".
    const QByteArray text = QByteArray::number(std::llabs(value)).rightJustified(digits, '0');
    std::copy(text.begin(), text.end(), buf.begin() + pos);
    if (isSigned)
        buf[pos + len - 1] = value < 0 ? 'D' : '0';
}

qint64 BinNumFromBuf(const QByteArray& buf, int pos, int len)
{
    checkRange(buf, pos, len);
    checkWidth(len, kMaxHexChars);
    // hexValue of every character, looked up.
    static const auto kValues = [] {
        std::array<quint8, 256> values{};
        for (int c = 0; c < 256; ++c)
            values[std::size_t(c)] = quint8(hexValue(char(c)));
        return values;
    }();
    const auto* in = reinterpret_cast<const unsigned char*>(buf.constData()) + pos;
    quint64 n = 0;
    for (int i = 0; i < len; ++i)
        n = n * 16 + kValues[in[i]];
    // Sixteen hex digits just fit the unsigned sum, so one test at the end is enough:
    // 7FFFFFFFFFFFFFFF passes, 8000000000000000 is refused.
    if (n > quint64(std::numeric_limits<qint64>::max()))
        throw EFieldRange(std::numeric_limits<qint64>::max(), 0, std::numeric_limits<qint64>::max());
    return qint64(n);
}

void BinNumToBuf(QByteArray& buf, int pos, int len, qint64 value)
{
    checkRange(buf, pos, len);
    if (len == 1) {
        if (value < 0 || value > 15)
            throw EFieldRange(value, 0, 15);
        buf[pos] = kHexDigits[value];
        return;
    }
    // The refused number reported here is the length, not the value.
    if (len % 2 != 0 || len == 0)
        throw EFieldRange(len, 2, 16);
    checkWidth(len, kMaxHexChars);
    const int bytes = len / 2;
    // Two characters allow 255, four allow 65535, and from eight on the limit stays at 2147483647.
    // The constant also avoids a shift by 64 for eight bytes.
    const qint64 high = bytes >= 4 ? 2147483647 : (qint64(1) << (8 * bytes)) - 1;
    if (value < 0 || value > high)
        throw EFieldRange(value, 0, high);
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (bytes - 1 - i);
        // The value is below 2 to the 31st, so bytes from shift 32 up are 0. In four characters
        // 300 becomes "012C".
        writeByte(buf, pos + 2 * i, shift >= 32 ? 0 : int((value >> shift) & 0xFF));
    }
}

int BitsFromBuf(const QByteArray& buf, int pos, int firstBit, int count)
{
    checkBit(firstBit, count);
    const int b = int(BinNumFromBuf(buf, pos, 2));
    // From "A6", firstBit 1 and count 2 give 53 hex after the shift and 3 after the mask.
    return (b >> firstBit) & ((1 << count) - 1);
}

void BitsToBuf(QByteArray& buf, int pos, int firstBit, int count, int value)
{
    checkBit(firstBit, count);
    checkRange(buf, pos, 2);
    const int mask = ((1 << count) - 1) << firstBit;
    const int shifted = value << firstBit;
    if (value < 0 || (shifted & ~mask) != 0)
        throw EFieldRange(value, 0, (1 << count) - 1);
    const int b = int(BinNumFromBuf(buf, pos, 2));
    // The bits outside the mask are kept: "A6" with firstBit 4, count 2 and value 1 becomes "96".
    writeByte(buf, pos, (b & ~mask) | shifted);
}

bool BoolFromBuf(const QByteArray& buf, int pos, int bit)
{
    return BitsFromBuf(buf, pos, bit, 1) != 0;
}

void BoolToBuf(QByteArray& buf, int pos, int bit, bool value)
{
    BitsToBuf(buf, pos, bit, 1, value ? 1 : 0);
}

QByteArray StrFromBuf(const QByteArray& buf, int pos, int len, TextRule rule)
{
    checkRange(buf, pos, len);
    QByteArray s(len / 2, '\0');
    StrFromBufInto(buf, pos, len, rule, s.data());
    return s;
}

void StrFromBufInto(const QByteArray& buf, int pos, int len, TextRule rule, char* out)
{
    checkRange(buf, pos, len);
    // HexDigitValue of every character, looked up: a table's texts are most of its records.
    static const auto kDigitValues = [] {
        std::array<int, 256> values{};
        for (int c = 0; c < 256; ++c)
            values[std::size_t(c)] = HexDigitValue(char(c));
        return values;
    }();
    const auto* in = reinterpret_cast<const unsigned char*>(buf.constData()) + pos;
    for (int k = 0; k < len / 2; ++k) {
        // Characters beyond F can push the sum over a byte, and the mask drops the excess: "G0" is
        // 256 and becomes 0.
        const int code = (kDigitValues[in[2 * k]] * 16 + kDigitValues[in[2 * k + 1]]) & 0xFF;
        char c = char(code);
        if (code < 253) [[likely]] {
            out[k] = c;
            continue;
        }
        // The Tilde case for 255 must come before the general one, which would make it a grave
        // accent. Code 254 matches no case and stays.
        if (code == 253 && rule != TextRule::Options)
            c = '~';
        else if (code == 255 && rule == TextRule::Tilde)
            c = '~';
        else if (code == 255 && rule != TextRule::Report)
            c = '`';
        out[k] = c;
    }
}

void StrToBuf(QByteArray& buf, int pos, int len, const QByteArray& text)
{
    checkRange(buf, pos, len);
    std::fill(buf.begin() + pos, buf.begin() + pos + len, '0');
    // Text that is too long is cut here, not refused as numbers are. In a field of 6, "A~" becomes
    // "41FD00".
    const int n = std::min<int>(int(text.size()), len / 2);
    for (int k = 0; k < n; ++k) {
        int code = static_cast<unsigned char>(text.at(k));
        if (code == '~')
            code = 253;
        else if (code == '`')
            code = 255;
        writeByte(buf, pos + 2 * k, code);
    }
}

void SetFlagBits(quint8& b, quint8 orMask, quint8 andMask, bool on)
{
    // andMask is used as given, so it needs a 0 in each bit to clear: for bit 2, pass 4 and 251.
    b = on ? quint8(b | orMask) : quint8(b & andMask);
}

} // namespace sharp
