/*
 * Cuts the traffic of a SimPort into units and reports each one when its last byte arrives. Both
 * signals feed take(), but with separate Pending state, so a block going one way is not broken up
 * by bytes going the other. finish() writes the text line to the device first and then calls the
 * sink.
 */
#include "tests/sim/transcript.h"

#include "tests/sim/sim_port.h"

#include <QFileDevice>

namespace sim {

namespace {

constexpr char kStx = '\x02';
constexpr char kCr = '\r';

const char* controlName(char c)
{
    switch (c) {
    case '\x02':
        return "STX";
    case '\x03':
        return "ETX";
    case '\x04':
        return "EOT";
    case '\x05':
        return "ENQ";
    case '\x06':
        return "ACK";
    case '\x0d':
        return "CR";
    case '\x15':
        return "NAK";
    default:
        return nullptr;
    }
}

} // namespace

Transcript::Transcript(SimPort& port, QObject* parent) : QObject(parent), m_start(Clock::now())
{
    connect(&port, &SimPort::bytesSent, this,
            [this](const QByteArray& bytes) { take(m_fromRegister, bytes); });
    connect(&port, &SimPort::bytesReceived, this,
            [this](const QByteArray& bytes) { take(m_toRegister, bytes); });
}

Transcript::~Transcript() = default;

void Transcript::take(Pending& unit, const QByteArray& bytes)
{
    // One reading serves the whole chunk, so a block delivered by a single signal shows +0.000000.
    const Clock::time_point now = Clock::now();
    for (const char c : bytes) {
        if (unit.bytes.isEmpty())
            unit.first = now;
        unit.bytes.append(c);
        // Inside a block only CR ends the unit, so an ACK byte there is content. The bytes 02 30
        // 31 0d 06 give two entries, <STX>01<CR> and <ACK>. A block still lacking its CR stays
        // pending across calls.
        if (unit.inBlock) {
            if (c == kCr)
                finish(unit, now);
        } else if (c == kStx) {
            unit.inBlock = true;
        } else {
            // A control byte, or a stray one outside a block: a unit of its own.
            finish(unit, now);
        }
    }
}

void Transcript::finish(Pending& unit, Clock::time_point now)
{
    // Copied out and reset before anything is called, so bytes that a sink sets off start a fresh
    // unit.
    const Entry entry{unit.direction, unit.first, now, unit.bytes};
    unit.bytes.clear();
    unit.inBlock = false;
    if (m_device != nullptr) {
        m_device->write(line(entry).toUtf8() + '\n');
        // A QFile buffers; the transcript must survive the simulator being killed.
        if (auto* file = qobject_cast<QFileDevice*>(m_device))
            file->flush();
    }
    if (m_sink)
        m_sink(entry);
}

QString Transcript::line(const Entry& entry) const
{
    using Seconds = std::chrono::duration<double>;
    // The bytes go in last, so a percent sign in them is not taken for a placeholder.
    return QStringLiteral("%1 +%2 %3 %4")
        .arg(Seconds(entry.first - m_start).count(), 12, 'f', 6)
        .arg(Seconds(entry.last - entry.first).count(), 0, 'f', 6)
        .arg(entry.direction == Direction::FromRegister ? QStringLiteral("REG>") : QStringLiteral("PC> "))
        .arg(readable(entry.bytes));
}

QString Transcript::readable(const QByteArray& bytes)
{
    QString text;
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative.
        const auto byte = static_cast<unsigned char>(c);
        if (const char* name = controlName(c))
            text += QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>');
        else if (byte < 0x20 || byte >= 0x7f)
            text += QStringLiteral("<%1>").arg(byte, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace sim
