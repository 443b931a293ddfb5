#pragma once

class tEcrPrg;

// Whether "Send All" passes `prg` by: its table holds no rows (or was never made) and no
// program of its model that fills the same table was ever saved from the register. Sending
// such a table would only clear the register's file. The table is not made by asking.
bool HoldsNothingToSendAll(const tEcrPrg& prg);
