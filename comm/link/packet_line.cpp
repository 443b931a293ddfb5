/*
 * Passes bytes from the line through the matcher and sends the resulting events out as signals.
 * Received bytes queue in the backlog and are fed one by one with the current clock time. A
 * single-shot timer covers silence on the line, when no byte arrives to make the matcher notice a
 * time-out. Changing a packet's spec or enabled state moves the deadlines, so the timer is then
 * set again.
 */
#include "comm/link/packet_line.h"

#include "platform/base/clock.h"
#include "platform/serial/line.h"
#include "platform/serial/timer_policy.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

PacketLine::PacketLine(serial::Line& line, QObject* parent)
    : QObject(parent), m_line(line), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PacketLine::handleDeadline);
    connect(&m_line, &serial::Line::received, this, &PacketLine::handleReceived);
}

PacketLine::~PacketLine() = default;

serial::PacketId PacketLine::add(const serial::PacketSpec& spec)
{
    return m_matcher.add(spec);
}

void PacketLine::setSpec(serial::PacketId id, const serial::PacketSpec& spec)
{
    m_matcher.setSpec(id, spec);
    armTimer();
}

void PacketLine::setEnabled(serial::PacketId id, bool enabled)
{
    m_matcher.setEnabled(id, enabled);
    armTimer();
}

bool PacketLine::isEnabled(serial::PacketId id) const
{
    return m_matcher.isEnabled(id);
}

void PacketLine::disableAll()
{
    m_matcher.disableAll();
    armTimer();
}

bool PacketLine::write(const QByteArray& bytes)
{
    return m_line.write(bytes);
}

void PacketLine::handleReceived(const QByteArray& bytes)
{
    m_backlog.append(bytes);
    // A handler that runs the event loop could bring more bytes in while we deliver; they wait
    // in the backlog for the loop below.
    if (m_feeding)
        return;
    m_feeding = true;
    // A slot connected to the signals may delete this object, so members are touched again only
    // while this guard holds.
    QPointer<PacketLine> alive(this);
    while (alive && !m_backlog.isEmpty()) {
        const char byte = m_backlog.front();
        m_backlog.remove(0, 1);
        deliver(m_matcher.feed(QByteArrayView(&byte, 1), base::clock().elapsedMs()));
    }
    if (!alive)
        return;
    // Cleared before the last poll, so bytes that arrive while its events are handled start a loop
    // of their own.
    m_feeding = false;
    // Bytes of a disabled packet held back are settled now rather than at the next read.
    deliver(m_matcher.poll(base::clock().elapsedMs()));
    if (alive)
        armTimer();
}

void PacketLine::handleDeadline()
{
    deliver(m_matcher.poll(base::clock().elapsedMs()));
    armTimer();
}

void PacketLine::deliver(std::vector<serial::PacketEvent> events)
{
    QPointer<PacketLine> alive(this);
    for (const serial::PacketEvent& event : events) {
        if (!alive)
            return;
        if (event.kind == serial::PacketEvent::Kind::Dropped)
            emit dropped(event.bytes);
        else
            emit packet(event);
    }
}

void PacketLine::armTimer()
{
    const std::optional<qint64> deadline = m_matcher.nextDeadline();
    if (!deadline) {
        m_timer->stop();
        return;
    }
    // A deadline already past gives no negative wait: due at 500 with the clock at 520, the wait
    // is 0, not -20.
    const qint64 wait = std::max<qint64>(*deadline - base::clock().elapsedMs(), 0);
    // The deadline was worked out from scaled time-outs already.
    serial::timerPolicy().startUnscaled(*m_timer, wait);
}
