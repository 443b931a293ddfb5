#pragma once

#include <QtGlobal>

class QByteArray;
class tEcrPrgSharp;

// The steps of an auto key: each a key code in four hex characters, the register marking an
// empty step FFFF where the table keeps 0. A key code of FFFF or more is refused.
namespace sharp::autokey {

inline constexpr int kStepChars = 4;

void PutStep(const tEcrPrgSharp& prg, QByteArray& Buf, int at, qint64 step);
qint64 TakeStep(const tEcrPrgSharp& prg, const QByteArray& Buf, int at);

} // namespace sharp::autokey
