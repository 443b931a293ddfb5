/*
 * Adapts the 750's reports to the 520, with its own header allocation, report family, text rule
 * and option form. It also picks the counter field that goes with a report, from the report's name
 * and the area option.
 */
#include "models/sharp520/tecr_rpt_sharp520.h"

#include "core/model/sharp/codec_guard.h"
#include "core/model/sharp/hex_text.h"
#include "models/sharp520/report_classes.h"
#include "models/sharp520/tecr_prg_sharp520.h"

KV_DEFINE_OBJECT(tEcrRptSharp520)
KV_DEFINE_OBJECT(tEcrRptSharp530)

namespace {

// Option 1: the area (0 area 1, 1 area 2).
constexpr int kOptArea520 = 1;

} // namespace

sharp::FramingPolicy tEcrRptSharp520::Framing() const
{
    // Copies the 750's policy and replaces just the allocation, so other changes to that policy
    // carry over.
    sharp::FramingPolicy policy = tEcrRptSharp750::Framing();
    policy.allocWidths = tEcrPrgSharp520::kAllocWidths;
    return policy;
}

QString tEcrRptSharp520::GetOptFrmClass() const
{
    // A report without a row of constants falls back to the general option form.
    const sharp::ReportConstants* row = Constants();
    return QString::fromLatin1(row != nullptr ? row->optionForm : tEcrRptSharp::kOptionFormClass);
}

std::span<const sharp::ReportConstants> tEcrRptSharp520::FamilyTable() const
{
    return sharp520::ReportFamily();
}

QByteArray tEcrRptSharp520::StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const
{
    return sharp::detail::guarded([&] { return sharp::StrFromBuf(Buf, Pos, MaxLen, sharp::TextRule::Tilde); });
}

// Names must match exactly, case included; an unlisted report gives an empty string. The area
// matters for "Transactions" alone: 0 gives "General Z1", 1 "General Z2", another value an empty
// string. "Hourly" gives "Hourly Z1" in either area.
QString tEcrRptSharp520::ZCounterField520(const QString& reportName, qint32 area)
{
    struct Counter
    {
        const char* report;
        const char* field;
    };
    static constexpr Counter kCounters[] = {
        {"Daily Net", "Daily Z2"},     {"PBLU", "PBLU Z1"},    {"PLU/UPC", "PLU Z1"}, {"PLU/UPC By Dept", "PLU Z1"},
        {"Hourly", "Hourly Z1"},       {"Server", "Server Z1"},
    };
    for (const Counter& counter : kCounters)
        if (reportName == QLatin1String(counter.report))
            return QString::fromLatin1(counter.field);
    if (reportName == QLatin1String("Transactions"))
        return area == 0 ? QStringLiteral("General Z1") : area == 1 ? QStringLiteral("General Z2") : QString();
    return {};
}

QString tEcrRptSharp520::PollZCounterField() const
{
    return ZCounterField520(RptName(), GetIntOpt(kOptArea520));
}
