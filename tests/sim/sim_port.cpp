/*
 * Hands bytes arriving on the pty to the responder and writes its replies back in order. Replies
 * that must wait share one queue with unasked sends, and a single-shot timer runs for the front
 * entry alone. The delay of an entry further back starts once those ahead of it have gone out.
 */
#include "tests/sim/sim_port.h"

#include "platform/serial/timer_policy.h"
#include "tests/sim/pty_pair.h"

#include <QTimer>

namespace sim {

SimPort::SimPort(QObject* parent) : QObject(parent), m_pty(new PtyPair(this)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SimPort::handleDue);
    connect(m_pty, &PtyPair::received, this, &SimPort::handleReceived);
    connect(m_pty, &PtyPair::sent, this, &SimPort::bytesSent);
}

SimPort::~SimPort() = default;

bool SimPort::isOpen() const
{
    return m_pty->isOpen();
}

QString SimPort::devicePath() const
{
    return m_pty->slavePath();
}

QString SimPort::errorString() const
{
    return m_pty->errorString();
}

void SimPort::send(const QByteArray& bytes, qint64 delayMs)
{
    enqueue(Reply{bytes, delayMs});
}

void SimPort::unplug()
{
    // Waiting replies are dropped before the master closes, so no later timeout writes them to it.
    m_timer->stop();
    m_queue.clear();
    m_pty->closeMaster();
}

void SimPort::setReading(bool reading)
{
    m_pty->setReading(reading);
}

void SimPort::handleReceived(const QByteArray& bytes)
{
    m_received.append(bytes);
    // Emitted before the responder runs, so listeners see a request ahead of its replies.
    emit bytesReceived(bytes);
    if (!m_responder)
        return;
    for (const Reply& reply : m_responder->respond(bytes))
        enqueue(reply);
}

void SimPort::enqueue(const Reply& reply)
{
    if (m_queue.empty() && reply.delayMs <= 0) {
        m_pty->write(reply.bytes);
        return;
    }
    m_queue.push_back(reply);
    // Only the first entry starts the timer; restarting it for later ones would postpone the front
    // reply.
    if (m_queue.size() == 1)
        armNext();
}

void SimPort::armNext()
{
    if (!m_queue.empty())
        serial::timerPolicy().start(*m_timer, std::max<qint64>(m_queue.front().delayMs, 0));
}

void SimPort::handleDue()
{
    if (m_queue.empty())
        return;
    m_pty->write(m_queue.front().bytes);
    m_queue.pop_front();
    // Replies without a delay of their own follow at once.
    while (!m_queue.empty() && m_queue.front().delayMs <= 0) {
        m_pty->write(m_queue.front().bytes);
        m_queue.pop_front();
    }
    // Delays add up: replies of 100, 0 and 50 ms queued together go out at 100, 100 and 150 ms,
    // before scaling.
    armNext();
}

} // namespace sim
