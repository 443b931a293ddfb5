/*
 * Stores the blocks of a 550 report poll and presents the result, leaving to the 750 base what the
 * two models share. Block 1 is read as a header and entered in the poll index; later blocks go to
 * the base, which makes rows of them. The constants come from the family table, and a class
 * without an entry there falls back to defaults.
 */
#include "models/sharp550/tecr_rpt_sharp550.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/report_presentation.h"
#include "models/sharp550/report_family.h"
#include "models/sharp550/tecr_prg_sharp550.h"

KV_DEFINE_OBJECT(tEcrRptSharp550)

namespace {

constexpr int kOptArea550 = 1;

} // namespace

std::span<const sharp::ReportConstants> tEcrRptSharp550::FamilyTable() const
{
    return sharp550::ReportFamily();
}

QString tEcrRptSharp550::GetOptFrmClass() const
{
    const sharp::ReportConstants* row = Constants();
    return QString::fromLatin1(row != nullptr ? row->optionForm : kOptionForm550Class);
}

sharp::FramingPolicy tEcrRptSharp550::Framing() const
{
    // Starts from the 750 report's policy, not from tEcrPrgSharp550::Policy(), so a change to the
    // program policy doesn't reach the reports.
    sharp::FramingPolicy policy = tEcrRptSharp750::Framing();
    policy.allocWidths = tEcrPrgSharp550::kAllocWidths;
    return policy;
}

qint32 tEcrRptSharp550::BlockChars() const
{
    return tEcrPrgSharp550::kBlockChars;
}

void tEcrRptSharp550::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() == 1) {
        ReadAllocHeader(Buf);
        BufToAllPoll(Table, Buf);
        return;
    }
    tEcrRptSharp750::BufToTbl(Table, Buf);
}

QString tEcrRptSharp550::ZCounterField550(const QString& reportName, qint32 area)
{
    struct Counter
    {
        const char* report;
        qint32 area;
        const char* field;
    };
    static constexpr Counter kCounters[] = {
        {"Hourly Totalizer", 0, "Hourly Z1"},
        {"PLU", 0, "PLU Z1"},
        {"Cashier", 0, "Cashier Z1"},
        {"Daily Net Totalizer", 1, "Daily Net Z2"},
        {"Department And Transaction Z", 0, "General Z1"},
        {"Department And Transaction Z", 1, "General Z2"},
    };
    // Name and area must both match: "Department And Transaction Z" with area 1 gives "General
    // Z2", while "PLU" with area 1 finds nothing and gives an empty string.
    for (const Counter& counter : kCounters)
        if (reportName == QLatin1String(counter.report) && area == counter.area)
            return QString::fromLatin1(counter.field);
    return {};
}

QString tEcrRptSharp550::PollZCounterField() const
{
    return ZCounterField550(RptName(), GetIntOpt(kOptArea550));
}

void tEcrRptSharp550::PresentWithProgram(bool Print, qint32 PollId, const char* programClass,
                                         const std::function<void(TQrEcrRpt&, db::Table*)>& hand)
{
    tEcrPrg* prg = tEcr::FindPrgByClass(Owner(), programClass);
    // Closes the table when the function is left, by return or by exception. It is declared before
    // OpenTable is called, so it also covers a failure there.
    struct Closer
    {
        tEcrPrg* prg;
        ~Closer()
        {
            if (prg != nullptr)
                prg->CloseTable();
        }
    } closer{prg};
    db::Table* table = prg != nullptr ? &prg->OpenTable() : nullptr;
    sharp::PresentPrintout(*this, GetRptFormClass(), false, Print, PollId,
                           [&hand, table](TQrEcrRpt& printout) { hand(printout, table); });
}
