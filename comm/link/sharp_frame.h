#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>

// The blocks of the Sharp register line: STX, a text, a two-character block check, CR; and the
// control characters the two ends answer each other with. Plain functions, so the framing can be
// checked byte for byte without a line.
namespace sharp {

inline constexpr char kStx = '\x02';
inline constexpr char kEot = '\x04';
inline constexpr char kEnq = '\x05';
inline constexpr char kAck = '\x06';
inline constexpr char kNak = '\x15';
inline constexpr char kCr = '\r';

// The block check of `text`: the sum S of its bytes subtracted from the next power of two at or
// above it (2^n, n the number of binary digits of S), modulo 256, as two upper-case hex digits.
// For sums of 128 and more this is the two's complement of the low byte; below that it is not
// ("0" gives "10"). An empty text has no check: the result is empty.
QByteArray CalcBlockCheck(QByteArrayView text);

// The six digits of a machine number with leading zeros; "******" when it does not fit (above
// 999999, or negative).
QByteArray machineNumberText(qint32 machineNumber);

// STX, EOT EOT EOT, the machine number, ENQ, check, CR; the check covers EOT to ENQ.
QByteArray selectBlock(qint32 machineNumber);

using CommandParams = std::array<QByteArray, 5>;
// The text of a command block: digit "/" Cmd "-" Sub "/", then the parameters up to the last
// non-empty one, each followed by "/" (empty ones before it included).
QByteArray commandText(char sequenceDigit, QByteArrayView cmd, QByteArrayView sub,
                       const CommandParams& params = {});

// STX, text, check of text, CR: a command, a data block (digit + data) or a fixed raw text.
QByteArray frame(QByteArrayView text);

// The character a sequence digit 0..9 is sent as, and the digit after it.
inline char sequenceChar(int digit)
{
    return static_cast<char>('0' + digit);
}
inline int nextSequenceDigit(int digit)
{
    return (digit + 1) % 10;
}

// A block as received (STX first, CR last): whether its check matches its text exactly (letter
// case counts). A block too short to hold a check, or with an empty text, is bad.
bool hasGoodCheck(QByteArrayView block);

// `code` padded on the right with "0" to `patternLength`; longer codes are kept; never more than
// 255 characters.
QByteArray PadPattern(QByteArrayView code, int patternLength);

} // namespace sharp
