#include "tests/sim/wait.h"

#include "tests/support/virtual_time.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace sim {

namespace {

constexpr int kOutsideLookMs = 10;

} // namespace

bool waitUntil(const std::function<bool()>& done, int limitMs)
{
    if (testsupport::VirtualTime* time = testsupport::VirtualTime::current())
        return time->runUntil(done, limitMs);
    const QDeadlineTimer deadline(limitMs);
    // Wakes the loop now and then when nothing else happens: what the wait is for may come from
    // outside it (a file another process writes), and is then seen within a few milliseconds,
    // not at the deadline.
    QTimer wake;
    wake.start(std::min(limitMs, kOutsideLookMs));
    QEventLoop loop;
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace sim
