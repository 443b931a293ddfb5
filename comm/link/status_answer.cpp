/*
 * Reads two-digit fields out of a received status block and words the in-line error codes.
 * inlineErrorCode turns a register index into a position and leaves the length check to
 * twoDigitField, so a short block gives no value.
 */
#include "comm/link/status_answer.h"

namespace sharp {

std::optional<int> twoDigitField(QByteArrayView block, int pos)
{
    // Text runs from position 1 to the character before the two check characters and the CR.
    const qsizetype textEnd = block.size() - 3;
    // In a block of 9 bytes textEnd is 6, so 4 is the last position that still holds both digits.
    if (pos < 1 || pos + 2 > textEnd)
        return std::nullopt;
    return 10 * (block[pos] - '0') + (block[pos + 1] - '0');
}

std::optional<int> inlineErrorCode(QByteArrayView block, int index)
{
    if (index < 1 || index > kMaxInlineRegisters)
        return std::nullopt;
    // Register 1 is read at position 10, register 31 at 70.
    return twoDigitField(block, 10 + 2 * (index - 1));
}

QString inlineErrorText(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Power Off");
    case 2:
        return QStringLiteral("Line Busy");
    case 3:
        return QStringLiteral("Line Error");
    case 17:
        return QStringLiteral("Busy");
    case 18:
        return QStringLiteral("Seq Error");
    case 19:
        return QStringLiteral("Time Out");
    case 33:
        return QStringLiteral("Mem Full");
    case 34:
    case 35:
        return QStringLiteral("Non Reset");
    case 36:
        return QStringLiteral("Type Error");
    case 39:
        return QStringLiteral("Sign On Exists");
    case 44:
        return QStringLiteral("Open Store Error");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace sharp
