#include "platform/serial/line.h"

#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"
#include "tests/support/virtual_time.h"

#include <QSignalSpy>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr int kWaitMs = 5000; // upper bound for the event loop; a passing test never waits it out

serial::LineSettings sharpSettings()
{
    serial::LineSettings settings;
    settings.baudRate = 9600;
    settings.dataBits = 7;
    settings.parity = serial::Parity::Odd;
    settings.handshake = serial::Handshake::RtsCts;
    return settings;
}

class LineOverPty : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(sim.isOpen()) << sim.errorString().toStdString(); }

    // First: the simulator's socket notifiers need the application object.
    bool m_appReady = testsupport::ensureApplication() != nullptr;
    testsupport::VirtualTime time;
    sim::SimPort sim;
    serial::Line line;
};

TEST_F(LineOverPty, ExchangesBytesBothWays)
{
    ASSERT_TRUE(line.open(sim.devicePath(), sharpSettings())) << line.errorString().toStdString();
    EXPECT_TRUE(line.isOpen());
    EXPECT_EQ(line.settings(), sharpSettings());

    QByteArray got;
    QObject::connect(&line, &serial::Line::received, &line, [&](const QByteArray& bytes) { got += bytes; });
    // A command block, an EOT, and the two bytes a text line would mangle: NUL and 0xFF.
    const QByteArray fromDevice = QByteArray("\x02") + "0/99-00/73\r" + QByteArray("\x04\x00\xff", 3);
    sim.send(fromDevice);
    EXPECT_TRUE(sim::waitUntil([&] { return got.size() >= fromDevice.size(); }, kWaitMs));
    EXPECT_EQ(got, fromDevice); // raw: no byte altered, none added

    QSignalSpy written(&line, &serial::Line::allWritten);
    // The select block of machine 1.
    const QByteArray toDevice = QByteArray("\x02\x04\x04\x04") + "000001" + '\x05' + "CE\r";
    ASSERT_TRUE(line.write(toDevice));
    EXPECT_TRUE(sim::waitUntil([&] { return sim.received().size() >= toDevice.size(); }, kWaitMs));
    EXPECT_EQ(sim.received(), toDevice);
    EXPECT_TRUE(sim::waitUntil([&] { return written.count() > 0; }, kWaitMs));
    EXPECT_EQ(line.bytesToWrite(), 0);
}

TEST_F(LineOverPty, PtyRefusalsAreWarningsNotFailures)
{
    // A pty has no modem lines: holding RTS cannot be done there, and the line still works.
    auto settings = sharpSettings();
    settings.handshake = serial::Handshake::RtsHeld;
    ASSERT_TRUE(line.open(sim.devicePath(), settings));
    const QStringList warnings = line.settingWarnings();
    EXPECT_TRUE(warnings.join(u'\n').contains(QStringLiteral("RTS on")))
        << warnings.join(u'\n').toStdString();
    for (const QString& warning : warnings)
        EXPECT_TRUE(warning.contains(sim.devicePath())) << warning.toStdString();
    EXPECT_FALSE(line.lineSignals().known);
    ASSERT_TRUE(line.write("x"));
    EXPECT_TRUE(sim::waitUntil([&] { return sim.received() == "x"; }, kWaitMs));

    // The switch selection changes the framing of an open line and goes back.
    auto plain = settings;
    plain.dataBits = 8;
    plain.parity = serial::Parity::None;
    EXPECT_TRUE(line.applySettings(plain));
    EXPECT_EQ(line.settings().dataBits, 8);
}

TEST_F(LineOverPty, DeviceGoneClosesTheLineAndSaysSoOnce)
{
    ASSERT_TRUE(line.open(sim.devicePath(), sharpSettings()));
    QSignalSpy errors(&line, &serial::Line::lineError);
    QSignalSpy closed(&line, &serial::Line::closedByFault);
    // Whatever failed last in the program is not why the device went.
    errno = EEXIST;
    sim.unplug();
    EXPECT_TRUE(sim::waitUntil([&] { return closed.count() > 0; }, kWaitMs));
    EXPECT_FALSE(line.isOpen());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<serial::LineError>(), serial::LineError::DeviceGone);
    const QString cause = errors.at(0).at(1).toString();
    // The pty's node went with its other end: the cause is that, not the stale system error.
    EXPECT_EQ(cause, QStringLiteral("no such device"));
    QCoreApplication::processEvents(); // a second report would come from the event loop
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(line.write("x"));
}

TEST_F(LineOverPty, StalledOutputTimesOut)
{
    auto settings = sharpSettings();
    settings.writeTimeoutMs = 2000;
    ASSERT_TRUE(line.open(sim.devicePath(), settings));
    sim.setReading(false); // the far end takes nothing: the pty fills up
    QSignalSpy errors(&line, &serial::Line::lineError);
    ASSERT_TRUE(line.write(QByteArray(256 * 1024, 'A')));
    EXPECT_TRUE(sim::waitUntil([&] { return errors.count() > 0; }, kWaitMs));
    ASSERT_GE(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<serial::LineError>(), serial::LineError::WriteTimeout);
    EXPECT_GT(line.bytesToWrite(), 0);

    QSignalSpy written(&line, &serial::Line::allWritten);
    sim.setReading(true);
    EXPECT_TRUE(sim::waitUntil([&] { return written.count() > 0; }, kWaitMs));
    EXPECT_TRUE(sim::waitUntil([&] { return sim.received().size() == 256 * 1024; }, kWaitMs));
}

TEST(Line, OpenOfAMissingDeviceFailsWithAReason)
{
    testsupport::ensureApplication();
    serial::Line line;
    EXPECT_FALSE(line.open(QStringLiteral("/dev/kervale-no-such-port"), sharpSettings()));
    EXPECT_FALSE(line.isOpen());
    EXPECT_FALSE(line.errorString().isEmpty());
    EXPECT_FALSE(line.write("x"));
}

} // namespace
