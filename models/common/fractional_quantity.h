#pragma once

#include <optional>

class tEcr;

namespace sharp {

// Whether the machine counts quantities in thousandths, the one rule every PLU codec and report
// decoder scales by: "Fractional Quantity" of the first row of the model's system parameters
// (its `SharpProgram::Srv` program). A blank flag counts as set where the model says so
// (tEcrSharp::BlankFractionalQuantityIsSet), otherwise as not set. A machine without system
// parameters, or whose table has no row yet, counts whole units as the register does by default.
// `blankIsSet`, for a codec that reads a blank flag otherwise than its model's rule, says what a
// blank flag means to it.
// Whole units read for a poll whose request notes say the system parameters were not received
// (the link could not read them before the report) are a guess: the poll is marked
// kUnscaledQuantities (NotePollCaveat).
bool FractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet = std::nullopt);

inline constexpr const char* kUnscaledQuantities =
    "Quantities are unscaled: the system parameters were never received";

} // namespace sharp
