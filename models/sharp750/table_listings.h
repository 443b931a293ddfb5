#pragma once

// Registers the printed listings of the 750 tables (and of the tables the later Sharp families
// share with them) under the class names the programs give. Each listing is declared as its
// columns; the listing base prints them. Later calls do nothing.
void registerSharp750Listings();
