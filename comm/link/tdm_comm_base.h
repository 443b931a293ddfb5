#pragma once

#include "comm/link/link_session.h"
#include "comm/link/poll_types.h"
#include "platform/serial/packet_matcher.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class PacketLine;
class QTimer;
class tActn;
class tEcrPrg;
class tEcrRpt;
class tMachine;

namespace serial {
class Line;
class LineSignals;
} // namespace serial

namespace workfile {
class Writer;
}

// The half of a communication session that talks to the register, whatever its maker: the block
// timer and the answer packets on the session's line, the state and event of the running
// exchange, the step handler every event goes to, the block buffer and the session's work file.
//
// One link per session. The register model object makes it (tEcr::CreateCommDm), the session's
// window hands it its line with CreateForSession and frees it with itself. The session calls
// LogOn once the line is up, BeginPolling after a good log-on, and one action call per action;
// each top-level exchange ends with one report to the SessionTarget.
//
// Nothing here waits: an event arrives, the step handler decides on State and Msg, arms the
// timer or the packets it expects next, and returns.
class TdmCommBase : public QObject
{
    Q_OBJECT

public:
    // A step handler of this link or of a class derived from it.
    using StepHandler = void (TdmCommBase::*)();

    // The program a program action names is handed over as which exchange to run.
    enum class PrgAction { Send, Receive };

    explicit TdmCommBase(QObject* owner = nullptr);
    ~TdmCommBase() override;

    // --- What the session and its window call ------------------------------------------------
    // Binds the link to the session: its window (progress memo, port log), the controller that
    // learns each exchange's result, the slot it is reported under, the line and the machine
    // (the session's copy; not owned). Sets the line up for the machine and installs the idle
    // handler.
    virtual void CreateForSession(LinkWindow& window, SessionTarget& session, int slot, serial::Line& port,
                                  tMachine& machine);
    // First exchange once the line is up. Nothing in the base.
    virtual void LogOn();
    // After a good log-on, before the first action. Nothing here.
    virtual void BeginPolling();
    // The exchanges; nothing in the base.
    virtual void GetPrg(tEcrPrg& prg);
    virtual void SndPrg(tEcrPrg& prg);
    virtual void ReadRpt(tEcrRpt& rpt);
    // Cancel All: every packet's event goes nowhere, the block timer and the packets stop.
    virtual void ResetPackets();
    // Cancel: the step handler becomes the idle handler; later events go nowhere. A derived link
    // also drops whatever its exchanges had pending (pauses, exchanges waiting for a nested one).
    virtual void ClearHandler();

    // Runs one action of the session's event: a program send or receive, or a report read. The
    // action's class decides exactly (a class derived from one of them is none of them).
    virtual void DoAction(const tActn& action);
    // Whether the actions run now are those of "Send All": a program whose table holds nothing
    // the register ever gave (HoldsNothingToSendAll), a follow-on program alike, is passed by
    // with "<program>: nothing to send" instead of clearing the register's file; nothing
    // follows a program passed by.
    void SetSendAll(bool sendAll) { m_sendAll = sendAll; }
    bool IsSendAll() const { return m_sendAll; }
    // Whether the actions run now run with nobody to ask (a schedule, the calendar, a script): a
    // program whose table holds no rows is passed by as "Send All" passes it, never sent to clear
    // the register's file.
    void SetUnattended(bool unattended) { m_unattended = unattended; }
    // The line's device went away under the session (a USB adapter pulled): nothing can reach
    // the register any more. The wait running now ends as a time-out does, and every select
    // after it fails at once, so each exchange ends through its own end steps (a report read
    // keeps what it had received) and the session learns of the failure now, not after every
    // retry of every select.
    void LineGone();
    bool IsLineGone() const { return m_lineGone; }
    bool IsUnattended() const { return m_unattended; }
    // Whether the program about to be sent is passed by, with "<program>: nothing to send".
    bool PassesBy(const tEcrPrg& prg) const;
    // A program action: the model's own program of the same class (exact class name) takes the
    // action program's options and is sent or received. A model without such a program cannot
    // run it: the session is told the action failed.
    void DoPrgAction(PrgAction kind, const tEcrPrg& actionPrg);
    // A report action: the model's report with the action report's name takes its options and
    // output settings and is read. A model without that report cannot run it: it is said in the
    // progress memo and the session is told the action failed, at once.
    struct RptOutput
    {
        bool autoReport = false;
        bool autoExport = false;
        bool appendFile = false;
        QString fileName;
    };
    void StartRptAction(const tEcrRpt& actionRpt, const RptOutput& output);
    // An action of a kind the link does not know: said in the progress memo and failed at once;
    // nothing runs.
    void ActionNotImplemented();

    // A line fault, as the window reports it: the running step gets CommErr.
    void SendPollMsg(PollMsg msg);

    // --- Progress memo ----------------------------------------------------------------------------
    void AddMsgLine(const QString& text);
    // Time, a blank and text; then an empty line when `blank`.
    void AddStatusLine(const QString& text, bool blank = false);
    // Appended to the last progress line (the step codes).
    void ShowStatusMsg(const QString& text);
    void AddToPortLog(const QByteArray& marker);

    // --- Work file -------------------------------------------------------------------------------
    // Application name + "WORKFILE" + slot + ".ECR", in the session's work folder.
    QString WorkFileName() const;
    // Creates the work file anew; the block in the buffer becomes block 1. workfile::EWorkFile
    // when the file cannot be made.
    void OpenWorkFile();
    // Appends the block in the buffer. workfile::EWorkFile on a failed write.
    void WriteBlock();
    // Writes the block count over the one at the start; the file stays open.
    void WriteBlockCount();
    // Closes the work file, which a reader may then take; the count stays.
    void CloseWorkFile();
    qint32 BlockCount() const { return m_blockCount; }

    // --- State, for the window and for tests -------------------------------------------------------
    PollState State() const { return m_state; }
    PollMsg Msg() const { return m_msg; }
    int SessionSlot() const { return m_slot; }
    tMachine* Machine() const { return m_machine; }
    tEcrPrg* Prg() const { return m_prg; }
    tEcrRpt* Rpt() const { return m_rpt; }
    // Why the exchange of the last action failed for good (MpmFailedCannotMend); empty when it
    // did not.
    const QString& CannotMendReason() const { return m_cannotMendReason; }
    // The register sent nothing since the block timer last ran out in the last action.
    bool RegisterSilent() const { return m_registerSilent; }
    // A whole report the last action read but could not store: the copy kept in "Failed", or
    // empty when not even that could be written; none when the action had no such report (or
    // kept only part of one).
    const std::optional<QString>& KeptReport() const { return m_keptReport; }
    const QByteArray& BlockBuf() const { return m_blockBuf; }
    qint32 BlockLen() const { return qint32(m_blockBuf.size()); }
    bool isBlockTimerActive() const;
    bool isIdle() const;

    // Where CTS is read from; the line's own modem lines unless set (not owned).
    void setLineSignals(const serial::LineSignals* signalSource) { m_signals = signalSource; }

protected:
    void IdleHandler() {}
    void DefaultPacket() {}
    void callHandler();
    void setPollHandler(StepHandler handler) { m_pollHandler = handler; }
    StepHandler pollHandler() const { return m_pollHandler; }

    void setState(PollState state) { m_state = state; }
    void setMsg(PollMsg msg) { m_msg = msg; }
    // The program or report of the running exchange (owned by the machine's model).
    void setPrg(tEcrPrg* prg) { m_prg = prg; }
    void setRpt(tEcrRpt* rpt) { m_rpt = rpt; }
    void setBlockBuf(const QByteArray& block);
    // A new exchange counts its blocks from 0 before its first block opens the work file.
    void resetBlockCount() { m_blockCount = 0; }

    // The block timer: its interval (unscaled; the timer policy scales it), on and off.
    void setBlockInterval(qint64 ms) { m_blockIntervalMs = ms; }
    qint64 blockInterval() const { return m_blockIntervalMs; }
    void enableBlockTimer();
    void disableBlockTimer();

    // The packets on the line; null before CreateForSession.
    PacketLine* packets() const { return m_packets; }
    serial::Line* port() const { return m_port; }
    LinkWindow* window() const { return m_window; }
    void enablePacket(serial::PacketId id);
    void disablePackets();
    // Writes to the line; false when the line is closed or refuses.
    [[nodiscard]] bool writeLine(const QByteArray& bytes);
    // CTS as the line shows it now, as the session window's lamp shows it: on only when the
    // line tells that it is on. A line that cannot tell (a pseudo-terminal) shows neither: CTS
    // is not shown, and not lost either.
    bool portShowsCts() const;
    // Whether the line tells that CTS is off: the register has dropped the line.
    bool portLostCts() const;
    // Fires the block timer now, whatever its interval: the wait it ends has no chance.
    void timeOutNow();

    // The one report of a top-level exchange's end, delivered from the event loop.
    void PostResult(bool done);
    void PostResult(ExchangeResult result);
    // Ends the exchange failed for good: `why` is said in the session window and kept as the
    // reason, and MpmFailedCannotMend is posted.
    void FailCannotMend(const QString& why);
    // Notes `why` as the reason of a failure the exchange posts itself.
    void NoteCannotMend(const QString& why) { m_cannotMendReason = why; }
    // Notes where a report read but not stored is kept (KeptReport): `copy`, or empty.
    void NoteKeptReport(const QString& copy) { m_keptReport = copy; }

    // Packet events. A derived link adds packets and handles them in handleOtherPacket.
    void adpNakPacket();
    void adpEotPacket();
    void adpAckPacket();
    void TmrBlockTimer();
    virtual void handleOtherPacket(const serial::PacketEvent& event);

    serial::PacketId adpEot = -1;
    serial::PacketId adpAck = -1;
    serial::PacketId adpNak = -1;
    // False between ResetPackets and the next CreateForSession: events go nowhere.
    bool m_packetsLive = true;

private:
    void handlePacket(const serial::PacketEvent& event);

    PollMsg m_msg = PollMsg::InitMsg;
    PollState m_state = PollState::PollInit;
    tMachine* m_machine = nullptr;
    serial::Line* m_port = nullptr;
    tEcrPrg* m_prg = nullptr;
    tEcrRpt* m_rpt = nullptr;
    StepHandler m_pollHandler = nullptr;
    LinkWindow* m_window = nullptr;
    SessionTarget* m_session = nullptr;
    int m_slot = 0;
    QString m_cannotMendReason;
    std::optional<QString> m_keptReport;
    // The block timer ran out since the register last sent anything.
    bool m_registerSilent = false;
    bool m_sendAll = false;
    bool m_unattended = false;
    bool m_lineGone = false;
    QByteArray m_blockBuf;
    qint32 m_blockCount = 0;
    std::unique_ptr<workfile::Writer> m_workFile;

    QTimer* m_tmrBlock;
    qint64 m_blockIntervalMs = 0;
    PacketLine* m_packets = nullptr;
    const serial::LineSignals* m_signals = nullptr;
    std::unique_ptr<serial::LineSignals> m_portSignals;
};
