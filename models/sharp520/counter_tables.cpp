#include "models/sharp520/counter_tables.h"

#include "platform/db/table.h"

using namespace sharp;
using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520GT)
KV_DEFINE_OBJECT(tEcrPrgSharp520GTCurnt)
KV_DEFINE_OBJECT(tEcrPrgSharp520ZCounts)

namespace {

// Received and maintained, never sent; shown in the 600's grand-total form, which has the five.
constexpr ProgramSpec grandTotal520Spec(qint32 code, const char* name)
{
    return {.code = code, .name = name, .recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp600GT"};
}

} // namespace

const ProgramSpec& tEcrPrgSharp520GT::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotal520Spec(0, "Undefined");
    return kSpec;
}

// Each total is thirteen digits of cents and its sign character.
const sharp::RecordLayout& tEcrPrgSharp520GT::Layout() const
{
    // The sign character: "D" negative, any other positive.
    constexpr sharp::SignRule kSign = sharp::SignRule::NegativeD;
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("MachineID", FieldKind::Short),
        signedBcd("GT #", FieldKind::Money, 0, 14, 2, kSign).times(3, 14),
        signedBcd("Training GT", FieldKind::Money, 42, 14, 2, kSign),
        signedBcd("Balance GT", FieldKind::Money, 56, 14, 2, kSign),
        pcColumn("GT Title", FieldKind::Alpha, 24),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "MachineID", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp520GTCurnt::Spec() const
{
    static constexpr ProgramSpec kSpec = grandTotal520Spec(196, "Grand Totals, Current");
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp520ZCounts::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 200, .name = "Z Counters", .recordSize = 32, .caps = 6, .form = "TFrmEcrPrgSharp520ZCounts"};
    return kSpec;
}

// Four digits a counter; characters 4 to 7 hold no counter the PC keeps.
const sharp::RecordLayout& tEcrPrgSharp520ZCounts::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("General Z1", FieldKind::LongInt, 0, 4), bcd("Hourly Z1", FieldKind::LongInt, 8, 4),
        bcd("PLU Z1", FieldKind::LongInt, 12, 4),    bcd("Server Z1", FieldKind::LongInt, 16, 4),
        bcd("PBLU Z1", FieldKind::LongInt, 20, 4),   bcd("General Z2", FieldKind::LongInt, 24, 4),
        bcd("Daily Z2", FieldKind::LongInt, 28, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp520ZCounts::InitNewTable(db::Table& Table)
{
    Table.append();
    Table.post();
}
