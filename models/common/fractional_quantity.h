#pragma once

#include <optional>

class tEcr;

namespace sharp {

// Whether the machine counts quantities in thousandths, the one rule every PLU codec and report
// decoder scales by: "Fractional Quantity" of the first row of the model's system parameters
// (its `SharpProgram::Srv` program). A blank flag, and a table with no row yet, count as set
// where the model says so (tEcrSharp::BlankFractionalQuantityIsSet), otherwise as not set;
// `blankIsSet`, for a codec that reads a blank flag otherwise than its model's rule, says what a
// blank flag means to it. A machine without system parameters counts whole units, a guess.
// Where the table need not hold the register's settings (tEcrSharp::SrvKnown), the register's
// read this session decide (tEcrSharp::RegisterSrv, or the request note of a kept poll); without
// them the table's flag is a guess, and the poll being imported says so (NotePollCaveat).
bool FractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet = std::nullopt);

inline constexpr const char* kUnscaledQuantities =
    "Quantities are unscaled: the system parameters were never received";
inline constexpr const char* kGuessedThousandths =
    "Quantities are read as thousandths: the system parameters were never received";

} // namespace sharp
