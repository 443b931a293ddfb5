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

const sharp::ReportConstants* tEcrRptSharp410::Constants() const
{
    if (m_constantsOf != &ClassType()) {
        m_constants = sharp::FindReportConstants(ClassName(), sharp410::ReportFamily());
        m_constantsOf = &ClassType();
    }
    return m_constants;
}

QString tEcrRptSharp410::GetOptFrmClass() const
{
    const sharp::ReportConstants* row = Constants();
    return QString::fromLatin1(row != nullptr ? row->optionForm : kOptionFormClass);
}

QString tEcrRptSharp410::GetRptName() const
{
    const sharp::ReportConstants* row = Constants();
    return row != nullptr ? QString::fromLatin1(row->rptName) : tEcrRptSharp750::GetRptName();
}

qint32 tEcrRptSharp410::GetRptCode() const
{
    const sharp::ReportConstants* row = Constants();
    return row != nullptr ? sharp::RptCodeOf(*row, *this) : tEcrRptSharp750::GetRptCode();
}

QByteArray tEcrRptSharp410::GetRjeCode() const
{
    const sharp::ReportConstants* row = Constants();
    return row != nullptr ? sharp::RjeCodeOf(*row, *this) : tEcrRptSharp750::GetRjeCode();
}

QByteArray tEcrRptSharp410::GetCode3() const
{
    const sharp::ReportConstants* row = Constants();
    return row != nullptr ? sharp::Code3Of(*row, *this) : tEcrRptSharp750::GetCode3();
}

qint32 tEcrRptSharp410::GetPrgRecSize() const
{
    const sharp::ReportConstants* row = Constants();
    return row != nullptr ? sharp::RecordSizeOf(*row, *this) : tEcrRptSharp750::GetPrgRecSize();
}

QString tEcrRptSharp410::GetTableName() const
{
    const sharp::ReportConstants* row = Constants();
    return row != nullptr ? sharp::TableNameOfPath(QString::fromLatin1(row->tablePath))
                          : tEcrRptSharp750::GetTableName();
}

QString tEcrRptSharp410::GetRptFormClass() const
{
    const sharp::ReportConstants* row = Constants();
    return row != nullptr ? QString::fromLatin1(row->printout) : tEcrRptSharp750::GetRptFormClass();
}

sharp::FramingPolicy tEcrRptSharp410::Framing() const
{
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
