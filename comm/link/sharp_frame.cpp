/*
 * Builds and checks the byte blocks of the Sharp line. selectBlock and frame put STX, the check
 * and CR around their bytes, and hasGoodCheck works the check out again for a received block, so a
 * change to CalcBlockCheck alters sending and receiving together. No state is kept between calls.
 */
#include "comm/link/sharp_frame.h"

#include <bit>

namespace sharp {

QByteArray CalcBlockCheck(QByteArrayView text)
{
    quint64 sum = 0;
    for (const char c : text)
        sum += static_cast<quint8>(c);
    // A text made only of NUL bytes also sums to 0 and gets no check, as an empty one does.
    if (sum == 0)
        return {};
    const int digits = std::bit_width(sum);
    // Sum 300 has 9 binary digits: 512 - 300 = 212, "D4". An exact power of two such as 128 has 8
    // digits, so 256 - 128 gives "80".
    const quint64 value = ((quint64(1) << digits) - sum) & 0xFF;
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

QByteArray machineNumberText(qint32 machineNumber)
{
    if (machineNumber < 0 || machineNumber > 999999)
        return QByteArray(6, '*');
    return QByteArray::number(machineNumber).rightJustified(6, '0');
}

QByteArray selectBlock(qint32 machineNumber)
{
    QByteArray covered;
    covered.append(3, kEot);
    covered.append(machineNumberText(machineNumber));
    covered.append(kEnq);
    QByteArray block;
    block.append(kStx);
    block.append(covered);
    block.append(CalcBlockCheck(covered));
    block.append(kCr);
    return block;
}

QByteArray commandText(char sequenceDigit, QByteArrayView cmd, QByteArrayView sub, const CommandParams& params)
{
    QByteArray text;
    text.append(sequenceDigit);
    text.append('/');
    text.append(cmd);
    text.append('-');
    text.append(sub);
    text.append('/');
    int last = -1;
    for (int i = 0; i < int(params.size()); ++i) {
        if (!params[std::size_t(i)].isEmpty())
            last = i;
    }
    // Parameters "A", "", "B", "", "" give "A//B/": the inner gap keeps B in third place.
    for (int i = 0; i <= last; ++i) {
        text.append(params[std::size_t(i)]);
        text.append('/');
    }
    return text;
}

QByteArray frame(QByteArrayView text)
{
    QByteArray block;
    block.reserve(text.size() + 4);
    block.append(kStx);
    block.append(text);
    block.append(CalcBlockCheck(text));
    block.append(kCr);
    return block;
}

bool hasGoodCheck(QByteArrayView block)
{
    // STX, at least one text byte, two check characters, CR.
    if (block.size() < 5 || block.front() != kStx || block.back() != kCr)
        return false;
    // The 4 bytes left out are STX, two check characters and CR, so the shortest block keeps one
    // text byte.
    const QByteArrayView text = block.sliced(1, block.size() - 4);
    const QByteArrayView check = block.sliced(block.size() - 3, 2);
    const QByteArray expected = CalcBlockCheck(text);
    return !expected.isEmpty() && check == QByteArrayView(expected);
}

QByteArray PadPattern(QByteArrayView code, int patternLength)
{
    QByteArray result(code.toByteArray());
    if (result.size() < patternLength)
        result.append(QByteArray(patternLength - result.size(), '0'));
    if (result.size() > 255)
        result.truncate(255);
    return result;
}

} // namespace sharp
