#pragma once

#include "tests/sim/responder.h"

#include <QByteArray>
#include <QList>

// A Hayes modem as seen from its serial side: answers AT commands with result codes, "dials"
// with an outcome the test chooses, and once connected hands the data to the responder behind
// it (the register) until "+++" brings it back to command mode.
namespace sim {

class FakeModemResponder final : public Responder
{
public:
    enum class DialOutcome { Connect, Busy, NoCarrier, NoDialtone, NoAnswer, Error, Silence };

    void setDialOutcome(DialOutcome outcome, int speed = 9600);
    // Ringing time before the outcome is reported.
    void setDialDelayMs(qint64 ms) { m_dialDelayMs = ms; }
    // What every non-dial command is answered with ("OK"; "ERROR" for a refused init string;
    // empty for a modem that says nothing).
    void setCommandAnswer(const QByteArray& answer) { m_commandAnswer = answer; }
    void setEcho(bool echo) { m_echo = echo; }
    // Whether "+++" is answered in data mode.
    void setAnswersEscape(bool answers) { m_answersEscape = answers; }
    // Not owned; null: data is swallowed.
    void setDataResponder(Responder* responder) { m_data = responder; }

    bool isConnected() const { return m_connected; }
    // The AT command lines received, as sent ("ATDT5551234"); "+++" included.
    const QList<QByteArray>& commands() const { return m_commands; }
    // The far end hangs up: what the modem then tells the computer.
    QByteArray dropCarrier();

    Replies respond(QByteArrayView received) override;

private:
    Replies handleCommand(const QByteArray& line);
    static QByteArray result(const QByteArray& text) { return "\r\n" + text + "\r\n"; }

    DialOutcome m_outcome = DialOutcome::Connect;
    int m_speed = 9600;
    qint64 m_dialDelayMs = 0;
    QByteArray m_commandAnswer = "OK";
    bool m_echo = true;
    bool m_answersEscape = true;
    Responder* m_data = nullptr;
    bool m_connected = false;
    bool m_dialling = false; // a silent dial in progress; any byte stops it
    QByteArray m_line;
    QList<QByteArray> m_commands;
};

} // namespace sim
