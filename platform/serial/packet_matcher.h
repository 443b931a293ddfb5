#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// Finds the packets a link waits for in the bytes that arrive on a line: a packet begins with
// its start string and ends with its end string, after a fixed size, or at once (start string
// alone). Bytes that belong to no armed packet are handed back as dropped so that the session
// log can show them.
//
// A plain class: it keeps no timers and reads no clock. The caller passes "now" (a monotonic
// millisecond count) with every call and asks for the next deadline to arm its own timer, so the
// matcher can be driven by tables of bytes and times.
namespace serial {

using PacketId = int;

struct PacketSpec
{
    QByteArray start; // must not be empty
    QByteArray end;   // empty: no end string
    int size = 0;     // with no end string: whole packet length, start string included; 0: none
    bool caseSensitive = true;
    // Time allowed from the start string to the end of the packet; 0: no limit. Only packets
    // with an end string or a size can time out.
    qint64 timeoutMs = 0;
    // A packet that grows past this many bytes without ending is given up (0: no limit).
    int maxSize = 0;
};

struct PacketEvent
{
    enum class Kind {
        Matched,    // a whole packet; bytes from its start string to its end
        TimedOut,   // the packet's end did not come in time; bytes collected so far
        Overflowed, // the packet passed its maxSize; bytes collected so far
        Dropped,    // bytes no armed packet took; packet is -1
    };
    Kind kind;
    PacketId packet = -1;
    QByteArray bytes;

    friend bool operator==(const PacketEvent&, const PacketEvent&) = default;
};

class PacketMatcher
{
public:
    // Adds a packet, disabled. Packets added earlier win when two could match at one position.
    PacketId add(const PacketSpec& spec);
    // Replaces a packet's definition; a packet being collected is given up (its bytes dropped).
    void setSpec(PacketId id, const PacketSpec& spec);
    const PacketSpec& spec(PacketId id) const;
    int count() const { return static_cast<int>(m_packets.size()); }

    // A packet disables itself when it is matched, times out or overflows; the caller enables
    // it again before each wait. Disabling the packet being collected drops its bytes.
    void setEnabled(PacketId id, bool enabled);
    bool isEnabled(PacketId id) const;
    void disableAll();

    // Bytes in, events out, in the order they happened. Time-outs due at `nowMs` are reported
    // first: bytes that come late do not complete a packet whose time is up.
    [[nodiscard]] std::vector<PacketEvent> feed(QByteArrayView bytes, qint64 nowMs);
    // Time-outs due at `nowMs` (and any bytes dropped since the last call).
    [[nodiscard]] std::vector<PacketEvent> poll(qint64 nowMs);
    // When poll() next has something to report; none while no packet is being timed.
    std::optional<qint64> nextDeadline() const;

    // The packet whose end is awaited, if any.
    std::optional<PacketId> collecting() const;
    // Forgets held and collected bytes without reporting them.
    void clear();

private:
    struct Packet
    {
        PacketSpec spec;
        bool enabled = false;
    };

    enum class StartMatch { None, Partial, Full };
    StartMatch matchStart(const Packet& packet, QByteArrayView data) const;
    void scan(std::vector<PacketEvent>& events, qint64 nowMs);
    bool continueCollecting(std::vector<PacketEvent>& events);
    void finish(std::vector<PacketEvent>& events, PacketEvent::Kind kind);
    void dropBytes(QByteArrayView bytes);
    void flushDropped(std::vector<PacketEvent>& events);
    void expire(std::vector<PacketEvent>& events, qint64 nowMs);
    bool isValid(PacketId id) const { return id >= 0 && id < count(); }

    std::vector<Packet> m_packets;
    QByteArray m_pending; // bytes not yet given to a packet or dropped
    QByteArray m_dropped; // dropped bytes not yet reported
    // The packet being collected: its bytes so far, where to look for the end string next, and
    // when its time is up.
    PacketId m_current = -1;
    QByteArray m_collected;
    qsizetype m_endSearchFrom = 0;
    std::optional<qint64> m_deadline;
};

} // namespace serial
