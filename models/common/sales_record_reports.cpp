/*
 * Turns the daily, hourly and server records of a poll into rows of three report tables, and
 * defines those tables. Each decoding function reads its record at fixed offsets from Pos and
 * fills the pending row, storing amounts and quantities through StoreReportField, so that each is
 * converted on its own. HourlySalesDecoder and ServerRunDecoder add what must last from one record
 * to the next: the length of a period, and the number of the server run. Both start afresh at
 * record 1, so a poll's records have to be decoded in order from the first.
 */
#include "models/common/sales_record_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <QDate>

using db::FieldKind;

namespace {

// Money travels in hundredths; the table keeps the exact value.
double salesRecordHundredths(qint64 units)
{
    // The scaling is done in decimal before the one conversion to double: 12345 units become
    // 123.45.
    return base::Decimal(units, 2).toDouble();
}

// These have to match the column names in all three field lists below, since every decoder here
// stores through them.
const QString kSalesRecordAmount = QStringLiteral("Amount");
const QString kSalesRecordQuantity = QStringLiteral("Quantity");

} // namespace

namespace sharp {

// --- Daily net -----------------------------------------------------------------------------------

const db::TableDef& DailySalesTableDef()
{
    // Ten characters hold the longest date text DecodeDailySales makes, such as 12/31/2005.
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Date", FieldKind::Alpha, 10},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // The date is keyed as text, so 03/07/2005 and 3/7/2005 would count as two different days; a
    // family has to keep to one form.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Date", true}};
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// The offsets from Pos are 0 for the date, 6 for the amount and 16 for the quantity, which ends
// the record at 22 characters. "Poll Id" is not set here; the caller sets it, as DailySalesReport
// does.
void DecodeDailySales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, bool twoDigitDate)
{
    StoreReportField(Table, QStringLiteral("Date"), [&] {
        // The century is fixed: a year of 05 is 2005, and 99 would be 2099.
        const qint64 year = 2000 + report.BcdNumFromBuf(Buf, Pos, 2, false);
        const qint64 month = report.BcdNumFromBuf(Buf, Pos + 2, 2, false);
        const qint64 day = report.BcdNumFromBuf(Buf, Pos + 4, 2, false);
        // The column is plain text and would take a 02/30 as readily as a real day, so the
        // calendar is asked before the text is made.
        if (!QDate::isValid(int(year), int(month), int(day)))
            throw EConvertError(QStringLiteral("%1/%2/%3 is not a date").arg(month).arg(day).arg(year));
        // A width of 0 pads nothing: March is "03" at width 2 and "3" at width 0.
        const int digits = twoDigitDate ? 2 : 0;
        return QStringLiteral("%1/%2/%3")
            .arg(month, digits, 10, QLatin1Char('0'))
            .arg(day, digits, 10, QLatin1Char('0'))
            .arg(year);
    });
    StoreReportField(Table, kSalesRecordAmount,
                     [&] { return salesRecordHundredths(report.BcdNumFromBuf(Buf, Pos + 6, 10, true)); });
    // Quantities are whole numbers and are not scaled as the amounts are.
    StoreReportField(Table, kSalesRecordQuantity,
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 16, 6, true)); });
}

// --- Hourly --------------------------------------------------------------------------------------

const db::TableDef& HourlySalesTableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Period", FieldKind::Short},
        {"Hour", FieldKind::Time},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
        {"Guest Count", FieldKind::Number},
    };
    // "Period" is part of the key beside "Hour", so periods whose hour is stored empty still
    // differ from each other.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Period;Hour", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

std::optional<QTime> HourlyPeriodStart(qint64 period, int stepMinutes)
{
    constexpr qint64 kMinutesADay = 24 * 60;
    // The product is taken in 64 bits before anything is narrowed to int. With half hours, period
    // 48 starts at minute 1410 (23:30), while period 49 would start at 1440 and is refused.
    if (period < 1 || stepMinutes <= 0 || (period - 1) * stepMinutes >= kMinutesADay)
        return std::nullopt;
    const int minutes = int(period - 1) * stepMinutes;
    return QTime(minutes / 60, minutes % 60);
}

void DecodeHourlySales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, int stepMinutes)
{
    // "Hour" is worked out from this same number, and "Period" keeps it even when it names no time
    // of the day.
    const qint64 period = report.BcdNumFromBuf(Buf, Pos, 2, false);
    Table.setValue(QStringLiteral("Period"), period);
    StoreReportField(Table, QStringLiteral("Hour"), [&] {
        const std::optional<QTime> start = HourlyPeriodStart(period, stepMinutes);
        if (!start)
            throw EConvertError(QStringLiteral("period %1 is no %2 of the day")
                                    .arg(period)
                                    .arg(stepMinutes == 15   ? QStringLiteral("quarter hour")
                                         : stepMinutes == 60 ? QStringLiteral("hour")
                                                             : QStringLiteral("half hour")));
        return *start;
    });
    StoreReportField(Table, kSalesRecordAmount,
                     [&] { return salesRecordHundredths(report.BcdNumFromBuf(Buf, Pos + 2, 10, true)); });
    StoreReportField(Table, kSalesRecordQuantity,
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 12, 6, true)); });
    StoreReportField(Table, QStringLiteral("Guest Count"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 18, 6, true)); });
}

HourlySalesDecoder::HourlySalesDecoder(const HourlySalesSpec& spec)
{
    // Without a preset class m_preset stays empty, and the period keeps its initial 30 minutes in
    // every poll.
    if (spec.presetClass != nullptr) {
        m_preset.emplace(QByteArray(spec.presetClass));
        m_periodField = QString::fromLatin1(spec.periodField);
    }
}

HourlySalesDecoder::~HourlySalesDecoder() = default;

// Any value but 1 and 2 gives half an hour, including the 0 that decode passes when the preset has
// no table or no row.
int HourlySalesDecoder::PeriodMinutes(qint64 periodType)
{
    if (periodType == 1)
        return 15;
    if (periodType == 2)
        return 60;
    return 30;
}

void HourlySalesDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                                qint32 recNum)
{
    // The preset as it stands when the report is read: its first row.
    if (recNum == 1 && m_preset) {
        // The length is set again at each poll's first record even when the preset cannot be read,
        // so the length of an earlier poll does not carry over.
        db::Table* preset = m_preset->table(report);
        m_periodMinutes = PeriodMinutes(preset != nullptr && preset->first() ? preset->field(m_periodField).asInteger()
                                                                             : 0);
    }
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    DecodeHourlySales(report, Table, Buf, Pos, m_periodMinutes);
}

// --- Server --------------------------------------------------------------------------------------

const db::TableDef& ServerRunTableDef()
{
    // "Desc" holds the eight characters of a function text; "Undefined" is stored cut to them.
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::AutoInc},
        {"Clerk", FieldKind::LongInt},
        {"Func No", FieldKind::LongInt},
        {"Desc", FieldKind::Alpha, 8},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // The automatic record number makes each row unique, so a clerk and function may come more
    // than once in a poll.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void DecodeServerRun(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 run,
                     db::Table* servers, db::Table* texts, const QString& textField, int quantityDigits)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    // The function code is read as a binary number, unlike the amount and quantity after it, which
    // are BCD.
    const qint64 function = report.BinNumFromBuf(Buf, Pos, 4);
    // Whatever row the table happens to stand on would book the sales to another server.
    Table.setValue(QStringLiteral("Clerk"), IntegerOfRow(servers, run, QStringLiteral("Server Code")).value_or(run));
    Table.setValue(QStringLiteral("Func No"), function);
    // Nor is the text of the row the search left the table on this function's.
    Table.setValue(QStringLiteral("Desc"),
                   LookUpText(texts, function, textField).value_or(QStringLiteral("Undefined")));
    StoreReportField(Table, kSalesRecordAmount,
                     [&] { return salesRecordHundredths(report.BcdNumFromBuf(Buf, Pos + 4, 10, true)); });
    // The quantity comes last, so its width sets the record's length: 20 characters with six
    // digits, 22 with eight.
    StoreReportField(Table, kSalesRecordQuantity,
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 14, quantityDigits, true)); });
}

ServerRunDecoder::ServerRunDecoder(const ServerRunSpec& spec)
    : m_servers(QByteArray(spec.serverClass)),
      m_texts(QByteArray(spec.textClass), QString::fromLatin1(spec.textIndex)),
      m_textField(QString::fromLatin1(spec.textField)), m_quantityDigits(spec.quantityDigits)
{
}

ServerRunDecoder::~ServerRunDecoder() = default;

void ServerRunDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                              qint32 recNum)
{
    // Without this the runs would count on from the previous poll and be booked to the wrong rows
    // of the server table.
    if (recNum == 1)
        m_run = 0;
    // The count moves before the record is decoded, because the opening record already belongs to
    // the new server. A poll with the codes start, other, start, other gives the runs 1, 1, 2, 2;
    // records ahead of the first start have run 0.
    if (report.BinNumFromBuf(Buf, Pos, 4) == kServerRunStart)
        ++m_run;
    DecodeServerRun(report, Table, Buf, Pos, m_run, m_servers.table(report), m_texts.table(report),
                    m_textField, m_quantityDigits);
}

} // namespace sharp
