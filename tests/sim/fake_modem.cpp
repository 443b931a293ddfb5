/*
 * Answers a program's serial traffic as a modem would, one received chunk at a time. While
 * m_connected is set, respond() hands the chunk whole to the data responder; otherwise characters
 * gather in m_line until a carriage return passes the line to handleCommand(). A Connect outcome
 * there opens the data path, and "+++" or dropCarrier() closes it again.
 */
#include "tests/sim/fake_modem.h"

namespace sim {

void FakeModemResponder::setDialOutcome(DialOutcome outcome, int speed)
{
    m_outcome = outcome;
    m_speed = speed;
}

QByteArray FakeModemResponder::dropCarrier()
{
    m_connected = false;
    return result("NO CARRIER");
}

Replies FakeModemResponder::respond(QByteArrayView received)
{
    if (m_connected) {
        // The escape counts only as a chunk of its own: "+++" split over two calls, or with bytes
        // around it, is data.
        if (received == "+++") {
            m_commands << QByteArray("+++");
            m_connected = false;
            if (m_answersEscape)
                return {Reply{result("OK"), 0}};
            return {};
        }
        return m_data ? m_data->respond(received) : Replies{};
    }
    Replies replies;
    if (m_dialling) {
        // A real modem drops a dial at the first key pressed; that key is not part of a command.
        m_dialling = false;
        replies.push_back(Reply{result("NO CARRIER"), 0});
        received = received.sliced(1);
    }
    for (const char c : received) {
        // Dropping line feeds lets "AT\r\n" count as one command.
        if (c == '\n')
            continue;
        if (c != '\r') {
            m_line.append(c);
            continue;
        }
        const QByteArray line = m_line.trimmed();
        m_line.clear();
        if (line.isEmpty())
            continue;
        if (m_echo)
            replies.push_back(Reply{line + "\r", 0});
        for (Reply& reply : handleCommand(line))
            replies.push_back(std::move(reply));
        if (m_connected || m_dialling)
            break; // what follows a dial is data, or stops the dial
    }
    return replies;
}

Replies FakeModemResponder::handleCommand(const QByteArray& line)
{
    // The upper-case copy serves the comparisons only; m_commands keeps the letters as sent.
    const QByteArray upper = line.toUpper();
    if (!upper.startsWith("AT"))
        return {Reply{result("ERROR"), 0}};
    m_commands << line;
    if (!upper.startsWith("ATD"))
        return m_commandAnswer.isEmpty() ? Replies{} : Replies{Reply{result(m_commandAnswer), 0}};

    switch (m_outcome) {
    case DialOutcome::Connect:
        // Set before the delayed CONNECT is due, so whatever arrives during the ringing already
        // counts as data.
        m_connected = true;
        return {Reply{result("CONNECT " + QByteArray::number(m_speed)), m_dialDelayMs}};
    case DialOutcome::Busy:
        return {Reply{result("BUSY"), m_dialDelayMs}};
    case DialOutcome::NoCarrier:
        return {Reply{result("NO CARRIER"), m_dialDelayMs}};
    case DialOutcome::NoDialtone:
        return {Reply{result("NO DIALTONE"), m_dialDelayMs}};
    case DialOutcome::NoAnswer:
        return {Reply{result("NO ANSWER"), m_dialDelayMs}};
    case DialOutcome::Error:
        return {Reply{result("ERROR"), m_dialDelayMs}};
    case DialOutcome::Silence:
        // No reply now: the next chunk makes respond() answer NO CARRIER.
        m_dialling = true;
        return {};
    }
    return {};
}

} // namespace sim
