/*
 * Checks on a simulated port how PacketLine cuts incoming bytes into packets: a packet enabled
 * while another is handled, a block that times out, and bytes no packet claims. The tests set up
 * their packets and connect to the signals first, then send from the far end and wait for what
 * arrives.
 */
#include "comm/link/packet_line.h"

#include "platform/serial/line.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"
#include "tests/support/virtual_time.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 5000;

class PacketLineOverPty : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(line.open(sim.devicePath(), serial::LineSettings{})); }

    // Members are built in this order: the application before the Qt objects, and line before
    // packets, which is built on it while it is still closed.
    bool appReady = testsupport::ensureApplication() != nullptr;
    testsupport::VirtualTime time;
    sim::SimPort sim;
    serial::Line line;
    PacketLine packets{line};
};

TEST_F(PacketLineOverPty, PacketArmedByTheOneBeforeSeesTheRestOfTheBurst)
{
    serial::PacketSpec ackSpec;
    ackSpec.start = QByteArray(1, '\x06');
    const serial::PacketId ack = packets.add(ackSpec);
    serial::PacketSpec blockSpec;
    blockSpec.start = QByteArray(1, '\x02');
    blockSpec.end = "\r";
    const serial::PacketId block = packets.add(blockSpec);
    // block is known but still off, so its bytes are claimed only if enabling it inside the
    // handler takes effect before the rest of the same read is looked at.
    packets.setEnabled(ack, true);

    std::vector<serial::PacketEvent> seen;
    QObject::connect(&packets, &PacketLine::packet, &packets, [&](const serial::PacketEvent& event) {
        seen.push_back(event);
        if (event.packet == ack)
            packets.setEnabled(block, true); // what a step does after an ACK
    });
    // The register's ACK and its block arrive in one read.
    sim.send(QByteArray("\x06\x02" "1abc\r"));
    ASSERT_TRUE(sim::waitUntil([&] { return seen.size() == 2; }, kWaitMs));
    EXPECT_EQ(seen[0].packet, ack);
    EXPECT_EQ(seen[1].packet, block);
    EXPECT_EQ(seen[1].bytes, QByteArray("\x02" "1abc\r"));
}

TEST_F(PacketLineOverPty, BlockThatNeverEndsTimesOut)
{
    serial::PacketSpec blockSpec;
    blockSpec.start = QByteArray(1, '\x02');
    blockSpec.end = "\r";
    // No carriage return is sent, so the timeout has to end this block; the event then carries the
    // bytes gathered so far, 02 included.
    blockSpec.timeoutMs = 20;
    const serial::PacketId block = packets.add(blockSpec);
    packets.setEnabled(block, true);

    std::vector<serial::PacketEvent> seen;
    QObject::connect(&packets, &PacketLine::packet, &packets,
                     [&](const serial::PacketEvent& event) { seen.push_back(event); });
    sim.send(QByteArray("\x02" "1ab"));
    ASSERT_TRUE(sim::waitUntil([&] { return !seen.empty(); }, kWaitMs));
    EXPECT_EQ(seen[0].kind, serial::PacketEvent::Kind::TimedOut);
    EXPECT_EQ(seen[0].bytes, QByteArray("\x02" "1ab"));
}

TEST_F(PacketLineOverPty, BytesNoPacketWantsAreHandedBackAsDropped)
{
    // Added up, because the noise may come back in more than one signal.
    QByteArray dropped;
    QObject::connect(&packets, &PacketLine::dropped, &packets, [&](const QByteArray& bytes) { dropped += bytes; });
    sim.send("noise");
    ASSERT_TRUE(sim::waitUntil([&] { return dropped == "noise"; }, kWaitMs));
}

} // namespace
