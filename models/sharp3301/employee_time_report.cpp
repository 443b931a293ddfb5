#include "models/sharp3301/employee_time_report.h"

#include "core/model/table_fields.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp3301EmplTim)

using db::FieldKind;

tEcrRptSharp3301EmplTim::tEcrRptSharp3301EmplTim()
    : m_decoder({.employeeClass = "tEcrPrgSharp3301Employee",
                 .jobClass = "tEcrPrgSharp3301JobLocTbl",
                 .countField = "Data Count"})
{
}

tEcrRptSharp3301EmplTim::~tEcrRptSharp3301EmplTim() = default;

QString tEcrRptSharp3301EmplTim::GetRptName() const
{
    return QStringLiteral("Employee Time");
}

qint32 tEcrRptSharp3301EmplTim::GetRptCode() const
{
    return 93;
}

QByteArray tEcrRptSharp3301EmplTim::GetRjeCode() const
{
    return QByteArrayLiteral("55");
}

QByteArray tEcrRptSharp3301EmplTim::GetCode3() const
{
    return QByteArrayLiteral("800000000000");
}

qint32 tEcrRptSharp3301EmplTim::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp3301EmplTim::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp3301EmplTime");
}

QString tEcrRptSharp3301EmplTim::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp3301EmplTim");
}

qint32 tEcrRptSharp3301EmplTim::GetBlkAdnlBytes() const
{
    return 13;
}

qint32 tEcrRptSharp3301EmplTim::GetRecOffset() const
{
    return 0;
}

const db::TableDef& tEcrRptSharp3301EmplTim::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::Number},
        {"Entry", FieldKind::LongInt},
        {"DataType", FieldKind::Alpha, 10},
        {"Data Count", FieldKind::LongInt},
        {"Employee Name", FieldKind::Alpha, 20},
        {"Date", FieldKind::Alpha, 10},
        {"Time", FieldKind::Alpha, 12},
        {"Job Name", FieldKind::Alpha, 20},
        {"Location", FieldKind::LongInt},
        {"Hrs", FieldKind::LongInt},
        {"Min", FieldKind::LongInt},
        {"Edit Time", FieldKind::Alpha, 12},
        {"Total Hrs", FieldKind::Alpha, 10},
        {"EditHrs", FieldKind::LongInt},
        {"EditMin", FieldKind::LongInt},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;Entry", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp3301EmplTim::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    m_decoder.decode(*this, Table, Buf, Pos, RecIndex);
    Pos += kRecordChars;
}
