#pragma once

class tEcr;

namespace sharp {

// Whether the machine counts quantities in thousandths, the one rule every PLU codec and report
// decoder scales by: "Fractional Quantity" of the first row of the model's system parameters
// (its `SharpProgram::Srv` program). A blank flag counts as set where the model says so
// (tEcrSharp::BlankFractionalQuantityIsSet), otherwise as not set. A machine without system
// parameters, or whose table has no row yet, counts whole units as the register does by default.
bool FractionalQuantity(const tEcr* ecr);

} // namespace sharp
