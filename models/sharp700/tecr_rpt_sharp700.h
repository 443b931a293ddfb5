#pragma once

#include "models/sharp600/tecr_rpt_sharp600.h"

// The base of the 700's own report (its PLU/UPC report; the other reports of its lists are the
// 600's). Blocks are framed and read as the 600's, with these differences: the header block makes
// the poll's "AllPolls.DB" row and no report row, so every record gets a row of its own; the poll
// counts no Z counter (0); and report text reads only 253 as "~" (255 stays).
class tEcrRptSharp700 : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp700, tEcrRptSharp600)
public:
    QString GetOptFrmClass() const override;    // "TfmEcrRptOptSharp750"
    QString PollZCounterField() const override; // none
    QByteArray StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const override;
    // Block 1: the header, then the poll's row (BufToAllPoll). A later header block ("/" third):
    // the header again. Any other block: one row per record, tagged with the poll's "Poll Id";
    // a record whose key the poll already holds is noted and left out.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
};
