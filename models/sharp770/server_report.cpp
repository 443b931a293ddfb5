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
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    const qint64 function = BinNumFromBuf(Buf, Pos, 4);
    if (function == kRunStart)
        ++m_run;
    // Whatever row the table happens to stand on would book the sales to another server.
    Table.setValue(kSv7Clerk,
                   sharp::IntegerOfRow(servers, m_run, QStringLiteral("Server Code")).value_or(m_run));
    Table.setValue(QStringLiteral("Func No"), function);
    // Nor is the text of the row the search left the table on this function's.
    Table.setValue(
        QStringLiteral("Desc"),
        sharp::LookUpText(texts, function, QStringLiteral("Text")).value_or(QStringLiteral("Undefined")));
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(BcdNumFromBuf(Buf, Pos + 14, 8, true)); });
    Pos += kSv7RecordChars;
}
