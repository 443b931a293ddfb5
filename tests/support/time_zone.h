#pragma once

#include <QByteArray>

namespace testsupport {

// The process's local time zone is `zone` (a tz database name, "Europe/Berlin") for the life of
// this object; the one before comes back after it. Make it before the test's first local time,
// so that the clock and the moments it builds are in that zone.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_had;
    QByteArray m_previous;
};

} // namespace testsupport
