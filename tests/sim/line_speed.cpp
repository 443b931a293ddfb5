#include "tests/sim/line_speed.h"

namespace sim {

namespace {

// A start bit, eight data bits and a stop bit.
constexpr qint64 kBitsPerCharacter = 10;

} // namespace

qint64 LineSpeedResponder::transferMs(qint64 characters) const
{
    return characters * kBitsPerCharacter * 1000 / m_baudRate;
}

Replies LineSpeedResponder::respond(QByteArrayView received)
{
    m_unansweredChars += received.size();
    Replies replies = m_device.respond(received);
    if (replies.empty())
        return replies;
    // The device answers once what it received has come in whole; each reply reaches the far
    // end once its own characters have crossed.
    replies.front().delayMs += transferMs(m_unansweredChars);
    m_unansweredChars = 0;
    for (Reply& reply : replies)
        reply.delayMs += transferMs(reply.bytes.size());
    return replies;
}

} // namespace sim
