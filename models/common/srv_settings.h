#pragma once

#include "models/common/setting_descriptors.h"

#include <initializer_list>
#include <span>
#include <vector>

// The system options of the Sharp "Srv Parameters" records: the blocks the 750's record of 60
// bytes and the 3300's of 62 hold at the same places with the same captions and items, and the
// 62-byte record's table, on which the 3301's, 770's and 600's tables are deltas.
namespace sharp::settings {

// The settings of `parts`, one after the other.
std::vector<Setting> joined(std::initializer_list<std::span<const Setting>> parts);

// "Fractional Quantity" to "Print Data On PLU Reset" (characters 22 to 32).
std::span<const Setting> SrvGrandTotalsAndResets();
// "Drawer Open Srvr On Off" to "Footer Print Control" (characters 36 to 46).
std::span<const Setting> SrvServersAndReceipts();
// "Printing Of Subtotal" to "No Sale After Non Add" (characters 48 to 52).
std::span<const Setting> SrvSubtotalsAndNoSale();
// "Void Mode" to "Direct Non Tend Finalize" (characters 54 to 68).
std::span<const Setting> SrvVoidAndTaxPrinting();

// The 62-byte record's settings in record order (the 3300's "Srv Parameters").
std::span<const Setting> Srv62Settings();

} // namespace sharp::settings
