/*
 * Adapts the 750 report base to the 450, taking the block size and the number of widths from
 * tEcrPrgSharp450 so that reports and programs stay in step. For a poll, PollZCounterField()
 * passes the report's name and the chosen area to ZCounterField450(), which picks the counter
 * field.
 */
#include "models/sharp450/tecr_rpt_sharp450.h"

#include "models/sharp450/tecr_prg_sharp450.h"

KV_DEFINE_OBJECT(tEcrRptSharp450)

namespace {

constexpr int kOptArea450 = 1;

} // namespace

QString tEcrRptSharp450::GetOptFrmClass() const
{
    return QString::fromLatin1(kOptionFormClass);
}

// Starts from the 750 report policy and replaces one number, so a change to that policy reaches
// the 450 reports too.
sharp::FramingPolicy tEcrRptSharp450::Framing() const
{
    sharp::FramingPolicy policy = tEcrRptSharp750::Framing();
    policy.allocWidths = tEcrPrgSharp450::kAllocWidths;
    return policy;
}

qint32 tEcrRptSharp450::BlockChars() const
{
    return tEcrPrgSharp450::kBlockChars;
}

bool tEcrRptSharp450::NeedsProgramsReadBefore() const
{
    return true;
}

// "Hourly" gives "Hourly Z1" for area 0 and nothing for area 1; "Daily" gives "Daily Z2" for area
// 1 only. The PLU and cashier reports use one counter for both areas. Names must match exactly,
// case included; an unlisted name or another area gives an empty string.
QString tEcrRptSharp450::ZCounterField450(const QString& reportName, qint32 area)
{
    const auto byArea = [area](const char* area1, const char* area2) {
        const char* field = area == 0 ? area1 : area == 1 ? area2 : nullptr;
        return field != nullptr ? QString::fromLatin1(field) : QString();
    };
    if (reportName == QLatin1String("Department/Trans Z Out"))
        return byArea("General Z1", "General Z2");
    if (reportName == QLatin1String("Hourly"))
        return byArea("Hourly Z1", nullptr);
    if (reportName == QLatin1String("PLU") || reportName == QLatin1String("PLU By Dept"))
        return byArea("PLU Z", "PLU Z");
    if (reportName == QLatin1String("Cashier"))
        return byArea("Cashier Z", "Cashier Z");
    if (reportName == QLatin1String("PBLU"))
        return byArea("PBLU Z1", nullptr);
    if (reportName == QLatin1String("Daily"))
        return byArea(nullptr, "Daily Z2");
    return {};
}

QString tEcrRptSharp450::PollZCounterField() const
{
    return ZCounterField450(RptName(), GetIntOpt(kOptArea450));
}

QString tEcrRptSharp450::PollRegisterText() const
{
    return QStringLiteral("Stand Alone Register");
}
