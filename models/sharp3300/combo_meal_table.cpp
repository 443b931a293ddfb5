/*
 * Describes the combo meal record as constant data: one method gives the program's identity and
 * record size, another the place and coding of each field. The layout object is built on first use
 * and shared by later calls. The last method passes a keyboard send on to its next program.
 */
#include "models/sharp3300/combo_meal_table.h"

#include "models/common/keyboard_send_chain.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300ComboMealTbl)

namespace combo3300 {

// A number held in bits of a byte.
constexpr sharp::RecordField nibble(const char* name, int offset, int firstBit)
{
    // Four bits hold 0 to 15, which sets the range. Two fields with the same offset and first bits
    // 4 and 0 share one byte.
    return {.name = name, .kind = FieldKind::LongInt, .codec = sharp::Codec::Index, .offset = offset, .bit = firstBit,
            .count = 4, .low = 0, .high = 15};
}

} // namespace combo3300

const ProgramSpec& tEcrPrgSharp3300ComboMealTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 172, .name = "Combo Meal Table", .rje = "4228", .recordSize = 188,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp3300Combo",
                                       .listing = "TFrmEcrPrgSharp3300ComboMealTblQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3300ComboMealTbl::Layout() const
{
    // The repeated fields must meet without overlap: nine PLUs of 6 run from 16 to 70, nine prices
    // of 6 from 70 to 124, and two texts of 32 end at 156 and 188, the record size.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Table Number", FieldKind::LongInt, 0, 2),
        bcd("Priority Group", FieldKind::LongInt, 6, 2),
        combo3300::nibble("Kp. No 1", 8, 4),
        combo3300::nibble("Kp. No 2", 8, 0),
        bit("Chit Receipt", 10, 0),
        bit("Modified", 10, 1),
        hex("Key Attribute", FieldKind::LongInt, 12, 2),
        hex("IRC Cntrl Char", FieldKind::LongInt, 14, 2),
        bcd("PLU ##", FieldKind::LongInt, 16, 6).times(kPlus, 6),
        bcd("Price ##", FieldKind::Money, 70, 6, 2).times(kPlus, 6),
        bit("Cond. Entry To Menu Item", 4, 0),
        bit("Cond. Type", 4, 1),
        bcd("Cond. Tbl Num", FieldKind::LongInt, 2, 2),
        text("Text", 16, 124, 32),
        text("Key Text", 16, 156, 32),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Table Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const TClass* tEcrPrgSharp3300ComboMealTbl::NextPrgClass()
{
    return sharp::NextInSendChain(*this);
}
