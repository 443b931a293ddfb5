#pragma once

#include <QtGlobal>

class QByteArray;
class QString;
class tEcrPrgSharp;
namespace db {
class Table;
}

// The steps of an auto key: each a key code in four hex characters, the register marking an
// empty step FFFF where the table keeps 0. A key code of FFFF or more is refused.
namespace sharp::autokey {

inline constexpr int kStepChars = 4;

void PutStep(const tEcrPrgSharp& prg, QByteArray& Buf, int at, qint64 step);
qint64 TakeStep(const tEcrPrgSharp& prg, const QByteArray& Buf, int at);

// The field of step n (from 1) of an auto-key row.
using StepName = QString (*)(int n);
// The `steps` steps of the current row as the register's text: the first 0 ends the sequence,
// it and every later step going as FFFF whatever they hold. A refusal names its field.
QByteArray StepsText(const tEcrPrgSharp& prg, db::Table& Table, int steps, StepName name);
// The steps of the register's text into the current row; every step from the first empty one
// on is 0.
void StoreSteps(const tEcrPrgSharp& prg, db::Table& Table, const QByteArray& text, int steps, StepName name);

} // namespace sharp::autokey
