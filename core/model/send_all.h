#pragma once

class QString;
class tEcrPrg;

// Whether `prg`'s table holds no rows (or was never made). The table is not made by asking.
bool HoldsNoRows(const tEcrPrg& prg);

// Whether "Send All" passes `prg` by: its table holds no rows (or was never made) and no
// program of its model that fills the same table was ever saved from the register. Sending
// such a table would only clear the register's file. The table is not made by asking.
bool HoldsNothingToSendAll(const tEcrPrg& prg);

// What the user is asked before a send of a table with no rows that they chose themselves; the
// answer "No" is the default.
QString EmptySendQuestion(const tEcrPrg& prg);
