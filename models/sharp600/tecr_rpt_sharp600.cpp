/*
 * Adapts the 750's reports to the 600: the allocation width of the transfer, the report family,
 * the option form, the columns for consolidation and the texts stored with a poll. What differs by
 * report is looked up in tables, by class name for the consolidation lists and by report name for
 * the Z counter.
 */
#include "models/sharp600/tecr_rpt_sharp600.h"

#include "comm/link/report_request.h"
#include "core/model/sharp/codec_guard.h"
#include "core/model/sharp/hex_text.h"
#include "models/common/report_family.h"
#include "models/sharp600/report_classes.h"
#include "models/sharp600/tecr_prg_sharp600.h"

KV_DEFINE_OBJECT(tEcrRptSharp600)

namespace {

// Option 1: the area (0 area 1, 1 area 2).
constexpr int kOptArea = 1;

} // namespace

// Starts from the 750's policy and changes the allocation alone, so the other framing rules follow
// the 750.
sharp::FramingPolicy tEcrRptSharp600::Framing() const
{
    sharp::FramingPolicy policy = tEcrRptSharp750::Framing();
    policy.allocWidths = tEcrPrgSharp600::kAllocWidths;
    return policy;
}

std::span<const sharp::ReportConstants> tEcrRptSharp600::FamilyTable() const
{
    return sharp600::ReportFamily();
}

// A report without a row of constants gets the 600's general option form.
QString tEcrRptSharp600::GetOptFrmClass() const
{
    const sharp::ReportConstants* row = Constants();
    return QString::fromLatin1(row != nullptr ? row->optionForm : kOptionFormClass600);
}

// No value means that the class has no row, which a caller can tell from a list that is empty.
std::optional<QStringList> tEcrRptSharp600::SQLGroupList() const
{
    const sharp600::ConsolidationLists* lists = sharp600::FindConsolidationLists(ClassName());
    return lists != nullptr ? std::optional<QStringList>(lists->group) : std::nullopt;
}

std::optional<QStringList> tEcrRptSharp600::SQLFieldsList() const
{
    const sharp600::ConsolidationLists* lists = sharp600::FindConsolidationLists(ClassName());
    return lists != nullptr ? std::optional<QStringList>(lists->fields) : std::nullopt;
}

std::optional<QStringList> tEcrRptSharp600::SQLSumFieldsList() const
{
    const sharp600::ConsolidationLists* lists = sharp600::FindConsolidationLists(ClassName());
    return lists != nullptr ? std::optional<QStringList>(lists->sum) : std::nullopt;
}

QByteArray tEcrRptSharp600::StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const
{
    return sharp::detail::guarded([&] { return sharp::StrFromBuf(Buf, Pos, MaxLen, sharp::TextRule::Tilde); });
}

// Choice 0 is the stand-alone register, 1 is all registers, and from 2 on the number is one less:
// choices 2 and 5 give 1 and 4, each followed by three blanks. With nothing chosen the text is
// that of the stand-alone register.
QString tEcrRptSharp600::RegisterText(const std::array<qint64, 4>& choices)
{
    QString text;
    for (int n = 0; n < 256; ++n) {
        if (!sharp::isChosen(choices, n))
            continue;
        if (n == 0)
            text = QStringLiteral("Stand Alone Register");
        else if (n == 1)
            text = QStringLiteral("All Registers");
        else
            text += QString::number(n - 1) + QStringLiteral("   ");
    }
    return text.isEmpty() ? QStringLiteral("Stand Alone Register") : text;
}

// The PLU/UPC reports share one counter whatever the area, and three others have none and give a
// null string. The rest follow the inherited rule, which takes the area into account.
QString tEcrRptSharp600::ZCounterField600(const QString& reportName, qint32 area)
{
    if (reportName == QLatin1String("PLU/UPC") || reportName == QLatin1String("PLU/UPC By Dept"))
        return QStringLiteral("PLU");
    if (reportName == QLatin1String("Drive Thru") || reportName == QLatin1String("PLU")
        || reportName == QLatin1String("PLU By Dept"))
        return {};
    return ZCounterField(reportName, area);
}

bool tEcrRptSharp600::ZCounterFailureFailsPoll() const
{
    return true;
}

QString tEcrRptSharp600::PollZCounterField() const
{
    return ZCounterField600(RptName(), GetIntOpt(kOptArea));
}

// Four words of 64 flags make the 256 choices RegisterText goes through.
QString tEcrRptSharp600::PollRegisterText() const
{
    return RegisterText({GetCompOpt(0), GetCompOpt(1), GetCompOpt(2), GetCompOpt(3)});
}
