// The program send of the Sharp link: the program writes its table into the work file, the link
// selects the register, sends the command "10" and the file's blocks one by one, each
// acknowledged, then EOT. A register of an in-line system that does not broadcast programs
// itself is then sent the job that does; every send ends with a status check. A program that
// names a follow-on program is followed by that one's send on the same line.

#include "comm/link/prg_table_closer.h"
#include "comm/link/program_request.h"
#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/serial/timer_policy.h"

#include <QTimer>

namespace {

bool sendAddsRows(const tEcrPrg& prg)
{
    const auto* sharpPrg = objectCast<tEcrPrgSharp>(&prg);
    return sharpPrg && sharpPrg->SendAddsRows();
}

bool refersToCustomerSales(const tEcrPrg& prg)
{
    const auto* sharpPrg = objectCast<tEcrPrgSharp>(&prg);
    return sharpPrg && sharpPrg->RefersToCustomerSales();
}

const tEcr* modelOf(const tEcrPrg* prg, const tMachine* machine)
{
    if (prg && prg->Owner())
        return prg->Owner();
    return machine ? machine->Ecr() : nullptr;
}

} // namespace

void TdmCommSharp::SndPrg(tEcrPrg& prg)
{
    // A send the session starts: a chain and a nested send of its own begin here.
    m_nestedSendReturn = nullptr;
    m_nestedSendFailed = false;
    NoteCannotMend({});
    m_chainLength = 0;
    startSend(prg);
}

void TdmCommSharp::startSend(tEcrPrg& prg)
{
    tEcrPrg* target = &prg;
    CheckLine([this, target] {
        m_rptReading = false;
        setPrg(target);
        const tEcr* model = modelOf(target, Machine());
        const QByteArray prerequisite = tEcrSharp::LinkRulesOf(model).customerPresetPrerequisite;
        if (!prerequisite.isEmpty() && !m_nestedSendReturn && refersToCustomerSales(*target)) {
            // The presets refer to the customer sales table: it goes to the register first, in a
            // complete send of its own, and the presets follow whatever its outcome.
            if (tEcrPrg* sales = model->FindPrgByClass(prerequisite)) {
                m_nestedSendReturn = [this, target](bool done) {
                    if (!done)
                        m_nestedSendFailed = true;
                    sendOnceScaleKnown(*target);
                };
                startSend(*sales);
                return;
            }
        }
        sendOnceScaleKnown(*target);
    });
}

void TdmCommSharp::sendOnceScaleKnown(tEcrPrg& prg)
{
    setPrg(&prg);
    // A table Send All passes by needs no scale.
    tEcrPrg* srv = PassesBy(prg) ? nullptr : srvBefore(prg);
    if (srv == nullptr) {
        beginSendSteps();
        return;
    }
    // The stock goes to the register in the scale it counts in, which only its system
    // parameters tell: the user's table of them may hold a setting not yet sent.
    tEcrPrg* target = &prg;
    ReadSrvFirst(*srv, [this, target, srv](bool given) {
        setPrg(target);
        if (given) {
            beginSendSteps();
            return;
        }
        const QString why = srvNotGiven(*target, *srv, QStringLiteral("sent to")) +
                            QStringLiteral(" The register keeps its table.");
        AddStatusLine(why, true);
        // A register that refused them will refuse them again; a line that failed may not.
        if (State() != PollState::PollFailed)
            NoteCannotMend(why);
        setState(PollState::PollFailed);
        endSend();
    });
}

void TdmCommSharp::beginSendSteps()
{
    setState(PollState::PollInit);
    setMsg(PollMsg::InitMsg);
    setPollHandler(handler(&TdmCommSharp::SndPrgStep));
    m_sendRunning = true;
    m_tableDelivered = false;
    m_sendPassedBy = false;
    SndPrgStep();
}

void TdmCommSharp::SndPrgStep()
{
    const bool timerWasRunning = enterStep("SndPrg-");

    if (isFinished(State()))
        return finishOnEntry(m_sendRunning, &TdmCommSharp::endSend);

    const PollMsg msg = Msg();
    switch (State()) {
    case PollState::PollInit:
        if (msg == PollMsg::InitMsg && !sendInit())
            break; // nothing to send, or the table could not be written: the send ends here
        setBlockInterval(kStatusBlockIntervalMs);
        SendSelect(machineNumber());
        break;

    case PollState::PollSntIdEnq:
        if (const Reply reply = selectReply(msg, kSelectNakLimit, false); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::SndPrgStep), timerWasRunning))
                return;
            break;
        }
        SendCommand("10", sharp::sendSubCode(sendAddsRows(*Prg())));
        setState(PollState::PollSntCmnd);
        break;

    case PollState::PollSntCmnd:
        if (const Reply reply = commandReply(msg, false); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::SndPrgStep), timerWasRunning))
                return;
            break;
        }
        if (!LoadNextBlock()) {
            // The work file ended at once (a block of length 0): the send stops and posts
            // nothing; the session's no-activity watch ends it.
            setState(PollState::PollCanceled);
            m_sendRunning = false;
            disablePackets();
            return;
        }
        setState(PollState::PollSndNxtBlk);
        enablePacket(adpBlk);
        writeDataBlock();
        break;

    case PollState::PollSndNxtBlk:
        switch (msg) {
        case PollMsg::GotAck:
            m_nakCount = 0;
            ShowStatusMsg(QStringLiteral("A"));
            if (LoadNextBlock()) {
                writeDataBlock();
                break;
            }
            return allBlocksAcknowledged();
        case PollMsg::GotNak:
        case PollMsg::TimeOut:
            ShowStatusMsg(msg == PollMsg::TimeOut ? QStringLiteral("T") : QStringLiteral("N"));
            if (m_nakCount >= kBlockResendLimit) {
                setState(PollState::PollFailed);
                break;
            }
            ++m_nakCount;
            writeDataBlock();
            break;
        case PollMsg::GotBlock:
            ShowStatusMsg(QStringLiteral("F"));
            setState(PollState::PollFailed);
            break;
        case PollMsg::GotEot:
            // The register broke the send off. Its status is asked for (the select goes out),
            // but the send has failed whatever it says and does not wait for it.
            ShowStatusMsg(QStringLiteral(" BAD COMMAND "));
            setMsg(PollMsg::InitMsg);
            StartStatusCheck(handler(&TdmCommSharp::SndPrgStep));
            abandonStatusCheck();
            setPollHandler(handler(&TdmCommSharp::SndPrgStep));
            setState(PollState::PollFailed);
            break;
        default:
            return unexpectedMessage(timerWasRunning);
        }
        break;

    case PollState::PollGetStatus:
        // The status check has ended. Success means success: a failed status check or a
        // failed broadcast fails the send, although the register has the table.
        setState(StatusCheckSucceeded() && !m_broadcastFailed ? PollState::PollDone : PollState::PollFailed);
        break;

    default:
        return unexpectedMessage(timerWasRunning);
    }

    if (isFinished(State()))
        endSend();
}

bool TdmCommSharp::sendInit()
{
    resetExchangeCounters();
    m_broadcastFailed = false;
    resetBlockCount();
    tEcrPrg& prg = *Prg();
    // What the register keeps for itself (its Z counters, grand totals, allocations) is never
    // written over from the PC. A program only kept out of the send lists ("not sent with all")
    // is still one the register takes: the 3301 keyboard goes when a script names it, and starts
    // its send chain. The customer sales the link itself sends before the customer presets are
    // listed nowhere, and go all the same.
    const tEcrPrgCapSet caps = prg.PrgCapSet();
    if (!NestedSend() && !caps.contains(tEcrPrgCaps::EcrPrgSend) && !caps.contains(tEcrPrgCaps::EcrPrgNotSendAll)) {
        const tEcr* model = modelOf(&prg, Machine());
        const QString why = QStringLiteral("%1 cannot be sent: the %2 model does not list it for sending")
                                .arg(prg.PrgName(), model ? model->ModelName() : QString());
        AddStatusLine(why, true);
        NoteCannotMend(why);
        setState(PollState::PollFailed);
        return false;
    }
    if (PassesBy(prg)) {
        AddStatusLine(prg.PrgName() + QStringLiteral(": nothing to send"), true);
        m_sendPassedBy = true;
        setState(PollState::PollDone);
        return false;
    }
    // Every record is encoded before anything goes out: a table that cannot be sent whole is
    // not sent at all, and sending it again without a change would fail the same way.
    const TransferResult written = prg.FileFromTbl(WorkFileName(), true);
    m_sentSettings.reset();
    if (written && tEcrSharp::IsSrv(prg)) {
        PrgTableCloser closer(prg);
        m_sentSettings = RegisterSettings::InTable(prg.OpenTable());
    }
    if (!written) {
        // The table as it stands cannot be sent (no allocation row, a value the register cannot
        // hold): trying again later sends the same table and fails the same way.
        AddStatusLine(written.error, true);
        NoteCannotMend(written.error);
        setState(PollState::PollFailed);
        return false;
    }
    try {
        OpenSendFile();
    } catch (const workfile::EWorkFile& error) {
        AddStatusLine(QString::fromUtf8(error.what()), true);
        setState(PollState::PollFailed);
        return false;
    }
    m_blocksToSend = qint32(m_sendBlocks.size());
    if (m_blocksToSend == 0) {
        AddStatusLine(QStringLiteral("No Data for: ") + prg.PrgName(), true);
        setState(PollState::PollDone);
        return false;
    }
    AddStatusLine(QStringLiteral("Sending Program ") + prg.PrgName(), true);
    AddToPortLog("Sending_Program_" + prg.PrgName().toLatin1());
    readInLineSettings();
    return true;
}

void TdmCommSharp::readInLineSettings()
{
    // One machine per link: a model without these settings is a register on its own.
    m_inLine = false;
    m_broadcastSetting = 0;
    const tEcr* model = modelOf(Prg(), Machine());
    if (!model)
        return;
    const std::optional<SharpInLineTables> tables = tEcrSharp::LinkRulesOf(model).inLineTables;
    try {
        if (tables) {
            m_inLine = inLineByTable(*model, *tables);
            if (tEcrPrg* broadcast = model->FindPrgByClass(tables->broadcastClass)) {
                PrgTableCloser closer(*broadcast);
                db::Table& table = broadcast->OpenTable();
                const bool registerBroadcasts = table.first() && table.field(tables->broadcastField).asBool();
                m_broadcastSetting = registerBroadcasts ? 0 : 1;
            }
            return;
        }
        const std::optional<sharp::InLineSource> source = sharp::inLineSourceFor(*model);
        if (!source)
            return;
        tEcrPrg* settings = model->FindPrgByClass(source->className);
        if (!settings)
            return;
        PrgTableCloser closer(*settings);
        db::Table& table = settings->OpenTable();
        if (!table.first())
            return;
        m_inLine = table.field(source->inLineField).asBool();
        m_broadcastSetting = int(table.field(source->broadcastField).asInteger());
    } catch (const std::exception& error) {
        // Settings that cannot be read leave the register counted as one on its own.
        m_inLine = false;
        m_broadcastSetting = 0;
        AddToPortLog(QByteArray("InLine_Settings_Unreadable: ") + error.what());
    }
}

void TdmCommSharp::writeDataBlock()
{
    enablePacket(adpNak);
    enablePacket(adpAck);
    // A data block that cannot be written ends the send.
    writeOrFail(FramedBlock());
    if (!isFinished(State()))
        enableBlockTimer();
}

void TdmCommSharp::allBlocksAcknowledged()
{
    m_tableDelivered = true;
    writeEot();
    setMsg(PollMsg::InitMsg);
    const bool broadcast =
        m_inLine && !Prg()->GetPrgRjeCode().isEmpty() && m_broadcastSetting == 0 && m_blocksToSend > 1;
    if (broadcast) {
        setState(PollState::PollGetStatus);
        RjeBroadcastStep();
        return;
    }
    StartStatusCheck(handler(&TdmCommSharp::SndPrgStep));
}

void TdmCommSharp::endSend()
{
    const bool failed = State() == PollState::PollFailed;
    ShowStatusMsg(failed ? QStringLiteral("F") : QStringLiteral("E"));
    disableBlockTimer();
    disablePackets();
    m_nakPause->stop();
    m_sendRunning = false;
    bool done = State() == PollState::PollDone;

    // The program hears of the end of its send, failed or not, before anything follows it.
    try {
        if (tEcrPrg* prg = Prg())
            prg->SendEnded();
    } catch (const std::exception& error) {
        AddStatusLine(QString::fromUtf8(error.what()), true);
    }
    if (done) {
        // The register has the whole table, the other registers have it when it is broadcast,
        // and the closing check passed: this, not the writing of the work file nor the last
        // block's acknowledgement, is when the program was sent. A failed send leaves the
        // changes due, so a "Changes Only" retry still carries them. An empty table never
        // reached the register.
        if (m_tableDelivered) {
            Prg()->SetLastSnt(base::clock().now());
            // The register counts as its system parameters now say.
            if (m_sentSettings)
                RegisterSettings::Learn(Prg()->Owner(), *m_sentSettings);
        }
        // A program passed by sends nothing after it either: what would follow it (the
        // keyboard's tables, the next screen of keys) is sent on its own when it holds anything.
        if (const TClass* next = m_sendPassedBy ? nullptr : Prg()->NextPrgClass()) {
            const tEcr* model = modelOf(Prg(), Machine());
            if (tEcrPrg* nextPrg = model ? model->FindPrgByClass(next->Name()) : nullptr) {
                if (++m_chainLength <= model->PrgCount()) {
                    startSend(*nextPrg);
                    return;
                }
                // More follow-on sends than the model has programs: the programs name each
                // other in a circle.
                AddStatusLine(QStringLiteral("The programs to send after %1 never end; the send stops.")
                                  .arg(Prg()->PrgName()),
                              true);
                done = false;
            }
            // A follow-on class the model does not have: the send ends as one without it.
        }
    }
    // Nothing follows: a chain or a count of sends the program started ends with it.
    if (tEcrPrg* prg = Prg())
        prg->SendRunEnded();

    if (m_nestedSendReturn) {
        NestedReturn resume = std::move(m_nestedSendReturn);
        m_nestedSendReturn = nullptr;
        resume(done);
        return;
    }
    if (m_nestedSendFailed)
        done = false;
    if (!done && !CannotMendReason().isEmpty())
        PostResult(ExchangeResult::MpmFailedCannotMend);
    else
        PostResult(done);
    AddToPortLog("SndPrgCmplt-" + pollStateName(State()));
}

// --- The broadcast job ----------------------------------------------------------------------------

void TdmCommSharp::RjeBroadcastStep()
{
    // The broadcast's steps are logged under the report read's tag.
    const JobSteps broadcast{.logTag = "ReadRpt-",
                             .step = handler(&TdmCommSharp::RjeBroadcastStep),
                             .running = &TdmCommSharp::m_broadcastRunning,
                             .failed = nullptr,
                             .pauses = false,
                             .showsCommandRetry = false,
                             .sendJob = &TdmCommSharp::sendBroadcastJob,
                             .end = &TdmCommSharp::endBroadcast};
    jobStep(broadcast);
}

void TdmCommSharp::sendBroadcastJob()
{
    const tEcr* model = modelOf(Prg(), Machine());
    sendRawJob(sharp::broadcastJobText(Prg()->GetPrgRjeCode(), tEcrSharp::LinkRulesOf(model).jobTail));
    setState(PollState::PollSntCmnd);
}

void TdmCommSharp::endBroadcast()
{
    disableBlockTimer();
    disablePackets();
    m_broadcastRunning = false;
    // A program the other registers did not get fails the send, once its status check is done.
    m_broadcastFailed = State() != PollState::PollDone;
    // The register passes the program on to the other registers before the line is judged.
    serial::timerPolicy().start(*m_broadcastPause, kBroadcastPauseMs);
}

void TdmCommSharp::finishBroadcast()
{
    // Cancelled during the pause: nothing follows.
    if (!m_packetsLive || isIdle() || !m_rjeReturn)
        return;
    if (portLostCts()) {
        AddStatusLine(QStringLiteral("INLINE ERROR"));
        AddStatusLine(QStringLiteral("Programming NOT Broadcast"));
        m_broadcastFailed = true;
    }
    const StepHandler resume = m_rjeReturn;
    m_rjeReturn = nullptr;
    StartStatusCheck(resume);
}
