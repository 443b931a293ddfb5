/*
 * Describes the grand-total and Z-counter programs as data: a spec gives code, record size and
 * form, and a layout maps table columns to character positions in the record. The current and
 * consolidated totals inherit one layout and differ in code and name. The consolidated program
 * also passes its totals on to a transactions poll once a receive is done.
 */
#include "models/sharp600/grand_totals.h"

#include "models/common/consolidated_totals.h"
#include "platform/db/table.h"

using namespace sharp;
using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600GT)
KV_DEFINE_OBJECT(tEcrPrgSharp600GTCurnt)
KV_DEFINE_OBJECT(tEcrPrgSharp600GTCnsldt)
KV_DEFINE_OBJECT(tEcrPrgSharp600ZCounts)

namespace {

// The 70 characters are the layout's five totals of 14, so a changed width there has to be matched
// here.
constexpr ProgramSpec grandTotalSpec(qint32 code, const char* name)
{
    return {.code = code, .name = name, .recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp600GT"};
}

} // namespace

const ProgramSpec& tEcrPrgSharp600GT::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotalSpec(0, "Undefined");
    return kSpec;
}

// Each total is thirteen digits of cents and its sign character.
const sharp::RecordLayout& tEcrPrgSharp600GT::Layout() const
{
    // The sign character: "D" negative, any other positive.
    constexpr sharp::SignRule kSign = sharp::SignRule::NegativeD;
    // times(3, 14) places "GT 1" to "GT 3" at 0, 14 and 28, so they end where "Training GT" starts
    // at 42. The digits 0000000012345 read as 123.45, or as -123.45 when the sign character is
    // "D". A pcColumn has no position because the record does not carry it.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("MachineID", FieldKind::Short),
        signedBcd("GT #", FieldKind::Money, 0, 14, 2, kSign).times(3, 14),
        signedBcd("Training GT", FieldKind::Money, 42, 14, 2, kSign),
        signedBcd("Balance GT", FieldKind::Money, 56, 14, 2, kSign),
        pcColumn("GT Title", FieldKind::Alpha, 24),
    };
    static const sharp::RecordLayout kLayout(kFields);
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp600GTCurnt::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotalSpec(196, "Grand Totals, Current");
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp600GTCnsldt::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotalSpec(198, "Grand Totals, Consolidated");
    return kSpec;
}

void tEcrPrgSharp600GTCnsldt::AfterFileToTbl(const QString& workFile)
{
    tEcrPrgSharp600GT::AfterFileToTbl(workFile);
    // Labels and fields pair up by position: row 1 takes "GT 1" and row 4 takes "Training GT", so
    // both lists must keep the same order and length. "Balance GT" is not passed on.
    sharp::CompleteConsolidatedPoll(
        *this, {QString::fromLatin1(kTransReportClass),
                {QStringLiteral("Label")},
                {{1}, {2}, {3}, {4}},
                {QStringLiteral("GT 1"), QStringLiteral("GT 2"), QStringLiteral("GT 3"), QStringLiteral("Training GT")}});
}

const ProgramSpec& tEcrPrgSharp600ZCounts::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 200, .name = "Z Counters", .recordSize = 52, .caps = 6, .form = "TFrmEcrPrgSharp600ZCounts"};
    return kSpec;
}

// Counter n (from 0) at 4n, four digits; the record's last eight characters are not read.
const sharp::RecordLayout& tEcrPrgSharp600ZCounts::Layout() const
{
    // Eleven counters of four digits cover characters 0 to 43 of the 52; the last, "Department
    // Z2", is counter 10 and so starts at 40.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Transaction Z1", FieldKind::LongInt, 0, 4), bcd("Cons Trans Z1", FieldKind::LongInt, 4, 4),
        bcd("Server", FieldKind::LongInt, 8, 4),         bcd("Hourly", FieldKind::LongInt, 12, 4),
        bcd("PLU", FieldKind::LongInt, 16, 4),           bcd("GLU", FieldKind::LongInt, 20, 4),
        bcd("Transaction Z2", FieldKind::LongInt, 24, 4), bcd("Cons Trans Z2", FieldKind::LongInt, 28, 4),
        bcd("Daily", FieldKind::LongInt, 32, 4),         bcd("Department Z1", FieldKind::LongInt, 36, 4),
        bcd("Department Z2", FieldKind::LongInt, 40, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp600ZCounts::InitNewTable(db::Table& Table)
{
    Table.append();
    Table.post();
}
