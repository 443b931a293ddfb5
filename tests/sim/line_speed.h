#pragma once

#include "tests/sim/responder.h"

// A line as slow as a real one: the replies of the device behind it come only once the bytes
// that asked for them, and the replies themselves, have crossed the line at its baud rate
// (ten bits a character). Under the tests' virtual time the clock moves by what a real session
// would take: a register that takes a 2,000-PLU table at 9600 baud takes about six minutes.
namespace sim {

class LineSpeedResponder final : public Responder
{
public:
    LineSpeedResponder(Responder& device, int baudRate) : m_device(device), m_baudRate(baudRate) {}

    Replies respond(QByteArrayView received) override;

    // Milliseconds `characters` take on the line.
    qint64 transferMs(qint64 characters) const;

private:
    Responder& m_device;
    int m_baudRate;
    // Characters received that no reply has waited for yet.
    qint64 m_unansweredChars = 0;
};

} // namespace sim
