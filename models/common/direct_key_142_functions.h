#pragma once

#include "models/common/code_keyboard.h"

#include <span>

namespace sharp {

// The functions a key of the 600's keyboard holds: the register's functions in its own order
// (the editor sorts them by title), then the direct keys, codes 1 to 142, and "INHIBIT". The
// 700's are these with its own "FNC MENU" before the last menu.
std::span<const KeyboardFunction> DirectKey142Functions();

} // namespace sharp
