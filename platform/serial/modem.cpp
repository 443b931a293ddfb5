/*
 * Runs one modem call over a serial line as a state machine driven by received bytes, a timer and
 * the modem inputs. dial() sends the init string, an OK to it sends the ATDT command, and CONNECT
 * hands the line to the link. Received bytes are cut into answer lines, parsed into results and
 * judged by the current step, while a single timer bounds each wait and tells handleTimeout() to
 * go on or give up. State is what callers see; the finer Step says which answer or time-out is
 * due. The final state is set before the closing signal goes out, so a slot may call dial() from
 * it.
 */
#include "platform/serial/modem.h"

#include "platform/serial/line.h"
#include "platform/serial/line_signals.h"
#include "platform/serial/timer_policy.h"

#include <QTimer>

namespace serial {

namespace {

// The longest answer line we keep while looking for its end; anything longer is data.
constexpr qsizetype kMaxResponseLine = 128;

} // namespace

// The switch has no default, so a compiler can warn when a new result lacks its text here.
QString modemResultText(ModemResult result)
{
    switch (result) {
    case ModemResult::Ok:
        return QStringLiteral("OK");
    case ModemResult::Connect:
        return QStringLiteral("CONNECT");
    case ModemResult::Busy:
        return QStringLiteral("BUSY");
    case ModemResult::NoCarrier:
        return QStringLiteral("NO CARRIER");
    case ModemResult::NoDialtone:
        return QStringLiteral("NO DIALTONE");
    case ModemResult::NoAnswer:
        return QStringLiteral("NO ANSWER");
    case ModemResult::Error:
        return QStringLiteral("ERROR");
    case ModemResult::TimedOut:
        return QStringLiteral("TIME-OUT");
    case ModemResult::LineFailed:
        return QStringLiteral("LINE FAILED");
    }
    // Reached just for a value outside the enumeration; the text is then a null string.
    return {};
}

// Compares the whole trimmed, upper-cased line, so "ok" counts but "OK" inside a longer text does
// not. On false, `result` is left untouched and must not be read; `speed` is set to 0 in either
// case.
bool parseModemResponse(const QByteArray& line, ModemResult& result, int& speed)
{
    const QByteArray text = line.trimmed().toUpper();
    speed = 0;
    struct Word
    {
        const char* text;
        ModemResult result;
    };
    static const Word words[] = {
        {"OK", ModemResult::Ok},
        {"BUSY", ModemResult::Busy},
        {"NO CARRIER", ModemResult::NoCarrier},
        {"NO DIALTONE", ModemResult::NoDialtone},
        {"NO DIAL TONE", ModemResult::NoDialtone},
        {"NO ANSWER", ModemResult::NoAnswer},
        {"ERROR", ModemResult::Error},
        // Numeric result codes (ATV0).
        {"0", ModemResult::Ok},
        {"3", ModemResult::NoCarrier},
        {"4", ModemResult::Error},
        {"6", ModemResult::NoDialtone},
        {"7", ModemResult::Busy},
        {"8", ModemResult::NoAnswer},
    };
    for (const Word& word : words) {
        if (text == word.text) {
            result = word.result;
            return true;
        }
    }
    // Numeric forms of CONNECT, kept apart from the table above because each also carries a speed.
    // Code 1 names none, so it leaves 0; code 10 gives 2400.
    if (text == "1" || text == "5" || text == "10" || text == "11" || text == "12") {
        static const std::pair<const char*, int> speeds[] = {
            {"1", 0}, {"5", 1200}, {"10", 2400}, {"11", 4800}, {"12", 9600}};
        for (const auto& [code, value] : speeds) {
            if (text == code)
                speed = value;
        }
        result = ModemResult::Connect;
        return true;
    }
    if (text == "CONNECT" || text.startsWith("CONNECT ") || text.startsWith("CONNECT/")) {
        // "CONNECT 9600", "CONNECT 33600/ARQ/V34": the leading digits are the speed.
        qsizetype i = 7;
        while (i < text.size() && text[i] == ' ')
            ++i;
        // At most nine digits are taken, so the number fits an int. "CONNECT 33600/ARQ/V34" starts
        // at 8 and stops at the slash at 13, giving 33600; "CONNECT/ARQ" has no digit at 7 and
        // gives 0.
        qsizetype j = i;
        while (j < text.size() && j - i < 9 && text[j] >= '0' && text[j] <= '9')
            ++j;
        speed = j > i ? text.mid(i, j - i).toInt() : 0;
        result = ModemResult::Connect;
        return true;
    }
    return false;
}

struct Modem::Impl
{
    // The command or silence being waited on. Several steps share one State: HangingUp covers the
    // guard time, the escape, the ATH and the DTR drop.
    enum class Step {
        None,
        InitSent,
        DialSent,
        GuardBefore, // waiting in silence before "+++"
        EscapeSent,  // "+++" sent; waiting for its OK
        HangUpSent,  // ATH sent
        DtrDropped,
    };

    // The timers are children of the modem and also members here. Impl is destroyed before the
    // QObject base, so they leave the parent before it would delete its children.
    Impl(Line& line, const LineSignals* lineSignals, QObject* owner)
        : line(line), lineSignals(lineSignals), timer(owner), carrierTimer(owner)
    {
        timer.setSingleShot(true);
        carrierTimer.setSingleShot(false);
    }

    // Held by reference, as the signals are by plain pointer: both must outlive the modem.
    Line& line;
    const LineSignals* lineSignals;
    QTimer timer;
    QTimer carrierTimer;
    QByteArray initString;
    ModemTimings timings;
    State state = State::Idle;
    Step step = Step::None;
    // Kept from dial() until the OK to the init string, when ATDT is sent.
    QByteArray dialString;
    // The answer line received so far; it may be filled by several reads.
    QByteArray pendingLine;
    int speed = 0;
};

Modem::Modem(Line& line, const LineSignals* lineSignals, QObject* parent)
    : QObject(parent), m(std::make_unique<Impl>(line, lineSignals, this))
{
    connect(&line, &Line::received, this, &Modem::handleReceived);
    connect(&line, &Line::closedByFault, this, &Modem::handleLineGone);
    connect(&m->timer, &QTimer::timeout, this, &Modem::handleTimeout);
    connect(&m->carrierTimer, &QTimer::timeout, this, &Modem::handleCarrierCheck);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Modem::~Modem() = default;

// Read when dial() starts, so a change made during a call counts from the next one.
void Modem::setInitString(const QByteArray& initString)
{
    m->initString = initString.trimmed();
}

// A wait already running keeps its length; the new values apply to waits started later.
void Modem::setTimings(const ModemTimings& timings)
{
    m->timings = timings;
}

Modem::State Modem::state() const
{
    return m->state;
}

// Survives the end of the call; the next dial() resets it to 0.
int Modem::connectSpeed() const
{
    return m->speed;
}

void Modem::dial(const QByteArray& dialString)
{
    if (m->state != State::Idle)
        return;
    m->dialString = dialString.trimmed();
    m->speed = 0;
    // A call can end with half a line held, and bytes are ignored while Idle. Left in place, that
    // rest would be joined to the first answer and hide its OK.
    m->pendingLine.clear();
    setState(State::Initializing);
    QByteArray init = m->initString;
    // "&F" becomes "AT&F", an empty string becomes "AT", and "atz" goes out unchanged.
    if (!init.toUpper().startsWith("AT"))
        init.prepend("AT");
    // Set before sending, because a failed write resets the step through fail() and a later
    // assignment would undo that.
    m->step = Impl::Step::InitSent;
    sendCommand(init, m->timings.commandTimeoutMs);
}

// With no call up, hungUp() is emitted before this returns; a second request during a hang-up is
// left to the first one's outcome.
void Modem::hangUp(HangUpMethod method)
{
    switch (m->state) {
    case State::Idle:
        emit hungUp();
        return;
    case State::HangingUp:
        return;
    case State::Initializing:
    case State::Dialing:
        // Any character stops a dial; the modem answers NO CARRIER, then OK to the ATH.
        setState(State::HangingUp);
        m->step = Impl::Step::HangUpSent;
        if (!m->line.write(QByteArrayLiteral("\r"))) {
            fail(ModemResult::LineFailed, m->line.errorString());
            return;
        }
        sendCommand(QByteArrayLiteral("ATH"), m->timings.commandTimeoutMs);
        return;
    case State::Connected:
        // The carrier is expected to go from here on, so its loss must no longer count as a
        // dropped call.
        m->carrierTimer.stop();
        setState(State::HangingUp);
        // DTR is touched just when the caller asked for it; if the line cannot switch it, control
        // falls through to the escape sequence.
        if (method == HangUpMethod::DropDtr && m->line.setDataTerminalReady(false)) {
            m->step = Impl::Step::DtrDropped;
            timerPolicy().start(m->timer, m->timings.dtrDropMs);
            return;
        }
        // Nothing is written yet. handleTimeout() sends "+++" once the guard time has passed in
        // silence.
        m->step = Impl::Step::GuardBefore;
        timerPolicy().start(m->timer, m->timings.guardTimeMs);
        return;
    }
}

// Logs the command before writing it, so the log shows it even when the write fails. The CR goes
// to the modem but not into the signal.
void Modem::sendCommand(const QByteArray& command, qint64 timeoutMs)
{
    emit commandSent(command);
    if (!m->line.write(command + '\r')) {
        fail(ModemResult::LineFailed, m->line.errorString());
        return;
    }
    timerPolicy().start(m->timer, timeoutMs);
}

// Splits the stream at CR or LF, across reads if need be: "\r\nO" followed by "K\r\n" yields the
// single line "OK". The empty lines between CR and LF are skipped.
void Modem::handleReceived(const QByteArray& bytes)
{
    if (m->state == State::Idle)
        return;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n') {
            // Past the limit further bytes are discarded, but the line still ends at the next CR
            // or LF, so link data without line ends cannot grow the buffer.
            if (m->pendingLine.size() < kMaxResponseLine)
                m->pendingLine.append(c);
            continue;
        }
        const QByteArray line = m->pendingLine.trimmed();
        m->pendingLine.clear();
        if (line.isEmpty())
            continue;
        // While connected the bytes are the link's; only the modem's own loss report counts.
        if (m->state == State::Connected && line != "NO CARRIER")
            continue;
        // Emitted before the line is acted on, so the log shows the answer ahead of the command it
        // triggers.
        emit responseReceived(line);
        handleResponse(line);
        if (m->state == State::Idle)
            return; // what follows is no answer to us
    }
}

void Modem::handleResponse(const QByteArray& response)
{
    ModemResult result;
    int speed = 0;
    if (!parseModemResponse(response, result, speed))
        return; // echo of our command, RING, informational text

    // The same word means different things by step: OK starts the dial after the init string but
    // ends the call after ATH.
    switch (m->step) {
    case Impl::Step::InitSent:
        // A dial we stopped earlier may still report its NO CARRIER; that is no answer to this.
        if (result == ModemResult::NoCarrier)
            return;
        if (result == ModemResult::Ok) {
            setState(State::Dialing);
            m->step = Impl::Step::DialSent;
            sendCommand("ATDT" + m->dialString, m->timings.dialTimeoutMs);
        } else {
            // Any other result, such as ERROR, ends the attempt before a number is dialled.
            fail(result, modemResultText(result));
        }
        return;
    case Impl::Step::DialSent:
        if (result == ModemResult::Connect) {
            // Stops the dial time-out, which would otherwise still fire during the call.
            m->timer.stop();
            m->step = Impl::Step::None;
            // Speed and state are stored before connected() is emitted, so a slot that asks for
            // them gets the new values.
            m->speed = speed;
            m->pendingLine.clear();
            setState(State::Connected);
            if (m->lineSignals)
                timerPolicy().start(m->carrierTimer, m->timings.carrierCheckMs);
            emit connected(speed);
        } else if (result != ModemResult::Ok) {
            // An OK is passed over and the dial timer runs on; BUSY, NO ANSWER and the like end
            // the dial at once.
            fail(result, modemResultText(result));
        }
        return;
    case Impl::Step::None:
        if (m->state == State::Connected && result == ModemResult::NoCarrier) {
            m->carrierTimer.stop();
            setState(State::Idle);
            emit carrierLost();
        }
        return;
    case Impl::Step::EscapeSent:
        // Other results leave the step as it is; if no OK comes, the time-out sends ATH anyway.
        if (result == ModemResult::Ok) {
            m->step = Impl::Step::HangUpSent;
            sendCommand(QByteArrayLiteral("ATH"), m->timings.commandTimeoutMs);
        }
        return;
    case Impl::Step::HangUpSent:
        // After a stopped dial the NO CARRIER comes first and is passed over, so that the OK to
        // ATH ends the hang-up.
        if (result == ModemResult::Ok) {
            m->timer.stop();
            m->step = Impl::Step::None;
            setState(State::Idle);
            emit hungUp();
        } else if (result == ModemResult::Error) {
            // Ends in failed() with the modem Idle, not in hungUp().
            fail(result, QStringLiteral("The modem refused to hang up"));
        }
        return;
    // No command is outstanding in these steps, so their timer alone moves them on.
    case Impl::Step::GuardBefore:
    case Impl::Step::DtrDropped:
        return;
    }
}

// One timer serves all steps, so the step tells which wait ran out.
void Modem::handleTimeout()
{
    switch (m->step) {
    case Impl::Step::InitSent:
    case Impl::Step::HangUpSent:
        fail(ModemResult::TimedOut, modemResultText(ModemResult::TimedOut));
        return;
    case Impl::Step::DialSent:
        // Stop the modem dialling on; it would otherwise connect after we gave up.
        (void)m->line.write(QByteArrayLiteral("\r"));
        fail(ModemResult::TimedOut, modemResultText(ModemResult::TimedOut));
        return;
    case Impl::Step::GuardBefore:
        // "+++" must stand alone between two silences, so no CR follows it.
        m->step = Impl::Step::EscapeSent;
        emit commandSent(QByteArrayLiteral("+++"));
        if (!m->line.write(QByteArrayLiteral("+++"))) {
            fail(ModemResult::LineFailed, m->line.errorString());
            return;
        }
        // The modem answers after the silence that follows "+++", so the wait covers both: with
        // the defaults 1100 + 5000 = 6100 ms.
        timerPolicy().start(m->timer, m->timings.guardTimeMs + m->timings.commandTimeoutMs);
        return;
    case Impl::Step::EscapeSent:
        // No OK to the escape: the call may already have dropped the modem into command mode.
        m->step = Impl::Step::HangUpSent;
        sendCommand(QByteArrayLiteral("ATH"), m->timings.commandTimeoutMs);
        return;
    // DTR goes back on for the next dial. This path awaits no answer from the modem: the end of
    // the drop counts as hung up.
    case Impl::Step::DtrDropped:
        (void)m->line.setDataTerminalReady(true);
        m->step = Impl::Step::None;
        setState(State::Idle);
        emit hungUp();
        return;
    case Impl::Step::None:
        return;
    }
}

void Modem::handleCarrierCheck()
{
    if (m->state != State::Connected || !m->lineSignals) {
        m->carrierTimer.stop();
        return;
    }
    const LineSignalState now = m->lineSignals->read();
    // Unknown inputs do not count as a lost carrier, or a device that cannot report them would end
    // each call at the first check.
    if (now.known && !now.carrierDetect) {
        m->carrierTimer.stop();
        setState(State::Idle);
        emit carrierLost();
    }
}

// The state picks the signal: a call that was up reports carrierLost(), while a dial or hang-up
// under way reports failed().
void Modem::handleLineGone()
{
    if (m->state == State::Idle)
        return;
    if (m->state == State::Connected) {
        m->carrierTimer.stop();
        setState(State::Idle);
        emit carrierLost();
        return;
    }
    fail(ModemResult::LineFailed, m->line.errorString());
}

// Common end of each failed step. The emit comes last, since dial() is ignored unless Idle and a
// slot may want to retry at once; callers return right after it.
void Modem::fail(ModemResult result, const QString& text)
{
    m->timer.stop();
    m->carrierTimer.stop();
    m->step = Impl::Step::None;
    setState(State::Idle);
    emit failed(result, text);
}

void Modem::setState(State state)
{
    m->state = state;
}

} // namespace serial
