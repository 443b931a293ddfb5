/*
 * Replaces waiting on the wall clock with a list of pending entries and a millisecond count that
 * jumps. start() and singleShot() add entries; runUntil() and advance() let settle() drain the
 * event loop, pick the earliest entry with nextDue() and have fire() move the count and run it.
 * Real time passes in waitForEvents() while traffic is in flight or nothing is pending. Each
 * instance puts back the driver and current instance it found, so nested ones must end in reverse
 * order.
 */
#include "tests/support/virtual_time.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>

#include <algorithm>
#include <limits>

namespace testsupport {
namespace {

VirtualTime* g_current = nullptr;

// Floor for runUntil()'s ceiling, so 5000 still allows 60000 ms, and the whole real-time limit of
// advance().
constexpr int kMinimumCeilingMs = 60000;

// Sleeps in the event loop until something happens or `ms` of real time pass.
void waitForEvents(int ms)
{
    // Started directly and not through the timer policy, so it runs on real time and ends the wait
    // below.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ms);
    QEventLoop loop;
    loop.processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

VirtualTime::VirtualTime(const QDateTime& start)
    : m_start(start),
      m_previousDriver(serial::timerPolicy().driver()),
      m_previousCurrent(g_current)
{
    if (dynamic_cast<const base::SystemClock*>(&base::clock()) != nullptr)
        m_clock.emplace(*this);
    serial::timerPolicy().setDriver(this);
    g_current = this;
}

VirtualTime::~VirtualTime()
{
    serial::timerPolicy().setDriver(m_previousDriver);
    g_current = m_previousCurrent;
    // Timers this clock held are left stopped: no wall-clock timer fires in their place.
    for (Pending& pending : m_pending) {
        if (pending.isTimer && pending.timer)
            pending.timer->stop();
    }
}

VirtualTime* VirtualTime::current()
{
    return g_current;
}

void VirtualTime::start(QTimer& timer, qint64 ms)
{
    // Restarting a timer replaces its entry, as QTimer::start() does; otherwise it would fire
    // twice.
    std::erase_if(m_pending, [&](const Pending& p) { return p.isTimer && p.timer == &timer; });
    // The real timer runs too, so that isActive() and stop() keep their meaning; it is set far
    // beyond any test's length, and this clock fires it.
    timer.start(std::numeric_limits<int>::max());
    Pending pending;
    pending.due = m_elapsedMs + ms;
    pending.order = m_order++;
    pending.timer = &timer;
    pending.isTimer = true;
    pending.repeating = !timer.isSingleShot();
    // At least 1, or a repeating timer of 0 ms would stay due at the same moment and advance()
    // could not get past it.
    pending.interval = std::max<qint64>(ms, 1);
    m_pending.push_back(std::move(pending));
}

void VirtualTime::singleShot(qint64 ms, const QObject* context, std::function<void()> action)
{
    Pending pending;
    pending.due = m_elapsedMs + ms;
    pending.order = m_order++;
    // Tells "no context given" from "context destroyed", since the QPointer is null in both cases.
    pending.hasContext = context != nullptr;
    pending.context = const_cast<QObject*>(context);
    pending.action = std::move(action);
    m_pending.push_back(std::move(pending));
}

bool VirtualTime::isLive(const Pending& pending) const
{
    // A program that calls QTimer::stop() changes only the real timer, so isActive() is what shows
    // that the entry is dead.
    if (pending.isTimer)
        return pending.timer && pending.timer->isActive();
    return !pending.hasContext || pending.context;
}

// Among equal due times the lower order wins, so entries fire in the order they were queued. The
// index holds only until the list next changes.
int VirtualTime::nextDue(qint64 limit)
{
    std::erase_if(m_pending, [this](const Pending& p) { return !isLive(p); });
    int best = -1;
    for (int i = 0; i < static_cast<int>(m_pending.size()); ++i) {
        const Pending& p = m_pending[static_cast<size_t>(i)];
        if (p.due > limit)
            continue;
        if (best < 0 || p.due < m_pending[static_cast<size_t>(best)].due
            || (p.due == m_pending[static_cast<size_t>(best)].due && p.order < m_pending[static_cast<size_t>(best)].order))
            best = i;
    }
    return best;
}

void VirtualTime::fire(int index)
{
    Pending& pending = m_pending[static_cast<size_t>(index)];
    // An entry already overdue fires without taking time backwards.
    m_elapsedMs = std::max(m_elapsedMs, pending.due);
    if (pending.isTimer) {
        // Copied out because the erase below ends the life of what `pending` refers to.
        QPointer<QTimer> timer = pending.timer;
        if (pending.repeating) {
            // Requeued before the signal goes out, so a slot may stop, restart or delete the
            // timer. Counting from the due time keeps the period from drifting.
            pending.due += pending.interval;
            pending.order = m_order++;
        } else {
            m_pending.erase(m_pending.begin() + index);
            timer->stop(); // as Qt leaves a single-shot timer when it fires
        }
        // Invoked by name because timeout is a private signal that outside code cannot emit.
        QMetaObject::invokeMethod(timer.data(), "timeout", Qt::DirectConnection);
        return;
    }
    // Moved out and erased first: the action may queue new entries, which can reallocate the list.
    std::function<void()> action = std::move(pending.action);
    m_pending.erase(m_pending.begin() + index);
    action();
}

bool VirtualTime::settle()
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    bool did = false;
    // Two quiet passes in a row: an event handled in the first may post another.
    for (int quiet = 0; quiet < 2;) {
        const bool handled = dispatcher->processEvents(QEventLoop::AllEvents);
        // Sent by hand, as processEvents() alone can leave objects given to deleteLater() alive,
        // and their entries with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (handled) {
            did = true;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return did;
}

bool VirtualTime::runUntil(const std::function<bool()>& done, int ceilingMs)
{
    const QDeadlineTimer deadline(std::max(ceilingMs, kMinimumCeilingMs));
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        // Handled events may have met the condition, so `done` is asked again before time moves.
        if (settle())
            continue;
        if (done())
            return true;
        if (serial::timerPolicy().trafficInFlight()) {
            waitForEvents(5);
            continue;
        }
        const int next = nextDue(std::numeric_limits<qint64>::max());
        if (next >= 0) {
            // One entry a turn, so time stops at the first one that makes `done` hold.
            fire(next);
            continue;
        }
        // Nothing is due at any time: only the world outside (a process, a socket) can still
        // bring something.
        waitForEvents(20);
    }
    return true;
}

// From 1,000,000, advance(100) with a repeating 30 ms timer just started fires it at 1,000,030,
// 1,000,060 and 1,000,090 and ends at 1,000,100. Entries queued on the way fire too when due by
// the target.
void VirtualTime::advance(qint64 ms)
{
    const qint64 target = m_elapsedMs + ms;
    const QDeadlineTimer deadline(kMinimumCeilingMs);
    while (!deadline.hasExpired()) {
        settle();
        if (serial::timerPolicy().trafficInFlight()) {
            waitForEvents(5);
            continue;
        }
        const int next = nextDue(target);
        if (next < 0)
            break;
        fire(next);
    }
    m_elapsedMs = target;
}

int VirtualTime::pendingCount() const
{
    return static_cast<int>(std::count_if(m_pending.begin(), m_pending.end(), [this](const Pending& p) { return isLive(p); }));
}

} // namespace testsupport
