// A Hayes modem's answers as a session reads them: the init string and the dial, the redials a
// session makes after BUSY, NO ANSWER or NO CARRIER, a call that connects and carries data, and
// the hang-up by the escape and ATH, by dropping DTR, or in the middle of a dial. The answers are
// whatever the input holds: result codes in words or digits, echoes, RING, garbage, lines cut
// anywhere or never ended, answers that come late. The line is a pseudo-terminal whose far end
// answers each command the modem sends (a line ended by CR, or the escape) with the next piece of
// the input, and a piece that stops inside a line with the one after it as well; once the input is
// used up it stays silent. The modem's timers run on virtual time, so a time-out costs nothing and
// a late answer meets the timers it would. Every dial must end in connected() or failed(), every
// hang-up in hungUp() or failed(), the modem idle after each end; never a crash or hang.
//
// The input: byte 0, the session's plan (see Plan); byte 1, the init string (kInitStrings); then
// the modem's answers, each two bytes of length (big-endian; the top two bits: when it comes, see
// kDelaysMs) and that many bytes.
#include "fuzz/fuzz_support.h"
#include "fuzz/scripted_answers.h"
#include "platform/serial/line.h"
#include "platform/serial/line_signals.h"
#include "platform/serial/modem.h"
#include "tests/sim/responder.h"
#include "tests/sim/sim_port.h"
#include "tests/support/virtual_time.h"

#include <QMetaObject>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>

namespace {

using serial::Modem;
using serial::ModemResult;

// The [Modems] init strings a user writes: none (a bare "AT"), the usual reset, one without its
// "AT", numeric result codes.
constexpr std::array<const char*, 4> kInitStrings{"", "AT&F E0 V1", "&F E1", "ATZ V0"};

// When an answer comes after the command it answers: at once; within the escape's guard time;
// after a command's wait but within the dial's; after every wait the modem has.
constexpr std::array<qint64, 4> kDelaysMs{0, 600, 20000, 70000};

// The call's data and the carrier's loss have this long to arrive.
constexpr qint64 kCallMs = 2 * 60 * 1000;
// A hang shows as this much of the program's time passing without the step's end.
constexpr qint64 kStepBoundMs = 60LL * 60 * 1000;

enum class HangUp : std::uint8_t { None, Escape, DropDtr, WhileDialling };

// Byte 0: how the session ends the call (bits 0-1: it lets the modem go with the line, hangs up
// by the escape or by DTR, or cancels the dial) and, when it cancels, after how many of the
// modem's lines (bits 2-3); how often it redials after a busy or unanswered call (bits 4-5);
// whether the line reports its carrier (bit 6) and, when it does, the carrier drops during the
// call (bit 7).
struct Plan
{
    explicit Plan(std::uint8_t bits)
        : hangUp(HangUp(bits & 0x03)), linesBeforeHangUp((bits >> 2) & 0x03), redials((bits >> 4) & 0x03),
          carrierReported((bits & 0x40) != 0), carrierDrops((bits & 0x80) != 0)
    {
    }

    HangUp hangUp;
    int linesBeforeHangUp;
    int redials;
    bool carrierReported;
    bool carrierDrops;
};

// The modem at the far end: each command it takes is answered with the next piece of the input.
class ScriptedModem final : public sim::Responder
{
public:
    ScriptedModem(const std::uint8_t* data, std::size_t size)
        : m_answers(fuzz::scriptedAnswers(data, size, kDelaysMs))
    {
    }

    sim::Replies respond(QByteArrayView received) override
    {
        sim::Replies replies;
        for (const char c : received) {
            // A command ends at its CR (a lone CR stops a dial); the escape has none.
            if (c != '\r') {
                m_command.append(c);
                if (m_command != "+++")
                    continue;
            }
            m_command.clear();
            const sim::Replies answer = next();
            replies.insert(replies.end(), answer.begin(), answer.end());
        }
        return replies;
    }

    // The next piece, also for what the far end sends unasked during a call; a piece that stops
    // inside a line runs on into the one after it.
    sim::Replies next()
    {
        sim::Replies pieces;
        while (!m_answers.empty()) {
            pieces.push_back(m_answers.front());
            m_answers.pop_front();
            const QByteArray& bytes = pieces.back().bytes;
            if (bytes.isEmpty() || bytes.endsWith('\r') || bytes.endsWith('\n'))
                break;
        }
        return pieces;
    }

private:
    std::deque<sim::Reply> m_answers;
    QByteArray m_command;
};

// What the modem told the session.
struct Outcomes
{
    int connected = 0;
    int failed = 0;
    int hungUp = 0;
    int carrierLost = 0;
    int lines = 0;
    std::optional<ModemResult> lastFailure;

    // How a dial ends; a call may be lost in the same breath as it connects.
    int dialEnds() const { return connected + failed + hungUp; }
};

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Runs the event loop until `done` holds; a step that never gets there is a hang.
void runUntil(testsupport::VirtualTime& time, const std::function<bool()>& done, const char* what)
{
    const qint64 start = time.elapsedMs();
    // The ceiling of real time only stops a run that hangs in the event loop itself.
    if (!time.runUntil([&] { return done() || time.elapsedMs() - start > kStepBoundMs; }, 60000) || !done())
        fault(what);
}

void expectIdle(const Modem& modem, const char* what)
{
    if (modem.state() != Modem::State::Idle)
        fault(what);
}

bool redialsAfter(ModemResult result)
{
    return result == ModemResult::Busy || result == ModemResult::NoAnswer || result == ModemResult::NoCarrier;
}

// The user's Cancel while the modem dials: it comes from the event loop, never from inside the
// modem's own signal, and only while the dial is still under way.
void cancelDial(Modem& modem)
{
    QMetaObject::invokeMethod(
        &modem,
        [&modem] {
            if (modem.state() == Modem::State::Initializing || modem.state() == Modem::State::Dialing)
                modem.hangUp();
        },
        Qt::QueuedConnection);
}

// Dials, and redials as a session does while the modem reports a busy or unanswered call. True
// when the call connected.
bool dialCall(testsupport::VirtualTime& time, Modem& modem, const Plan& plan, Outcomes& outcomes)
{
    const bool cancels = plan.hangUp == HangUp::WhileDialling;
    int redials = plan.redials;
    for (;;) {
        const int ends = outcomes.dialEnds();
        const int cancelAt = outcomes.lines + plan.linesBeforeHangUp;
        if (cancels && plan.linesBeforeHangUp == 0)
            cancelDial(modem);
        std::optional<QMetaObject::Connection> canceller;
        if (cancels && plan.linesBeforeHangUp > 0) {
            canceller =
                QObject::connect(&modem, &Modem::responseReceived, &modem, [&outcomes, &modem, cancelAt] {
                    if (outcomes.lines == cancelAt)
                        cancelDial(modem);
                });
        }
        modem.dial("5551234");
        runUntil(
            time, [&] { return outcomes.dialEnds() > ends; }, "The dial did not end");
        if (canceller)
            QObject::disconnect(*canceller);
        if (outcomes.dialEnds() != ends + 1)
            fault("The dial ended more than once");
        if (outcomes.connected > 0) {
            if (outcomes.carrierLost > 0)
                expectIdle(modem, "The call was lost as it connected, but the modem is not idle");
            else if (modem.state() != Modem::State::Connected)
                fault("Connected, but the modem is not");
            return true;
        }
        if (outcomes.carrierLost > 0)
            fault("A call was lost that never connected");
        expectIdle(modem, "The dial ended, but the modem is not idle");
        if (outcomes.hungUp > 0 || redials == 0 || !outcomes.lastFailure ||
            !redialsAfter(*outcomes.lastFailure))
            return false;
        --redials;
        // The session's wait before it dials again: anything late comes in meanwhile.
        time.advance(kCallMs);
    }
}

// The call: the far end's data, then the carrier's loss or the session's hang-up.
void carryCall(testsupport::VirtualTime& time, Modem& modem, sim::SimPort& port, ScriptedModem& far,
               serial::FakeLineSignals& lineSignals, const Plan& plan, Outcomes& outcomes)
{
    for (const sim::Reply& data : far.next())
        port.send(data.bytes, data.delayMs);
    time.advance(kCallMs);
    if (plan.carrierReported && plan.carrierDrops && outcomes.carrierLost == 0) {
        lineSignals.state().carrierDetect = false;
        runUntil(
            time, [&] { return outcomes.carrierLost > 0; }, "The carrier's loss went unnoticed");
    }
    if (outcomes.carrierLost > 0) {
        expectIdle(modem, "The call was lost, but the modem is not idle");
        if (outcomes.carrierLost > 1)
            fault("The call was lost more than once");
    }
}

void hangUp(testsupport::VirtualTime& time, Modem& modem, const Plan& plan, Outcomes& outcomes)
{
    const int ends = outcomes.failed + outcomes.hungUp;
    modem.hangUp(plan.hangUp == HangUp::DropDtr ? Modem::HangUpMethod::DropDtr : Modem::HangUpMethod::Escape);
    runUntil(
        time, [&] { return outcomes.failed + outcomes.hungUp > ends; }, "The hang-up did not end");
    expectIdle(modem, "The hang-up ended, but the modem is not idle");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::application();
    if (size < 2)
        return 0;
    const Plan plan(data[0]);

    testsupport::VirtualTime time;
    ScriptedModem far(data + 2, size - 2);
    sim::SimPort port;
    port.setResponder(&far);
    serial::Line line;
    if (!line.open(port.devicePath(), serial::LineSettings{}))
        std::abort();
    serial::FakeLineSignals lineSignals;
    lineSignals.state().known = plan.carrierReported;

    Outcomes outcomes;
    {
        Modem modem(line, plan.carrierReported ? &lineSignals : nullptr);
        modem.setInitString(kInitStrings[data[1] % kInitStrings.size()]);
        QObject::connect(&modem, &Modem::connected, &modem, [&outcomes] { ++outcomes.connected; });
        QObject::connect(&modem, &Modem::failed, &modem, [&outcomes](ModemResult result, const QString&) {
            ++outcomes.failed;
            outcomes.lastFailure = result;
        });
        QObject::connect(&modem, &Modem::hungUp, &modem, [&outcomes] { ++outcomes.hungUp; });
        QObject::connect(&modem, &Modem::carrierLost, &modem, [&outcomes] { ++outcomes.carrierLost; });
        QObject::connect(&modem, &Modem::responseReceived, &modem, [&outcomes] { ++outcomes.lines; });

        if (dialCall(time, modem, plan, outcomes)) {
            carryCall(time, modem, port, far, lineSignals, plan, outcomes);
            // However the call went, the session hangs up (a call already lost is over at once), or
            // lets the modem go in whatever state it is and closes the line, which drops DTR.
            if (plan.hangUp != HangUp::None)
                hangUp(time, modem, plan, outcomes);
        }
    }
    line.close();
    return 0;
}
