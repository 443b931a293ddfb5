#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

// A Hayes AT modem on a serial::Line: initialises it, dials, reads its result codes and hangs
// up. It reports every outcome; whether and when to dial again is the session's decision, made
// from its retry settings. Every wait is a timer from the timer policy.
namespace serial {

class Line;
class LineSignals;

enum class ModemResult {
    Ok,
    Connect,
    Busy,
    NoCarrier,
    NoDialtone,
    NoAnswer,
    Error,
    TimedOut,   // the modem gave no result in time
    LineFailed, // the line could not be written or went away
};

// Text for the session log ("BUSY", "NO CARRIER", ...; "TIME-OUT", "LINE FAILED").
QString modemResultText(ModemResult result);

struct ModemTimings
{
    qint64 commandTimeoutMs = 5000; // for OK to an init string, ATH, the escape
    qint64 dialTimeoutMs = 60000;   // from ATDT to CONNECT or a failure
    qint64 guardTimeMs = 1100;      // silence before and after "+++"
    qint64 dtrDropMs = 500;         // how long DTR stays off to hang up
    qint64 carrierCheckMs = 1000;   // carrier watch while connected (when the device reports it)
};

class Modem : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Idle, // nothing asked, or the last call is over
        Initializing,
        Dialing,
        Connected, // the line belongs to the link until hangUp()
        HangingUp,
    };
    Q_ENUM(State)

    enum class HangUpMethod { Escape, DropDtr };

    // `lineSignals` may be null; then the modem learns of a lost carrier only from its
    // "NO CARRIER" result.
    Modem(Line& line, const LineSignals* lineSignals, QObject* parent = nullptr);
    ~Modem() override;

    // The [Modems] init string, sent as it stands (an "AT" is added when it lacks one); empty
    // sends a bare "AT" to see the modem answer.
    void setInitString(const QByteArray& initString);
    void setTimings(const ModemTimings& timings);

    // Sends the init string, then ATDT + `dialString`. Ends in connected() or failed().
    // Ignored unless Idle.
    void dial(const QByteArray& dialString);
    // Ends a call or a dial in progress; ends in hungUp(). With DropDtr on a device without DTR
    // (a pty) the escape sequence is used instead.
    void hangUp(HangUpMethod method = HangUpMethod::Escape);

    State state() const;
    // The speed of the last CONNECT; 0 when the modem gave none.
    int connectSpeed() const;

signals:
    void connected(int speed);
    void failed(serial::ModemResult result, const QString& text);
    void hungUp();
    // The call ended from the far side or the carrier dropped while connected.
    void carrierLost();
    // Every command sent and every line the modem answered, for the session log.
    void commandSent(const QByteArray& command);
    void responseReceived(const QByteArray& response);

private:
    void handleReceived(const QByteArray& bytes);
    void handleTimeout();
    void handleLineGone();
    void handleCarrierCheck();
    void handleResponse(const QByteArray& response);
    void sendCommand(const QByteArray& command, qint64 timeoutMs);
    void fail(ModemResult result, const QString& text);
    void setState(State state);
    void continueHangUp();

    struct Impl;
    std::unique_ptr<Impl> m;
};

// A modem's answer line ("CONNECT 9600", "BUSY", "3") as a result; none for other text
// (echo, RING, informational lines). `speed` gets the CONNECT speed when there is one.
bool parseModemResponse(const QByteArray& line, ModemResult& result, int& speed);

} // namespace serial
