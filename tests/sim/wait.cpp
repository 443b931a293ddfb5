#include "tests/sim/wait.h"

#include "tests/support/virtual_time.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace sim {

bool waitUntil(const std::function<bool()>& done, int limitMs)
{
    if (testsupport::VirtualTime* time = testsupport::VirtualTime::current())
        return time->runUntil(done, limitMs);
    const QDeadlineTimer deadline(limitMs);
    // Wakes the loop at the deadline even when nothing else happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(limitMs);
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
