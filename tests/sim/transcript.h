#pragma once

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QIODevice;

// The line as the simulated register sees it, one entry per unit: a block (STX to CR) or a single
// control byte, in either direction. Each entry carries the monotonic times its first and its last
// byte went out or came in, so the gap between the register's block and the answer to it can be
// read off. Written as text lines when given a device; handed to a sink as well.
namespace sim {

class SimPort;

class Transcript : public QObject
{
    Q_OBJECT

public:
    enum class Direction { FromRegister, ToRegister };
    using Clock = std::chrono::steady_clock;

    struct Entry
    {
        Direction direction = Direction::FromRegister;
        Clock::time_point first;
        Clock::time_point last;
        QByteArray bytes;
    };

    // Records what passes through `port` from now on (times counted from now in the text).
    explicit Transcript(SimPort& port, QObject* parent = nullptr);
    ~Transcript() override;

    // Not owned; each entry becomes a line, flushed at once, so a killed simulator leaves its
    // transcript whole up to its last unit.
    void writeTo(QIODevice* device) { m_device = device; }
    void setSink(std::function<void(const Entry&)> sink) { m_sink = std::move(sink); }

    // "   12.345678 +0.000004 REG> <STX>01...<CR>": seconds since the transcript began to the
    // unit's first byte, from its first byte to its last, who sent it, the bytes with control
    // characters named.
    QString line(const Entry& entry) const;
    static QString readable(const QByteArray& bytes);

private:
    struct Pending
    {
        Direction direction;
        QByteArray bytes;
        Clock::time_point first;
        bool inBlock = false;
    };

    void take(Pending& unit, const QByteArray& bytes);
    void finish(Pending& unit, Clock::time_point now);

    Clock::time_point m_start;
    Pending m_fromRegister{Direction::FromRegister, {}, {}};
    Pending m_toRegister{Direction::ToRegister, {}, {}};
    QIODevice* m_device = nullptr;
    std::function<void(const Entry&)> m_sink;
};

} // namespace sim
