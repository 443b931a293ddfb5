/*
 * Describes three in-line programs as static tables: Spec gives the program's identity and record
 * size, Layout the place of each column in the record. Offsets and sizes count characters, two to
 * a register byte. No decoding is done here, apart from the row that InitNewTable writes, so a
 * changed offset changes both where a column is read and what its neighbours may use.
 */
#include "models/sharp550/inline_tables.h"

#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;
using sharp::ProgramSpec;

KV_DEFINE_OBJECT(tEcrPrgSharp550SModeOptions)
KV_DEFINE_OBJECT(tEcrPrgSharp550InlinePreset)
KV_DEFINE_OBJECT(tEcrPrgSharp550InlineBroadcast)

namespace {

// A parameter of `count` bits from bit `firstBit` of the byte at `offset`; a value the bits
// cannot hold is refused, never cut.
constexpr RecordField sModeParam550(const char* name, int offset, int firstBit, int count)
{
    // The limit follows from the width: three bits allow 0 to 7, four bits 0 to 15.
    return RecordField{.name = name,
                       .kind = FieldKind::LongInt,
                       .codec = Codec::Index,
                       .offset = offset,
                       .bit = firstBit,
                       .count = count}
        .within(0, (1 << count) - 1);
}

} // namespace

const ProgramSpec& tEcrPrgSharp550SModeOptions::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 193,
                                       .name = "S Mode Options",
                                       .recordSize = 4,
                                       .form = sharp::kGridForm,
                                       .listing = "TFrmEcrPrgSharp550SModeOptsQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550SModeOptions::Layout() const
{
    // Offset 0 is the first byte and offset 2 the second. In a record "1200" the first byte is
    // 0x12, so "Param 1" (bits 4 to 6) is 1, "Param 2" (bits 0 to 3) is 2 and the other two are 0.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, kFirstNumber),
        sModeParam550("Param 1", 0, 4, 3),
        sModeParam550("Param 2", 0, 0, 4),
        sModeParam550("Param 3", 2, 4, 3),
        sModeParam550("Param 4", 2, 0, 4),
        constantBits(0, 7, 1, 0),
        constantBits(2, 7, 1, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550InlinePreset::Spec() const
{
    // The 136 characters are the sum of the layout: 6 for the first three fields, 16 times 6 for
    // registers, 16 times 2 for terminals and 2 for the last flag.
    static constexpr ProgramSpec kSpec{.code = 240,
                                       .name = "Inline Preset",
                                       .recordSize = 136,
                                       .caps = 2,
                                       .form = "TfrmEcrPrgSharp550Inline"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550InlinePreset::Layout() const
{
    // The repeated fields lie one group after the other, not in pairs: register 3 starts at 6 + 2
    // * 6 = 18 and terminal 3 at 102 + 2 * 2 = 106. Changing kPositions would move the terminals
    // and the last flag, whose offsets are written out here.
    static constexpr sharp::RecordField kFields[] = {
        hex("Self Num", FieldKind::LongInt, 0, 2),
        hex("Master Num", FieldKind::LongInt, 2, 2),
        special("Manager Retry", FieldKind::Logical, 4, 2),
        digitText("Register #", 6, 6, 6).times(kPositions, 6),
        hex("Terminal #", FieldKind::Short, 102, 2).times(kPositions, 2),
        special("Exec End Flag", FieldKind::Logical, 134, 2),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550InlineBroadcast::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .name = "Inline Broadcast", .caps = 4, .form = "TfrmEcrPrgSharp550InlineBroadcast"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp550InlineBroadcast::Layout() const
{
    // A PC column has no offset, in keeping with a Spec that gives neither a code nor a record
    // size.
    static constexpr sharp::RecordField kFields[] = {pcColumn("Broadcast", FieldKind::Logical)};
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp550InlineBroadcast::InitNewTable(db::Table& Table)
{
    Table.append();
    Table.setValue(QStringLiteral("Broadcast"), false);
    Table.post();
}
