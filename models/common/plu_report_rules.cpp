/*
 * Chooses the parameter text of a PLU report request from the field widths in the register's file
 * allocation, carries that choice along as text lines, counts price levels over a poll and values
 * stock. Read fills a layout, Notes writes it out and UseNotes restores it, so both must spell the
 * labels alike. The level counter keeps its state from record to record and needs Restart before a
 * new poll.
 */
#include "models/common/plu_report_rules.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/decimal.h"
#include "platform/base/rounding.h"

namespace {

// The register's PLU file, and its fields of the item code and the names (widths in bytes).
constexpr qint64 kPluLayoutFile = 17;
constexpr int kPluLayoutCodeField = 3;
constexpr int kPluLayoutNamesField = 4;
constexpr qint64 kPluLayoutShortCodeBytes = 3;
constexpr qint64 kPluLayoutOneNameBytes = 16;

} // namespace

namespace sharp {

PluFileLayout PluFileLayout::Read(const tEcrRpt& report, const char* allocClass, bool area2)
{
    PluFileLayout layout;
    if (const std::optional<AllocEntry> row =
            tEcrPrgSharpFileAlloc::EntryOf(report.Owner(), allocClass, kPluLayoutFile)) {
        layout.allocated = true;
        // The comparison is strict: a code field of 3 bytes stays short, one of 4 is long.
        layout.longLayout = row->fieldBytes[kPluLayoutCodeField] > kPluLayoutShortCodeBytes;
        layout.namePerLevel = row->fieldBytes[kPluLayoutNamesField] > kPluLayoutOneNameBytes;
    }
    if (area2)
        layout.code3 = layout.longLayout ? "018001800180" : "008000800080";
    else
        layout.code3 = layout.longLayout ? "010001000100" : "010001000180";
    return layout;
}

QStringList PluFileLayout::Notes() const
{
    return {QStringLiteral("Long Layout: %1").arg(longLayout ? 1 : 0),
            QStringLiteral("Name Per Level: %1").arg(namePerLevel ? 1 : 0),
            QStringLiteral("PLU File Allocated: %1").arg(allocated ? 1 : 0),
            QStringLiteral("Code3: %1").arg(QString::fromLatin1(code3))};
}

void PluFileLayout::UseNotes(const QStringList& lines)
{
    const auto flag = [&](const char* name, bool& value) {
        // A note with any text but "1" turns the flag off.
        if (const std::optional<QString> note = RequestNote(lines, QString::fromLatin1(name)))
            value = *note == QLatin1String("1");
    };
    flag("Long Layout", longLayout);
    flag("Name Per Level", namePerLevel);
    flag("PLU File Allocated", allocated);
    if (const std::optional<QString> note = RequestNote(lines, QStringLiteral("Code3")))
        code3 = note->toLatin1();
}

void PriceLevelCount::Restart(qint64 startCode)
{
    m_previous = startCode;
    m_level = 1;
}

qint32 PriceLevelCount::Next(qint64 code, bool repeatOpens, bool keepPrevious)
{
    // After Restart(-1), codes 5, 9, 9, 3 give levels 1, 1, 1, 2, or 1, 1, 2, 3 with
    // `repeatOpens`.
    if (code < m_previous || (repeatOpens && code == m_previous))
        ++m_level;
    if (!keepPrevious)
        m_previous = code;
    return m_level;
}

double StockValue(double price, bool negative, qint64 stock, int stockPlaces)
{
    // Rounding to whole cents first keeps binary noise out of the product: 1.10 with stock 2500 in
    // thousandths is 110 * 2500 = 275000, which at 5 places is 2.75.
    qint64 cents = base::roundHalfEven(price * 100.0);
    if (negative)
        cents = -cents;
    return base::Decimal(cents * stock, 2 + stockPlaces).toDouble();
}

} // namespace sharp
