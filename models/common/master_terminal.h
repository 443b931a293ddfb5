#pragma once

class tEcr;

namespace sharp {

// The program whose "Mstr Terminal Num" names an in-line system's master terminal: the 3301's
// in-line preset.
inline constexpr const char* kMasterTerminalPresetClass = "tEcrPrgSharp3301InlinePreset";

// "Mstr Terminal Num" of the 3301 in-line preset of `model` is above 0; false without the
// model, the program, its row or a readable table.
bool HasMasterTerminal(const tEcr* model);

} // namespace sharp
