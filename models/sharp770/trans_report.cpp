#include "models/sharp770/trans_report.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/sharp750/trans_report.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770Trans)

using db::FieldKind;

namespace {

constexpr int kTr7RecordChars = 22;

} // namespace

tEcrRptSharp770Trans::tEcrRptSharp770Trans()
    : m_functionText("tEcrPrgSharp750FunctionText", QStringLiteral("Label"))
{
}

tEcrRptSharp770Trans::~tEcrRptSharp770Trans() = default;

const db::TableDef& tEcrRptSharp770Trans::tableDef() const
{
    // "Desc" holds "Consolidated GT 1" whole: sixteen characters would leave three rows all
    // reading "Consolidated GT ".
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Label", FieldKind::LongInt},
        {"Function", FieldKind::LongInt},
        {"Desc", FieldKind::Alpha, 30},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Label", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp770Trans::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kTr7RecordChars);
    db::Table* texts = m_functionText.table(*this);
    if (BlkNum() == 2 && RecIndex == 0)
        sharp750::WriteGrandTotalRows(
            *this, Table, {"tEcrPrgSharp770Srv", "tEcrPrgSharp770GTCnsldt", "tEcrPrgSharp770GTCurnt", 4});
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Function"), RecordNumber(RecIndex));
    const qint64 label = BinNumFromBuf(Buf, Pos, 4);
    Table.setValue(QStringLiteral("Label"), label);
    Table.setValue(
        QStringLiteral("Desc"),
        sharp::LookUpText(texts, label, QStringLiteral("Text")).value_or(QStringLiteral("Undefined")));
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(BcdNumFromBuf(Buf, Pos + 14, 8, true)); });
    Pos += kTr7RecordChars;
}
