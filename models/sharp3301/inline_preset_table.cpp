#include "models/sharp3301/inline_preset_table.h"

#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3301InlinePreset)

const ProgramSpec& tEcrPrgSharp3301InlinePreset::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 240, .name = "Inline Preset", .recordSize = 156, .caps = 2};
    return kSpec;
}

// The record opens with the register's four address bytes, so every field sits later than on
// the 750. A register's number keeps its six digits, leading zeros included. The register never
// sends the subnet mask: the column is the PC's alone.
const sharp::RecordLayout& tEcrPrgSharp3301InlinePreset::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        hex("IP Addr #", FieldKind::Short, 0, 2).times(4, 2),
        hex("Mstr Terminal Num", FieldKind::Short, 8, 2),
        hex("Bckp Mstr Term Num", FieldKind::Short, 10, 2),
        bit("Retry", 12, 2),
        digitText("Register #", 6, 16, 6).times(16, 6),
        hex("Terminal #", FieldKind::Short, 112, 2).times(16, 2),
        bit("Exec End Flag", 144, 0),
        pcColumn("Subnet Mask", FieldKind::LongInt),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

void tEcrPrgSharp3301InlinePreset::InitNewTable(db::Table& Table)
{
    Table.append();
    Table.setValue(QStringLiteral("Mstr Terminal Num"), 0);
    Table.setValue(QStringLiteral("Bckp Mstr Term Num"), 0);
    Table.post();
}
