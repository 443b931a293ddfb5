#pragma once

#include "models/common/export_maps.h"

#include <vector>

namespace sharp {

// The financial totals of the registers with combo meals (the 3300, 3301 and 770) as their field
// maps name them: the register code and its label, in the map's order. The last seven repeat
// codes given earlier under other labels; both pairs stay in the map, and a look-up by code takes
// the first.
const std::vector<FinancialCode>& ComboMealFinancialCodes();

} // namespace sharp
