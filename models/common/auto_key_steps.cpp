/*
 * Converts an auto-key row to register text and back. StepsText writes each field through PutStep,
 * and StoreSteps reads each one through TakeStep. Both carry a flag along the steps, so a code
 * behind a gap is dropped in either direction.
 */
#include "models/common/auto_key_steps.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QString>

namespace {

constexpr qint64 kAutoKeyEmptyStep = 0xFFFF;

} // namespace

void sharp::autokey::PutStep(const tEcrPrgSharp& prg, QByteArray& Buf, int at, qint64 step)
{
    // FFFF itself is no key code: it would read back as an empty step.
    if (step < 0 || step >= kAutoKeyEmptyStep)
        throw EValueOutOfRange(step, 0, kAutoKeyEmptyStep - 1);
    // The swap to FFFF has to follow the range check, which would refuse that value.
    prg.BinNumToBuf(Buf, at, kStepChars, step == 0 ? kAutoKeyEmptyStep : step);
}

qint64 sharp::autokey::TakeStep(const tEcrPrgSharp& prg, const QByteArray& Buf, int at)
{
    const qint64 step = prg.BinNumFromBuf(Buf, at, kStepChars);
    return step == kAutoKeyEmptyStep ? 0 : step;
}

QByteArray sharp::autokey::StepsText(const tEcrPrgSharp& prg, db::Table& Table, int steps, StepName name)
{
    QByteArray text(steps * kStepChars, '0');
    bool ended = false;
    for (int step = 1; step <= steps; ++step) {
        const QString field = name(step);
        const qint64 code = Table.value(field).toLongLong();
        // Codes 5, 0, 7 go out as 5, FFFF, FFFF. PutStep gets 0 for the 7, so a code behind the
        // gap is never range-checked.
        ended = ended || code == 0;
        inField(field, [&] { PutStep(prg, text, (step - 1) * kStepChars, ended ? 0 : code); });
    }
    return text;
}

void sharp::autokey::StoreSteps(const tEcrPrgSharp& prg, db::Table& Table, const QByteArray& text, int steps,
                                StepName name)
{
    bool ended = false;
    for (int step = 1; step <= steps; ++step) {
        // Step 3 starts at character 8.
        const qint64 code = TakeStep(prg, text, (step - 1) * kStepChars);
        ended = ended || code == 0;
        Table.setValue(name(step), ended ? 0 : code);
    }
}
