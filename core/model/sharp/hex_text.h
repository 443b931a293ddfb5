#pragma once

#include <QByteArray>

#include <stdexcept>
#include <string>

// Sharp register data in a transfer block are text: every byte of register memory is two
// hexadecimal characters, high nibble first; a decimal number is a run of digit characters whose
// last one is the sign when signed; text is a run of character pairs. These functions read and
// write one field of such a block (or of a function key's options record) at a 0-based character
// position. The program and report bases and the option forms all go through them.
namespace sharp {

// The block buffer: one transfer block, positions 0 to 6000.
inline constexpr int kBlockBufferSize = 6001;

// A position or length outside the buffer.
class EBufferBounds : public std::out_of_range
{
public:
    EBufferBounds(int pos, int len);
};

// A value that does not fit the field it is written to. Values are refused, never cut: a
// register must not receive 1000 where 100 was meant.
class EFieldRange : public std::range_error
{
public:
    EFieldRange(qint64 value, qint64 low, qint64 high);
    qint64 value() const { return m_value; }
    qint64 low() const { return m_low; }
    qint64 high() const { return m_high; }

private:
    qint64 m_value;
    qint64 m_low;
    qint64 m_high;
};

// A decimal or hexadecimal field longer than a 64-bit number can be: a block or layout that
// declares one is faulty, and nothing is read or written.
class EFieldWidth : public std::length_error
{
public:
    EFieldWidth(int len, int most);
};

// How two special bytes of register text map to characters. The register stores "~" as 253 and
// the grave accent as 255.
enum class TextRule {
    Program, // 253 -> "~", 255 -> "`"
    Report,  // 253 -> "~", 255 kept
    Options, // 255 -> "`", 253 kept
    Tilde,   // 253 and 255 -> "~" (the 600's reports)
};

// The value of one character as a digit: below "0" its own code, "0".."@" 0..16, "A" and up
// code - 55. Inline: a report decodes it for every digit of every record.
inline int HexDigitValue(char c)
{
    const int code = static_cast<unsigned char>(c);
    if (code < '0')
        return code;
    if (code <= '@')
        return code - '0';
    return code - 55;
}

// The longest fields a 64-bit number holds: 18 decimal digits (the sign comes on top), 16
// hexadecimal characters.
inline constexpr int kMaxDecimalDigits = 18;
inline constexpr int kMaxHexChars = 16;

// Decimal digit characters; when signed the last character is the sign ("B" or "D" negative).
// More than kMaxDecimalDigits digits raise EFieldWidth; characters that are no digits are
// valued by HexDigitValue, and a number they take past a 64-bit integer raises EFieldRange.
qint64 BcdNumFromBuf(const QByteArray& buf, int pos, int len, bool isSigned);
// Exactly len characters: the digits zero-padded on the left, then "0" or "D" when signed. A
// value with more digits than the field holds, or a negative value for an unsigned field, raises
// EFieldRange and writes nothing; more than kMaxDecimalDigits digits raise EFieldWidth.
void BcdNumToBuf(QByteArray& buf, int pos, int len, bool isSigned, qint64 value);

// Hexadecimal characters, most significant first; a character that is no hex digit counts 0.
// More than kMaxHexChars characters raise EFieldWidth; a value above the largest 64-bit integer
// raises EFieldRange.
qint64 BinNumFromBuf(const QByteArray& buf, int pos, int len);
// len 1: one digit (0..15 fits; the field holds no more); an even len: len/2 bytes as upper-case
// hex pairs (0..2147483647). A value the field cannot hold raises EFieldRange; more than
// kMaxHexChars characters raise EFieldWidth.
void BinNumToBuf(QByteArray& buf, int pos, int len, qint64 value);

// Bits firstBit .. firstBit+count-1 of the byte written at pos (bit 0 the lowest).
int BitsFromBuf(const QByteArray& buf, int pos, int firstBit, int count);
void BitsToBuf(QByteArray& buf, int pos, int firstBit, int count, int value);
bool BoolFromBuf(const QByteArray& buf, int pos, int bit);
void BoolToBuf(QByteArray& buf, int pos, int bit, bool value);

// len/2 characters from len hex characters; code-0 characters stay in the result.
QByteArray StrFromBuf(const QByteArray& buf, int pos, int len, TextRule rule);
// The same into `out`, which has room for len/2 characters.
void StrFromBufInto(const QByteArray& buf, int pos, int len, TextRule rule, char* out);
// The field is first filled with "0" characters, then as many characters of text as fit are
// written as hex pairs ("~" as FD, "`" as FF); the rest reads back as code 0.
void StrToBuf(QByteArray& buf, int pos, int len, const QByteArray& text);

// B := B or orMask when on, else B and andMask.
void SetFlagBits(quint8& b, quint8 orMask, quint8 andMask, bool on);

} // namespace sharp
