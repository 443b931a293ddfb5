#include "models/sharp770/preset_table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770Preset)

const ProgramSpec& tEcrPrgSharp770Preset::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 209, .name = "Preset", .rje = "4600", .recordSize = 32, .form = "TfrmEcrPrgSharp770Preset"};
    return kSpec;
}

// In the order of the table's fields. An inverted switch is set in the register when the field
// is false; the numbers are decimal digits, refused (never cut) when they do not fit.
const sharp::RecordLayout& tEcrPrgSharp770Preset::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        invertedBit("Open GLU Display", 0, 5),
        invertedBit("Indirect VoidRefundReturn", 0, 4),
        invertedBit("Trans In Out In REG", 0, 3),
        invertedBit("Tip Paid In REG", 0, 2),
        invertedBit("Final In REG Zero Subttl", 0, 1),
        invertedBit("No Sale In REG", 0, 0),
        invertedBit("OP XZ Report", 2, 0),
        invertedBit("PO Operation In REG", 2, 1),
        invertedBit("Refund Return In REG", 2, 2),
        invertedBit("First Last Item Void", 2, 3),
        invertedBit("Direct Void In REG", 2, 4),
        invertedBit("Indirect Void In REG", 2, 5),
        invertedBit("Subtotal Void In REG", 2, 6),
        invertedBit("Void Mode In REG", 2, 7),
        bit("Server PopUp", 4, 7),
        bit("Compuls Condmt Cancel", 4, 6),
        bit("Drive Screen", 4, 5),
        bit("Auto Hourly Report", 4, 4),
        bit("Employee Sales", 4, 3),
        bit("Shift Key Action", 4, 2),
        bit("Server Drawer Assignment", 4, 1),
        bit("Tip Entry Method", 4, 0),
        bit("PLU Level Shift Type", 6, 0),
        bit("PLU Level Shift Mode", 6, 1),
        bit("PLU Price Shift Type", 6, 2),
        bit("PLU Price Shift Mode", 6, 3),
        bit("Level Returns To One", 6, 4),
        bit("Return Timing", 6, 5),
        bit("Person Number Entry", 6, 6),
        bit("Cover Count Entry", 6, 7),
        bit("TLog Full", 10, 0),
        bit("EJ Full", 10, 1),
        bit("Last 5 EJ", 10, 2),
        bit("Print Num Of Purchases", 14, 0),
        invertedBit("Time Print", 14, 1),
        bit("Journal Select", 14, 2),
        bit("Journal Letters", 14, 3),
        invertedBit("Print GLU On Roll", 14, 4),
        invertedBit("Share Print Int Dept", 14, 5),
        bit("Reorder KP", 14, 6),
        invertedBit("Zero Skip Server", 18, 0),
        invertedBit("Zero Skip Trans", 18, 2),
        invertedBit("Zero Skip Mgr", 18, 1),
        invertedBit("Zero Skip Dept", 18, 3),
        invertedBit("Zero Skip PLU", 18, 4),
        invertedBit("Zero Skip Hourly", 18, 5),
        invertedBit("Zero Skip Daily", 18, 6),
        bcd("Till Timer", FieldKind::LongInt, 20, 8),
        bcd("Screen Saver", FieldKind::LongInt, 28, 4),
        pcColumn("Hourly Rpt", FieldKind::LongInt),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Open GLU Display", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
