/*
 * Turns received blocks into table rows. BufToTbl() tests the block number first, then the header
 * mark, and reads what remains as records of GetPrgRecSize() characters. Report text goes through
 * StrFromBuf(), which applies the report rule under the codec guard.
 */
#include "models/sharp700/tecr_rpt_sharp700.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/codec_guard.h"
#include "core/model/sharp/hex_text.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp700)

QString tEcrRptSharp700::GetOptFrmClass() const
{
    return QString::fromLatin1(tEcrRptSharp750::kOptionFormClass);
}

QString tEcrRptSharp700::PollZCounterField() const
{
    return {};
}

QByteArray tEcrRptSharp700::StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const
{
    return sharp::detail::guarded(
        [&] { return sharp::StrFromBuf(Buf, Pos, MaxLen, sharp::TextRule::Report); });
}

void tEcrRptSharp700::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() == 1) {
        ReadAllocHeader(Buf);
        BufToAllPoll(Table, Buf);
        return;
    }
    if (sharp::IsHeaderBlock(Buf)) {
        ReadAllocHeader(Buf);
        return;
    }
    const qint32 recSize = GetPrgRecSize();
    const qint32 recs = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), recSize, GetMaxRecsInBlk());
    const int recordStart = Framing().receivedRecordStart + GetRecOffset();
    for (qint32 i = 0; i < recs; ++i) {
        // Records lie end to end: with a size of 20, the third (i = 2) starts 40 past recordStart.
        // The position is worked out afresh each turn, so a decoder that moves pos can't shift the
        // next record.
        int pos = i * recSize + recordStart;
        checkSpan(Buf, pos, recSize);
        Table.append();
        BufToRec(Table, Buf, pos, i);
        // A register that repeats a key within one poll must not cost the poll.
        (void)PostReportRow(Table);
    }
}
