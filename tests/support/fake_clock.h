#pragma once

#include "platform/base/clock.h"

#include <QDateTime>

#include <chrono>

namespace testsupport {

// A clock the test moves by hand. It is the current clock for its lifetime.
class FakeClock final : public base::Clock
{
public:
    // 2024-03-15 09:30:00 local time unless told otherwise.
    explicit FakeClock(const QDateTime& start = defaultStart());

    QDateTime now() const override { return m_now; }
    qint64 elapsedMs() const override { return m_elapsedMs; }

    // Sets the wall clock only, as when the user changes the time: elapsed time does not move.
    void setNow(const QDateTime& now) { m_now = now; }
    // Moves both the wall clock and the monotonic counter; going back fails the test.
    void advance(std::chrono::milliseconds step);
    void advanceMs(qint64 ms) { advance(std::chrono::milliseconds(ms)); }

    static QDateTime defaultStart();

private:
    QDateTime m_now;
    qint64 m_elapsedMs = 1'000'000; // not zero, so "0 means never" mistakes show
    base::ScopedClockOverride m_override;
};

} // namespace testsupport
