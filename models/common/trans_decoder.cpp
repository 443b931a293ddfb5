/*
 * Turns each transactions record into a report row and puts the machine's stored grand totals in
 * front of the first one. The decoder holds the function-text program and the family's settings;
 * decode takes a record apart by fixed offsets and fills the row that is pending in the table. On
 * the poll's opening record it first runs WriteGrandTotalRows, which uses up that pending row and
 * leaves a new one. The caller posts the record's own row, so decode must always find a row
 * pending.
 */
#include "models/common/trans_decoder.h"

#include "comm/link/prg_table_closer.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <map>

using db::FieldKind;

namespace {

const QString kTransFunction = QStringLiteral("Function");
const QString kTransLabel = QStringLiteral("Label");
const QString kTransDesc = QStringLiteral("Desc");
const QString kTransAmount = QStringLiteral("Amount");
const QString kTransQuantity = QStringLiteral("Quantity");

} // namespace

namespace sharp {

// Settles first whether the in-line flag is on, then which totals program to read, and only then
// touches the report table. Both early returns therefore leave the pending row as it was, ready
// for the register record.
void WriteGrandTotalRows(const tEcrRpt& report, db::Table& Table, const GrandTotalRows& rows)
{
    bool inLine = false;
    if (rows.srvClass != nullptr) {
        tEcrPrg* settings = tEcr::FindPrgByClass(report.Owner(), rows.srvClass);
        QString inLineField = rows.inLineField != nullptr ? QString::fromLatin1(rows.inLineField)
                                                          : QStringLiteral("InLine System");
        // The second class brings its own flag field, so a spec naming altSrvClass must also name
        // altInLineField; the default "InLine System" is not kept for it.
        if (settings == nullptr && rows.altSrvClass != nullptr) {
            settings = tEcr::FindPrgByClass(report.Owner(), rows.altSrvClass);
            inLineField = QString::fromLatin1(rows.altInLineField);
        }
        if (settings == nullptr)
            return;
        const PrgTableCloser closer(*settings);
        db::Table& srv = settings->OpenTable();
        // With a key, a missing row or any value but 1 means not in-line. Without one, the flag is
        // read from the row the table stands on when opened, and an empty table means not in-line.
        if (rows.inLineKey != 0)
            inLine = srv.findKey({rows.inLineKey}) && srv.field(inLineField).asInteger() == 1;
        else
            inLine = !srv.isEmpty() && srv.field(inLineField).asBool();
    }
    tEcrPrg* totals =
        tEcr::FindPrgByClass(report.Owner(), inLine ? rows.consolidatedClass : rows.currentClass);
    if (totals == nullptr)
        return;
    const QString prefix = inLine ? QStringLiteral("Consolidated") : QStringLiteral("Current");
    const PrgTableCloser closer(*totals);
    db::Table& gt = totals->OpenTable();
    for (int n = 1; n <= rows.count; ++n) {
        Table.setValue(QStringLiteral("Poll Id"), report.PollId());
        // The first row gets 996 and the fourth 999.
        if (rows.numbersFunctions)
            Table.setValue(kTransFunction, kFirstGrandTotalFunction - 1 + n);
        Table.setValue(QString::fromLatin1(rows.labelField), n);
        const QString training = rows.wordedTraining ? prefix + QStringLiteral(" Training GT")
                                                     : QStringLiteral("Training GT");
        // With the consolidated totals, row 2 reads "Consolidated GT 2", while row 4 reads
        // "Training GT" or, when worded, "Consolidated Training GT".
        Table.setValue(QString::fromLatin1(rows.descField), n == 4 ? training : QStringLiteral("%1 GT %2").arg(prefix).arg(n));
        const QString field = n == 4 && rows.trainingField != nullptr ? QString::fromLatin1(rows.trainingField)
                                                                      : QStringLiteral("GT %1").arg(n);
        // An empty totals table still yields its rows, with a null amount instead of zero.
        Table.setValue(kTransAmount, gt.isEmpty() ? QVariant() : gt.value(field));
        (void)PostReportRow(Table);
        Table.append();
    }
}

// The totals are copied as a struct of pointers, so the strings they name must outlive the
// decoder.
TransDecoder::TransDecoder(const TransSpec& spec)
    : m_functionText(QByteArray(spec.functionTextClass), QString::fromLatin1(spec.textIndex)), m_totals(spec.totals),
      m_quantityDigits(spec.quantityDigits), m_textField(QString::fromLatin1(spec.textField))
{
}

TransDecoder::~TransDecoder() = default;

const db::TableDef& TransDecoder::TableDef(int descChars)
{
    // One definition for each width a family declares, made when first asked for.
    static std::map<int, db::TableDef> defs;
    // The reference handed out stays valid when another width is added later, because a std::map
    // does not move its elements.
    const auto made = defs.find(descChars);
    if (made != defs.end())
        return made->second;
    const FieldSpec fields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Label", FieldKind::LongInt},
        {"Function", FieldKind::LongInt},
        {"Desc", FieldKind::Alpha, descChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Label", true}};
    return defs.emplace(descChars, buildTableDef(fields, kIndexes)).first->second;
}

void TransDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                          qint32 recNum)
{
    db::Table* texts = m_functionText.table(report);
    // This has to come before any value of the record is set, since the grand totals are written
    // into the same pending row.
    if (report.BlkNum() == 2 && recNum == 1)
        WriteGrandTotalRows(report, Table, m_totals);
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(kTransFunction, recNum);
    const qint64 label = report.BinNumFromBuf(Buf, Pos, 4);
    Table.setValue(kTransLabel, label);
    Table.setValue(
        kTransDesc,
        sharp::LookUpText(texts, label, m_textField).value_or(QStringLiteral("Undefined")));
    // The ten digits after the code count hundredths: 12345 is stored as 123.45.
    StoreReportField(Table, kTransAmount, [&] {
        return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble();
    });
    // The quantity is taken whole, without a decimal place. Six digits occupy characters 14 to 19,
    // the end of a 20-character record.
    StoreReportField(Table, kTransQuantity, [&] {
        return double(report.BcdNumFromBuf(Buf, Pos + kQuantityAt, m_quantityDigits, true));
    });
}

} // namespace sharp
