/*
 * Turns the sales reports' register blocks into table rows and hands the hourly report to its
 * printout. A daily or hourly record is a fixed run of digits: BufToRec checks its span, reads
 * each field by its offset from Pos, then moves Pos past it for the next record. Both record
 * shapes end in the same amount and count, stored by one helper. Department decoding is left to
 * the shared decoder.
 */
#include "models/sharp550/sales_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/block_framing.h"
#include "core/model/table_fields.h"
#include "models/common/report_family.h"
#include "models/sharp550/report_printouts.h"
#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"

#include <QDate>

KV_DEFINE_OBJECT(tEcrRptSharp550Dept)
KV_DEFINE_OBJECT(tEcrRptSharp550DeptTransZ)
KV_DEFINE_OBJECT(tEcrRptSharp550DlyTotal)
KV_DEFINE_OBJECT(tEcrRptSharp550DlyConTotal)
KV_DEFINE_OBJECT(tEcrRptSharp550HrlyTotal)

using db::FieldKind;

namespace {

constexpr int kSales550NameChars = 16;
constexpr int kSales550DateChars = 10;
constexpr sharp::DeptSalesLayout kSales550Dept{"Dept Name", kSales550NameChars, 0, "Dept Num"};

const QString kSales550Amount = QStringLiteral("Amount");
const QString kSales550Quantity = QStringLiteral("Quantity");

// The units are whole hundredths, so 12345 becomes 123.45.
double sales550Hundredths(qint64 units)
{
    return base::Decimal(units, 2).toDouble();
}

// The amount (10 signed digits, hundredths) at `at` and the count of `countDigits` after it.
void sales550StoreTotals(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at,
                         int countDigits)
{
    // The amount takes characters at to at + 9, so the count starts at at + 10. With 6 count
    // digits the pair is 16 long, which makes an hourly record 2 + 16 = 18 and a daily one 6 + 16
    // = 22, the two kRecordChars.
    StoreReportField(Table, kSales550Amount,
                     [&] { return sales550Hundredths(report.BcdNumFromBuf(Buf, at, 10, true)); });
    StoreReportField(Table, kSales550Quantity,
                     [&] { return double(report.BcdNumFromBuf(Buf, at + 10, countDigits, true)); });
}

} // namespace

// --- Department ----------------------------------------------------------------------------------

tEcrRptSharp550Dept::tEcrRptSharp550Dept() : DecodedReport(kSales550Dept) {}

const db::TableDef& tEcrRptSharp550Dept::tableDef() const
{
    // Built from the layout constant that the constructor also hands the decoder, so columns and
    // decoding change together.
    static const db::TableDef def = sharp::DeptSalesDecoder::TableDef(kSales550Dept);
    return def;
}

// --- Department And Transaction Z -------------------------------------------------------------

const db::TableDef& tEcrRptSharp550DeptTransZ::tableDef() const
{
    static constexpr FieldSpec kFields[] = {{"Poll Id", FieldKind::LongInt, 0, true}};
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp550DeptTransZ::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Block 1 goes to the base even if it does not look like a header; a later block without a
    // header ends here, with no row and no error.
    if (BlkNum() == 1 || sharp::IsHeaderBlock(Buf))
        tEcrRptSharp550::BufToTbl(Table, Buf);
}

// --- Daily Net Totalizer -------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp550DlyTotal::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::LongInt},
        {"Date Label", FieldKind::Alpha, kSales550DateChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // Keyed by record number, not by date: several records of a poll may have an empty label.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp550DlyTotal::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kRecordChars);
    Table.setValue(QStringLiteral("Rec Num"), RecordNumber(RecIndex));
    // Read inside the callable so that a bad date costs only this field; the totals below are
    // still stored. Digits 030715 give year 3, month 7, day 15.
    StoreReportField(Table, QStringLiteral("Date Label"), [&] {
        return DateLabel(BcdNumFromBuf(Buf, Pos, 2, false), BcdNumFromBuf(Buf, Pos + 2, 2, false),
                         BcdNumFromBuf(Buf, Pos + 4, 2, false));
    });
    sales550StoreTotals(*this, Table, Buf, Pos + 6, 6);
    Pos += kRecordChars;
}

QString tEcrRptSharp550DlyTotal::DateLabel(qint64 year, qint64 month, qint64 day) const
{
    // The record gives the year within the century: 3 means 2003. QDate rejects days such as 2/30,
    // and the throw leaves the label empty.
    const QDate date{int(2000 + year), int(month), int(day)};
    if (!date.isValid())
        throw EConvertError(QStringLiteral("%1/%2/%3 is not a date").arg(month).arg(day).arg(2000 + year));
    return base::localeProfile().dateText(date);
}

QString tEcrRptSharp550DlyConTotal::DateLabel(qint64 year, qint64 month, qint64 day) const
{
    // BufToRec gets here through the virtual call, so the records are read as in the base report
    // and only the label differs.
    return sharp::RegisterDateText(month, day, year);
}

// --- Hourly Totalizer ------------------------------------------------------------------------------

const db::TableDef& tEcrRptSharp550HrlyTotal::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Hour", FieldKind::LongInt},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // The slot number tells a poll's records apart, so no Rec Num is stored and RecIndex goes
    // unused.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Hour", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp550HrlyTotal::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kRecordChars);
    StoreReportField(Table, QStringLiteral("Hour"), [&] { return BcdNumFromBuf(Buf, Pos, 2, false); });
    sales550StoreTotals(*this, Table, Buf, Pos + 2, 6);
    Pos += kRecordChars;
}

void tEcrRptSharp550HrlyTotal::Present(bool Print, qint32 PollId)
{
    try {
        PresentWithProgram(Print, PollId, TQrEcrRptSharp550Hourly::kPresetPrgClass,
                           [](TQrEcrRpt& printout, db::Table* preset) {
                               if (auto* hourly = dynamic_cast<TQrEcrRptSharp550Hourly*>(&printout))
                                   hourly->SetPresetTable(preset);
                           });
    } catch (const std::exception&) {
        // The exception's own text is dropped and the call returns normally, so the caller does
        // not learn of the failure.
        ui::prompter().information(QStringLiteral("Report Undefined!  Call for assistance."));
    }
}
