/*
 * Cuts a byte stream into packets and leftovers. feed() settles an overdue packet, appends the new
 * bytes to m_pending, and scan() then either looks for a start string or goes on filling
 * m_collected, one packet at a time. m_current is -1 while no packet is being collected; otherwise
 * it indexes the packet that owns m_collected and m_deadline. Bytes nobody takes gather in
 * m_dropped and are reported ahead of the next packet event, which keeps events in stream order.
 */
#include "platform/serial/packet_matcher.h"

#include <algorithm>

namespace serial {

namespace {

// Folds A to Z alone, whatever the locale, so control bytes and bytes above 127 still compare
// exactly.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameBytes(QByteArrayView a, QByteArrayView b, bool caseSensitive)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char x = caseSensitive ? a[i] : lowerAscii(a[i]);
        const char y = caseSensitive ? b[i] : lowerAscii(b[i]);
        if (x != y)
            return false;
    }
    return true;
}

// Returns the first match at or after `from`, or -1, also when the needle is longer than the data.
// An empty needle would match at once, so callers test for that first.
qsizetype findBytes(QByteArrayView hay, QByteArrayView needle, qsizetype from, bool caseSensitive)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i + needle.size() <= hay.size(); ++i) {
        if (sameBytes(hay.sliced(i, needle.size()), needle, caseSensitive))
            return i;
    }
    return -1;
}

} // namespace

// The id is the index in m_packets. Entries are not removed, so an id stays good and a lower one
// means higher priority.
PacketId PacketMatcher::add(const PacketSpec& spec)
{
    Q_ASSERT(!spec.start.isEmpty());
    m_packets.push_back(Packet{spec, false});
    return count() - 1;
}

void PacketMatcher::setSpec(PacketId id, const PacketSpec& spec)
{
    if (!isValid(id))
        return;
    Q_ASSERT(!spec.start.isEmpty());
    // The bytes were collected under the old definition and cannot be judged by the new one. They
    // are reported as dropped by the next feed() or poll(). The enabled flag is kept.
    if (m_current == id) {
        dropBytes(m_collected);
        m_current = -1;
        m_collected.clear();
        m_deadline.reset();
    }
    m_packets[id].spec = spec;
}

const PacketSpec& PacketMatcher::spec(PacketId id) const
{
    Q_ASSERT(isValid(id));
    return m_packets[id].spec;
}

void PacketMatcher::setEnabled(PacketId id, bool enabled)
{
    if (!isValid(id))
        return;
    m_packets[id].enabled = enabled;
    // Copy the bytes to the dropped ones before clearing them, or they would vanish from the log.
    if (!enabled && m_current == id) {
        dropBytes(m_collected);
        m_current = -1;
        m_collected.clear();
        m_deadline.reset();
    }
}

bool PacketMatcher::isEnabled(PacketId id) const
{
    return isValid(id) && m_packets[id].enabled;
}

void PacketMatcher::disableAll()
{
    for (PacketId id = 0; id < count(); ++id)
        setEnabled(id, false);
}

std::vector<PacketEvent> PacketMatcher::feed(QByteArrayView bytes, qint64 nowMs)
{
    std::vector<PacketEvent> events;
    // Must precede the append, so that late bytes cannot complete a packet whose time is up.
    expire(events, nowMs);
    m_pending.append(bytes);
    scan(events, nowMs);
    flushDropped(events);
    return events;
}

std::vector<PacketEvent> PacketMatcher::poll(qint64 nowMs)
{
    std::vector<PacketEvent> events;
    expire(events, nowMs);
    // Bytes held for a packet that has since been disabled are settled here.
    scan(events, nowMs);
    flushDropped(events);
    return events;
}

// A start string held incomplete has no deadline; timing begins once it is whole.
std::optional<qint64> PacketMatcher::nextDeadline() const
{
    return m_current >= 0 ? m_deadline : std::nullopt;
}

std::optional<PacketId> PacketMatcher::collecting() const
{
    return m_current >= 0 ? std::optional<PacketId>(m_current) : std::nullopt;
}

// Definitions and enabled flags stay; just the bytes and the collection in progress go.
void PacketMatcher::clear()
{
    m_pending.clear();
    m_dropped.clear();
    m_current = -1;
    m_collected.clear();
    m_deadline.reset();
}

// Compares as many bytes as both sides have. For start "ABC", data "AB" is Partial, "ABCD" is Full
// and "AX" is None.
PacketMatcher::StartMatch PacketMatcher::matchStart(const Packet& packet, QByteArrayView data) const
{
    const QByteArrayView start(packet.spec.start);
    const qsizetype n = std::min(start.size(), data.size());
    if (!sameBytes(start.first(n), data.first(n), packet.spec.caseSensitive))
        return StartMatch::None;
    return n < start.size() ? StartMatch::Partial : StartMatch::Full;
}

// Loops because one read may hold several packets; it returns when the bytes run out or the rest
// must wait for more.
void PacketMatcher::scan(std::vector<PacketEvent>& events, qint64 nowMs)
{
    while (true) {
        if (m_current >= 0) {
            if (!continueCollecting(events))
                return;
            continue;
        }
        // Look for the first position where an enabled packet's start string begins. At one
        // position the earliest-added packet decides, even when its start string is still
        // incomplete: then the bytes are held until the next read settles it.
        qsizetype pos = 0;
        PacketId found = -1;
        bool waiting = false;
        for (; pos < m_pending.size() && found < 0 && !waiting; ++pos) {
            const QByteArrayView rest = QByteArrayView(m_pending).sliced(pos);
            for (PacketId id = 0; id < count(); ++id) {
                if (!m_packets[id].enabled)
                    continue;
                const StartMatch match = matchStart(m_packets[id], rest);
                if (match == StartMatch::Full)
                    found = id;
                else if (match == StartMatch::Partial)
                    waiting = true;
                if (match != StartMatch::None)
                    break;
            }
            if (found >= 0 || waiting)
                break;
        }
        // Both breaks leave the loop before ++pos, so pos is where the match begins. With start
        // "ABC" and "xxAB" pending, "xx" is dropped and "AB" stays; with no match pos is the size
        // and all bytes go.
        dropBytes(QByteArrayView(m_pending).first(pos));
        m_pending.remove(0, pos);
        if (found < 0)
            return;

        const PacketSpec& spec = m_packets[found].spec;
        m_current = found;
        // Taken from the input, not from the definition, so the event shows the letter case that
        // arrived.
        m_collected = m_pending.left(spec.start.size());
        m_pending.remove(0, spec.start.size());
        m_endSearchFrom = m_collected.size();
        m_deadline.reset();
        // A size no larger than the start string adds nothing to wait for: start of 4 bytes and
        // size 4 matches at once.
        const bool hasEnd = !spec.end.isEmpty() || spec.size > spec.start.size();
        if (!hasEnd) {
            finish(events, PacketEvent::Kind::Matched);
            continue;
        }
        // Counted from the read that completed the start string, not from its first byte.
        if (spec.timeoutMs > 0)
            m_deadline = nowMs + spec.timeoutMs;
    }
}

// Returns true when the packet was finished and scanning can go on, false when it needs more
// bytes.
bool PacketMatcher::continueCollecting(std::vector<PacketEvent>& events)
{
    const PacketSpec& spec = m_packets[m_current].spec;
    if (spec.end.isEmpty()) {
        // Takes no more than is missing: with size 10 and 7 collected, 3 of 5 pending bytes are
        // taken and 2 stay for the next packet.
        const qsizetype take = std::min<qsizetype>(spec.size - m_collected.size(), m_pending.size());
        m_collected.append(m_pending.left(take));
        m_pending.remove(0, take);
        if (m_collected.size() < spec.size)
            return false;
        finish(events, PacketEvent::Kind::Matched);
        return true;
    }

    m_collected.append(m_pending);
    m_pending.clear();
    const qsizetype at = findBytes(m_collected, spec.end, m_endSearchFrom, spec.caseSensitive);
    if (at >= 0) {
        const qsizetype length = at + spec.end.size();
        // The bytes behind the end string go back to be scanned: "<ab>cd" with end ">" leaves "cd"
        // pending.
        m_pending = m_collected.mid(length);
        m_collected.truncate(length);
        // A packet of exactly maxSize bytes still matches.
        const bool tooLong = spec.maxSize > 0 && length > spec.maxSize;
        finish(events, tooLong ? PacketEvent::Kind::Overflowed : PacketEvent::Kind::Matched);
        return true;
    }
    // The end string may straddle this read and the next one.
    m_endSearchFrom = std::max(spec.start.size(), m_collected.size() - spec.end.size() + 1);
    // With no end found, at least one more byte would be needed, so a packet already at maxSize
    // must exceed it. The event carries all collected bytes, which may be more than maxSize.
    if (spec.maxSize > 0 && m_collected.size() >= spec.maxSize) {
        finish(events, PacketEvent::Kind::Overflowed);
        return true;
    }
    return false;
}

void PacketMatcher::finish(std::vector<PacketEvent>& events, PacketEvent::Kind kind)
{
    // Dropped bytes came before this packet, so they are reported first.
    flushDropped(events);
    events.push_back(PacketEvent{kind, m_current, m_collected});
    // Disabled before scanning goes on, so a second copy in the same read is not matched until the
    // caller enables it again.
    m_packets[m_current].enabled = false;
    m_current = -1;
    m_collected.clear();
    m_deadline.reset();
}

void PacketMatcher::dropBytes(QByteArrayView bytes)
{
    m_dropped.append(bytes);
}

void PacketMatcher::flushDropped(std::vector<PacketEvent>& events)
{
    if (m_dropped.isEmpty())
        return;
    events.push_back(PacketEvent{PacketEvent::Kind::Dropped, -1, m_dropped});
    m_dropped.clear();
}

// The deadline itself counts as late: started at 1000 with 500 ms allowed, the packet expires at
// 1500.
void PacketMatcher::expire(std::vector<PacketEvent>& events, qint64 nowMs)
{
    if (m_current >= 0 && m_deadline && nowMs >= *m_deadline)
        finish(events, PacketEvent::Kind::TimedOut);
}

} // namespace serial
