/*
 * Defines the 770's direct key record and passes the coding of its slots to shared helpers. The
 * layout handles the row number and key position itself, while the fields marked special go
 * through EncodeSpecial on a send and DecodeSpecial on a receive. Both use the same slot rules, so
 * the two directions agree.
 */
#include "models/sharp770/direct_key_table.h"

#include "models/common/direct_key_slots.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770DirectKey)

namespace dk770 {

// Two characters of key position and ten slots of six: 2 + 10 * 6 = 62.
constexpr int kRecordChars = 62;
constexpr int kPerBlock = 16;

constexpr directkey::SlotRules kSharp770SlotRules{.lowestDepartment = tEcrPrgSharp770DirectKey::kLowestDepartment,
                                                 .blankPluIsZeros = true};

} // namespace dk770

const ProgramSpec& tEcrPrgSharp770DirectKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 179, .name = "Direct Key", .rje = "4219",
                                       .recordSize = dk770::kRecordChars, .perBlock = dk770::kPerBlock,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp770DirectKey"};
    return kSpec;
}

// The key type and the levels share the slot characters: they are coded below.
const sharp::RecordLayout& tEcrPrgSharp770DirectKey::Layout() const
{
    // "Key Type" covers the first two characters of the first slot, which also belongs to level 1,
    // so neither can be coded alone. Each level lies six characters after the one before: level 3
    // starts 12 past the first slot. Numbering starts at 16 + 1 = 17.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, dk770::kPerBlock + 1),
        hex("Key Pos", FieldKind::LongInt, 0, 2),
        special("Key Type", FieldKind::Short, directkey::kSlotsAt, 2),
        special("Level#", FieldKind::LongInt, directkey::kSlotsAt, directkey::kSlotChars)
            .within(0, directkey::kHighestPlu)
            .times(kLevels, directkey::kSlotChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Runs for the key type and for each level, and the field name tells the helper which one to
// write.
void tEcrPrgSharp770DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    directkey::PutKeyField(*this, dk770::kSharp770SlotRules, field.name, Buf, Pos, Table);
}

// The counterpart for a receive: the field name picks what is read from the slots into the table.
void tEcrPrgSharp770DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    directkey::TakeKeyField(dk770::kSharp770SlotRules, field.name, Buf, Pos, Table);
}
