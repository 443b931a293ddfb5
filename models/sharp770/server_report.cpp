#include "models/sharp770/server_report.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770Srvr)

using db::FieldKind;

namespace {

constexpr int kSv7RecordChars = 22;
const QString kSv7Clerk = QStringLiteral("Clerk");

} // namespace

tEcrRptSharp770Srvr::tEcrRptSharp770Srvr()
    : m_functionText("tEcrPrgSharp750FunctionText", QStringLiteral("Label")),
      m_servers("tEcrPrgSharp770Server")
{
}

tEcrRptSharp770Srvr::~tEcrRptSharp770Srvr() = default;

const db::TableDef& tEcrRptSharp770Srvr::tableDef() const
{
    return ServerTableDef();
}

const db::TableDef& tEcrRptSharp770Srvr::ServerTableDef()
{
    // "Desc" holds "Undefined" whole; the function texts themselves are eight characters.
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::AutoInc},
        {"Clerk", FieldKind::LongInt},
        {"Func No", FieldKind::LongInt},
        {"Desc", FieldKind::Alpha, 16},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

std::optional<QStringList> tEcrRptSharp770Srvr::SQLGroupList() const
{
    return QStringList{kSv7Clerk, QStringLiteral("Func No"), QStringLiteral("Desc")};
}

std::optional<QStringList> tEcrRptSharp770Srvr::SQLFieldsList() const
{
    return *SQLGroupList() + *SQLSumFieldsList();
}

std::optional<QStringList> tEcrRptSharp770Srvr::SQLSumFieldsList() const
{
    return QStringList{QStringLiteral("Amount"), QStringLiteral("Quantity")};
}

void tEcrRptSharp770Srvr::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kSv7RecordChars);
    db::Table* texts = m_functionText.table(*this);
    db::Table* servers = m_servers.table(*this);
    if (RecordNumber(RecIndex) == 1)
        m_run = 0;
    if (BinNumFromBuf(Buf, Pos, 4) == kRunStart)
        ++m_run;
    DecodeServerRecord(*this, Table, Buf, Pos, m_run, servers, texts);
    Pos += kSv7RecordChars;
}

void tEcrRptSharp770Srvr::DecodeServerRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf,
                                             int Pos, qint32 run, db::Table* servers, db::Table* texts,
                                             const QString& textField)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    const qint64 function = report.BinNumFromBuf(Buf, Pos, 4);
    // Whatever row the table happens to stand on would book the sales to another server.
    Table.setValue(kSv7Clerk, sharp::IntegerOfRow(servers, run, QStringLiteral("Server Code")).value_or(run));
    Table.setValue(QStringLiteral("Func No"), function);
    // Nor is the text of the row the search left the table on this function's.
    Table.setValue(
        QStringLiteral("Desc"),
        sharp::LookUpText(texts, function, textField).value_or(QStringLiteral("Undefined")));
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 14, 8, true)); });
}
