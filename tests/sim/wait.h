#pragma once

#include <functional>

// Runs the event loop until `done` holds or `limitMs` of real time pass; true when it held.
// Unlike a polling wait it sleeps inside the event loop, so a byte from the pty or a due timer
// is handled the moment it comes. Under a testsupport::VirtualTime the program's timers run on
// that clock instead (see there). For tests only: production code never waits.
namespace sim {

bool waitUntil(const std::function<bool()>& done, int limitMs = 5000);

} // namespace sim
