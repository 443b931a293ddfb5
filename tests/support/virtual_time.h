#pragma once

#include "platform/base/clock.h"
#include "platform/serial/timer_policy.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

// Time that moves only when nothing else can happen: while it lives, every interval the timer
// policy hands out waits on this clock instead of the wall clock. Running the event loop
// through runUntil() handles whatever is due now (events, bytes on a line); once nothing is
// left and no byte is on its way, time jumps to the next due timer and fires it. A late byte
// on a busy machine therefore can never turn into a time-out, a redial or a retry, and a test
// that waits a minute of the program's time takes none of the wall clock's.
//
// It is also the current clock (now() and elapsedMs() move with it), unless the test has a
// FakeClock already; a FakeClock made before or after it keeps "now" and moves only by hand.
namespace testsupport {

class VirtualTime final : public serial::TimerDriver, public base::Clock
{
public:
    explicit VirtualTime(const QDateTime& start = QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    ~VirtualTime() override;
    VirtualTime(const VirtualTime&) = delete;
    VirtualTime& operator=(const VirtualTime&) = delete;

    void start(QTimer& timer, qint64 ms) override;
    void singleShot(qint64 ms, const QObject* context, std::function<void()> action) override;

    QDateTime now() const override { return m_start.addMSecs(m_elapsedMs); }
    qint64 elapsedMs() const override { return m_elapsedMs; }

    // Runs the event loop until `done` holds; false when it still does not hold after
    // `ceilingMs` of real time, never less than a minute: the ceiling only stops a test that
    // hangs, it does not judge one.
    bool runUntil(const std::function<bool()>& done, int ceilingMs);
    // Moves time on by `ms`, firing on the way whatever falls due, each with what it brings.
    void advance(qint64 ms);
    // Timers still waiting (stopped and destroyed ones left out).
    int pendingCount() const;

    // The instance alive now, if any.
    static VirtualTime* current();

private:
    struct Pending
    {
        qint64 due = 0;
        quint64 order = 0;
        QPointer<QTimer> timer;
        bool isTimer = false;
        bool repeating = false;
        qint64 interval = 0;
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    bool isLive(const Pending& pending) const;
    // Index of the next live entry due at or before `limit`; drops dead ones. -1: none.
    int nextDue(qint64 limit);
    void fire(int index);
    // Handles what is due at the current time; true when it did something.
    bool settle();

    QDateTime m_start;
    qint64 m_elapsedMs = 1'000'000;
    quint64 m_order = 0;
    std::vector<Pending> m_pending;
    serial::TimerDriver* m_previousDriver;
    std::optional<base::ScopedClockOverride> m_clock;
    VirtualTime* m_previousCurrent;
};

} // namespace testsupport
