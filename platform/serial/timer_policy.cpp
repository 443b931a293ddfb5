/*
 * Scales requested waits, starts timers with them and polls descriptors without blocking. start()
 * and singleShot() pass through scaled(), while startUnscaled() only bounds its argument, so a
 * deadline built from scaled intervals is not scaled twice. An installed driver takes the place of
 * Qt's timers in both paths.
 */
#include "platform/serial/timer_policy.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

#include <poll.h>

namespace serial {

qint64 TimerPolicy::scaled(qint64 ms) const
{
    if (ms <= 0)
        return 0;
    // Rounding up keeps a short wait above zero: 55 ms at scale 0.01 is 0.55 and becomes 1.
    const double value = std::ceil(static_cast<double>(ms) * m_scale);
    // QTimer takes an int; nothing we wait for comes near that bound.
    const double upper = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<qint64>(std::clamp(value, 1.0, upper));
}

void TimerPolicy::start(QTimer& timer, qint64 ms) const
{
    startUnscaled(timer, scaled(ms));
}

void TimerPolicy::startUnscaled(QTimer& timer, qint64 ms) const
{
    // A deadline already past arrives negative and becomes 0.
    const qint64 bounded = std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max());
    if (m_driver)
        m_driver->start(timer, bounded);
    else
        timer.start(static_cast<int>(bounded));
}

void TimerPolicy::singleShot(qint64 ms, const QObject* context, std::function<void()> action) const
{
    if (m_driver)
        m_driver->singleShot(scaled(ms), context, std::move(action));
    else
        QTimer::singleShot(static_cast<int>(scaled(ms)), context, std::move(action));
}

void TimerPolicy::watchTraffic(const void* owner, std::function<bool()> inFlight)
{
    m_traffic[owner] = std::move(inFlight);
}

void TimerPolicy::unwatchTraffic(const void* owner)
{
    m_traffic.erase(owner);
}

bool TimerPolicy::trafficInFlight() const
{
    // With no entries the answer is false. A callback must not change the map while this walks it.
    return std::any_of(m_traffic.begin(), m_traffic.end(), [](const auto& entry) { return entry.second(); });
}

TimerPolicy& timerPolicy()
{
    static TimerPolicy instance;
    return instance;
}

ScopedTimerScale::ScopedTimerScale(double factor) : m_previous(timerPolicy().m_scale)
{
    // Replaces the scale rather than multiplying it: 0.5 nested inside 0.1 gives 0.5.
    timerPolicy().m_scale = factor > 0 ? factor : 1.0;
}

ScopedTimerScale::~ScopedTimerScale()
{
    timerPolicy().m_scale = m_previous;
}

bool descriptorHasInput(int fd)
{
    if (fd < 0)
        return false;
    pollfd entry{fd, POLLIN, 0};
    // poll() reports POLLHUP and POLLERR unasked; a failed poll counts as no input.
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool descriptorHungUp(int fd)
{
    if (fd < 0)
        return false;
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLHUP) != 0;
}

bool descriptorIsWritable(int fd)
{
    if (fd < 0)
        return false;
    pollfd entry{fd, POLLOUT, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLOUT) != 0;
}

} // namespace serial
