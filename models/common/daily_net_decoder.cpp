/*
 * Decodes one fixed-width daily net record into the row the caller has pending, and defines the
 * table that holds such rows. The decoder neither opens nor posts the row and does not set "Poll
 * Id", so both are left to the caller.
 */
#include "models/common/daily_net_decoder.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <QDate>

namespace sharp {

void DecodeDailyNet(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 day)
{
    Table.setValue(QStringLiteral("Day"), day);
    StoreReportField(Table, QStringLiteral("Date"), [&] {
        // The year is always taken as 2000 to 2099: digits 240229 give 29 February 2024, while
        // 230229 fail the validity check.
        const qint64 year = 2000 + report.BcdNumFromBuf(Buf, Pos, 2, false);
        const qint64 month = report.BcdNumFromBuf(Buf, Pos + 2, 2, false);
        const qint64 dayOfMonth = report.BcdNumFromBuf(Buf, Pos + 4, 2, false);
        const QDate date{int(year), int(month), int(dayOfMonth)};
        // Thrown inside the callback so that StoreReportField deals with it and the amount and
        // quantity are still decoded.
        if (!date.isValid())
            throw EConvertError(QStringLiteral("%1/%2/%3 is not a date").arg(month).arg(dayOfMonth).arg(year));
        return date;
    });
    // Two decimals turn cents into currency units: 12345 becomes 123.45. The ten digits end at
    // offset 16, where the quantity starts.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 6, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 16, 6, true)); });
}

db::TableDef DailyNetTableDef(const char* key)
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Day", db::FieldKind::LongInt},
        {"Date", db::FieldKind::Date},
        {"Amount", db::FieldKind::Money},
        {"Quantity", db::FieldKind::Number},
    };
    const IndexSpec indexes[] = {{"", key, true}};
    return buildTableDef(kFields, indexes);
}

} // namespace sharp
