#pragma once

// Registers the link classes by name, so the register models can make their links. Start-up
// calls it once; later calls do nothing.
void registerLinkClasses();
