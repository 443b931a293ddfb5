#pragma once

#include "models/common/report_family.h"

#include <span>

// The 520's report classes (the 530 lists the same): their constants in one table, answered by
// the 520 report base. Each class is declared beside its decoder.
namespace sharp520 {

// The rows, in the order the classes are registered.
std::span<const sharp::ReportConstants> ReportFamily();

} // namespace sharp520

// Registers the 520's report classes with the object store and the option form the family holds.
void registerSharp520Reports();
