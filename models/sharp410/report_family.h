#pragma once

#include "models/common/report_family.h"

#include <span>

// The constants of the 410's and 420's report classes, one row a class (a 420 twin has a row of
// its own: its table may be its own), answered by the family's report base.
namespace sharp410 {

std::span<const sharp::ReportConstants> ReportFamily();

} // namespace sharp410
