#pragma once

#include <QtGlobal>

#include <functional>
#include <map>

class QObject;
class QTimer;

// Every interval the line, the modem and the link wait for comes from here, so that a test can
// run a one-minute dial time-out in a few milliseconds without changing any code path.
//
// It is not serial-specific (session timers use it as well); it lives here because the line is
// the first user of it.
namespace serial {

// Takes the intervals over from Qt's timers. Tests install one that keeps its own time, so that
// a time-out fires only when nothing else can happen first, however busy the machine is.
class TimerDriver
{
public:
    virtual ~TimerDriver() = default;
    // `timer` is to fire after `ms`, as if QTimer::start(ms) had been called.
    virtual void start(QTimer& timer, qint64 ms) = 0;
    virtual void singleShot(qint64 ms, const QObject* context, std::function<void()> action) = 0;
};

class TimerPolicy
{
public:
    // Some of the link's waits are counted in PC timer ticks of 55 ms.
    static constexpr qint64 kTickMs = 55;

    // Factor applied to every interval; 1.0 in the program.
    double scale() const { return m_scale; }

    // An interval as it is to be waited: `ms` times the scale, never below 1 ms for a positive
    // interval (a zero timer would change the order of events), 0 stays 0.
    qint64 scaled(qint64 ms) const;
    static qint64 ticksToMs(qint64 ticks) { return ticks * kTickMs; }

    // Sets `timer` to the scaled interval and starts it.
    void start(QTimer& timer, qint64 ms) const;
    // Starts `timer` for an interval already worked out from scaled ones (a deadline).
    void startUnscaled(QTimer& timer, qint64 ms) const;
    // Runs `action` once after the scaled interval, unless `context` is gone by then.
    void singleShot(qint64 ms, const QObject* context, std::function<void()> action) const;

    // Null: Qt's timers (the program). The driver is not owned.
    void setDriver(TimerDriver* driver) { m_driver = driver; }
    TimerDriver* driver() const { return m_driver; }

    // Whatever moves bytes (an open line) says here whether some are still on their way: a
    // driver that keeps its own time lets no time pass while they are, for a late byte must not
    // turn into a time-out. `owner` keys the entry; unwatch before it goes.
    void watchTraffic(const void* owner, std::function<bool()> inFlight);
    void unwatchTraffic(const void* owner);
    bool trafficInFlight() const;

private:
    friend class ScopedTimerScale;
    double m_scale = 1.0;
    TimerDriver* m_driver = nullptr;
    std::map<const void*, std::function<bool()>> m_traffic;
};

// The policy in force.
TimerPolicy& timerPolicy();

// Scales every interval by `factor` for this object's lifetime (tests); restores the previous
// factor afterwards. Nest in scopes.
class ScopedTimerScale
{
public:
    explicit ScopedTimerScale(double factor);
    ~ScopedTimerScale();
    ScopedTimerScale(const ScopedTimerScale&) = delete;
    ScopedTimerScale& operator=(const ScopedTimerScale&) = delete;

private:
    double m_previous;
};

// True when `fd` has bytes to read, or a hang-up or error its reader has yet to see. Asking
// also moves bytes the kernel still holds for a pseudo-terminal into its input, so the answer
// is exact the moment a write on the other end has returned.
bool descriptorHasInput(int fd);
// True when `fd` would take bytes now.
bool descriptorIsWritable(int fd);
// True when the other end of `fd` has hung up (a pseudo-terminal whose master was closed).
bool descriptorHungUp(int fd);

} // namespace serial
