#include "platform/serial/timer_policy.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace serial {

qint64 TimerPolicy::scaled(qint64 ms) const
{
    if (ms <= 0)
        return 0;
    const double value = std::ceil(static_cast<double>(ms) * m_scale);
    // QTimer takes an int; nothing we wait for comes near that bound.
    const double upper = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<qint64>(std::clamp(value, 1.0, upper));
}

void TimerPolicy::start(QTimer& timer, qint64 ms) const
{
    timer.start(static_cast<int>(scaled(ms)));
}

void TimerPolicy::singleShot(qint64 ms, const QObject* context, std::function<void()> action) const
{
    QTimer::singleShot(static_cast<int>(scaled(ms)), context, std::move(action));
}

TimerPolicy& timerPolicy()
{
    static TimerPolicy instance;
    return instance;
}

ScopedTimerScale::ScopedTimerScale(double factor) : m_previous(timerPolicy().m_scale)
{
    timerPolicy().m_scale = factor > 0 ? factor : 1.0;
}

ScopedTimerScale::~ScopedTimerScale()
{
    timerPolicy().m_scale = m_previous;
}

} // namespace serial
