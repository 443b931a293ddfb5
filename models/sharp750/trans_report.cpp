#include "models/sharp750/trans_report.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Trans)

tEcrRptSharp750Trans::tEcrRptSharp750Trans()
    : m_decoder("tEcrPrgSharp750FunctionText",
                {"tEcrPrgSharp750Srv", "tEcrPrgSharp750GTCnsldt", "tEcrPrgSharp750GTCurnt", 3}, 6)
{
}

tEcrRptSharp750Trans::~tEcrRptSharp750Trans() = default;

QString tEcrRptSharp750Trans::GetRptName() const
{
    return QStringLiteral("Transactions");
}

qint32 tEcrRptSharp750Trans::GetRptCode() const
{
    return 49;
}

QByteArray tEcrRptSharp750Trans::GetRjeCode() const
{
    return QByteArrayLiteral("30");
}

qint32 tEcrRptSharp750Trans::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750Trans::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750Trans");
}

const db::TableDef& tEcrRptSharp750Trans::tableDef() const
{
    return sharp::TransDecoder::TableDef();
}

void tEcrRptSharp750Trans::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    m_decoder.decode(*this, Table, Buf, Pos, RecIndex);
    Pos += kRecordChars;
}
