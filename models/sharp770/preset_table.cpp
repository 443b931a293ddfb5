#include "models/sharp770/preset_table.h"

#include "models/common/preset_records.h"

#include <vector>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770Preset)

const ProgramSpec& tEcrPrgSharp770Preset::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 209, .name = "Preset", .rje = "4600", .recordSize = 32, .form = "TfrmEcrPrgSharp770Preset"};
    return kSpec;
}

// In the order of the table's fields: its own first switches, the shared prohibitions of
// character 2, its function selections, the shared level shifts of character 6, then its own
// again. An inverted switch is set in the register when the field is false; the numbers are
// decimal digits, refused (never cut) when they do not fit.
const sharp::RecordLayout& tEcrPrgSharp770Preset::Layout() const
{
    static constexpr sharp::RecordField kOwnFirst[] = {
        invertedBit("Open GLU Display", 0, 5),
        invertedBit("Indirect VoidRefundReturn", 0, 4),
        invertedBit("Trans In Out In REG", 0, 3),
        invertedBit("Tip Paid In REG", 0, 2),
        invertedBit("Final In REG Zero Subttl", 0, 1),
        invertedBit("No Sale In REG", 0, 0),
    };
    static constexpr sharp::RecordField kFunctionSelections[] = {
        bit("Server PopUp", 4, 7),
        bit("Compuls Condmt Cancel", 4, 6),
        bit("Drive Screen", 4, 5),
        bit("Auto Hourly Report", 4, 4),
        bit("Employee Sales", 4, 3),
        bit("Shift Key Action", 4, 2),
        bit("Server Drawer Assignment", 4, 1),
        bit("Tip Entry Method", 4, 0),
    };
    static constexpr sharp::RecordField kOwnRest[] = {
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
    static const std::vector<sharp::RecordField> fields = joinedFields(
        {kOwnFirst, PresetVoidProhibitions(), kFunctionSelections, PresetLevelShifts(), kOwnRest});
    static constexpr IndexSpec kIndexes[] = {{"", "Open GLU Display", true}};
    static const sharp::RecordLayout kLayout(fields, kIndexes);
    return kLayout;
}
