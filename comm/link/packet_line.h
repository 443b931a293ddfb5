#pragma once

#include "platform/serial/packet_matcher.h"

#include <QByteArray>
#include <QObject>

class QTimer;

namespace serial {
class Line;
}

// A serial line seen as packets: the bytes the line receives go through a PacketMatcher, and a
// timer polls it when a packet's time is up. The line belongs to the session's window; this
// object only listens to it and writes to it.
//
// Bytes are handed to the matcher one at a time and every event is delivered before the next byte
// is looked at, so a packet enabled by the handler of the packet before it sees the bytes that
// follow (a register that sends its ACK and its block in one burst).
class PacketLine : public QObject
{
    Q_OBJECT

public:
    explicit PacketLine(serial::Line& line, QObject* parent = nullptr);
    ~PacketLine() override;

    serial::Line& line() const { return m_line; }

    serial::PacketId add(const serial::PacketSpec& spec);
    void setSpec(serial::PacketId id, const serial::PacketSpec& spec);
    void setEnabled(serial::PacketId id, bool enabled);
    bool isEnabled(serial::PacketId id) const;
    void disableAll();

    // False when the line is closed or refuses the bytes.
    [[nodiscard]] bool write(const QByteArray& bytes);

signals:
    // A packet matched, timed out or overflowed.
    void packet(const serial::PacketEvent& event);
    // Bytes that no enabled packet took.
    void dropped(const QByteArray& bytes);

private:
    void handleReceived(const QByteArray& bytes);
    void handleDeadline();
    void deliver(std::vector<serial::PacketEvent> events);
    void armTimer();

    serial::Line& m_line;
    serial::PacketMatcher m_matcher;
    QTimer* m_timer;
    QByteArray m_backlog; // received bytes not yet given to the matcher
    bool m_feeding = false;
};
