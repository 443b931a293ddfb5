// The packet matcher reads whatever arrives on a serial line: noise, cut-off blocks, bytes from a
// device that is not a register at all. This harness drives it with arbitrary bytes, enables,
// disables and clock moves, and checks that no byte is lost or invented: every byte fed comes out
// in exactly one event once everything is disabled, and a matched packet has its own framing.
#include "platform/serial/packet_matcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    bool done() const { return pos >= size; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
    QByteArray bytes(size_t n)
    {
        n = std::min(n, size - std::min(pos, size));
        QByteArray out(reinterpret_cast<const char*>(data + pos), static_cast<qsizetype>(n));
        pos += n;
        return out;
    }
};

serial::PacketSpec makeSpec(Reader& in)
{
    serial::PacketSpec spec;
    spec.start = in.bytes(1 + in.byte() % 3);
    if (spec.start.isEmpty())
        spec.start = "\x02";
    const uint8_t shape = in.byte();
    if (shape % 3 == 1)
        spec.end = in.bytes(1 + in.byte() % 3);
    else if (shape % 3 == 2)
        spec.size = in.byte() % 16;
    spec.caseSensitive = (shape & 0x10) == 0;
    spec.timeoutMs = (shape & 0x20) ? in.byte() : 0;
    spec.maxSize = (shape & 0x40) ? in.byte() % 32 : 0;
    return spec;
}

bool startsLike(const QByteArray& bytes, const serial::PacketSpec& spec)
{
    const QByteArray head = bytes.left(spec.start.size());
    return spec.caseSensitive ? head == spec.start : head.toLower() == spec.start.toLower();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    serial::PacketMatcher matcher;
    const int packets = 1 + in.byte() % 5;
    for (int i = 0; i < packets; ++i)
        matcher.add(makeSpec(in));

    qint64 now = 0;
    qsizetype fed = 0;
    qsizetype reported = 0;
    auto account = [&](const std::vector<serial::PacketEvent>& events) {
        for (const serial::PacketEvent& event : events) {
            reported += event.bytes.size();
            if (event.kind == serial::PacketEvent::Kind::Matched) {
                const serial::PacketSpec& spec = matcher.spec(event.packet);
                if (!startsLike(event.bytes, spec))
                    std::abort();
                if (spec.end.isEmpty() && spec.size > spec.start.size() && event.bytes.size() != spec.size)
                    std::abort();
                if (matcher.isEnabled(event.packet))
                    std::abort();
            }
        }
    };

    while (!in.done()) {
        const uint8_t op = in.byte();
        switch (op % 6) {
        case 0:
        case 1: {
            const QByteArray chunk = in.bytes(op / 6 % 24);
            fed += chunk.size();
            account(matcher.feed(chunk, now));
            break;
        }
        case 2:
            matcher.setEnabled(in.byte() % packets, true);
            break;
        case 3:
            matcher.setEnabled(in.byte() % packets, false);
            break;
        case 4:
            now += in.byte();
            account(matcher.poll(now));
            break;
        case 5:
            if ((op & 0x80) != 0)
                matcher.setSpec(in.byte() % packets, makeSpec(in));
            else
                now += op;
            break;
        }
    }
    matcher.disableAll();
    account(matcher.poll(now));
    if (fed != reported || matcher.collecting() || matcher.nextDeadline())
        std::abort();
    return 0;
}
