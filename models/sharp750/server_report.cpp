#include "models/sharp750/server_report.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Srvr)
KV_DEFINE_OBJECT(tEcrRptSharp750SrvrTrans)

using db::FieldKind;

namespace {

const QString kSrvrClerk = QStringLiteral("Clerk");

} // namespace

tEcrRptSharp750Srvr::tEcrRptSharp750Srvr() : tEcrRptSharp750Srvr("tEcrPrgSharp750FunctionText", "tEcrPrgSharp750Server")
{
}

tEcrRptSharp750Srvr::tEcrRptSharp750Srvr(QByteArray functionTextClass, QByteArray serverClass)
    : m_functionText(std::move(functionTextClass), QStringLiteral("Label")), m_servers(std::move(serverClass))
{
}

tEcrRptSharp750Srvr::~tEcrRptSharp750Srvr() = default;

QString tEcrRptSharp750Srvr::GetRptName() const
{
    return QStringLiteral("Server");
}

qint32 tEcrRptSharp750Srvr::GetRptCode() const
{
    return 82;
}

QByteArray tEcrRptSharp750Srvr::GetRjeCode() const
{
    return QByteArrayLiteral("40");
}

qint32 tEcrRptSharp750Srvr::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750Srvr::GetOptFrmClass() const
{
    return QStringLiteral("TfmEcrRptOptSharp750Srvr");
}

QString tEcrRptSharp750Srvr::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750Srvr");
}

const db::TableDef& tEcrRptSharp750Srvr::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::AutoInc},
        {"Clerk", FieldKind::LongInt},
        {"Func No", FieldKind::LongInt},
        {"Desc", FieldKind::Alpha, 8},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

std::optional<QStringList> tEcrRptSharp750Srvr::SQLGroupList() const
{
    return QStringList{kSrvrClerk, QStringLiteral("Func No"), QStringLiteral("Desc")};
}

std::optional<QStringList> tEcrRptSharp750Srvr::SQLSumFieldsList() const
{
    return QStringList{QStringLiteral("Amount"), QStringLiteral("Quantity")};
}

std::optional<QStringList> tEcrRptSharp750Srvr::SQLFieldsList() const
{
    return *SQLGroupList() + *SQLSumFieldsList();
}

void tEcrRptSharp750Srvr::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* texts = m_functionText.table(*this);
    db::Table* servers = m_servers.table(*this);
    if (RecordNumber(RecIndex) == 1)
        m_run = 0;
    const qint64 function = BinNumFromBuf(Buf, Pos, 4);
    if (function == kRunStart)
        ++m_run;
    // Reading whatever row the table stands on would book the sales to another server.
    Table.setValue(kSrvrClerk, sharp::IntegerOfRow(servers, m_run, QStringLiteral("Server Code")).value_or(m_run));
    Table.setValue(QStringLiteral("Func No"), function);
    Table.setValue(QStringLiteral("Desc"),
                   sharp::LookUpText(texts, function, QStringLiteral("Text")).value_or(QStringLiteral("Undefined")));
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] { return double(BcdNumFromBuf(Buf, Pos + 14, 6, true)); });
    Pos += kRecordChars;
}
