#include "platform/base/clock.h"

#include <chrono>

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
    return QDateTime::currentDateTime();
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
