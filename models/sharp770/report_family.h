#pragma once

#include "models/common/report_family.h"

// The 770's own report classes, in the order they are registered.
namespace sharp770 {

std::span<const sharp::ReportConstants> ReportFamily();

} // namespace sharp770
