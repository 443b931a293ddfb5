#include "platform/base/clock.h"

#include <chrono>

namespace base {

namespace {

Clock* g_current = nullptr;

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

void KeepLocalTimeZone()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
}

Clock& clock()
{
    return g_current ? *g_current : systemClock();
}

ScopedClockOverride::ScopedClockOverride(Clock& replacement) : m_previous(g_current)
{
    g_current = &replacement;
}

ScopedClockOverride::~ScopedClockOverride()
{
    g_current = m_previous;
}

} // namespace base
