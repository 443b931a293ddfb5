/*
 * Swaps the TZ environment variable, calling tzset() after each change so that the C library
 * rereads it.
 */
#include "tests/support/time_zone.h"

#include <QtGlobal>

#include <ctime>

namespace testsupport {

ScopedTimeZone::ScopedTimeZone(const char* zone)
    : m_had(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    // An unset TZ is not the same as an empty one, so it is unset again.
    if (m_had)
        qputenv("TZ", m_previous);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace testsupport
