#pragma once

#include <QtGlobal>

#include <functional>

class QObject;
class QTimer;

// Every interval the line, the modem and the link wait for comes from here, so that a test can
// run a one-minute dial time-out in a few milliseconds without changing any code path.
//
// It is not serial-specific (session timers use it as well); it lives here because the line is
// the first user of it.
namespace serial {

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
    // Runs `action` once after the scaled interval, unless `context` is gone by then.
    void singleShot(qint64 ms, const QObject* context, std::function<void()> action) const;

private:
    friend class ScopedTimerScale;
    double m_scale = 1.0;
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

} // namespace serial
