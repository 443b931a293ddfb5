/*
 * Converts messages between table text and the register's fixed units.
 */
#include "models/common/message_units.h"

#include "core/model/sharp/tecr_prg_sharp.h"

namespace sharp::messages {

void MessageToBuf(const tEcrPrgSharp& prg, QByteArray& Buf, int Pos, const QString& message)
{
    // Padding never shortens, hence the cut: "SALE" gets eight leading blanks, fifteen letters
    // keep the first twelve.
    const QString shown = message.isEmpty() ? QStringLiteral(" ") : message.rightJustified(kLetters, u' ').left(kLetters);
    prg.TextToBuf(Buf, Pos, kUnitChars, shown);
}

QString MessageFromBuf(const tEcrPrgSharp& prg, const QByteArray& Buf, int Pos)
{
    return prg.TextFromBuf(Buf, Pos, kUnitChars).trimmed();
}

} // namespace sharp::messages
