#pragma once

// Registers what the exports to outside programs state for the polls of other makers' registers,
// which a data folder brought over from an earlier installation may list: the inventory update
// reads their PLU sales, and the poll export writes their model's layouts once a family of that
// maker registers the report classes; which of their polls the poll list treats as the parts of
// a six-part financial report or never consolidates; and which program files the 1595 layout is
// for. Registering again does nothing new.
void registerOtherMakersPolls();
