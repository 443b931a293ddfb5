#pragma once

#include <QDateTime>

namespace base {

// Every "now" and every elapsed time in the program comes from here, so schedules, retries and
// time-outs can be driven by a fake clock in tests.
class Clock
{
public:
    virtual ~Clock() = default;

    // Local wall-clock time. It may jump (the user sets the clock, daylight saving).
    virtual QDateTime now() const = 0;
    // A monotonic millisecond counter. Only differences between two readings mean anything;
    // use it for every elapsed time and time-out.
    virtual qint64 elapsedMs() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    qint64 elapsedMs() const override;
};

// The clock in force: the innermost ScopedClockOverride's, else the system clock.
Clock& clock();

// Keeps the system's time zone for the life of the process. Without TZ, the C library reads
// /etc/localtime again on every local-time conversion, and every timestamp read from or written
// to a table is one; naming the file once lets it read the zone once. A TZ the user has set is
// left as it is. Call at start-up, before the first conversion.
void KeepLocalTimeZone();

// Makes `replacement` the current clock for this object's lifetime and restores the previous one
// afterwards. Overrides nest; destroy them in reverse order of creation (scopes do).
class ScopedClockOverride
{
public:
    explicit ScopedClockOverride(Clock& replacement);
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    Clock* m_previous;
};

} // namespace base
