/*
 * Describes the 550's grand totals and Z counters as received records. The two grand-total
 * programs inherit one layout and replace only the code and name of the spec. The consolidated one
 * also acts after a receive: once its own row is stored, it hands the totals on to the waiting
 * transaction report.
 */
#include "models/sharp550/counter_tables.h"

#include "models/common/consolidated_totals.h"

using namespace sharp;
using db::FieldKind;
using sharp::ProgramSpec;

KV_DEFINE_OBJECT(tEcrPrgSharp550GTBase)
KV_DEFINE_OBJECT(tEcrPrgSharp550CurrentGT)
KV_DEFINE_OBJECT(tEcrPrgSharp550ConsolidationGT)
KV_DEFINE_OBJECT(tEcrPrgSharp550CurrentZ)

namespace {

// Received and maintained, never sent.
constexpr ProgramSpec grandTotal550Spec(qint32 code, const char* name)
{
    // The size is four totals of 14 characters, so it must change together with the layout and
    // kTotals.
    return {.code = code, .name = name, .recordSize = 56, .caps = 6, .form = "TfrmEcrPrgSharp550GT"};
}

} // namespace

const ProgramSpec& tEcrPrgSharp550GTBase::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotal550Spec(0, "Undefined");
    return kSpec;
}

// Each total is thirteen digits of cents and its sign character.
const sharp::RecordLayout& tEcrPrgSharp550GTBase::Layout() const
{
    // The sign character: "B" or "D" negative, any other positive.
    constexpr sharp::SignRule kSign = sharp::SignRule::NegativeBOrD;
    // The repeat puts "GT 1", "GT 2" and "GT 3" at 0, 14 and 28, and "Train GT" follows at 42 and
    // ends at 56. Digits ending in 12345 with the sign "D" read as -123.45.
    static constexpr sharp::RecordField kFields[] = {
        signedBcd("GT #", FieldKind::Money, 0, 14, 2, kSign).times(3, 14),
        signedBcd("Train GT", FieldKind::Money, 42, 14, 2, kSign),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550CurrentGT::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotal550Spec(196, "Current GT");
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp550ConsolidationGT::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotal550Spec(198, "Consolidation GT");
    return kSpec;
}

void tEcrPrgSharp550ConsolidationGT::AfterFileToTbl(const QString& workFile)
{
    // The base call comes first because the completion below works from the totals this receive
    // has stored.
    tEcrPrgSharp550GTBase::AfterFileToTbl(workFile);
    ConsolidatedTotalRows rows{
        QString::fromLatin1(kTransReportClass),
        {QStringLiteral("Trans Label")},
        {},
        {QStringLiteral("GT 1"), QStringLiteral("GT 2"), QStringLiteral("GT 3"), QStringLiteral("Train GT")}};
    // Keys and columns pair by position: label 1 takes "GT 1" and label 4 takes "Train GT". The
    // column list above must therefore keep kTotals entries in this order.
    for (int n = 1; n <= kTotals; ++n)
        rows.keysOfTotal.push_back({n});
    CompleteConsolidatedPoll(*this, rows);
}

const ProgramSpec& tEcrPrgSharp550CurrentZ::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 200,
                                       .name = "Current Z Counter",
                                       .recordSize = 32,
                                       .caps = 6,
                                       .form = "TfrmEcrPrgSharp550ZCnt"};
    return kSpec;
}

// Four digits a counter.
const sharp::RecordLayout& tEcrPrgSharp550CurrentZ::Layout() const
{
    // Eight adjacent counters of four digits make the 32 characters of the spec, each from 0 to
    // 9999. The counter form finds them by these column names.
    static constexpr sharp::RecordField kFields[] = {
        bcd("General Z1", FieldKind::LongInt, 0, 4),  bcd("Consol Z1", FieldKind::LongInt, 4, 4),
        bcd("Hourly Z1", FieldKind::LongInt, 8, 4),   bcd("PLU Z1", FieldKind::LongInt, 12, 4),
        bcd("Cashier Z1", FieldKind::LongInt, 16, 4), bcd("General Z2", FieldKind::LongInt, 20, 4),
        bcd("Consol Z2", FieldKind::LongInt, 24, 4),  bcd("Daily Net Z2", FieldKind::LongInt, 28, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
