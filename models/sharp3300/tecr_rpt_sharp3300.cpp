/*
 * Answers the 750 report base's hooks for the 3300: its option form, text decoded by the Program
 * rule, and a poll that fails without its Z counter.
 */
#include "models/sharp3300/tecr_rpt_sharp3300.h"

#include "core/model/sharp/codec_guard.h"
#include "core/model/sharp/hex_text.h"

KV_DEFINE_OBJECT(tEcrRptSharp3300)

QString tEcrRptSharp3300::GetOptFrmClass() const
{
    return QString::fromLatin1(kOptionFormClass);
}

QByteArray tEcrRptSharp3300::StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const
{
    return sharp::detail::guarded([&] { return sharp::StrFromBuf(Buf, Pos, MaxLen, sharp::TextRule::Program); });
}

bool tEcrRptSharp3300::ZCounterFailureFailsPoll() const
{
    return true;
}
