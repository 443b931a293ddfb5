#pragma once

// Registers every register family's streamable classes, in the order the program starts them
// (after the core and Sharp bases they derive from): the program, the fuzz harnesses and the
// end-to-end tests all know the same families. Then what the exports state for other makers'
// polls (registerOtherMakersPolls). Registering again does nothing.
void registerSharpFamilies();
