/*
 * Holds the switch layouts shared by several preset records as constant tables, each entry giving
 * a field name, a character of the record and a bit in it. The accessors hand out views of these
 * tables, either one block or several joined into one list. Nothing is copied for the caller, and
 * the views stay valid because the storage is static.
 */
#include "models/common/preset_records.h"

#include <vector>

namespace sharp {

namespace {

// An inverted switch is set in the register when the field is false.
constexpr RecordField kFirstProhibitions[] = {
    invertedBit("Disc Entry In REG", 0, 0),
    invertedBit("No Sale In REG", 0, 1),
    invertedBit("Final In REG Zero Subttl", 0, 2),
    invertedBit("Tip Paid In REG", 0, 3),
    invertedBit("Trans In Out In REG", 0, 4),
};

// Inversion works per bit: with "Refund Return In REG" false, bit 2 of character 2 is set; with it
// true, the bit is clear.
constexpr RecordField kVoidProhibitions[] = {
    invertedBit("OP XZ Report", 2, 0),
    invertedBit("PO Operation In REG", 2, 1),
    invertedBit("Refund Return In REG", 2, 2),
    invertedBit("First Last Item Void", 2, 3),
    invertedBit("Direct Void In REG", 2, 4),
    invertedBit("Indirect Void In REG", 2, 5),
    invertedBit("Subtotal Void In REG", 2, 6),
    invertedBit("Void Mode In REG", 2, 7),
};

constexpr RecordField kFunctionSelections[] = {
    bit("Table Number Entry", 4, 0),
    bit("Tip Entry Method", 4, 1),
    bit("Server Drawer Assignment", 4, 2),
    bit("Shift Key Action", 4, 3),
    bit("Employee Sales", 4, 4),
    bit("Auto Hourly Report", 4, 5),
    bit("Drive Screen", 4, 6),
    bit("Compuls Condmt Cancel", 4, 7),
};

constexpr RecordField kLevelShifts[] = {
    bit("PLU Level Shift Type", 6, 0),
    bit("PLU Level Shift Mode", 6, 1),
    bit("PLU Price Shift Type", 6, 2),
    bit("PLU Price Shift Mode", 6, 3),
    bit("Level Returns To One", 6, 4),
    bit("Return Timing", 6, 5),
    bit("Person Number Entry", 6, 6),
    bit("Cover Count Entry", 6, 7),
};

// Plain and inverted switches are mixed within character 10, so the kind must be checked entry by
// entry. Bit 7 of character 10 and bits 6 and 7 of character 14 have no field here.
constexpr RecordField kPrintsAndSkips[] = {
    bit("Print Num Of Purchases", 10, 0),
    invertedBit("Time Print", 10, 1),
    bit("Journal Select", 10, 2),
    bit("Journal Letters", 10, 3),
    invertedBit("Print GLU On Roll", 10, 4),
    invertedBit("Share Print Int Dept", 10, 5),
    bit("Print At Time In Out", 10, 6),
    invertedBit("Zero Skip Server", 14, 0),
    invertedBit("Zero Skip Trans", 14, 1),
    invertedBit("Zero Skip Dept", 14, 2),
    invertedBit("Zero Skip PLU", 14, 3),
    invertedBit("Zero Skip Hourly", 14, 4),
    invertedBit("Zero Skip Daily", 14, 5),
};

} // namespace

std::span<const RecordField> PresetFirstProhibitions()
{
    return kFirstProhibitions;
}

// The first block is left out, so a record that needs it must add PresetFirstProhibitions itself.
std::span<const RecordField> PresetSwitches()
{
    // Joined once, on the first call, and kept static because the returned span does not own its
    // fields.
    static const std::vector<RecordField> fields =
        joinedFields({kVoidProhibitions, kFunctionSelections, kLevelShifts, kPrintsAndSkips});
    return fields;
}

// These fields are also part of PresetSwitches, so a layout taking both would name them twice.
std::span<const RecordField> PresetVoidProhibitions()
{
    return kVoidProhibitions;
}

std::span<const RecordField> PresetLevelShifts()
{
    return kLevelShifts;
}

} // namespace sharp
