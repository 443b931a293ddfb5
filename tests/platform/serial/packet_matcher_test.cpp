/*
 * Checks how a stream of bytes, cut into arbitrary reads, is turned into packet events. Most cases
 * are table rows: packets are added, some are enabled, bytes or timer ticks are fed in, and the
 * full sequence of events is compared, dropped bytes included. A packet's id is its position in
 * the order of adding. Time is passed in as a number, so time-outs are tested without a clock or
 * any waiting. The tests after the table look at what the matcher holds between calls.
 */
#include "platform/serial/packet_matcher.h"

#include <gtest/gtest.h>

#include <ostream>

namespace serial {

// Readable failures: kind, packet and the bytes in hex.
void PrintTo(const PacketEvent& event, std::ostream* os)
{
    // Indexed by the value of the event's kind, so the names must keep the order of that enum.
    static const char* const kinds[] = {"Matched", "TimedOut", "Overflowed", "Dropped"};
    *os << kinds[static_cast<int>(event.kind)] << "(" << event.packet << ", "
        << event.bytes.toHex(' ').constData() << ")";
}

} // namespace serial

namespace {

using serial::PacketEvent;
using serial::PacketSpec;
using Kind = serial::PacketEvent::Kind;

// A packet definition: start string, then an end string or a size, as the row needs.
PacketSpec packet(const QByteArray& start, const QByteArray& end = {}, qint64 timeoutMs = 0)
{
    // With neither an end nor a size, the start string alone completes the packet.
    PacketSpec spec;
    spec.start = start;
    spec.end = end;
    spec.timeoutMs = timeoutMs;
    return spec;
}

PacketSpec sized(const QByteArray& start, int size)
{
    PacketSpec spec = packet(start);
    // The size counts the start string: with a one-byte start and size 4, "ab" and then "cd" match
    // up to "c", and "d" is dropped.
    spec.size = size;
    return spec;
}

PacketSpec anyCase(PacketSpec spec)
{
    spec.caseSensitive = false;
    return spec;
}

PacketSpec atMost(PacketSpec spec, int maxSize)
{
    // Passing the limit gives up everything gathered, not just the bytes up to it. With a limit of
    // 6, four bytes and then four more are reported as one overflow of 8, and the end string that
    // follows is dropped.
    spec.maxSize = maxSize;
    return spec;
}

// The packets a register link arms, in the order it adds them.
enum Sharp { Eot, Ack, Nak, Blk, Enq };

// The order must match the enum above, because its values serve as packet ids: Blk is 3, the
// fourth entry. That one alone has an end string and a time limit.
std::vector<PacketSpec> sharpPackets()
{
    return {
        packet("\x04"), packet("\x06"), packet("\x15"), packet("\x02", "\r", 1000), packet("\x05"),
    };
}

struct Step
{
    QByteArray bytes;
    // Absolute, not the time since the last step. A block begun at 800 with a limit of 1000 may
    // still end at 1700, while one begun at 0 has timed out before bytes arriving at 1500 are
    // looked at.
    qint64 nowMs = 0;
    bool pollOnly = false; // a timer tick with no bytes
};

// One scenario: enabled lists ids, that is positions in packets, and expected must hold every
// event, dropped bytes included.
struct MatcherRow
{
    const char* name;
    std::vector<PacketSpec> packets;
    std::vector<int> enabled;
    std::vector<Step> steps;
    std::vector<PacketEvent> expected;
};

void PrintTo(const MatcherRow& row, std::ostream* os)
{
    *os << row.name;
}

class PacketMatcherTable : public testing::TestWithParam<MatcherRow>
{
};

TEST_P(PacketMatcherTable, TurnsBytesIntoEvents)
{
    const MatcherRow& row = GetParam();
    serial::PacketMatcher matcher;
    for (const PacketSpec& spec : row.packets)
        matcher.add(spec);
    // Adding a packet does not arm it; until it is enabled, its start string is dropped like
    // noise.
    for (int id : row.enabled)
        matcher.setEnabled(id, true);

    std::vector<PacketEvent> events;
    // The events of all steps run into one list, so a row states their order but not which step
    // produced each.
    for (const Step& step : row.steps) {
        auto out = step.pollOnly ? matcher.poll(step.nowMs) : matcher.feed(step.bytes, step.nowMs);
        events.insert(events.end(), out.begin(), out.end());
    }
    EXPECT_EQ(events, row.expected);
}

PacketEvent matched(int id, const QByteArray& bytes)
{
    return {Kind::Matched, id, bytes};
}
// Dropped bytes belong to no packet, hence the id -1. Neighbouring bytes from one read come as a
// single event.
PacketEvent dropped(const QByteArray& bytes)
{
    return {Kind::Dropped, -1, bytes};
}

// Two packets whose start strings overlap: "\x10\x04" was added first, so it wins over "\x10".
std::vector<PacketSpec> overlapping()
{
    // A lone "\x10" completes packet 1 but may also begin packet 0, so it is held until the next
    // byte decides: "\x04" gives packet 0, while "Y" gives packet 1 and is itself dropped.
    return {packet("\x10\x04"), packet("\x10")};
}

// Joined with + because a hex escape takes in every hex digit after it: "\x02AB" would be read as
// one escape, not as three bytes. It must stand before the table, whose initialisers use it.
const QByteArray kStx("\x02");

// clang-format off
const MatcherRow kRows[] = {
    {"BlockSplitAcrossReads", sharpPackets(), {Blk},
     {{kStx}, {"0/99"}, {"-00/73\r"}},
     {matched(Blk, kStx + "0/99-00/73\r")}},
    {"TwoPacketsInOneRead", sharpPackets(), {Ack, Blk},
     {{"\x06" + kStx + "AB\r"}},
     {matched(Ack, "\x06"), matched(Blk, kStx + "AB\r")}},
    {"NoiseBeforeStartIsDropped", sharpPackets(), {Blk},
     {{QByteArray("\xff\x00z", 3) + kStx + "A\r"}},
     {dropped(QByteArray("\xff\x00z", 3)), matched(Blk, kStx + "A\r")}},
    {"BytesAfterThePacketStayForTheNext", sharpPackets(), {Blk, Eot},
     {{kStx + "A\r\x04"}},
     {matched(Blk, kStx + "A\r"), matched(Eot, "\x04")}},
    {"BlockWhoseEndNeverComesTimesOut", sharpPackets(), {Blk},
     {{kStx + "AB", 0}, {{}, 999, true}, {{}, 1000, true}},
     {PacketEvent{Kind::TimedOut, Blk, kStx + "AB"}}},
    {"LateEndDoesNotCompleteATimedOutBlock", sharpPackets(), {Blk},
     {{kStx + "AB", 0}, {"C\r", 1500}},
     {PacketEvent{Kind::TimedOut, Blk, kStx + "AB"}, dropped("C\r")}},
    {"TimeCountsFromTheStartString", sharpPackets(), {Blk},
     {{"noise", 0}, {kStx, 800}, {"AB\r", 1700}},
     {dropped("noise"), matched(Blk, kStx + "AB\r")}},
    {"DisabledPacketIgnoresItsStart", sharpPackets(), {Ack},
     {{"\x15\x06"}},
     {dropped("\x15"), matched(Ack, "\x06")}},
    {"PacketFiresOnceUntilEnabledAgain", sharpPackets(), {Ack},
     {{"\x06\x06"}},
     {matched(Ack, "\x06"), dropped("\x06")}},
    {"NothingEnabledDropsEverything", sharpPackets(), {},
     {{kStx + "A\r"}},
     {dropped(kStx + "A\r")}},
    {"EarlierPacketWinsAtOnePosition", overlapping(), {0, 1},
     {{"\x10\x04"}},
     {matched(0, "\x10\x04")}},
    {"HeldPrefixSettledByTheNextRead", overlapping(), {0, 1},
     {{"\x10"}, {"\x04"}},
     {matched(0, "\x10\x04")}},
    {"HeldPrefixFallsToTheLaterPacket", overlapping(), {0, 1},
     {{"\x10"}, {"Y"}},
     {matched(1, "\x10"), dropped("Y")}},
    {"EarlierPositionWinsOverOrder", overlapping(), {0, 1},
     {{"\x10\x10\x04"}},
     {matched(1, "\x10"), matched(0, "\x10\x04")}},
    {"CaseInsensitiveKeepsTheBytesAsReceived", {anyCase(packet("connect", "\r"))}, {0},
     {{"CONNect 9600\r"}},
     {matched(0, "CONNect 9600\r")}},
    {"CaseSensitiveRefusesOtherCase", {packet("ok")}, {0},
     {{"OKok"}},
     {dropped("OK"), matched(0, "ok")}},
    {"FixedSizeIncludesTheStart", {sized(kStx, 4)}, {0},
     {{kStx + "ab"}, {"cd"}},
     {matched(0, kStx + "abc"), dropped("d")}},
    {"EndStringSplitAcrossReads", {packet("\x10\x02", "\x10\x03")}, {0},
     {{"\x10\x02" "ab\x10"}, {"\x03"}},
     {matched(0, "\x10\x02" "ab\x10\x03")}},
    {"EndIsNotSoughtInsideTheStart", {packet("<<", "<")}, {0},
     {{"<<x<"}},
     {matched(0, "<<x<")}},
    {"OverlongBlockIsGivenUp", {atMost(packet(kStx, "\r"), 6)}, {0},
     {{kStx + "abc"}, {"defg"}, {"\r"}},
     {PacketEvent{Kind::Overflowed, 0, kStx + "abcdefg"}, dropped("\r")}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(PacketMatcher, PacketMatcherTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<MatcherRow>& info) { return info.param.name; });

TEST(PacketMatcher, TellsTheNextDeadlineOnlyWhileABlockIsOpen)
{
    serial::PacketMatcher matcher;
    for (const PacketSpec& spec : sharpPackets())
        matcher.add(spec);
    matcher.setEnabled(Blk, true);
    matcher.setEnabled(Ack, true);
    EXPECT_EQ(matcher.nextDeadline(), std::nullopt);
    (void)matcher.feed("\x06", 100); // start string alone: never timed
    EXPECT_EQ(matcher.nextDeadline(), std::nullopt);
    (void)matcher.feed("\x02", 250);
    // The block began at 250 and its limit is 1000.
    EXPECT_EQ(matcher.nextDeadline(), 1250);
    EXPECT_EQ(matcher.collecting(), Blk);
    (void)matcher.feed("\r", 300);
    EXPECT_EQ(matcher.nextDeadline(), std::nullopt);
    // A match disarms its packet, so the next block needs setEnabled() again.
    EXPECT_FALSE(matcher.isEnabled(Blk));
}

TEST(PacketMatcher, DisablingTheOpenBlockReportsItsBytesAsDropped)
{
    serial::PacketMatcher matcher;
    for (const PacketSpec& spec : sharpPackets())
        matcher.add(spec);
    matcher.setEnabled(Blk, true);
    (void)matcher.feed(kStx + "AB", 0);
    matcher.disableAll();
    // The bytes come out at the next poll. At 10 the limit of 1000 is far off, so they count as
    // dropped and not as timed out.
    EXPECT_EQ(matcher.poll(10), std::vector<PacketEvent>{dropped(kStx + "AB")});
    EXPECT_EQ(matcher.nextDeadline(), std::nullopt);
}

TEST(PacketMatcher, HeldPrefixIsDroppedWhenItsPacketIsDisabled)
{
    serial::PacketMatcher matcher;
    matcher.add(packet("\x10\x04"));
    matcher.setEnabled(0, true);
    // No event yet: the byte could still be the first half of the start string.
    EXPECT_TRUE(matcher.feed("\x10", 0).empty());
    matcher.setEnabled(0, false);
    EXPECT_EQ(matcher.poll(1), std::vector<PacketEvent>{dropped("\x10")});
}

TEST(PacketMatcher, NewStartStringTakesEffectAtOnce)
{
    // The register link replaces the base link's start strings after creating the packets.
    serial::PacketMatcher matcher;
    const auto ack = matcher.add(packet("\x10\x06"));
    // The id stays the same when the definition is replaced, so the event below carries the one
    // add() returned. Under the old start string, a lone "\x06" would not match.
    matcher.setSpec(ack, packet("\x06"));
    matcher.setEnabled(ack, true);
    EXPECT_EQ(matcher.feed("\x06", 0), std::vector<PacketEvent>{matched(ack, "\x06")});
}

} // namespace
