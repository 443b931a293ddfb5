#pragma once

class tEcrPrg;

// The keyboard send chain of a 3301: the flag of the model object that owns the programs of
// the chain. Sending the keyboard sets it; while it is set the attribute table goes on with the
// combo meals, the combo meals with the department append, the department append with the PLU
// append, which ends it. A run of sends that ends anywhere else (a failed send, a program the
// machine lacks) ends it too, so a table of the chain sent later on its own names no successor.
namespace sharp3301 {

// Whether the 3301 owning `prg` runs its keyboard send chain; false for any other owner.
bool InSendChain(const tEcrPrg& prg);
// Sets or ends the chain of the 3301 owning `prg`; nothing for any other owner.
void SetSendChain(const tEcrPrg& prg, bool running);

} // namespace sharp3301
