#include "models/sharp750/grand_totals.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "models/sharp750/trans_report.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750GT)
KV_DEFINE_OBJECT(tEcrPrgSharp750GTCurnt)
KV_DEFINE_OBJECT(tEcrPrgSharp750GTCnsldt)

const ProgramSpec& tEcrPrgSharp750GT::Spec() const
{
    static constexpr ProgramSpec kSpec{.recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp750GT"};
    return kSpec;
}

// Each total is thirteen digits of cents and a sign character; characters 42 to 69 carry
// nothing.
const sharp::RecordLayout& tEcrPrgSharp750GT::Layout() const
{
    // The sign character: "D" negative, any other positive.
    constexpr sharp::SignRule kSign = sharp::SignRule::NegativeD;
    static constexpr sharp::RecordField kFields[] = {
        signedBcd("GT #", FieldKind::Money, 0, 14, 2, kSign).times(3, 14),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750GTCurnt::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 196, .name = "Grand Totals, Current", .recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp750GT"};
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp750GTCnsldt::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 198, .name = "Grand Totals, Consolidated", .recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp750GT"};
    return kSpec;
}

void tEcrPrgSharp750GTCnsldt::AfterFileToTbl(const QString& workFile)
{
    tEcrPrgSharp750GT::AfterFileToTbl(workFile);
    completeConsolidatedPoll();
}

void tEcrPrgSharp750GTCnsldt::completeConsolidatedPoll()
{
    // The model's own transactions report, as its financial map names it (a 3301's is neither
    // the 3300's nor the 750's); the 750's for a model without one.
    QString reportClass = Owner() != nullptr ? Owner()->GetFnclRptFields().rptClass : QString();
    if (reportClass.isEmpty())
        reportClass = QStringLiteral("tEcrRptSharp750Trans");
    ConsolidatedTotalRows rows{reportClass, {QStringLiteral("Function")}, {}};
    for (int n = 1; n <= 3; ++n)
        rows.keysOfTotal.push_back({tEcrRptSharp750Trans::kFirstGrandTotalFunction - 1 + n});
    CompleteConsolidatedPoll(*this, rows);
}
