#pragma once

#include "core/model/sharp/hex_text.h"

#include <QByteArray>

// The field functions with which the function-key option forms read and write single fields of
// an options record (editing/options_record.h). They are the hex-text codecs of the Sharp
// program objects under the names the option forms know them by, not a second set, so a field
// reads and writes exactly as the record encoders do:
// - a position or length outside the buffer raises sharp::EBufferBounds;
// - a value that does not fit its field (more digits than its places, a negative value in an
//   unsigned or hexadecimal field, bits beyond the group, an odd hexadecimal length) raises
//   sharp::EFieldRange and writes nothing: it is refused, never cut.
namespace editing {

using sharp::HexDigitValue;
using sharp::SetFlagBits;

// Decimal digit characters; when Signed the last character is the sign ("B" or "D" negative).
inline qint64 DecNumFromTxt(const QByteArray& Buf, int Pos, int Len, bool Signed)
{
    return sharp::BcdNumFromBuf(Buf, Pos, Len, Signed);
}
// Exactly Len characters: the digits zero-padded on the left, then "0" or "D" when Signed.
inline void DecNumToTxt(QByteArray& Buf, int Pos, int Len, bool Signed, qint64 Value)
{
    sharp::BcdNumToBuf(Buf, Pos, Len, Signed, Value);
}

// Hexadecimal characters, most significant first; a character that is no hex digit counts 0.
inline qint64 HexNumFromTxt(const QByteArray& Buf, int Pos, int Len)
{
    return sharp::BinNumFromBuf(Buf, Pos, Len);
}
// Len 1: one digit; an even Len: Len / 2 bytes as upper-case pairs, most significant first.
inline void HexNumToTxt(QByteArray& Buf, int Pos, int Len, qint64 Value)
{
    sharp::BinNumToBuf(Buf, Pos, Len, Value);
}

// Bits FirstBit .. FirstBit + Count - 1 of the byte at Pos (bit 0 the lowest).
inline int BitsFromTxt(const QByteArray& Buf, int Pos, int FirstBit, int Count)
{
    return sharp::BitsFromBuf(Buf, Pos, FirstBit, Count);
}
// Rewrites the byte at Pos with those bits from Value; its other bits stay.
inline void BitsToTxt(QByteArray& Buf, int Pos, int FirstBit, int Count, int Value)
{
    sharp::BitsToBuf(Buf, Pos, FirstBit, Count, Value);
}

// Len div 2 characters of text; code-0 characters stay, FF reads as the grave accent and FD
// stays character 253.
inline QByteArray StrFromTxt(const QByteArray& Buf, int Pos, int Len)
{
    return sharp::StrFromBuf(Buf, Pos, Len, sharp::TextRule::Options);
}
// The field filled with "0", then as much of S as fits, "~" as FD and "`" as FF.
inline void StrToTxt(QByteArray& Buf, int Pos, int Len, const QByteArray& S)
{
    sharp::StrToBuf(Buf, Pos, Len, S);
}

} // namespace editing
