/*
 * Decodes one hourly record into a row, naming its period on the clock the machine's preset
 * chooses. The first record of a poll reads that choice into m_twelveHour and the later ones reuse
 * it, so a poll must be decoded from record 1 on. The Poll Id column is not written here.
 */
#include "models/common/hourly_decoder.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/half_hour_periods.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

namespace sharp {

HourlyDecoder::HourlyDecoder(QByteArray presetClass, QString clockField)
    : m_preset(std::move(presetClass)), m_clockField(std::move(clockField))
{
}

void HourlyDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum)
{
    if (recNum == 1) {
        const std::optional<qint64> clock = IntegerOfRow(m_preset.table(report), 1, m_clockField);
        if (!clock.has_value())
            NoteImportProblem(QStringLiteral("Hourly: no preset options; periods named on the 24-hour clock"));
        // A missing preset counts as 0, which also replaces a 12-hour choice left from an earlier
        // poll.
        m_twelveHour = clock.value_or(0) != 0;
    }
    const qint64 period = report.BcdNumFromBuf(Buf, Pos, 2, false);
    Table.setValue(QStringLiteral("Hour"), period);
    // The exception for a bad period is raised inside the field's own store step, so the amount
    // and quantity after it are still stored.
    StoreReportField(Table, QStringLiteral("Descriptor"), [&] {
        const std::optional<QString> text = HalfHourPeriodText(period, m_twelveHour);
        if (!text.has_value())
            throw EConvertError(QStringLiteral("period %1 is no half hour of the day").arg(period));
        return *text;
    });
    // Signed cents: 12345 is stored as 123.45.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 2, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 12, 6, true)); });
}

db::TableDef HourlyDecoder::TableDef(int textChars)
{
    // Unlike the index list this array cannot be static constexpr, because the descriptor's width
    // comes from the argument.
    const FieldSpec fields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Hour", db::FieldKind::LongInt},
        {"Descriptor", db::FieldKind::Alpha, textChars},
        {"Amount", db::FieldKind::Money},
        {"Quantity", db::FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Hour", true}};
    return buildTableDef(fields, kIndexes);
}

} // namespace sharp
