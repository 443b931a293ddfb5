#pragma once

#include "platform/serial/line_settings.h"
#include "platform/serial/line_signals.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// A serial line: opens a device with its settings, writes bytes, hands on what arrives and
// reports what goes wrong. Everything happens on the event loop; nothing here waits.
namespace serial {

enum class LineError {
    OpenFailed,   // the device could not be opened (missing, in use, no permission)
    DeviceGone,   // the device went away under an open line; the line is closed
    WriteFailed,  // the driver refused the bytes
    WriteTimeout, // written bytes did not leave within the write time-out
    Other,        // any other fault the driver reports
};

class Line : public QObject
{
    Q_OBJECT

public:
    explicit Line(QObject* parent = nullptr);
    ~Line() override;

    // Opens `device` (any path: /dev/ttyS0, /dev/ttyUSB0, /dev/pts/3). Settings the device
    // refuses (a pseudo-terminal has no modem lines) do not fail the open; they are listed in
    // settingWarnings(). Emits nothing on failure; errorString() says why.
    [[nodiscard]] bool open(const QString& device, const LineSettings& settings);
    void close();
    bool isOpen() const;
    QString device() const;
    const LineSettings& settings() const;
    // Changes the settings of the open line (a port switch is selected at 8 data bits, no
    // parity, and the line then goes back). Refusals are warnings, as at open.
    [[nodiscard]] bool applySettings(const LineSettings& settings);
    QStringList settingWarnings() const;

    // Queues bytes for the device. False when the line is closed or the driver refuses them.
    [[nodiscard]] bool write(const QByteArray& bytes);
    // Bytes queued that the device has not taken yet.
    qint64 bytesToWrite() const;
    // Bytes that arrived and are not read yet, or queued bytes the device would take now.
    bool hasTrafficInFlight() const;

    // Output modem-control lines; false when the device has none (a pty).
    bool setDataTerminalReady(bool on);
    bool setRequestToSend(bool on);
    // The modem-control inputs as the device reports them now.
    LineSignalState lineSignals() const;

    QString errorString() const;

signals:
    void received(const QByteArray& bytes);
    // Everything queued so far has left.
    void allWritten();
    void lineError(serial::LineError error, const QString& text);
    // The line was closed by a fault (after lineError(DeviceGone)), not by close().
    void closedByFault();

private:
    void handleReadyRead();
    void handleBytesWritten(qint64 count);
    void handleError(int error);
    void handleWriteTimeout();
    void noteWarning(const QString& what);
    // Why the open line's device failed for good, from what the device shows now.
    QString goneCause() const;
    bool applyToPort(const LineSettings& settings);

    struct Impl;
    std::unique_ptr<Impl> m;
};

// The line signals of a serial::Line's device (pinoutSignals of the port).
class PortLineSignals final : public LineSignals
{
public:
    explicit PortLineSignals(const Line& line) : m_line(line) {}
    LineSignalState read() const override { return m_line.lineSignals(); }

private:
    const Line& m_line;
};

} // namespace serial
