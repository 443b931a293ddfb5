#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A pseudo-terminal pair: the simulator keeps the master end, the code under test opens the
// slave path as it would open a serial device. The pair is raw (no echo, no line editing), so
// every byte arrives as written.
namespace sim {

class PtyPair : public QObject
{
    Q_OBJECT

public:
    explicit PtyPair(QObject* parent = nullptr);
    ~PtyPair() override;

    bool isOpen() const { return m_master >= 0; }
    // The device path the code under test opens (/dev/pts/N).
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_error; }

    // Queues bytes for the slave side; they are written as the pty takes them.
    void write(const QByteArray& bytes);
    // Closes the master end: the device goes away under whoever holds the slave.
    void closeMaster();
    // Stops and resumes reading the master: the far end takes nothing, and the pty fills up.
    void setReading(bool reading);
    // Bytes the code under test wrote that the simulator will read, or bytes of the simulator
    // the pty would take now.
    bool hasTrafficInFlight() const;

signals:
    // Bytes the code under test wrote to the slave.
    void received(const QByteArray& bytes);
    // Bytes the pty has just taken from the simulator, as each write went through.
    void sent(const QByteArray& bytes);

private:
    void handleReadable();
    void handleWritable();
    void fail(const QString& what);

    int m_master = -1;
    // The simulator holds the slave open too: with no slave open, reading the master fails at
    // once and forever, which would spin the event loop between two opens of the line.
    int m_slaveHold = -1;
    QString m_slavePath;
    QString m_error;
    QByteArray m_outgoing;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
};

} // namespace sim
