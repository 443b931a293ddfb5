/*
 * Checks how modem answers are parsed, then runs whole calls against a fake modem at the far end
 * of a pty. The parser tests are a plain table of lines and expected results. In the call tests, a
 * test first sets how the far end will behave, then dials or hangs up, and lets the event loop run
 * until a signal or a recorded failure arrives. It then compares the modem's state, the failures
 * and the commands the far end received. Behaviour must be set before the action it is meant to
 * affect.
 */
#include "platform/serial/modem.h"

#include "platform/serial/line.h"
#include "platform/serial/line_signals.h"
#include "tests/sim/fake_modem.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"
#include "tests/support/virtual_time.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using serial::ModemResult;
using Outcome = sim::FakeModemResponder::DialOutcome;

constexpr int kModemWaitMs = 5000; // upper bound for the event loop; a passing test never waits it out

// One line from the modem and how it should be read. In rows where isResult is false, result and
// speed are fillers that the test does not compare.
struct ResponseRow
{
    const char* name;
    QByteArray line;
    bool isResult;
    ModemResult result;
    // 0 where the answer tells no rate, as with a bare "CONNECT"; the numeric answer "10" implies
    // 2400.
    int speed;
};

// GoogleTest finds this by argument type and prints the row's name in failures instead of its raw
// bytes.
void PrintTo(const ResponseRow& row, std::ostream* os)
{
    *os << row.name;
}

class ModemResponse : public testing::TestWithParam<ResponseRow>
{
};

TEST_P(ModemResponse, IsReadAsTheModemMeantIt)
{
    const ResponseRow& row = GetParam();
    // Both start at values no row expects, so a parser that reports a result without filling them
    // in fails the test.
    ModemResult result = ModemResult::LineFailed;
    int speed = -1;
    ASSERT_EQ(serial::parseModemResponse(row.line, result, speed), row.isResult);
    if (row.isResult) {
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(speed, row.speed);
    }
}

// The near misses matter as much as the hits: "CONNECTED" must not pass for "CONNECT", and the
// rate in "CONNECT 33600/ARQ/V34/LAPM" ends at the first slash.
const ResponseRow kResponses[] = {
    {"ConnectWithSpeed", "CONNECT 9600", true, ModemResult::Connect, 9600},
    {"ConnectWithProtocol", "CONNECT 33600/ARQ/V34/LAPM", true, ModemResult::Connect, 33600},
    {"BareConnect", "CONNECT", true, ModemResult::Connect, 0},
    {"LowerCaseNoCarrier", "no carrier", true, ModemResult::NoCarrier, 0},
    {"DialToneSpelledApart", "NO DIAL TONE", true, ModemResult::NoDialtone, 0},
    {"NumericBusy", "7", true, ModemResult::Busy, 0},
    {"NumericConnect2400", "10", true, ModemResult::Connect, 2400},
    {"EchoIsNoResult", "ATDT5551234", false, ModemResult::Ok, 0},
    {"RingIsNoResult", "RING", false, ModemResult::Ok, 0},
    {"ConnectedIsNoResult", "CONNECTED", false, ModemResult::Ok, 0},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Modem, ModemResponse, testing::ValuesIn(kResponses),
                         [](const testing::TestParamInfo<ResponseRow>& info) { return info.param.name; });

// A modem on a pty: the fake modem answers at the far end; its intervals run on virtual time.
class ModemOverPty : public testing::Test
{
protected:
    // Leaves an open line and an idle modem, with the far end already listening. Each failure is
    // appended to the list, so tests can also see a report made twice.
    void SetUp() override
    {
        ASSERT_TRUE(sim.isOpen()) << sim.errorString().toStdString();
        sim.setResponder(&far);
        serial::LineSettings settings;
        settings.handshake = serial::Handshake::RtsCts;
        ASSERT_TRUE(line.open(sim.devicePath(), settings)) << line.errorString().toStdString();
        modem.setInitString("AT&F E0 V1");
        serial::ModemTimings timings;
        timings.commandTimeoutMs = 5000;
        // Longer than the 5000 ms of kModemWaitMs: the tests with a silent far end depend on
        // virtual time to reach it.
        timings.dialTimeoutMs = 20000;
        timings.guardTimeMs = 1000;
        modem.setTimings(timings);
        QObject::connect(&modem, &serial::Modem::failed, &modem,
                         [this](ModemResult result, const QString&) { failures.push_back(result); });
    }

    // Needs an idle modem. The spy is set up before dialling so that the signal cannot be missed.
    // An ASSERT that fails here leaves this function, not the test that called it.
    void connectCall()
    {
        QSignalSpy connected(&modem, &serial::Modem::connected);
        modem.dial("5551234");
        ASSERT_TRUE(sim::waitUntil([&] { return connected.count() > 0; }, kModemWaitMs));
        ASSERT_EQ(modem.state(), serial::Modem::State::Connected);
    }

    // First: the simulator's socket notifiers need the application object.
    bool m_appReady = testsupport::ensureApplication() != nullptr;
    testsupport::VirtualTime time;
    sim::SimPort sim;
    sim::FakeModemResponder far;
    serial::Line line;
    // Stands in for the modem control lines, which a pty lacks, so that a test can drop the
    // carrier by hand.
    serial::FakeLineSignals pins;
    // Takes the line and the pins, so it must be declared after both; members are built in order
    // of declaration.
    serial::Modem modem{line, &pins};
    std::vector<ModemResult> failures;
};

TEST_F(ModemOverPty, InitialisesThenDialsAndConnects)
{
    far.setDialOutcome(Outcome::Connect, 19200);
    far.setDialDelayMs(500);
    connectCall();
    EXPECT_EQ(modem.connectSpeed(), 19200);
    // The whole list is compared: one init string, then one dial command, and nothing else.
    EXPECT_EQ(far.commands(), (QList<QByteArray>{"AT&F E0 V1", "ATDT5551234"}));
    EXPECT_TRUE(failures.empty());
}

struct DialRow
{
    const char* name;
    Outcome outcome;
    ModemResult expected;
};

void PrintTo(const DialRow& row, std::ostream* os)
{
    *os << row.name;
}

// Adds the parameter through WithParamInterface because ModemOverPty already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class ModemDialFailure : public ModemOverPty, public testing::WithParamInterface<DialRow>
{
};

TEST_P(ModemDialFailure, ReportsTheResultAndGoesIdle)
{
    far.setDialOutcome(GetParam().outcome);
    modem.dial("5551234");
    ASSERT_TRUE(sim::waitUntil([&] { return !failures.empty(); }, kModemWaitMs));
    // Comparing the whole list also catches a second report of the same failure.
    EXPECT_EQ(failures, std::vector<ModemResult>{GetParam().expected});
    EXPECT_EQ(modem.state(), serial::Modem::State::Idle);
    // Idle again: the session may redial at once.
    far.setDialOutcome(Outcome::Connect);
    connectCall();
}

// Silence is the odd row: no answer comes, so the result has to come from the dial limit and not
// from a line that was read.
const DialRow kDialFailures[] = {
    {"Busy", Outcome::Busy, ModemResult::Busy},
    {"NoCarrier", Outcome::NoCarrier, ModemResult::NoCarrier},
    {"NoDialtone", Outcome::NoDialtone, ModemResult::NoDialtone},
    {"NoAnswer", Outcome::NoAnswer, ModemResult::NoAnswer},
    {"Error", Outcome::Error, ModemResult::Error},
    {"SilenceTimesOut", Outcome::Silence, ModemResult::TimedOut},
};

INSTANTIATE_TEST_SUITE_P(Modem, ModemDialFailure, testing::ValuesIn(kDialFailures),
                         [](const testing::TestParamInfo<DialRow>& info) { return info.param.name; });

// In the bytes awaited at the end, the first carriage return completes the dial command and the
// second, sent alone after the time-out, is what stops the modem.
TEST_F(ModemOverPty, DialTimeOutStopsTheModemDialling)
{
    far.setDialOutcome(Outcome::Silence);
    modem.dial("5551234");
    ASSERT_TRUE(sim::waitUntil([&] { return !failures.empty(); }, kModemWaitMs));
    // The modem was told to stop, so it cannot connect behind the session's back.
    EXPECT_TRUE(sim::waitUntil([&] { return sim.received().endsWith("ATDT5551234\r\r"); }, kModemWaitMs));
}

TEST_F(ModemOverPty, RefusedInitStringEndsBeforeDialling)
{
    far.setCommandAnswer("ERROR");
    modem.dial("5551234");
    ASSERT_TRUE(sim::waitUntil([&] { return !failures.empty(); }, kModemWaitMs));
    EXPECT_EQ(failures, std::vector<ModemResult>{ModemResult::Error});
    // The dial command is absent, so the refused init string ended the attempt.
    EXPECT_EQ(far.commands(), QList<QByteArray>{"AT&F E0 V1"});
}

TEST_F(ModemOverPty, SilentModemTimesOutOnInit)
{
    far.setCommandAnswer({});
    modem.dial("5551234");
    ASSERT_TRUE(sim::waitUntil([&] { return !failures.empty(); }, kModemWaitMs));
    EXPECT_EQ(failures, std::vector<ModemResult>{ModemResult::TimedOut});
}

TEST_F(ModemOverPty, HangsUpWithEscapeThenAth)
{
    connectCall();
    QSignalSpy hungUp(&modem, &serial::Modem::hungUp);
    modem.hangUp();
    ASSERT_TRUE(sim::waitUntil([&] { return hungUp.count() > 0; }, kModemWaitMs));
    EXPECT_EQ(modem.state(), serial::Modem::State::Idle);
    // connectCall() accounts for the first two commands, the init string and the dial, so mid(2)
    // leaves those of the hang-up.
    EXPECT_EQ(far.commands().mid(2), (QList<QByteArray>{"+++", "ATH"}));
    EXPECT_FALSE(far.isConnected());
}

TEST_F(ModemOverPty, DtrHangUpFallsBackToEscapeOnAPty)
{
    connectCall();
    QSignalSpy hungUp(&modem, &serial::Modem::hungUp);
    // Asks for the DTR method but expects the same two commands as the plain hang-up.
    modem.hangUp(serial::Modem::HangUpMethod::DropDtr);
    ASSERT_TRUE(sim::waitUntil([&] { return hungUp.count() > 0; }, kModemWaitMs));
    EXPECT_EQ(far.commands().mid(2), (QList<QByteArray>{"+++", "ATH"}));
}

TEST_F(ModemOverPty, UnansweredEscapeStillHangsUp)
{
    far.setAnswersEscape(false);
    connectCall();
    QSignalSpy hungUp(&modem, &serial::Modem::hungUp);
    modem.hangUp();
    ASSERT_TRUE(sim::waitUntil([&] { return hungUp.count() > 0; }, kModemWaitMs));
    // ATH must follow even though the escape brought no answer.
    EXPECT_EQ(far.commands().last(), "ATH");
}

TEST_F(ModemOverPty, DataThatLooksLikeResultsDoesNotEndTheCall)
{
    connectCall();
    QSignalSpy lost(&modem, &serial::Modem::carrierLost);
    sim.send("\r\nERROR\r\nBUSY\r\nOK\r\n");
    QByteArray seen;
    // Connecting after the send is early enough, since the line reads its bytes when waitUntil
    // runs the event loop.
    QObject::connect(&line, &serial::Line::received, &line, [&](const QByteArray& bytes) { seen += bytes; });
    ASSERT_TRUE(sim::waitUntil([&] { return seen.endsWith("OK\r\n"); }, kModemWaitMs));
    EXPECT_EQ(modem.state(), serial::Modem::State::Connected);
    EXPECT_EQ(lost.count(), 0);

    // dropCarrier() hands back the bytes for the test to send. Unlike the result words above, they
    // do end the call.
    sim.send(far.dropCarrier());
    ASSERT_TRUE(sim::waitUntil([&] { return lost.count() > 0; }, kModemWaitMs));
    EXPECT_EQ(modem.state(), serial::Modem::State::Idle);
}

TEST_F(ModemOverPty, CarrierDropOnTheLineSignalsEndsTheCall)
{
    connectCall();
    QSignalSpy lost(&modem, &serial::Modem::carrierLost);
    // Nothing is sent over the line here; the change in the carrier signal has to be enough.
    pins.state().carrierDetect = false;
    ASSERT_TRUE(sim::waitUntil([&] { return lost.count() > 0; }, kModemWaitMs));
    EXPECT_EQ(modem.state(), serial::Modem::State::Idle);
}

TEST_F(ModemOverPty, LineLostWhileDiallingFails)
{
    far.setDialOutcome(Outcome::Silence);
    modem.dial("5551234");
    // Silence holds the modem in Dialing, and waiting for that state makes sure the line is lost
    // after initialisation and not during it.
    ASSERT_TRUE(sim::waitUntil([&] { return modem.state() == serial::Modem::State::Dialing; }, kModemWaitMs));
    sim.unplug();
    ASSERT_TRUE(sim::waitUntil([&] { return !failures.empty(); }, kModemWaitMs));
    EXPECT_EQ(failures, std::vector<ModemResult>{ModemResult::LineFailed});
}

} // namespace
