#pragma once

#include <QByteArray>
#include <QString>

class tEcrPrgSharp;

// The registers' messages of twelve letters (the 410's, 420's and 520's "Message Text"), each a
// unit of 24 characters in the register's message file: the message right-aligned in its twelve
// letters and cut to them; an empty message a blank and eleven characters of code 0. A message
// reads back without its leading and trailing blanks.
namespace sharp::messages {

inline constexpr int kUnitChars = 24;
inline constexpr int kLetters = kUnitChars / 2;

// The unit of `message` at Pos of Buf, its characters as `prg` writes them.
void MessageToBuf(const tEcrPrgSharp& prg, QByteArray& Buf, int Pos, const QString& message);
QString MessageFromBuf(const tEcrPrgSharp& prg, const QByteArray& Buf, int Pos);

} // namespace sharp::messages
