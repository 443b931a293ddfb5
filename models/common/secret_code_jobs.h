#pragma once

#include <span>

namespace sharp {

// The 95 job areas of the 3300's secret codes, in the register's order; the 3301's are these and
// its CAT jobs after them.
std::span<const char* const> SecretCodeJobAreas();

} // namespace sharp
