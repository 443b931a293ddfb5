/*
 * Gives the 520's tables their 80-width framing and stops a receive when a later block turns out
 * to be a header.
 */
#include "models/sharp520/tecr_prg_sharp520.h"

#include "core/model/tecr_fnct.h"
#include "models/common/framing_policies.h"

KV_DEFINE_OBJECT(tEcrPrgSharp520)
KV_DEFINE_OBJECT(tEcrPrgSharp530)

sharp::FramingPolicy tEcrPrgSharp520::Framing() const
{
    return Policy();
}

sharp::FramingPolicy tEcrPrgSharp520::Policy()
{
    return sharp::EightyWidthPolicy();
}

// Block 1 passes unchecked, because a header is expected there.
void tEcrPrgSharp520::RefuseRepeatedHeader(const tEcrPrgSharp& prg, const QByteArray& Buf)
{
    // Read as records, a second header would put its widths into rows of the table.
    if (prg.BlkNum() != 1 && sharp::IsHeaderBlock(Buf))
        throw ERecMismatch(
            QStringLiteral("%1: block %2 is a header block, not records").arg(prg.GetPrgName()).arg(prg.BlkNum()));
}

// The check comes first, so nothing of a refused block reaches Table.
void tEcrPrgSharp520::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    RefuseRepeatedHeader(*this, Buf);
    tEcrPrgSharp750::BufToTbl(Table, Buf);
}
