#pragma once

#include "core/model/sharp/hex_text.h"
#include "core/model/tecr_fnct.h"

#include <QString>

// Shared by the Sharp program and report bases: the hex-text codecs raise their own errors, the
// record encoders and the send path expect the model's (EValueOutOfRange names the field and
// fails the send; EFieldLayout marks a faulty record layout or block, one that declares a
// number longer than a number can be among them).
namespace sharp::detail {

template <class Call> auto guarded(Call&& call) -> decltype(call())
{
    try {
        return call();
    } catch (const EFieldRange& e) {
        throw EValueOutOfRange(e.value(), e.low(), e.high());
    } catch (const EBufferBounds& e) {
        throw EFieldLayout(QString::fromUtf8(e.what()));
    } catch (const EFieldWidth& e) {
        throw EFieldLayout(QString::fromUtf8(e.what()));
    }
}

// A bit group must lie inside one byte; a layout that says otherwise is a fault of the layout,
// not of the value written.
inline void checkBitGroup(int firstBit, int count)
{
    if (firstBit < 0 || count < 1 || firstBit + count > 8)
        throw EFieldLayout(
            QStringLiteral("Bits %1 to %2 do not lie in one byte").arg(firstBit).arg(firstBit + count - 1));
}

inline void checkSignedLength(int len, bool isSigned)
{
    if (isSigned && len < 1)
        throw EFieldLayout(QStringLiteral("A signed decimal field needs room for its sign"));
}

inline void checkHexLength(int len)
{
    if (len < 1 || (len > 1 && len % 2 != 0))
        throw EFieldLayout(
            QStringLiteral("A hexadecimal field of %1 characters holds no whole bytes").arg(len));
}

} // namespace sharp::detail
