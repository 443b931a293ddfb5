#include "models/sharp750/trans_report.h"

#include "comm/link/prg_table_closer.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Trans)

using db::FieldKind;

namespace {

const QString kTransFunction = QStringLiteral("Function");
const QString kTransLabel = QStringLiteral("Label");
const QString kTransDesc = QStringLiteral("Desc");
const QString kTransAmount = QStringLiteral("Amount");
const QString kTransQuantity = QStringLiteral("Quantity");
const QString kTransUndefined = QStringLiteral("Undefined");

} // namespace

tEcrRptSharp750Trans::tEcrRptSharp750Trans()
    : m_functionText("tEcrPrgSharp750FunctionText", QStringLiteral("Label"))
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

void tEcrRptSharp750Trans::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    db::Table* texts = m_functionText.table(*this);
    if (BlkNum() == 2 && RecIndex == 0)
        sharp750::WriteGrandTotalRows(*this, Table, "tEcrPrgSharp750Srv");
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(kTransFunction, RecordNumber(RecIndex));
    const qint64 label = BinNumFromBuf(Buf, Pos, 4);
    Table.setValue(kTransLabel, label);
    Table.setValue(kTransDesc, sharp::LookUpText(texts, label, QStringLiteral("Text")).value_or(kTransUndefined));
    StoreReportField(Table, kTransAmount, [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble(); });
    StoreReportField(Table, kTransQuantity, [&] { return double(BcdNumFromBuf(Buf, Pos + 14, 6, true)); });
    Pos += kRecordChars;
}

namespace sharp750 {

void WriteGrandTotalRows(const tEcrRpt& report, db::Table& Table, const char* srvClass)
{
    WriteGrandTotalRows(report, Table, {srvClass, "tEcrPrgSharp750GTCnsldt", "tEcrPrgSharp750GTCurnt", 3});
}

void WriteGrandTotalRows(const tEcrRpt& report, db::Table& Table, const GrandTotalRows& rows)
{
    tEcrPrg* settings = tEcr::FindPrgByClass(report.Owner(), rows.srvClass);
    if (settings == nullptr)
        return;
    bool inLine = false;
    {
        const PrgTableCloser closer(*settings);
        db::Table& srv = settings->OpenTable();
        inLine = !srv.isEmpty() && srv.field(QStringLiteral("InLine System")).asBool();
    }
    tEcrPrg* totals = tEcr::FindPrgByClass(report.Owner(), inLine ? rows.consolidatedClass : rows.currentClass);
    if (totals == nullptr)
        return;
    const QString prefix = inLine ? QStringLiteral("Consolidated") : QStringLiteral("Current");
    const PrgTableCloser closer(*totals);
    db::Table& gt = totals->OpenTable();
    for (int n = 1; n <= rows.count; ++n) {
        Table.setValue(QStringLiteral("Poll Id"), report.PollId());
        Table.setValue(kTransFunction, tEcrRptSharp750Trans::kFirstGrandTotalFunction - 1 + n);
        Table.setValue(kTransLabel, n);
        Table.setValue(kTransDesc, n == 4 ? QStringLiteral("Training GT") : QStringLiteral("%1 GT %2").arg(prefix).arg(n));
        Table.setValue(kTransAmount, gt.isEmpty() ? QVariant() : gt.value(QStringLiteral("GT %1").arg(n)));
        (void)PostReportRow(Table);
        Table.append();
    }
}

} // namespace sharp750
