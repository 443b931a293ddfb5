/*
 * Runs the simulator's end of a pseudo-terminal on the Qt event loop. The constructor opens and
 * prepares both ends in a fixed order; a step found to have failed goes through fail(), which
 * keeps the error text and closes what was opened, leaving m_master at -1 as the mark of a closed
 * pair. Outgoing bytes wait in m_outgoing until handleWritable() gets them into the pty, and
 * incoming ones leave through received(). The timer policy is given hasTrafficInFlight() to ask
 * whether bytes are still on their way.
 */
#include "tests/sim/pty_pair.h"

#include "platform/serial/timer_policy.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

PtyPair::PtyPair(QObject* parent) : QObject(parent)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) {
        fail(QStringLiteral("posix_openpt"));
        return;
    }
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        fail(QStringLiteral("grantpt/unlockpt"));
        return;
    }
    const char* name = ::ptsname(m_master);
    if (!name) {
        fail(QStringLiteral("ptsname"));
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);

    // Raw before anyone opens the slave, so that nothing the simulator sends is echoed back.
    termios attributes{};
    if (::tcgetattr(m_master, &attributes) != 0) {
        fail(QStringLiteral("tcgetattr"));
        return;
    }
    ::cfmakeraw(&attributes);
    if (::tcsetattr(m_master, TCSANOW, &attributes) != 0) {
        fail(QStringLiteral("tcsetattr"));
        return;
    }
    m_slaveHold = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slaveHold < 0) {
        fail(QStringLiteral("open slave"));
        return;
    }
    // Non-blocking, so that the loop in handleWritable() ends when the pty is full instead of
    // stalling the event loop.
    const int flags = ::fcntl(m_master, F_GETFL);
    ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyPair::handleReadable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // Off while nothing is queued: a pty with room stays writable and would wake the event loop
    // without end.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyPair::handleWritable);
    serial::timerPolicy().watchTraffic(this, [this] { return hasTrafficInFlight(); });
}

PtyPair::~PtyPair()
{
    serial::timerPolicy().unwatchTraffic(this);
    closeMaster();
}

bool PtyPair::hasTrafficInFlight() const
{
    if (m_master < 0)
        return false;
    // Input counts only while the read notifier is on; after setReading(false) nobody will fetch
    // it.
    const bool unread = m_readNotifier && m_readNotifier->isEnabled() && serial::descriptorHasInput(m_master);
    return unread || (!m_outgoing.isEmpty() && serial::descriptorIsWritable(m_master));
}

void PtyPair::fail(const QString& what)
{
    // errno has to be read before closeMaster(), whose close() calls may change it.
    m_error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    closeMaster();
}

void PtyPair::write(const QByteArray& bytes)
{
    if (m_master < 0 || bytes.isEmpty())
        return;
    m_outgoing.append(bytes);
    handleWritable();
}

void PtyPair::closeMaster()
{
    // The notifiers go before their descriptor is closed. The resets below let a second call, such
    // as the destructor's after fail(), find nothing left to close.
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
    m_slaveHold = -1;
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    m_outgoing.clear();
}

void PtyPair::setReading(bool reading)
{
    if (m_readNotifier)
        m_readNotifier->setEnabled(reading);
}

void PtyPair::handleReadable()
{
    char buffer[4096];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n > 0) {
        emit received(QByteArray(buffer, static_cast<qsizetype>(n)));
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // EIO: no slave is open. Cannot happen while the simulator holds one; stop listening.
    if (m_readNotifier)
        m_readNotifier->setEnabled(false);
}

void PtyPair::handleWritable()
{
    // m_master is tested on each pass because closeMaster() called from a slot on sent() sets it
    // to -1.
    while (m_master >= 0 && !m_outgoing.isEmpty()) {
        const ssize_t n = ::write(m_master, m_outgoing.constData(), static_cast<size_t>(m_outgoing.size()));
        if (n > 0) {
            const QByteArray written = m_outgoing.left(n);
            // Taken off the queue before sent() goes out, so that a slot calling write() does not
            // send these bytes twice.
            m_outgoing.remove(0, n);
            emit sent(written);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // full: wait until the pty takes more
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_outgoing.isEmpty());
}

} // namespace sim
