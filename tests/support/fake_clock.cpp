/*
 * Keeps a wall time and a separate elapsed counter, and advance() moves both by the same step.
 */
#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

namespace testsupport {

FakeClock::FakeClock(const QDateTime& start) : m_now(start), m_override(*this) {}

void FakeClock::advance(std::chrono::milliseconds step)
{
    if (step.count() < 0) {
        ADD_FAILURE() << "FakeClock cannot go back " << -step.count()
                      << " ms; use setNow() for the wall clock";
        // ADD_FAILURE does not leave the function; returning here keeps both values unchanged.
        return;
    }
    m_now = m_now.addMSecs(step.count());
    m_elapsedMs += step.count();
}

QDateTime FakeClock::defaultStart()
{
    return QDateTime(QDate(2024, 3, 15), QTime(9, 30));
}

} // namespace testsupport
