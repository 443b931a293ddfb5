/*
 * Supplies what sets the 410 and 420 reports apart from the 750 report base: their constants,
 * their framing and the counter field a Z poll is numbered from. PollZCounterField takes the
 * report's name and its area option to ZCounterField410, which searches one rule table and can
 * also be asked without a report object.
 */
#include "models/sharp410/tecr_rpt_sharp410.h"

#include "models/common/report_family.h"
#include "models/sharp410/report_family.h"
#include "models/sharp410/tecr_prg_sharp410.h"

KV_DEFINE_OBJECT(tEcrRptSharp410)

namespace {

constexpr int kOptArea410 = 1;
constexpr int kEitherArea = -1;

// The registers' daily report is "Daily Net" and their second-ROM PLU report "PLU/UPC": their Z
// polls count on "Daily Z2" and "PLU Z" as the daily and PLU reports do, never on 0.
constexpr tEcrRptSharp410::ZCounterRule kZCounterRules410[] = {
    {"Department/Trans Z Out", 0, "General Z1"},
    {"Department/Trans Z Out", 1, "General Z2"},
    {"Hourly", 0, "Hourly Z1"},
    {"PLU", kEitherArea, "PLU Z"},
    {"PLU/UPC", kEitherArea, "PLU Z"},
    {"Cashier", kEitherArea, "Cashier Z"},
    {"PBLU", 0, "PBLU Z1"},
    {"Daily", 1, "Daily Z2"},
    {"Daily Net", 1, "Daily Z2"},
};

} // namespace

std::span<const sharp::ReportConstants> tEcrRptSharp410::FamilyTable() const
{
    return sharp410::ReportFamily();
}

QString tEcrRptSharp410::GetOptFrmClass() const
{
    const sharp::ReportConstants* row = Constants();
    return QString::fromLatin1(row != nullptr ? row->optionForm : kOptionFormClass);
}

sharp::FramingPolicy tEcrRptSharp410::Framing() const
{
    // Starts from the 750's policy, so a change there reaches these reports too, except for the
    // number of widths.
    sharp::FramingPolicy policy = tEcrRptSharp750::Framing();
    policy.allocWidths = tEcrPrgSharp410::kAllocWidths;
    return policy;
}

qint32 tEcrRptSharp410::BlockChars() const
{
    return tEcrPrgSharp410::kBlockChars;
}

bool tEcrRptSharp410::NeedsProgramsReadBefore() const
{
    return true;
}

std::span<const tEcrRptSharp410::ZCounterRule> tEcrRptSharp410::ZCounterRules()
{
    return kZCounterRules410;
}

QString tEcrRptSharp410::ZCounterField410(const QString& reportName, qint32 area)
{
    // Names must match exactly, case included, and the first match wins. A rule for either area
    // still accepts just 0 and 1: "PLU" with area 1 gives "PLU Z", while "PLU" with area 2 and
    // "Hourly" with area 1 give an empty string.
    for (const ZCounterRule& rule : kZCounterRules410)
        if (reportName == QLatin1String(rule.report) && (rule.area == kEitherArea ? area == 0 || area == 1 : rule.area == area))
            return QString::fromLatin1(rule.field);
    return {};
}

QString tEcrRptSharp410::PollZCounterField() const
{
    return ZCounterField410(RptName(), GetIntOpt(kOptArea410));
}

QString tEcrRptSharp410::PollRegisterText() const
{
    return QStringLiteral("Stand Alone Register");
}
