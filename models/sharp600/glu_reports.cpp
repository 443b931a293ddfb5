/*
 * Decodes polled blocks into GLU report rows. Each BufToRec has the span of one record checked,
 * lets the shared decoder fill the row and then moves Pos on by the record size.
 */
#include "models/sharp600/glu_reports.h"

#include "models/common/glu_decoder.h"
#include "models/common/report_presentation.h"

KV_DEFINE_OBJECT(tEcrRptSharp600Glu)
KV_DEFINE_OBJECT(tEcrRptSharp600GluClsd)

const db::TableDef& tEcrRptSharp600Glu::tableDef() const
{
    return sharp::GluTableDef();
}

void tEcrRptSharp600Glu::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    sharp::DecodeGluRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    // Moved only after decoding, because the decoder reads from the record's start at Pos.
    Pos += size;
}

void tEcrRptSharp600Glu::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId);
}

void tEcrRptSharp600GluClsd::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int size = GetPrgRecSize();
    checkSpan(Buf, Pos, size);
    sharp::DecodeGluClosedRecord(*this, Table, Buf, Pos, RecordNumber(RecIndex));
    Pos += size;
}
