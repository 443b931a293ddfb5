/*
 * Decodes one record of four signed totals for two programs that share a layout and a form. The
 * common parent holds the layout, and its children differ in program code and name. The
 * consolidated child does one thing more: once a receive has filled its table, it passes the
 * totals on to a transactions poll.
 */
#include "models/sharp770/grand_total_tables.h"

#include "models/common/consolidated_totals.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770GT)
KV_DEFINE_OBJECT(tEcrPrgSharp770GTCurnt)
KV_DEFINE_OBJECT(tEcrPrgSharp770GTCnsldt)

const ProgramSpec& tEcrPrgSharp770GT::Spec() const
{
    static constexpr ProgramSpec kSpec{.recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp770GT"};
    return kSpec;
}

// Each total is thirteen digits of cents and a sign character; characters 56 to 69 are the
// register's own and come back as received.
const sharp::RecordLayout& tEcrPrgSharp770GT::Layout() const
{
    // The sign character: "B" or "D" negative, any other positive.
    constexpr sharp::SignRule kSign = sharp::SignRule::NegativeBOrD;
    // The field repeats every 14 characters, at 0, 14, 28 and 42, so "GT 3" is read from 28 to 41
    // and the last total ends at 55.
    static constexpr sharp::RecordField kFields[] = {
        signedBcd("GT #", FieldKind::Money, 0, 14, 2, kSign).times(kTotals, 14),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp770GTCurnt::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 196, .name = "Grand Totals, Current", .recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp770GT"};
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp770GTCnsldt::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 198, .name = "Grand Totals, Consolidated", .recordSize = 70,
                                       .caps = 6, .form = "TfrmEcrPrgSharp770GT"};
    return kSpec;
}

void tEcrPrgSharp770GTCnsldt::AfterFileToTbl(const QString& workFile)
{
    // The parent's step comes first, so the poll is completed only after that step has returned
    // without an exception.
    tEcrPrgSharp770GT::AfterFileToTbl(workFile);
    ConsolidatedTotalRows rows{QString::fromLatin1(kTransReportClass),
                               {QStringLiteral("Label"), QStringLiteral("Function")},
                               {}};
    // Total n is paired with label n and function 995 + n: total 1 gives {1, 996} and total 4
    // gives {4, 999}.
    for (int n = 1; n <= kTotals; ++n)
        rows.keysOfTotal.push_back({n, kFirstGrandTotalFunction - 1 + n});
    CompleteConsolidatedPoll(*this, rows);
}
