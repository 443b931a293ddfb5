#include "platform/base/clock.h"

#include <chrono>
#include <limits>

namespace base {

namespace {

Clock* g_currentClock = nullptr;

SystemClock& systemClock()
{
    static SystemClock instance;
    return instance;
}

} // namespace

QDateTime SystemClock::now() const
{
    // As QDateTime::currentDateTime(), which turns the moment into local time on every call: a
    // run that stamps thousands of rows a second asks many times within one millisecond, and the
    // turning costs many times the reading. The local time of the last millisecond read is given
    // again while that millisecond lasts (by thread: the clock is read from several).
    thread_local qint64 lastRead = std::numeric_limits<qint64>::min();
    thread_local QDateTime lastMoment;
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    if (msecs != lastRead) {
        lastMoment = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
        lastRead = msecs;
    }
    return lastMoment;
}

qint64 SystemClock::elapsedMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& clock()
{
    return g_currentClock ? *g_currentClock : systemClock();
}

ScopedClockOverride::ScopedClockOverride(Clock& replacement) : m_previous(g_currentClock)
{
    g_currentClock = &replacement;
}

ScopedClockOverride::~ScopedClockOverride()
{
    g_currentClock = m_previous;
}

} // namespace base
