/*
 * Describes three status records, the grand totals, the Z counters and the file allocation, as
 * fields at fixed character positions. Each Spec gives the record's code, length and form name and
 * the capabilities that keep it from being sent; the matching Layout divides the same length into
 * named fields. Length and offsets must therefore be changed together, and the field names
 * together with the forms that show them. The 420 classes inherit these descriptions unchanged.
 */
#include "models/sharp410/status_tables.h"

using namespace sharp;
using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410CurrentGT)
KV_DEFINE_OBJECT(tEcrPrgSharp420CurrentGT)
KV_DEFINE_OBJECT(tEcrPrgSharp410CurrentZCount)
KV_DEFINE_OBJECT(tEcrPrgSharp420CurrentZCount)
KV_DEFINE_OBJECT(tEcrPrgSharp410FileAllocation)
KV_DEFINE_OBJECT(tEcrPrgSharp420FileAllocation)

namespace {

// Received and maintained, never sent.
constexpr quint8 kReceiveAndMaintain410 = 6;

} // namespace

// --- Current GT ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410CurrentGT::Spec() const
{
    // Five totals of 14 characters make the 70.
    static constexpr ProgramSpec kSpec{.code = 196, .name = "Current GT", .recordSize = 70,
                                       .caps = kReceiveAndMaintain410, .form = "TFrmEcrPrgSharp410CurrentGT"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410CurrentGT::Layout() const
{
    // The sign character: "B" or "D" negative, any other positive.
    constexpr sharp::SignRule kSign = sharp::SignRule::NegativeBOrD;
    // The repeat puts "GT 1" at 0, "GT 2" at 14 and "GT 3" at 28, so "Train GT" follows at 42.
    // With two decimals the digits 0000000012345 stand for 123.45, or -123.45 when the sign
    // character is "B" or "D".
    static constexpr sharp::RecordField kFields[] = {
        signedBcd("GT #", FieldKind::Money, 0, 14, 2, kSign).times(3, 14),
        signedBcd("Train GT", FieldKind::Money, 42, 14, 2, kSign),
        signedBcd("Balance GT", FieldKind::Money, 56, 14, 2, kSign),
    };
    // Built on the first call and shared by later ones, so it must not depend on the object asked.
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Current Z Counters ----------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410CurrentZCount::Spec() const
{
    // Room for eight counters of four characters, of which the layout names seven.
    static constexpr ProgramSpec kSpec{.code = 200, .name = "Current Z Counters", .recordSize = 32,
                                       .caps = kReceiveAndMaintain410, .form = "TFrmEcrPrgSharp410CurrentZCount"};
    return kSpec;
}

// Characters 4 to 7 hold a counter the PC does not keep.
const sharp::RecordLayout& tEcrPrgSharp410CurrentZCount::Layout() const
{
    // The counters form finds its values by these names; a renamed field must be renamed in its
    // caption list as well.
    static constexpr sharp::RecordField kFields[] = {
        bcd("General Z1", FieldKind::LongInt, 0, 4), bcd("Hourly Z1", FieldKind::LongInt, 8, 4),
        bcd("PLU Z", FieldKind::LongInt, 12, 4),     bcd("Cashier Z", FieldKind::LongInt, 16, 4),
        bcd("PBLU Z1", FieldKind::LongInt, 20, 4),   bcd("General Z2", FieldKind::LongInt, 24, 4),
        bcd("Daily Z2", FieldKind::LongInt, 28, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- File Allocation -------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410FileAllocation::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 244, .name = "File Allocation", .recordSize = 30,
                                       .caps = kReceiveAndMaintain410, .form = "TFrmEcrPrgSharp410FileAllocation"};
    return kSpec;
}

// Characters 10 and 11, and 18 to 21, hold counts the PC does not keep.
const sharp::RecordLayout& tEcrPrgSharp410FileAllocation::Layout() const
{
    // A field two characters wide counts to 99, one of four to 9999. The widths named here add up
    // to 24; the two gaps of 2 and 4 characters bring the record to its 30.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept", FieldKind::Short, 0, 2),
        bcd("PLU", FieldKind::LongInt, 2, 4),
        bcd("PBLU", FieldKind::LongInt, 6, 4),
        bcd("Cashier", FieldKind::Short, 12, 2),
        bcd("PLU Pickup PGM", FieldKind::LongInt, 14, 4),
        bcd("PLU Pickup XZ", FieldKind::LongInt, 22, 4),
        bcd("Cashier Over", FieldKind::Short, 26, 2),
        bcd("KP", FieldKind::Short, 28, 2),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
