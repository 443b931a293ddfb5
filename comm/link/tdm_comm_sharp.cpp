#include "comm/link/tdm_comm_sharp.h"

#include "comm/link/packet_line.h"
#include "core/machines/machine.h"
#include "core/model/tecr.h"
#include "core/model/tecr_fnct.h"
#include "core/model/work_file.h"
#include "core/settings/settings_file.h"
#include "platform/serial/line.h"
#include "platform/serial/timer_policy.h"

#include <QTimer>

#include <algorithm>

namespace {

serial::PacketSpec startOnly(char start)
{
    serial::PacketSpec spec;
    spec.start = QByteArray(1, start);
    return spec;
}

bool readSharpFailPoll()
{
    try {
        return settings::OpenSettingsFile(QStringLiteral("Sharp"))
            ->readBool(QStringLiteral("SharpFailPoll"), false);
    } catch (const settings::SettingsFileError&) {
        // An unreadable settings file leaves the setting at its default.
        return false;
    }
}

} // namespace

TdmCommSharp::TdmCommSharp(QObject* owner)
    : TdmCommBase(owner), m_sharpFailPoll(&readSharpFailPoll), m_nakPause(new QTimer(this)),
      m_lineCheckPause(new QTimer(this))
{
    m_nakPause->setSingleShot(true);
    connect(m_nakPause, &QTimer::timeout, this, &TdmCommSharp::resumeAfterNakPause);
    m_lineCheckPause->setSingleShot(true);
    connect(m_lineCheckPause, &QTimer::timeout, this, &TdmCommSharp::finishLineCheck);
    m_jobPause = new QTimer(this);
    m_jobPause->setSingleShot(true);
    connect(m_jobPause, &QTimer::timeout, this, &TdmCommSharp::afterJobPause);
    m_broadcastPause = new QTimer(this);
    m_broadcastPause->setSingleShot(true);
    connect(m_broadcastPause, &QTimer::timeout, this, &TdmCommSharp::finishBroadcast);
}

TdmCommSharp::~TdmCommSharp() = default;

void TdmCommSharp::CreateForSession(LinkWindow& window, SessionTarget& session, int slot, serial::Line& port,
                                    tMachine& machine)
{
    TdmCommBase::CreateForSession(window, session, slot, port, machine);
    // The register answers with bare control characters, not the DLE pairs of the base.
    packets()->setSpec(adpEot, startOnly(sharp::kEot));
    packets()->setSpec(adpAck, startOnly(sharp::kAck));
    packets()->setSpec(adpNak, startOnly(sharp::kNak));
    serial::PacketSpec block;
    block.start = QByteArray(1, sharp::kStx);
    block.end = QByteArray(1, sharp::kCr);
    block.timeoutMs = serial::timerPolicy().scaled(serial::TimerPolicy::ticksToMs(32000));
    // A block longer than the block buffer is a bad block, not a buffer overrun.
    block.maxSize = tEcrFnct::kBlockBufferSize;
    adpBlk = packets()->add(block);
    adpEnq = packets()->add(startOnly(sharp::kEnq));

    serial::LineSettings settings = port.settings();
    settings.dataBits = 7;
    settings.parity = serial::Parity::Odd;
    (void)port.applySettings(settings);
}

void TdmCommSharp::ResetPackets()
{
    TdmCommBase::ResetPackets();
    m_lineCheckPause->stop();
    abandonExchanges();
}

void TdmCommSharp::ClearHandler()
{
    TdmCommBase::ClearHandler();
    abandonExchanges();
}

void TdmCommSharp::abandonExchanges()
{
    disableBlockTimer();
    m_nakPause->stop();
    m_broadcastPause->stop();
    // A line check still opens the line again, but starts nothing after it.
    m_afterLineCheck = nullptr;
    // A parent waiting for a nested exchange ends with it: nothing resumes it later.
    m_nestedSendReturn = nullptr;
    m_nestedReceiveReturn = nullptr;
    m_receiveRunning = false;
    m_sendRunning = false;
    m_broadcastRunning = false;
    m_rjeReturn = nullptr;
    m_jobPause->stop();
    m_afterJobPause = nullptr;
    m_aroundReport.clear();
    m_cnsldtRunning = false;
    m_cnsldtReturn = nullptr;
    m_jobRunning = false;
    if (m_rptRunning) {
        m_rptRunning = false;
        m_rptReading = false;
        // A resetting report's blocks are not thrown away with the read.
        if (m_reportDataPending)
            keepUnimportedReport(QStringLiteral("The read was cancelled before the report was stored."));
    }
    // A status check records its caller afresh each time it starts, so one left half-way
    // cannot resume anything later.
}

void TdmCommSharp::abandonStatusCheck()
{
    m_statusRunning = false;
    m_statusReturn = nullptr;
    m_statusCaller = -1;
}

qint32 TdmCommSharp::machineNumber() const
{
    return Machine() ? Machine()->MachineNumber() : 0;
}

void TdmCommSharp::unexpectedMessage(bool resumeWait)
{
    AddMsgLine(QStringLiteral("Unexpected Message ") + QString::fromLatin1(pollMsgName(Msg())));
    // The wait that was running goes on.
    if (resumeWait)
        enableBlockTimer();
}

const QString& TdmCommSharp::RegisterLabel(int index) const
{
    static const QString kNone;
    return index >= 1 && index <= 32 ? m_registerLabels[std::size_t(index)] : kNone;
}

void TdmCommSharp::SetRegisterLabel(int index, const QString& label)
{
    if (index >= 1 && index <= 32)
        m_registerLabels[std::size_t(index)] = label;
}

// --- Blocks -------------------------------------------------------------------------------------

void TdmCommSharp::SendSelect(qint32 machineNumber)
{
    // A select that cannot be written is answered by the block timer like one the register did
    // not hear, so the failure leaves no trace in State; over a line that is gone the answer
    // comes at once, and the exchange fails on it.
    if (!writeLine(sharp::selectBlock(machineNumber)))
        AddToPortLog("Select_Write_Failed");
    ShowStatusMsg(QStringLiteral("I"));
    setState(PollState::PollSntIdEnq);
    if (IsLineGone())
        timeOutNow();
    else
        enableBlockTimer();
    enablePacket(adpNak);
    enablePacket(adpAck);
    // A register with nothing to say answers the select with EOT; the steps judge that answer,
    // so it must not be dropped as noise.
    enablePacket(adpEot);
}

void TdmCommSharp::SendCommand(const QByteArray& cmd, const QByteArray& sub,
                               const sharp::CommandParams& params)
{
    const QByteArray block =
        sharp::frame(sharp::commandText(sharp::sequenceChar(m_seqDigit), cmd, sub, params));
    ShowStatusMsg(QStringLiteral(">"));
    if (!writeLine(block)) {
        AddToPortLog("Command_Write_Failed");
        setState(PollState::PollFailed); // the caller's next waiting state replaces it
    }
    m_seqDigit = sharp::nextSequenceDigit(m_seqDigit);
    enableBlockTimer();
    enablePacket(adpNak);
    enablePacket(adpAck);
    enablePacket(adpEot);
}

void TdmCommSharp::SendRaw(const QByteArray& text)
{
    ShowStatusMsg(QStringLiteral(">"));
    if (!writeLine(sharp::frame(text))) {
        AddToPortLog("Raw_Write_Failed");
        setState(PollState::PollFailed);
    }
}

void TdmCommSharp::OpenSendFile()
{
    m_sendBlocks = workfile::read(WorkFileName());
    m_nextSendBlock = 0;
}

bool TdmCommSharp::LoadNextBlock()
{
    if (m_nextSendBlock >= m_sendBlocks.size() || m_sendBlocks[m_nextSendBlock].isEmpty())
        return false;
    setBlockBuf(m_sendBlocks[m_nextSendBlock++]);
    QByteArray text;
    text.append(sharp::sequenceChar(m_seqDigit));
    text.append(BlockBuf());
    m_framedBlock = sharp::frame(text);
    m_seqDigit = sharp::nextSequenceDigit(m_seqDigit);
    return true;
}

void TdmCommSharp::SendNak()
{
    ++m_nakCount;
    AddToPortLog("NAK_" + QByteArray::number(m_nakCount));
    if (m_nakCount > kNakLimit) {
        setState(PollState::PollFailed);
        return;
    }
    // The register gets a moment to finish whatever it was sending before it is asked again.
    serial::timerPolicy().start(*m_nakPause, serial::TimerPolicy::ticksToMs(kNakPauseTicks));
}

void TdmCommSharp::resumeAfterNakPause()
{
    // Cancelled during the pause: the NAK is not sent.
    if (!m_packetsLive || isIdle())
        return;
    enableBlockTimer();
    enablePacket(adpEot);
    enablePacket(adpBlk);
    enablePacket(adpEnq);
    setMsg(PollMsg::SentNak);
    if (!writeLine(QByteArray(1, sharp::kNak))) {
        AddToPortLog("NAK_COMM_FAILED");
        disableBlockTimer();
        setState(PollState::PollFailed);
        // The step machine ends itself when entered in a finished state.
        callHandler();
    }
}

void TdmCommSharp::writeOrFail(const QByteArray& bytes)
{
    if (!writeLine(bytes)) {
        AddToPortLog("Write_Failed");
        setState(PollState::PollFailed);
    }
}

void TdmCommSharp::armForBlock()
{
    enablePacket(adpEot);
    enablePacket(adpBlk);
    enablePacket(adpEnq);
    enableBlockTimer();
}

// --- Line check ---------------------------------------------------------------------------------

void TdmCommSharp::CheckLine(std::function<void()> then)
{
    // Only a line that tells CTS is off has been dropped; one that cannot tell goes on.
    if (!portLostCts() || !port()) {
        then();
        return;
    }
    m_afterLineCheck = std::move(then);
    AddStatusLine(QStringLiteral("Register Has Dropped Comm"));
    port()->close();
    AddStatusLine(QStringLiteral("Waiting 5 Seconds"));
    serial::timerPolicy().start(*m_lineCheckPause, serial::TimerPolicy::ticksToMs(kLineCheckPauseTicks));
}

void TdmCommSharp::finishLineCheck()
{
    AddStatusLine(QStringLiteral("Re-Establishing Comm"), true);
    serial::Line& line = *port();
    if (!line.open(line.device(), line.settings()))
        AddToPortLog("Reopen_Failed");
    // The line states as the window shows them after an open.
    serial::LineSignalState state;
    if (line.isOpen())
        state = line.lineSignals();
    ShowStatusMsg(state.clearToSend ? QStringLiteral("CTS: ON ") : QStringLiteral("CTS: OFF"));
    ShowStatusMsg(state.dataSetReady ? QStringLiteral("  DSR: ON ") : QStringLiteral("  DSR: OFF"));
    ShowStatusMsg(state.carrierDetect ? QStringLiteral("  DCD: ON ") : QStringLiteral("  DCD: OFF"));
    if (window())
        window()->monitorLineStates();
    auto then = std::move(m_afterLineCheck);
    m_afterLineCheck = nullptr;
    if (then)
        then();
}

// --- Received packets ---------------------------------------------------------------------------

void TdmCommSharp::handleOtherPacket(const serial::PacketEvent& event)
{
    using Kind = serial::PacketEvent::Kind;
    if (event.packet == adpBlk) {
        if (event.kind == Kind::TimedOut)
            adpBlkTimeout();
        else
            adpBlkPacket(event.bytes, event.kind == Kind::Overflowed);
    } else if (event.packet == adpEnq && event.kind == Kind::Matched) {
        adpEnqPacket();
    }
}

void TdmCommSharp::adpBlkPacket(const QByteArray& packet, bool tooLong)
{
    setBlockBuf(packet);
    if (!tooLong && sharp::hasGoodCheck(packet)) {
        setMsg(PollMsg::GotBlock);
    } else {
        setMsg(PollMsg::BadCrc);
        ShowStatusMsg(QStringLiteral("C"));
    }
    callHandler();
}

void TdmCommSharp::adpEnqPacket()
{
    setMsg(PollMsg::GotEnq);
    callHandler();
}

void TdmCommSharp::adpBlkTimeout()
{
    AddMsgLine(QStringLiteral("Timed out waiting for block to finish."));
    AddToPortLog("Block_Time_Out");
}

// --- Step rules shared by the exchanges ---------------------------------------------------------

void TdmCommSharp::resetExchangeCounters()
{
    m_seqDigit = 0;
    m_nakCount = 0;
    m_retryCount = 0;
    m_commandRetries = 0;
    m_lastAckedSeq = -1;
    m_silenceFloor = 0;
    m_minutesLeftShown = -1;
}

bool TdmCommSharp::otherReplyFailed(Reply reply, StepHandler step, bool timerWasRunning, PollState againState)
{
    switch (reply) {
    case Reply::SelectAgain:
        setState(againState);
        (this->*step)();
        return false;
    case Reply::Other:
        unexpectedMessage(timerWasRunning);
        return false;
    case Reply::Failed:
    case Reply::Acked:
        break;
    }
    return true;
}

void TdmCommSharp::finishOnEntry(bool running, void (TdmCommSharp::*end)())
{
    if (running)
        (this->*end)();
    else
        unexpectedMessage(false);
}

bool TdmCommSharp::takeNextBlock(PollMsg msg, bool timerWasRunning, StepHandler step,
                                 void (TdmCommSharp::*store)(), bool logsTimer)
{
    if (msg == PollMsg::GotBlock || msg == PollMsg::GotEnq) {
        if (acknowledgeBlock(msg))
            (this->*store)();
        if (!isFinished(State())) {
            enableBlockTimer();
            if (logsTimer)
                AddToPortLog("ENABLED_TIMER");
        }
    } else if (msg == PollMsg::GotEot) {
        if (endOfBlocks(m_lastBlock)) {
            setState(PollState::PollGood);
            (this->*step)();
            return false;
        }
    } else if (!blockFault(msg, timerWasRunning)) {
        unexpectedMessage(timerWasRunning);
        return false;
    }
    return true;
}

bool TdmCommSharp::enterStep(const char* tag)
{
    const bool timerWasRunning = isBlockTimerActive();
    disableBlockTimer();
    AddToPortLog(tag + pollStateName(State()) + "-Msg_" + pollMsgName(Msg()));
    return timerWasRunning;
}

void TdmCommSharp::writeEot()
{
    if (!writeLine(QByteArray(1, sharp::kEot)))
        AddToPortLog("Eot_Write_Failed");
}

void TdmCommSharp::handOverForBlocks()
{
    writeEot();
    armForBlock();
    setState(PollState::PollNextBlk);
}

void TdmCommSharp::sendRawJob(const QByteArray& text)
{
    SendRaw(text);
    enableBlockTimer();
    enablePacket(adpNak);
    enablePacket(adpAck);
    enablePacket(adpEot);
}

void TdmCommSharp::jobStep(const JobSteps& job)
{
    const bool timerWasRunning = enterStep(job.logTag);

    if (State() == PollState::PollGetStatus) {
        m_rjeReturn = pollHandler();
        setPollHandler(job.step);
        this->*job.running = true;
        if (job.failed)
            this->*job.failed = false;
        setState(PollState::PollInit);
        setMsg(PollMsg::InitMsg);
    }
    if (isFinished(State()))
        return finishOnEntry(this->*job.running, job.end);

    const PollMsg msg = Msg();
    switch (State()) {
    case PollState::PollInit:
        if (msg == PollMsg::InitMsg) {
            resetExchangeCounters();
            AddStatusLine(QStringLiteral("RJE "), true);
            AddToPortLog("RJE");
        }
        if (!job.pauses) {
            // The block timer keeps the interval of the exchange before.
            SendSelect(machineNumber());
            break;
        }
        setBlockInterval(kStatusBlockIntervalMs);
        // The register is given a moment after the exchange before it is selected again.
        pauseForJob([this] { SendSelect(machineNumber()); });
        return;

    case PollState::PollSntIdEnq:
        if (const Reply reply = selectReply(msg, kSelectNakLimit, false); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, job.step, timerWasRunning))
                return;
            break;
        }
        if (!job.pauses) {
            (this->*job.sendJob)();
            break;
        }
        pauseForJob([this, send = job.sendJob] { (this->*send)(); });
        return;

    case PollState::PollSntCmnd:
        if (job.showsCommandRetry && (msg == PollMsg::GotNak || msg == PollMsg::TimeOut))
            ShowStatusMsg(QStringLiteral("t"));
        if (const Reply reply = commandReply(msg, false); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, job.step, timerWasRunning))
                return;
            break;
        }
        writeEot();
        setState(PollState::PollDone);
        break;

    default:
        return unexpectedMessage(timerWasRunning);
    }

    if (isFinished(State()))
        (this->*job.end)();
}

std::optional<TdmCommSharp::Reply> TdmCommSharp::ackOrOther(PollMsg msg, bool lineFaultRetries)
{
    switch (msg) {
    case PollMsg::GotAck:
        m_retryCount = 0;
        ShowStatusMsg(QStringLiteral("a"));
        return Reply::Acked;
    case PollMsg::CommErr:
        if (!lineFaultRetries)
            return Reply::Other;
        return std::nullopt;
    case PollMsg::GotNak:
    case PollMsg::TimeOut:
        return std::nullopt;
    default:
        return Reply::Other;
    }
}

TdmCommSharp::Reply TdmCommSharp::selectReply(PollMsg msg, int limit, bool lineFaultRetries)
{
    if (const std::optional<Reply> reply = ackOrOther(msg, lineFaultRetries))
        return *reply;
    if (IsLineGone() || ++m_retryCount > limit) {
        setState(PollState::PollFailed);
        return Reply::Failed;
    }
    // A wait long enough to leave the user wondering says what it waits for.
    if (msg == PollMsg::TimeOut && limit > kSelectNakLimit)
        noteNoAnswer(m_retryCount, limit);
    return Reply::SelectAgain;
}

void TdmCommSharp::noteNoAnswer(int attempt, int most)
{
    // Once the silence has lasted a few tries (a late answer is no news), then each time the
    // minutes left change: the progress shows what is waited for and how long it may last,
    // without a line every few seconds.
    if (attempt < kSilentTriesBeforeNote)
        return;
    const qint64 leftMs = qint64(most - attempt) * blockInterval();
    const int minutes = std::max(1, int((leftMs + 30'000) / 60'000));
    if (attempt > kSilentTriesBeforeNote && minutes == m_minutesLeftShown)
        return;
    m_minutesLeftShown = minutes;
    AddStatusLine(
        QStringLiteral("No answer from the register: try %1 of %2, about %3 left")
            .arg(attempt)
            .arg(most)
            .arg(minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes)),
        true);
}

TdmCommSharp::Reply TdmCommSharp::commandReply(PollMsg msg, bool lineFaultRetries)
{
    if (msg == PollMsg::GotEot) {
        ShowStatusMsg(QStringLiteral(" BAD COMMAND "));
        setState(PollState::PollFailed);
        return Reply::Failed;
    }
    if (const std::optional<Reply> reply = ackOrOther(msg, lineFaultRetries))
        return *reply;
    ++m_retryCount;
    ++m_commandRetries;
    // Every acknowledged select clears the first count; the second bounds the refusals
    // across selects.
    if (m_retryCount > 1 || m_commandRetries > kCommandRetryLimit) {
        setState(PollState::PollFailed);
        return Reply::Failed;
    }
    return Reply::SelectAgain;
}

bool TdmCommSharp::acknowledgeBlock(PollMsg msg)
{
    const bool isBlock = msg == PollMsg::GotBlock;
    const QByteArray& block = BlockBuf();
    const int seq = block.size() > 1 ? static_cast<quint8>(block[1]) : -1;
    const bool repeated = isBlock && seq == m_lastAckedSeq;
    if (!repeated)
        ShowStatusMsg(isBlock ? QStringLiteral("P") : QStringLiteral("Q"));
    m_nakCount = 0;
    enablePacket(adpEot);
    enablePacket(adpBlk);
    enablePacket(adpEnq);
    writeOrFail(QByteArray(1, sharp::kAck));
    if (repeated) {
        AddToPortLog("Repeated_Block");
        return false;
    }
    if (!isBlock || State() == PollState::PollFailed)
        return false;
    m_lastAckedSeq = seq;
    return true;
}

bool TdmCommSharp::endOfBlocks(bool lastBlockCame)
{
    if (lastBlockCame) {
        ShowStatusMsg(QStringLiteral("E"));
        return true;
    }
    ShowStatusMsg(QStringLiteral("#"));
    enableBlockTimer();
    AddToPortLog("#Got_EOT_NO_LASTBLK");
    return false;
}

bool TdmCommSharp::blockFault(PollMsg msg, bool timerWasRunning)
{
    switch (msg) {
    case PollMsg::BadCrc:
        SendNak();
        return true;
    case PollMsg::TimeOut:
        ShowStatusMsg(QStringLiteral("T"));
        SendNak();
        return true;
    case PollMsg::CommErr:
        if (timerWasRunning)
            enableBlockTimer();
        return true;
    default:
        return false;
    }
}
