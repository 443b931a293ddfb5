#include "platform/serial/line.h"

#include "platform/serial/timer_policy.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QTimer>

namespace serial {

namespace {

QSerialPort::Parity toQt(Parity parity)
{
    switch (parity) {
    case Parity::None:
        return QSerialPort::NoParity;
    case Parity::Even:
        return QSerialPort::EvenParity;
    case Parity::Odd:
        return QSerialPort::OddParity;
    case Parity::Space:
        return QSerialPort::SpaceParity;
    case Parity::Mark:
        return QSerialPort::MarkParity;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits toQt(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::One:
        return QSerialPort::OneStop;
    case StopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case StopBits::Two:
        return QSerialPort::TwoStop;
    }
    return QSerialPort::OneStop;
}

QSerialPort::DataBits toQtDataBits(int bits)
{
    switch (bits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        return QSerialPort::Data8;
    }
}

} // namespace

struct Line::Impl
{
    explicit Impl(Line* owner) : port(owner), writeTimer(owner) { writeTimer.setSingleShot(true); }

    QSerialPort port;
    QTimer writeTimer;
    LineSettings settings;
    QString device;
    QStringList warnings;
    QString errorText;
    qint64 bytesPending = 0;
    // Set while the line itself calls into the port for settings and queries: refusals there are
    // warnings, not line faults.
    bool quiet = false;
};

Line::Line(QObject* parent) : QObject(parent), m(std::make_unique<Impl>(this))
{
    connect(&m->port, &QSerialPort::readyRead, this, &Line::handleReadyRead);
    connect(&m->port, &QSerialPort::bytesWritten, this, &Line::handleBytesWritten);
    connect(&m->port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { handleError(static_cast<int>(error)); });
    connect(&m->writeTimer, &QTimer::timeout, this, &Line::handleWriteTimeout);
    timerPolicy().watchTraffic(this, [this] { return hasTrafficInFlight(); });
}

Line::~Line()
{
    timerPolicy().unwatchTraffic(this);
    // Closing emits nothing we want to hear while the object dies.
    m->port.disconnect(this);
    if (m->port.isOpen())
        m->port.close();
}

bool Line::open(const QString& device, const LineSettings& settings)
{
    close();
    m->warnings.clear();
    m->errorText.clear();
    m->device = device;
    m->settings = settings;
    m->port.setPortName(device);
    // The port's defaults (9600 8N1, no flow control) suit every device; what the caller asks
    // for is applied afterwards one setting at a time, so that a refusal of one of them (a pty
    // has no modem lines) does not make the whole open fail.
    m->quiet = true;
    const bool opened = m->port.open(QIODevice::ReadWrite);
    m->quiet = false;
    if (!opened) {
        m->errorText = m->port.errorString();
        m->port.clearError();
        return false;
    }
    m->bytesPending = 0;
    applyToPort(settings);
    return true;
}

void Line::close()
{
    m->writeTimer.stop();
    m->bytesPending = 0;
    if (m->port.isOpen()) {
        m->quiet = true;
        m->port.close();
        m->port.clearError();
        m->quiet = false;
    }
}

bool Line::isOpen() const
{
    return m->port.isOpen();
}

QString Line::device() const
{
    return m->device;
}

const LineSettings& Line::settings() const
{
    return m->settings;
}

bool Line::applySettings(const LineSettings& settings)
{
    m->settings = settings;
    if (!m->port.isOpen())
        return false;
    applyToPort(settings);
    return true;
}

QStringList Line::settingWarnings() const
{
    return m->warnings;
}

bool Line::applyToPort(const LineSettings& settings)
{
    m->quiet = true;
    auto attempt = [this](bool ok, const QString& what) {
        if (!ok)
            noteWarning(what);
        m->port.clearError();
        return ok;
    };
    bool all = true;
    all &= attempt(m->port.setBaudRate(settings.baudRate),
                   QStringLiteral("baud rate %1").arg(settings.baudRate));
    all &= attempt(m->port.setDataBits(toQtDataBits(settings.dataBits)),
                   QStringLiteral("%1 data bits").arg(settings.dataBits));
    all &= attempt(m->port.setParity(toQt(settings.parity)), QStringLiteral("parity"));
    all &= attempt(m->port.setStopBits(toQt(settings.stopBits)), QStringLiteral("stop bits"));
    switch (settings.handshake) {
    case Handshake::RtsCts:
        all &= attempt(m->port.setFlowControl(QSerialPort::HardwareControl),
                       QStringLiteral("RTS/CTS flow control"));
        break;
    case Handshake::RtsHeld:
        all &=
            attempt(m->port.setFlowControl(QSerialPort::NoFlowControl), QStringLiteral("flow control off"));
        all &= attempt(m->port.setRequestToSend(true), QStringLiteral("RTS on"));
        break;
    case Handshake::None:
        all &=
            attempt(m->port.setFlowControl(QSerialPort::NoFlowControl), QStringLiteral("flow control off"));
        break;
    }
    m->quiet = false;
    return all;
}

void Line::noteWarning(const QString& what)
{
    m->warnings << QStringLiteral("%1 not accepted by %2: %3").arg(what, m->device, m->port.errorString());
}

bool Line::write(const QByteArray& bytes)
{
    if (!m->port.isOpen()) {
        m->errorText = QStringLiteral("The line is not open");
        return false;
    }
    if (bytes.isEmpty())
        return true;
    const qint64 written = m->port.write(bytes);
    if (written != bytes.size()) {
        m->errorText = m->port.errorString();
        return false;
    }
    m->bytesPending += written;
    if (!m->writeTimer.isActive() && m->settings.writeTimeoutMs > 0)
        timerPolicy().start(m->writeTimer, m->settings.writeTimeoutMs);
    return true;
}

qint64 Line::bytesToWrite() const
{
    return m->bytesPending;
}

bool Line::hasTrafficInFlight() const
{
    if (!m->port.isOpen())
        return false;
    const int fd = static_cast<int>(m->port.handle());
    // Bytes the device would take now are about to leave; a full device is a stall, not traffic.
    return descriptorHasInput(fd) || (m->port.bytesToWrite() > 0 && descriptorIsWritable(fd));
}

bool Line::setDataTerminalReady(bool on)
{
    if (!m->port.isOpen())
        return false;
    m->quiet = true;
    const bool ok = m->port.setDataTerminalReady(on);
    if (!ok)
        noteWarning(on ? QStringLiteral("DTR on") : QStringLiteral("DTR off"));
    m->port.clearError();
    m->quiet = false;
    return ok;
}

bool Line::setRequestToSend(bool on)
{
    if (!m->port.isOpen())
        return false;
    m->quiet = true;
    const bool ok = m->port.setRequestToSend(on);
    if (!ok)
        noteWarning(on ? QStringLiteral("RTS on") : QStringLiteral("RTS off"));
    m->port.clearError();
    m->quiet = false;
    return ok;
}

LineSignalState Line::lineSignals() const
{
    LineSignalState state;
    if (!m->port.isOpen())
        return state;
    m->quiet = true;
    const QSerialPort::PinoutSignals pins = m->port.pinoutSignals();
    const bool failed = m->port.error() != QSerialPort::NoError;
    m->port.clearError();
    m->quiet = false;
    if (failed)
        return state;
    state.known = true;
    state.clearToSend = pins.testFlag(QSerialPort::ClearToSendSignal);
    state.dataSetReady = pins.testFlag(QSerialPort::DataSetReadySignal);
    state.carrierDetect = pins.testFlag(QSerialPort::DataCarrierDetectSignal);
    state.ringIndicator = pins.testFlag(QSerialPort::RingIndicatorSignal);
    return state;
}

QString Line::goneCause() const
{
    // The system's error text is only as recent as the last call that failed: a read that met
    // the end of the line (the other end of a pty closed) leaves an older one standing ("File
    // exists"). What the device and the descriptor show now says what happened.
    if (!QFileInfo::exists(m->device))
        return QStringLiteral("no such device");
    if (descriptorHungUp(int(m->port.handle())))
        return QStringLiteral("hung up");
    return m->port.errorString();
}

QString Line::errorString() const
{
    return m->errorText;
}

void Line::handleReadyRead()
{
    const QByteArray bytes = m->port.readAll();
    if (!bytes.isEmpty())
        emit received(bytes);
}

void Line::handleBytesWritten(qint64 count)
{
    m->bytesPending = std::max<qint64>(0, m->bytesPending - count);
    if (m->bytesPending == 0) {
        m->writeTimer.stop();
        emit allWritten();
    } else if (m->settings.writeTimeoutMs > 0) {
        // Bytes are moving: the time-out measures a stall, not the whole transfer.
        timerPolicy().start(m->writeTimer, m->settings.writeTimeoutMs);
    }
}

void Line::handleWriteTimeout()
{
    m->errorText =
        QStringLiteral("Write time-out: %1 bytes did not leave %2").arg(m->bytesPending).arg(m->device);
    emit lineError(LineError::WriteTimeout, m->errorText);
}

void Line::handleError(int code)
{
    const auto error = static_cast<QSerialPort::SerialPortError>(code);
    if (m->quiet || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    m->errorText = m->port.errorString();
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::DeviceNotFoundError: {
        // The device is gone (a USB adapter pulled, the other end of a pty closed): reading
        // again would fail forever, so the line closes and says so once.
        const QString text = goneCause();
        close();
        m->errorText = text;
        emit lineError(LineError::DeviceGone, text);
        emit closedByFault();
        return;
    }
    case QSerialPort::WriteError:
        m->port.clearError();
        emit lineError(LineError::WriteFailed, m->errorText);
        return;
    default:
        m->port.clearError();
        emit lineError(LineError::Other, m->errorText);
        return;
    }
}

} // namespace serial
