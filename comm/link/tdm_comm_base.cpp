/*
 * Drives one session's exchanges with the register from events. Packets, time-outs and line faults
 * store a PollMsg and run the installed step handler, which decides what comes next; PostResult
 * queues the outcome for the session. CreateForSession has to come before any action, as it
 * supplies the machine, the line and its packets. DoAction finds the model's own program or
 * report, copies the action's options into it and calls a virtual exchange method that does
 * nothing until a derived link overrides it. Blocks reach the work file through the shared block
 * buffer, between OpenWorkFile and CloseWorkFile.
 */
#include "comm/link/tdm_comm_base.h"

#include "comm/link/packet_line.h"
#include "comm/queue/actions.h"
#include "core/machines/machine.h"
#include "core/model/send_all.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/storage/containers.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/serial/line.h"
#include "platform/serial/timer_policy.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

namespace {

// The time at the head of a progress line, in the program's long time format.
QString progressTime()
{
    return base::localeProfile().timeText(base::clock().now().time());
}

serial::PacketSpec startOnly(QByteArray start)
{
    serial::PacketSpec spec;
    spec.start = std::move(start);
    return spec;
}

} // namespace

TdmCommBase::TdmCommBase(QObject* owner) : QObject(owner), m_tmrBlock(new QTimer(this))
{
    m_pollHandler = &TdmCommBase::IdleHandler;
    // The timer keeps running after it fires: every step switches it off when it is entered and
    // on again when it waits.
    connect(m_tmrBlock, &QTimer::timeout, this, &TdmCommBase::TmrBlockTimer);
}

TdmCommBase::~TdmCommBase() = default;

void TdmCommBase::CreateForSession(LinkWindow& window, SessionTarget& session, int slot, serial::Line& port,
                                   tMachine& machine)
{
    m_window = &window;
    m_session = &session;
    m_slot = slot;
    m_port = &port;
    m_machine = &machine;

    // A repeated call replaces the earlier packets, and their connection to handlePacket goes with
    // them. On the first call the pointer is null and the delete does nothing.
    delete m_packets;
    m_packets = new PacketLine(port, this);
    adpEot = m_packets->add(startOnly(QByteArray("\x10\x04", 2)));
    adpAck = m_packets->add(startOnly(QByteArray("\x10\x06", 2)));
    adpNak = m_packets->add(startOnly(QByteArray("\x10\x15", 2)));
    connect(m_packets, &PacketLine::packet, this, &TdmCommBase::handlePacket);
    // Undoes ResetPackets; while this is false, handlePacket and SendPollMsg drop their events.
    m_packetsLive = true;
    m_portSignals = std::make_unique<serial::PortLineSignals>(port);
    m_lineGone = false;

    // Starts from the line's present settings, so whatever is not set below stays. A machine
    // without a positive baud rate keeps the line's own rate.
    serial::LineSettings settings = port.settings();
    if (machine.BaudRate() > 0)
        settings.baudRate = machine.BaudRate();
    settings.dataBits = 8;
    const tEcr* model = machine.Ecr();
    settings.parity = model ? model->LineParity() : serial::Parity::None;
    settings.handshake = serial::Handshake::RtsCts;
    (void)port.applySettings(settings); // a closed line keeps them for its open

    // A step left over from an earlier exchange must not receive the events of the new line.
    m_pollHandler = &TdmCommBase::IdleHandler;
}

void TdmCommBase::LogOn() {}
void TdmCommBase::BeginPolling() {}
void TdmCommBase::GetPrg(tEcrPrg&) {}
void TdmCommBase::SndPrg(tEcrPrg&) {}
void TdmCommBase::ReadRpt(tEcrRpt&) {}

void TdmCommBase::ResetPackets()
{
    // The flag does not hold back time-outs, because TmrBlockTimer never looks at it; the timer
    // has to be stopped as well.
    m_packetsLive = false;
    disableBlockTimer();
    disablePackets();
}

void TdmCommBase::ClearHandler()
{
    m_pollHandler = &TdmCommBase::IdleHandler;
}

bool TdmCommBase::isIdle() const
{
    // Idle is judged by the handler alone, not by State: an exchange that has ended but left its
    // step installed still counts as busy, and LineGone would call that step.
    return m_pollHandler == &TdmCommBase::IdleHandler;
}

void TdmCommBase::DoAction(const tActn& action)
{
    // These three describe the last action only, so they are cleared before anything can fail;
    // FailCannotMend below may already set the reason again.
    m_cannotMendReason.clear();
    m_keptReport.reset();
    m_registerSilent = false;
    const bool send = objectCast<tActnPrgSnd>(&action) != nullptr;
    if (send || objectCast<tActnPrgRec>(&action) != nullptr) {
        // The cast relies on the two class checks just above: both program actions are read
        // through tActnWithPrg.
        const tEcrPrg* prg = static_cast<const tActnWithPrg&>(action).Prg();
        if (!prg) {
            FailCannotMend(QStringLiteral("The action names no program"));
            return;
        }
        DoPrgAction(send ? PrgAction::Send : PrgAction::Receive, *prg);
    } else if (const auto* rptAction = objectCast<tActnRpt>(&action)) {
        const tEcrRpt* rpt = rptAction->Rpt();
        if (!rpt) {
            FailCannotMend(QStringLiteral("The action names no report"));
            return;
        }
        const ActnRunOptions& run = action.RunOptions;
        StartRptAction(*rpt, RptOutput{run.AutoReport, run.AutoExport, run.AppendFile != 0, run.FileName});
    } else {
        ActionNotImplemented();
    }
}

void TdmCommBase::DoPrgAction(PrgAction kind, const tEcrPrg& actionPrg)
{
    tEcr* model = m_machine ? m_machine->Ecr() : nullptr;
    tEcrPrg* prg = model ? model->FindPrgByClass(actionPrg.ClassName()) : nullptr;
    if (!prg) {
        // The session must learn something, or it would wait for its no-activity timer.
        FailCannotMend(QStringLiteral("Program not found in the register model: ") +
                       QString::fromLatin1(actionPrg.ClassName()));
        return;
    }
    // The exchange runs on the model's program, not the action's, so the options are copied across
    // and overwrite those of the previous run.
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i) {
        prg->SetIntOpt(i, actionPrg.GetIntOpt(i));
        prg->SetCompOpt(i, actionPrg.GetCompOpt(i));
    }
    if (kind == PrgAction::Send)
        SndPrg(*prg);
    else
        GetPrg(*prg);
}

void TdmCommBase::StartRptAction(const tEcrRpt& actionRpt, const RptOutput& output)
{
    tEcr* model = m_machine ? m_machine->Ecr() : nullptr;
    TArray* reports = model ? model->Rpts() : nullptr;
    // 0 stands for a model without a report list and takes the same way out as a report not found,
    // so only positive positions reach Items.
    const qint32 index = reports ? reports->IndexOf(&actionRpt) : 0;
    if (index <= 0) {
        // Said and failed at once: the register is never asked for a report its model lacks,
        // and the session must not wait for its no-activity watch.
        FailCannotMend(QStringLiteral("Report not found in the register model: ") +
                       QString::fromLatin1(actionRpt.ClassName()));
        return;
    }
    auto* rpt = static_cast<tEcrRpt*>(reports->Items(index));
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i) {
        rpt->SetIntOpt(i, actionRpt.GetIntOpt(i));
        rpt->SetCompOpt(i, actionRpt.GetCompOpt(i));
    }
    // Set on every run, off values and empty name included, or the output choices of an earlier
    // action would stick to the model's report.
    rpt->SetAutoReport(output.autoReport);
    rpt->SetAutoExport(output.autoExport);
    rpt->SetAppendFile(output.appendFile);
    rpt->SetFileName(output.fileName);
    ReadRpt(*rpt);
}

void TdmCommBase::ActionNotImplemented()
{
    AddMsgLine(QStringLiteral("Action not implemented, [This should be an exceptions]"));
    PostResult(false);
}

void TdmCommBase::SendPollMsg(PollMsg msg)
{
    if (!m_packetsLive)
        return;
    m_msg = msg;
    callHandler();
}

void TdmCommBase::AddMsgLine(const QString& text)
{
    if (m_window)
        m_window->addProgressLine(progressTime() + u' ' + text);
}

void TdmCommBase::AddStatusLine(const QString& text, bool blank)
{
    if (!m_window)
        return;
    m_window->addProgressLine(progressTime() + u' ' + text);
    if (blank)
        m_window->addProgressLine(QString());
}

void TdmCommBase::ShowStatusMsg(const QString& text)
{
    if (m_window)
        m_window->appendToLastLine(text);
}

void TdmCommBase::AddToPortLog(const QByteArray& marker)
{
    if (m_window && m_port && m_port->isOpen())
        m_window->addToPortLog(marker);
}

QString TdmCommBase::WorkFileName() const
{
    const QString folder = base::paths().workFolder(m_slot);
    // Asking for the name also creates the folder when it is not there yet, so the writer finds a
    // place for its file.
    QDir().mkpath(folder);
    return QDir(folder).filePath(QCoreApplication::applicationName() + QStringLiteral("WORKFILE") +
                                 QString::number(m_slot) + QStringLiteral(".ECR"));
}

void TdmCommBase::OpenWorkFile()
{
    // The old writer goes before the new one is made, so two never hold the same file. If making
    // the new one throws, no writer is left, the count is 0, and a later WriteBlock throws too.
    m_workFile.reset();
    m_blockCount = 0;
    m_workFile = std::make_unique<workfile::Writer>(WorkFileName());
    WriteBlock();
}

void TdmCommBase::WriteBlock()
{
    if (!m_workFile)
        throw workfile::EWorkFile(QStringLiteral("The work file of session %1 is not open").arg(m_slot));
    m_workFile->appendBlock(m_blockBuf);
    // Copied from the writer so that BlockCount still answers after CloseWorkFile has freed it.
    m_blockCount = m_workFile->count();
}

void TdmCommBase::WriteBlockCount()
{
    if (!m_workFile)
        throw workfile::EWorkFile(QStringLiteral("The work file of session %1 is not open").arg(m_slot));
    m_workFile->finish();
}

void TdmCommBase::CloseWorkFile()
{
    m_workFile.reset();
}

bool TdmCommBase::isBlockTimerActive() const
{
    return m_tmrBlock->isActive();
}

void TdmCommBase::callHandler()
{
    if (m_pollHandler)
        (this->*m_pollHandler)();
}

void TdmCommBase::setBlockBuf(const QByteArray& block)
{
    // Bytes beyond kBlockBufferSize are cut off without notice; a shorter block is kept whole.
    m_blockBuf = block.left(tEcrFnct::kBlockBufferSize);
}

void TdmCommBase::enableBlockTimer()
{
    // The interval is read here, so a setBlockInterval during a wait counts only from the next
    // start.
    serial::timerPolicy().start(*m_tmrBlock, m_blockIntervalMs);
}

void TdmCommBase::disableBlockTimer()
{
    m_tmrBlock->stop();
}

void TdmCommBase::enablePacket(serial::PacketId id)
{
    if (m_packets)
        m_packets->setEnabled(id, true);
}

void TdmCommBase::disablePackets()
{
    if (m_packets)
        m_packets->disableAll();
}

bool TdmCommBase::writeLine(const QByteArray& bytes)
{
    return m_packets && m_packets->write(bytes);
}

bool TdmCommBase::portShowsCts() const
{
    // A source given to setLineSignals goes before the port's own. Without either, both this
    // method and portLostCts return false, so neither may be used as the negation of the other.
    const serial::LineSignals* source = m_signals ? m_signals : m_portSignals.get();
    if (!source)
        return false;
    const serial::LineSignalState state = source->read();
    return state.known && state.clearToSend;
}

bool TdmCommBase::portLostCts() const
{
    const serial::LineSignals* source = m_signals ? m_signals : m_portSignals.get();
    if (!source)
        return false;
    const serial::LineSignalState state = source->read();
    return state.known && !state.clearToSend;
}

void TdmCommBase::timeOutNow()
{
    // Goes through the timer instead of calling the handler, so the running step returns before
    // the time-out reaches it.
    serial::timerPolicy().start(*m_tmrBlock, 0);
}

void TdmCommBase::LineGone()
{
    // Set before the handler runs, so that the step can see through IsLineGone that another try is
    // useless. An idle link just keeps the flag until the next CreateForSession clears it.
    m_lineGone = true;
    if (m_packetsLive && !isIdle()) {
        m_msg = PollMsg::TimeOut;
        callHandler();
    }
}

void TdmCommBase::PostResult(bool done)
{
    PostResult(done ? ExchangeResult::MpmSuccessfull : ExchangeResult::MpmFailed);
}

void TdmCommBase::FailCannotMend(const QString& why)
{
    AddMsgLine(why);
    // Stored before the result is posted, so the reason is there when the session learns of the
    // failure.
    m_cannotMendReason = why;
    PostResult(ExchangeResult::MpmFailedCannotMend);
}

void TdmCommBase::PostResult(ExchangeResult result)
{
    if (!m_session)
        return;
    // Local copies tie the queued call to the session and slot of this exchange, even if the link
    // is bound anew before delivery. With the link as context object, the call is dropped if the
    // link is destroyed first.
    SessionTarget* session = m_session;
    const int slot = m_slot;
    // Posted, as the session's message: the session acts on it after this step has returned.
    QMetaObject::invokeMethod(
        this, [session, slot, result] { session->pollSession(slot, result); }, Qt::QueuedConnection);
}

void TdmCommBase::handlePacket(const serial::PacketEvent& event)
{
    if (!m_packetsLive)
        return;
    // Any bytes at all show that the register is sending, even when they match no packet, so this
    // comes before the sorting below.
    if (!event.bytes.isEmpty())
        m_registerSilent = false;
    // Matches of packets a derived link has added, and events of any other kind, fall through to
    // handleOtherPacket.
    if (event.kind == serial::PacketEvent::Kind::Matched) {
        if (event.packet == adpNak)
            return adpNakPacket();
        if (event.packet == adpEot)
            return adpEotPacket();
        if (event.packet == adpAck)
            return adpAckPacket();
    }
    handleOtherPacket(event);
}

void TdmCommBase::handleOtherPacket(const serial::PacketEvent&) {}

void TdmCommBase::adpNakPacket()
{
    m_msg = PollMsg::GotNak;
    callHandler();
}

void TdmCommBase::adpEotPacket()
{
    m_msg = PollMsg::GotEot;
    callHandler();
}

void TdmCommBase::adpAckPacket()
{
    m_msg = PollMsg::GotAck;
    callHandler();
}

void TdmCommBase::TmrBlockTimer()
{
    m_msg = PollMsg::TimeOut;
    // Set before the step runs, so a step that ends the exchange on this time-out already leaves
    // RegisterSilent true. LineGone reports a time-out without setting it.
    m_registerSilent = true;
    try {
        callHandler();
    } catch (const std::exception& error) {
        // A step that throws from a timer event stops the timer; the session's no-activity
        // watch then ends it. The text goes to the port log for whoever reads it.
        m_tmrBlock->stop();
        AddToPortLog(QByteArray("Timer_Exception: ") + error.what());
    }
}

bool TdmCommBase::PassesBy(const tEcrPrg& prg) const
{
    // Each mode brings its own test and either one is enough; with both modes off no program is
    // passed by.
    return (m_sendAll && HoldsNothingToSendAll(prg)) || (m_unattended && HoldsNoRows(prg));
}
