/*
 * Describes the auto key record as a field layout and converts its steps. The key number and the
 * zero filler are plain layout fields, while the steps are marked special and pass through
 * EncodeSpecial and DecodeSpecial, which hand one step at a time to the shared autokey functions.
 */
#include "models/sharp3300/auto_key_table.h"

#include "models/common/auto_key_steps.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300AutoKey)

const ProgramSpec& tEcrPrgSharp3300AutoKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 181, .name = "Auto Key", .recordSize = 154, .form = kGridForm,
                                       .listing = "TfrmEcrPrgSharp3300AutoKeyQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3300AutoKey::Layout() const
{
    // Offsets count characters: the number takes 0 to 3, the steps run up to 103, and the three
    // fillers of 18, 18 and 14 complete the 154 of the record size.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Auto Num", FieldKind::LongInt, 0, 4),
        special("SKSN ##", FieldKind::LongInt, 4, autokey::kStepChars).times(kSteps, autokey::kStepChars),
        // The record's last 25 bytes are zero.
        constantDigits(104, 18, 0),
        constantDigits(122, 18, 0),
        constantDigits(140, 14, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Auto Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp3300AutoKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    // Pos is the start of the record and the field's offset counts from there; DecodeSpecial must
    // use the same sum.
    autokey::PutStep(*this, Buf, Pos + field.spec.offset, Table.value(field.name).toLongLong());
}

void tEcrPrgSharp3300AutoKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    Table.setValue(field.name, autokey::TakeStep(*this, Buf, Pos + field.spec.offset));
}
