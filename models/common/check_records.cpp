/*
 * Turns the fixed-position records of check reports into table rows. DecodeCheckRecord writes the
 * fields common to all kinds first, and the kind read there decides which further fields are
 * filled; the caller's CheckSteps supply the positions and options that differ between families.
 * Values that may not convert go through StoreReportField, so one bad field does not cost the rest
 * of the row. CheckTableDef builds the table these rows go into.
 */
#include "models/common/check_records.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/program_lookup.h"
#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"

#include <QDate>

#include <vector>

namespace {

// Positions in a record.
constexpr int kCrKindAt = 8;
constexpr int kCrYearAt = 14;
constexpr int kCrTimeAt = 22;
constexpr int kCrServerAt = 38;
// Total and item fields overlap the header's date and time, so a position has a meaning only once
// the kind is known.
constexpr int kCrTotalAmountAt = 12;

// Writes what a record of whatever kind holds and returns the kind, on which the rest of the
// decoding depends.
qint64 beginCheckRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                        qint32 recNum, const QString& codeField, int codeAt)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Rec Num"), recNum);
    const qint64 kind = report.BcdNumFromBuf(Buf, Pos + kCrKindAt, 4, false);
    Table.setValue(QStringLiteral("Data Num"), kind);
    StoreReportField(Table, codeField, [&] { return report.BcdNumFromBuf(Buf, Pos + codeAt, 8, false); });
    return kind;
}

void storeCheckHeader(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                      sharp::CheckDate date)
{
    StoreReportField(Table, QStringLiteral("Date"), [&] {
        // The register's date is put together as text without a calendar check, so this branch
        // stores even a day the month lacks.
        if (date == sharp::CheckDate::Register)
            return sharp::RegisterDateAt(report, Buf, Pos + kCrYearAt);
        const qint64 year = 2000 + report.BcdNumFromBuf(Buf, Pos + kCrYearAt, 2, false);
        const qint64 month = report.BcdNumFromBuf(Buf, Pos + kCrYearAt + 2, 2, false);
        const qint64 day = report.BcdNumFromBuf(Buf, Pos + kCrYearAt + 4, 2, false);
        const QDate calendarDate{int(year), int(month), int(day)};
        // Thrown inside the field's callback, so only "Date" is left empty; time and server are
        // still stored.
        if (!calendarDate.isValid())
            throw EConvertError(QStringLiteral("%1/%2/%3 is not a date").arg(month).arg(day).arg(year));
        return base::localeProfile().dateText(calendarDate);
    });
    StoreReportField(Table, QStringLiteral("Time"),
                     [&] { return sharp::RegisterTimeAt(report, Buf, Pos + kCrTimeAt); });
    StoreReportField(Table, QStringLiteral("Server"),
                     [&] { return report.BcdNumFromBuf(Buf, Pos + kCrServerAt, 4, false); });
}

} // namespace

namespace sharp {

QString RegisterDateAt(const tEcrRptSharp& report, const QByteArray& Buf, int at)
{
    // The parts are not padded: the digits 030105 give "1/5/2003".
    return QStringLiteral("%1/%2/%3")
        .arg(report.BcdNumFromBuf(Buf, at + 2, 2, false))
        .arg(report.BcdNumFromBuf(Buf, at + 4, 2, false))
        .arg(2000 + report.BcdNumFromBuf(Buf, at, 2, false));
}

QString RegisterTimeAt(const tEcrRptSharp& report, const QByteArray& Buf, int at)
{
    return QStringLiteral("%1:%2")
        .arg(report.BcdNumFromBuf(Buf, at, 2, false))
        .arg(report.BcdNumFromBuf(Buf, at + 2, 2, false), 2, 10, QLatin1Char('0'));
}

void StoreCheckTotal(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at)
{
    // Ten digits 0000012500 are 12.5 here; the ten that follow count tenths, so 0000000030 is a
    // quantity of 3.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, at, 10, false), 3).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, at + 10, 10, false), 1).toDouble(); });
}

qint64 StoreCheckItemSale(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                          const CheckItemLayout& layout)
{
    const qint64 plu = report.BcdNumFromBuf(Buf, Pos + layout.pluAt, layout.pluDigits, false);
    StoreReportField(Table, QStringLiteral("PLU Num"), [&] { return plu; });
    // The quantity is rounded before it is used for the amount, so the stored row multiplies out.
    // With kCheckItem94 the digits 000150 are 1.50 and are kept as 2; 000250 are 2.50 and are kept
    // as 2 as well, since halves go to even.
    const base::Decimal quantity =
        *base::Decimal(report.BcdNumFromBuf(Buf, Pos + layout.quantityAt, layout.quantityDigits, false),
                       layout.quantityPlaces)
             .rescale(layout.keptQuantityPlaces);
    Table.setValue(QStringLiteral("Quantity"), quantity.toDouble());
    StoreReportField(Table, QStringLiteral("Amount"), [&] {
        const qint64 price = report.BcdNumFromBuf(Buf, Pos + layout.priceAt, layout.priceDigits, false);
        qint64 units = 0;
        // The product is checked because twelve price digits times a large quantity can exceed 64
        // bits, and signed overflow is undefined. The throw empties "Amount" alone; the PLU and
        // the quantity are already handled.
        if (__builtin_mul_overflow(price, quantity.units(), &units))
            throw EConvertError(QStringLiteral("the price times the quantity is too large"));
        // Units multiply and places add: a price of 1990 at three places times 2 at none is 3980
        // at three places, 3.98.
        base::Decimal amount(units, layout.pricePlaces + quantity.places());
        // A negative count of places means the exact product is kept, so rescaling must be skipped
        // for it.
        if (layout.amountPlaces >= 0)
            amount = *amount.rescale(layout.amountPlaces);
        return amount.toDouble();
    });
    return plu;
}

qint64 DecodeCheckRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                         qint32 recNum, const CheckSteps& steps, db::Table* plus)
{
    const qint64 kind =
        beginCheckRecord(report, Table, Buf, Pos, recNum, QString::fromLatin1(steps.codeField), steps.codeAt);
    // A kind that matches no branch still gets a row, with the common fields only. The same holds
    // for an item when the report has no item layout.
    if (kind == kCheckHeader) {
        storeCheckHeader(report, Table, Buf, Pos, steps.date);
    } else if (kind == kCheckTotal) {
        StoreCheckTotal(report, Table, Buf, Pos + kCrTotalAmountAt);
    } else if (kind == kCheckItem && steps.item != nullptr) {
        const qint64 plu = StoreCheckItemSale(report, Table, Buf, Pos, *steps.item);
        if (steps.namesItems)
            Table.setValue(
                QStringLiteral("PLU Desc"),
                LookUpText(plus, plu, QStringLiteral("Price Name 1")).value_or(QStringLiteral("Undefined")));
    }
    return kind;
}

db::TableDef CheckTableDef(std::initializer_list<const char*> codeFields, std::span<const FieldSpec> more,
                           const char* key)
{
    using db::FieldKind;
    static constexpr FieldSpec kCheckFields[] = {
        {"Data Num", FieldKind::LongInt}, {"Date", FieldKind::Alpha, 10},  {"Time", FieldKind::Alpha, 5},
        {"Server", FieldKind::LongInt},   {"PLU Num", FieldKind::LongInt}, {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // The order of insertion is the order of the fields in the table: poll and record number, the
    // check's codes, the shared fields, then the family's own.
    std::vector<FieldSpec> fields{{"Poll Id", FieldKind::LongInt, 0, true}, {"Rec Num", FieldKind::LongInt}};
    for (const char* code : codeFields)
        fields.push_back({code, FieldKind::LongInt});
    fields.insert(fields.end(), std::begin(kCheckFields), std::end(kCheckFields));
    fields.insert(fields.end(), more.begin(), more.end());
    const IndexSpec index[] = {{"", key, true}};
    return buildTableDef(fields, index);
}

} // namespace sharp
