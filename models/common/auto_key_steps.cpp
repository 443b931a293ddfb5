#include "models/common/auto_key_steps.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/tecr_fnct.h"

namespace {

constexpr qint64 kAutoKeyEmptyStep = 0xFFFF;

} // namespace

void sharp::autokey::PutStep(const tEcrPrgSharp& prg, QByteArray& Buf, int at, qint64 step)
{
    // FFFF itself is no key code: it would read back as an empty step.
    if (step < 0 || step >= kAutoKeyEmptyStep)
        throw EValueOutOfRange(step, 0, kAutoKeyEmptyStep - 1);
    prg.BinNumToBuf(Buf, at, kStepChars, step == 0 ? kAutoKeyEmptyStep : step);
}

qint64 sharp::autokey::TakeStep(const tEcrPrgSharp& prg, const QByteArray& Buf, int at)
{
    const qint64 step = prg.BinNumFromBuf(Buf, at, kStepChars);
    return step == kAutoKeyEmptyStep ? 0 : step;
}
