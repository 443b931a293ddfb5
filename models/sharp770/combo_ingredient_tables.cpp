/*
 * Describes two 770 tables as data: the combo meal table by a program spec and a field-by-field
 * record layout, the ingredient table by its framing alone. No conversion code stands here, as the
 * base classes work from what these overrides return.
 */
#include "models/sharp770/combo_ingredient_tables.h"

#include "models/common/framing_policies.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770ComboMealTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp770Ingrdnt)

namespace {

// A kitchen-printer number held in four bits of a byte.
constexpr sharp::RecordField printerNibble(const char* name, int offset, int firstBit)
{
    // A first bit of 4 takes the upper half of the byte and 0 the lower, so a byte of 0x52 holds
    // printer 5 and printer 2.
    return {.name = name, .kind = FieldKind::LongInt, .codec = sharp::Codec::Index, .offset = offset, .bit = firstBit,
            .count = 4, .low = 0, .high = 15};
}

} // namespace

const ProgramSpec& tEcrPrgSharp770ComboMealTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 172, .name = "Combo Meal Table", .rje = "4228", .recordSize = 180,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp770Combo",
                                       .listing = "TFrmEcrPrgSharp3300ComboMealTblQr"};
    return kSpec;
}

// The byte at 12 is the register's record mark, always 0x0E.
const sharp::RecordLayout& tEcrPrgSharp770ComboMealTbl::Layout() const
{
    // Offsets count characters, two to a byte, and the blocks join without gaps: nine PLUs of 6
    // from 16 end at 70, nine prices of 6 end at 124, the text of 32 ends at 156 and the printer
    // text of 24 ends at 180, the record size. Changing one width or kPlus shifts all that
    // follows.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Number", FieldKind::LongInt, 0, 2),
        text("Text", 16, 124, 32),
        bcd("Priority Group", FieldKind::LongInt, 6, 2),
        printerNibble("Kp. No 1", 8, 4),
        printerNibble("Kp. No 2", 8, 0),
        printerNibble("Kp. No 3", 10, 4),
        bit("Chit Receipt", 10, 0),
        bit("Modified", 10, 1),
        hex("IRC Cntrl Char", FieldKind::LongInt, 14, 2),
        bcd("PLU ##", FieldKind::LongInt, 16, 6).times(kPlus, 6),
        bcd("Price ##", FieldKind::Money, 70, 6, 2).times(kPlus, 6),
        bit("Cond. Entry To Menu Item", 4, 0),
        bcd("Cond. Tbl Num", FieldKind::LongInt, 2, 2),
        text("KP Text", 16, 156, 24),
        constantBits(12, 0, 8, 0x0E),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// The class descends from the 750's ingredient table, not from the 770's base, so the framing has
// to be named here while the records stay inherited.
sharp::FramingPolicy tEcrPrgSharp770Ingrdnt::Framing() const
{
    return sharp::Blocks992Policy();
}
