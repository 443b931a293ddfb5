#pragma once

#include "models/common/report_family.h"

// The 550's report classes, in the order they are registered.
namespace sharp550 {

std::span<const sharp::ReportConstants> ReportFamily();

} // namespace sharp550
