#pragma once

#include "models/common/record_layout.h"

#include <span>

// The blocks the 750's "Preset" record and the 3300's hold at the same places under the same
// names: the REG-mode prohibitions, function selections, print selections and report zero-skips
// of their first 16 characters. The 3300's record has one prohibition more between the first
// block and the second ("Indirect Void At GLU"), and each record its own fields after them. The
// 770's record holds two of the blocks at the same places, between switches of its own.
namespace sharp {

// "Disc Entry In REG" to "Trans In Out In REG": bits 0 to 4 of character 0 (inverted).
std::span<const RecordField> PresetFirstProhibitions();
// "OP XZ Report" to "Zero Skip Daily": characters 2 to 15.
std::span<const RecordField> PresetSwitches();
// Of those, "OP XZ Report" to "Void Mode In REG" (character 2, inverted)...
std::span<const RecordField> PresetVoidProhibitions();
// ... and "PLU Level Shift Type" to "Cover Count Entry" (character 6).
std::span<const RecordField> PresetLevelShifts();

} // namespace sharp
