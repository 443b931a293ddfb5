#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The answer block of the status command, as received (STX at position 0): the register's
// sequence character at 1, two status numbers at 2-3 and 4-5, and from position 10 one two-digit
// error code per register of an in-line system.
namespace sharp {

inline constexpr int kMaxInlineRegisters = 31;

// The two characters at `pos` read as 10 * (first - '0') + (second - '0'): digits give 0 to 99,
// other characters whatever that sum makes of them. None when the block's text does not reach
// that far (the check and the CR are not text).
std::optional<int> twoDigitField(QByteArrayView block, int pos);

inline std::optional<int> statusA(QByteArrayView block)
{
    return twoDigitField(block, 2);
}
inline std::optional<int> statusB(QByteArrayView block)
{
    return twoDigitField(block, 4);
}
// The error code of register `index` (1 to 31) of an in-line system.
std::optional<int> inlineErrorCode(QByteArrayView block, int index);

// What an in-line register's error code means; "Unknown" for codes not listed.
QString inlineErrorText(int code);

} // namespace sharp
