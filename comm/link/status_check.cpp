// The status check of the Sharp link: select the register, send the status command "99", take
// its one answer block and end. It is the log-on of every session, closes the program sends and
// report reads, and after a consolidation lists the errors of an in-line system's registers.

#include "comm/link/report_request.h"
#include "comm/link/status_answer.h"
#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"

#include <QTimer>

void TdmCommSharp::LogOn()
{
    AddToPortLog("START_LOG_ON");
    setState(PollState::PollGetStatus);
    setMsg(PollMsg::InitMsg);
    setPollHandler(handler(&TdmCommSharp::GetStatusStep));
    GetStatusStep();
}

void TdmCommSharp::StartStatusCheck(StepHandler resume, PollState entry)
{
    setState(entry);
    setPollHandler(resume);
    GetStatusStep();
}

void TdmCommSharp::GetStatusStep()
{
    const bool timerWasRunning = enterStep("GetStatus-");

    if (State() == PollState::PollGetStatus || State() == PollState::PollCnsldt) {
        // A new status check. Its caller is recorded afresh every time, so a check that was
        // cancelled half-way cannot pass its caller on to the next one.
        m_statusCaller = int(State());
        m_statusReturn = pollHandler();
        setPollHandler(handler(&TdmCommSharp::GetStatusStep));
        m_statusRunning = true;
        setState(PollState::PollInit);
        setMsg(PollMsg::InitMsg);
    }

    if (isFinished(State())) {
        if (m_statusRunning)
            endStatusCheck();
        else
            AddMsgLine(QStringLiteral("Unexpected Message ") + QString::fromLatin1(pollMsgName(Msg())));
        return;
    }

    const PollMsg msg = Msg();
    // A pair this step does not expect changes nothing: the wait that was running goes on.
    const auto unexpected = [&] {
        AddMsgLine(QStringLiteral("Unexpected Message ") + QString::fromLatin1(pollMsgName(msg)));
        if (timerWasRunning)
            enableBlockTimer();
    };
    switch (State()) {
    case PollState::PollInit:
        if (msg == PollMsg::InitMsg)
            statusInit();
        setBlockInterval(kStatusBlockIntervalMs);
        SendSelect(Machine() ? Machine()->MachineNumber() : 0);
        break;

    case PollState::PollSntIdEnq:
        switch (msg) {
        case PollMsg::GotEot:
            // The register ended the exchange before giving any status: no good status.
            ShowStatusMsg(QStringLiteral("E"));
            setState(PollState::PollFailed);
            break;
        case PollMsg::GotAck: {
            m_retryCount = 0;
            ShowStatusMsg(QStringLiteral("a"));
            const bool reportSub =
                m_rptReading && tEcrSharp::LinkRulesOf(Machine() ? Machine()->Ecr() : nullptr).largeInLineSystem;
            SendCommand("99", reportSub ? "01" : "00");
            setState(PollState::PollSntCmnd);
            break;
        }
        case PollMsg::GotNak:
            if (++m_retryCount > kSelectNakLimit) {
                setState(PollState::PollFailed);
                break;
            }
            statusSelectAgain();
            return;
        case PollMsg::TimeOut: {
            if (IsLineGone()) {
                setState(PollState::PollFailed);
                break;
            }
            const bool cts = portShowsCts();
            // Without CTS the register is probably not there: fewer attempts.
            if (!cts && m_retryCount < kNoCtsRetryFloor)
                m_retryCount = m_silenceFloor = kNoCtsRetryFloor;
            if (++m_retryCount > kSelectTimeoutLimit) {
                if (cts)
                    AddStatusLine(QStringLiteral("Too Many Retries"), true);
                setState(PollState::PollFailed);
                break;
            }
            noteNoAnswer(m_retryCount - m_silenceFloor, kSelectTimeoutLimit - m_silenceFloor);
            statusSelectAgain();
            return;
        }
        default:
            return unexpected();
        }
        break;

    case PollState::PollSntCmnd:
        switch (commandReply(msg, false)) {
        case Reply::Acked:
            // Our EOT hands the line to the register, which answers with its status block. A
            // failed EOT write is left to the block timer.
            handOverForBlocks();
            break;
        case Reply::SelectAgain:
            statusSelectAgain();
            return;
        case Reply::Failed:
            break;
        case Reply::Other:
            return unexpected();
        }
        break;

    case PollState::PollNextBlk:
        switch (msg) {
        case PollMsg::GotBlock: {
            const QByteArray& block = BlockBuf();
            const int seq = block.size() > 1 ? static_cast<quint8>(block[1]) : -1;
            if (seq == m_lastAckedSeq) {
                // Our ACK was lost and the register sent the block again: acknowledged again,
                // read once.
                armForBlock();
                writeOrFail(QByteArray(1, sharp::kAck));
                break;
            }
            ShowStatusMsg(QStringLiteral("P"));
            const std::optional<int> a = sharp::statusA(block);
            const std::optional<int> b = sharp::statusB(block);
            m_statusA = a.value_or(-1);
            m_statusB = b.value_or(-1);
            m_statusGood = a.has_value() && b.has_value();
            inlineErrorCheck();
            m_nakCount = 0;
            m_lastAckedSeq = seq;
            armForBlock();
            writeOrFail(QByteArray(1, sharp::kAck));
            break;
        }
        case PollMsg::GotEnq:
            ShowStatusMsg(QStringLiteral("Q"));
            m_nakCount = 0;
            armForBlock();
            writeOrFail(QByteArray(1, sharp::kAck));
            break;
        case PollMsg::GotEot:
            ShowStatusMsg(QStringLiteral("E"));
            // Only a status answer makes a good status check.
            setState(m_statusGood ? PollState::PollDone : PollState::PollFailed);
            break;
        case PollMsg::BadCrc:
        case PollMsg::CommErr:
            SendNak();
            break;
        case PollMsg::GotNak:
            if (++m_nakCount > kNakLimit) {
                setState(PollState::PollFailed);
                break;
            }
            setMsg(PollMsg::SentNak);
            // Waiting for the register's answer to our NAK needs the timer and the packets, or
            // the check would stall.
            armForBlock();
            writeOrFail(QByteArray(1, sharp::kNak));
            break;
        case PollMsg::TimeOut:
            ShowStatusMsg(QStringLiteral("T"));
            SendNak();
            break;
        default:
            return unexpected();
        }
        break;

    default:
        return unexpected();
    }

    if (isFinished(State()))
        endStatusCheck();
}

void TdmCommSharp::statusInit()
{
    resetExchangeCounters();
    m_statusA = -1;
    m_statusB = -1;
    m_statusGood = false;
    AddStatusLine(QStringLiteral("Status Check "), true);
    AddToPortLog("Status_Check");
}

void TdmCommSharp::statusSelectAgain()
{
    // Counters stay: only InitMsg resets them.
    setState(PollState::PollInit);
    GetStatusStep();
}

void TdmCommSharp::inlineErrorCheck()
{
    if (m_statusCaller != int(PollState::PollCnsldt) || m_statusA != 5 || !m_sharpFailPoll || !m_sharpFailPoll())
        return;
    const tEcr* model = Rpt() && Rpt()->Owner() ? Rpt()->Owner() : (Machine() ? Machine()->Ecr() : nullptr);
    const int count = sharp::labelledRegisters(tEcrSharp::LinkRulesOf(model));
    AddStatusLine(QString());
    AddStatusLine(QStringLiteral(" INLINE ERROR "));
    for (int i = 1; i <= count; ++i) {
        // Codes the block does not reach are not read.
        const std::optional<int> code = sharp::inlineErrorCode(BlockBuf(), i);
        if (code && *code >= 1)
            AddStatusLine(QStringLiteral("    REGISTER: ") + RegisterLabel(i) + QStringLiteral("    ERROR: ") +
                          sharp::inlineErrorText(*code) + QStringLiteral("   "));
    }
    AddStatusLine(QString());
    setState(PollState::PollFailed);
}

void TdmCommSharp::endStatusCheck()
{
    disableBlockTimer();
    disablePackets();
    m_nakPause->stop();
    const bool done = State() == PollState::PollDone;
    m_statusGood = done;
    const StepHandler resume = m_statusReturn;
    const int caller = m_statusCaller;
    m_statusCaller = -1;
    m_statusReturn = nullptr;
    m_statusRunning = false;
    setPollHandler(resume);

    if (resume == handler(&TdmCommSharp::GetStatusStep)) {
        PostResult(done);
        return;
    }
    if (caller == int(PollState::PollCnsldt)) {
        setState(done ? PollState::PollCnsldt : PollState::PollFailed);
        setMsg(PollMsg::InitMsg);
    } else {
        // The caller judges the outcome through StatusCheckSucceeded.
        setState(PollState::PollGetStatus);
    }
    callHandler();
}
