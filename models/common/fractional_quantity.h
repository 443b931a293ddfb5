#pragma once

#include <optional>

class tEcr;

namespace sharp {

// Whether the machine's register counts quantities in thousandths, the one rule every report
// decoder scales by: "Fractional Quantity" of its system parameters as the register holds them
// (RegisterSettings), never the user's table of them, which may hold settings not yet sent. A
// kept poll imported later decodes as the register counted when it was read (the request note
// its read left). A blank flag counts as set where the model says so
// (tEcrSharp::BlankFractionalQuantityIsSet), otherwise as not set; `blankIsSet`, for a decoder
// that reads a blank flag otherwise than its model's rule, says what a blank flag means to it.
// A model without system parameters counts whole units and says nothing. Where the register's
// flag is unknown (it would not give its system parameters) the quantities are left unscaled,
// and the poll being imported says so (NotePollCaveat).
bool FractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet = std::nullopt);

// The same rule for a table's codec (a PLU table's stock), which never guesses: where the
// register's flag is unknown it refuses the transfer (EFieldLayout, naming the system parameters
// to save first), so that no stock is stored or sent on a guess.
bool TableFractionalQuantity(const tEcr* ecr, std::optional<bool> blankIsSet = std::nullopt);

// The places a stock figure goes to and from the register with: none for zero, which is zero in
// any scale (a new table's blank record, an item never stocked) and so needs none; otherwise
// `places` where the register counts thousandths (`fractional`, asked only then).
template <class Fractional> int StockPlaces(bool zero, int places, Fractional&& fractional)
{
    return zero || !fractional() ? 0 : places;
}

inline constexpr const char* kUnscaledQuantities =
    "Quantities are unscaled: the system parameters were never received";

} // namespace sharp
