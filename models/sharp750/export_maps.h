#pragma once

#include "models/common/export_maps.h"

#include <QString>

#include <vector>

// The 750's financial totals as its field map names them to outside programs: the register's
// code of each total and its label.
namespace sharp750 {

using sharp::FinancialCode;

// The 119 financial totals in their order. Codes 113 to 119 repeat those of 76 to 82: a code
// is labelled by its first entry.
const std::vector<FinancialCode>& FinancialCodes();
// The label of a register code by its first entry; empty when the code is not listed.
QString FinancialLabel(int code);

} // namespace sharp750
