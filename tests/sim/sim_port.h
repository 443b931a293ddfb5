#pragma once

#include "tests/sim/responder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>

class QTimer;

// The simulated device at the far end of a pty: it collects what the code under test writes,
// hands it to its responder and sends the replies back, each after its (scaled) delay, in order.
namespace sim {

class PtyPair;

class SimPort : public QObject
{
    Q_OBJECT

public:
    explicit SimPort(QObject* parent = nullptr);
    ~SimPort() override;

    bool isOpen() const;
    // The path to open with serial::Line.
    QString devicePath() const;
    QString errorString() const;

    // Not owned; null: the device stays silent.
    void setResponder(Responder* responder) { m_responder = responder; }

    // Sends bytes unasked (after the replies already waiting).
    void send(const QByteArray& bytes, qint64 delayMs = 0);
    // Everything the code under test has written so far.
    QByteArray received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    // Replies not yet sent.
    bool isIdle() const { return m_queue.empty(); }
    // The device goes away under the line.
    void unplug();
    // A far end that stops taking bytes (and starts again).
    void setReading(bool reading);

signals:
    void bytesReceived(const QByteArray& bytes);
    // Bytes of the device as the pty took them (a reply delayed or held back by a full pty comes
    // when it really goes out).
    void bytesSent(const QByteArray& bytes);

private:
    void handleReceived(const QByteArray& bytes);
    void enqueue(const Reply& reply);
    void handleDue();
    void armNext();

    PtyPair* m_pty;
    QTimer* m_timer;
    Responder* m_responder = nullptr;
    QByteArray m_received;
    std::deque<Reply> m_queue;
};

} // namespace sim
