#pragma once

namespace base {

// Keeps the system's time zone for the life of the process. Without TZ, the C library reads
// /etc/localtime again on every local-time conversion, and every timestamp read from or written
// to a table is one; naming the file once lets it read the zone once. A TZ the user has set is
// left as it is. Call at start-up, before the first conversion.
void KeepLocalTimeZone();

} // namespace base
