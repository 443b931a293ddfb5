#include "models/sharp770/trans_report.h"

KV_DEFINE_OBJECT(tEcrRptSharp770Trans)

tEcrRptSharp770Trans::tEcrRptSharp770Trans()
    : m_decoder("tEcrPrgSharp750FunctionText",
                {"tEcrPrgSharp770Srv", "tEcrPrgSharp770GTCnsldt", "tEcrPrgSharp770GTCurnt", 4}, 8)
{
}

tEcrRptSharp770Trans::~tEcrRptSharp770Trans() = default;

const db::TableDef& tEcrRptSharp770Trans::tableDef() const
{
    return sharp::TransDecoder::TableDef();
}

void tEcrRptSharp770Trans::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, m_decoder.RecordChars());
    m_decoder.decode(*this, Table, Buf, Pos, RecIndex);
    Pos += m_decoder.RecordChars();
}
