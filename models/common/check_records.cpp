#include "models/common/check_records.h"

#include "core/model/polls/report_import.h"
#include "models/sharp750/drive_thru_glu_reports.h"
#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"

#include <QDate>

namespace {

// Positions in a record.
constexpr int kCrKindAt = 8;
constexpr int kCrYearAt = 14;
constexpr int kCrServerAt = 38;

} // namespace

namespace sharp {

qint64 BeginCheckRecord(const tEcrRptSharp750& report, db::Table& Table, const QByteArray& Buf, int Pos, int RecIndex,
                        const QString& codeField, int codeAt)
{
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    Table.setValue(QStringLiteral("Rec Num"), report.RecordNumber(RecIndex));
    const qint64 kind = report.BcdNumFromBuf(Buf, Pos + kCrKindAt, 4, false);
    Table.setValue(QStringLiteral("Data Num"), kind);
    StoreReportField(Table, codeField, [&] { return report.BcdNumFromBuf(Buf, Pos + codeAt, 8, false); });
    return kind;
}

void StoreCheckHeader(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, CheckDate date)
{
    StoreReportField(Table, QStringLiteral("Date"), [&] {
        if (date == CheckDate::Register)
            return sharp750::CheckHeaderDate(report, Buf, Pos);
        const qint64 year = 2000 + report.BcdNumFromBuf(Buf, Pos + kCrYearAt, 2, false);
        const qint64 month = report.BcdNumFromBuf(Buf, Pos + kCrYearAt + 2, 2, false);
        const qint64 day = report.BcdNumFromBuf(Buf, Pos + kCrYearAt + 4, 2, false);
        const QDate calendarDate{int(year), int(month), int(day)};
        if (!calendarDate.isValid())
            throw EConvertError(QStringLiteral("%1/%2/%3 is not a date").arg(month).arg(day).arg(year));
        return base::localeProfile().dateText(calendarDate);
    });
    StoreReportField(Table, QStringLiteral("Time"), [&] { return sharp750::CheckHeaderTime(report, Buf, Pos); });
    StoreReportField(Table, QStringLiteral("Server"),
                     [&] { return report.BcdNumFromBuf(Buf, Pos + kCrServerAt, 4, false); });
}

qint64 StoreCheckItemSale(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                          const CheckItemLayout& layout)
{
    const qint64 plu = report.BcdNumFromBuf(Buf, Pos + layout.pluAt, 6, false);
    StoreReportField(Table, QStringLiteral("PLU Num"), [&] { return plu; });
    // Hundredths of a unit on the register; the check counts whole units, halves to even.
    const qint64 quantity =
        base::Decimal(report.BcdNumFromBuf(Buf, Pos + layout.quantityAt, layout.quantityDigits, false), 2)
            .rescale(0)
            ->units();
    Table.setValue(QStringLiteral("Quantity"), double(quantity));
    StoreReportField(Table, QStringLiteral("Amount"), [&] {
        return base::Decimal(report.BcdNumFromBuf(Buf, Pos + layout.priceAt, layout.priceDigits, false) * quantity, 3)
            .toDouble();
    });
    return plu;
}

} // namespace sharp
