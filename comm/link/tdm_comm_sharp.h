#pragma once

#include "comm/link/sharp_frame.h"
#include "comm/link/tdm_comm_base.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QTimer;
class tEcr;
struct TransferResult;

// The link of every Sharp register: select blocks, command and data blocks framed by STX and CR
// with a two-character block check, the control characters ACK, NAK, ENQ and EOT, and a sequence
// digit, on a line of 7 data bits and odd parity.
//
// Every exchange is a step machine: a step handler called with State and Msg for every packet,
// time-out and line fault. The rules all of them share:
//  - a handler switches the block timer off when entered and on again when it waits;
//  - a (State, Msg) pair it does not expect is written as "Unexpected Message " + the event's
//    name and changes nothing (a wait that was running goes on);
//  - an exchange ends when State is PollDone or PollFailed after a step: it stops the timer and
//    the packets, then reports to the session, resumes the exchange that handed over to it, or
//    lets its waiting caller go on. A handler entered while its exchange runs and State is
//    already PollDone or PollFailed (a NAK that could not be written after its pause) just ends.
//  - every pause is a timer, never a wait inside a step.
class TdmCommSharp : public TdmCommBase
{
    Q_OBJECT

public:
    // Block timer of the status check (and the program exchanges, the report job and the
    // consolidation).
    static constexpr qint64 kStatusBlockIntervalMs = 3500;
    // Bounds of the status check's select retries: NAKs and time-outs (the latter cut short
    // when the line shows no CTS).
    static constexpr int kSelectNakLimit = 3;
    static constexpr int kSelectTimeoutLimit = 500;
    static constexpr int kNoCtsRetryFloor = 157;
    // Unanswered selects before the progress says the register does not answer.
    static constexpr int kSilentTriesBeforeNote = 3;
    // A register that takes every select and refuses every command is given up after this
    // many refused or unanswered commands in one status check.
    static constexpr int kCommandRetryLimit = 4;
    // NAKs sent for one received block before the exchange fails.
    static constexpr int kNakLimit = 4;
    // Pause before a NAK, in timer ticks; pause of the line check, in ticks.
    static constexpr qint64 kNakPauseTicks = 18;
    static constexpr qint64 kLineCheckPauseTicks = 91;

    explicit TdmCommSharp(QObject* owner = nullptr);
    ~TdmCommSharp() override;

    void CreateForSession(LinkWindow& window, SessionTarget& session, int slot, serial::Line& port,
                          tMachine& machine) override;
    // The status check as the first exchange of the session; its result is the log-on's.
    void LogOn() override;
    // Program receive ("save"): the register's table, asked for with "20" (or "90" for the file
    // allocation), block by block into the work file; the program's table takes the rows only
    // when the whole table has come and been decoded.
    void GetPrg(tEcrPrg& prg) override;
    // Program send: the program's table into the work file, then "10" and its blocks, EOT, the
    // in-line broadcast job where the register needs it, and a status check. A program that
    // names a follow-on program is followed by that program's send on the same line; the session
    // learns one result for the whole chain.
    void SndPrg(tEcrPrg& prg) override;
    // Report read ("poll"): the programs the report needs read first (grand totals around
    // transaction reports, the Z count of a resetting report), the consolidation of an in-line
    // system when the report names its registers, then the report's blocks into the work file
    // and the report's table, the register job and a status check. A resetting report whose
    // blocks have arrived is never lost: when the read cannot store it, the blocks are kept in
    // "Failed" and the read fails for good (MpmFailedNoRetry). A report that refuses its options
    // (tEcrRptSharp::OptionsRefusal) fails for good before anything goes on the line.
    void ReadRpt(tEcrRpt& rpt) override;
    void ResetPackets() override;
    // Cancel: besides the handler, every exchange that was running or waiting for a nested one
    // ends here, and nothing it had pending (a pause, a follow-on send) runs later.
    void ClearHandler() override;

    // The line check before a program or report exchange: a line without CTS is closed, opened
    // again after a pause, and its modem lines written to the progress memo. `then` runs in any
    // case, at once when CTS is there.
    void CheckLine(std::function<void()> then);

    // --- Status of the last status check -----------------------------------------------------------
    // The two numbers of the status answer; -1 until a status check has read them. Each status
    // check starts from -1, so an answer never outlives the check that read it.
    int StatusA() const { return m_statusA; }
    int StatusB() const { return m_statusB; }
    // The last status check ended with a status answer and no failure. An EOT in answer to the
    // select is no status.
    bool StatusCheckSucceeded() const { return m_statusGood; }

    // Set while a report read runs its step machine (the 600 and 700 ask for their status with
    // another sub-command then).
    bool RptReading() const { return m_rptReading; }
    void SetRptReading(bool reading) { m_rptReading = reading; }
    // Labels of the registers of an in-line system, 1 to 32, for the in-line error listing.
    const QString& RegisterLabel(int index) const;
    void SetRegisterLabel(int index, const QString& label);
    // Whether a status check after a consolidation lists the registers' errors and fails (the
    // "SharpFailPoll" setting of section "Sharp"). Read from the settings file unless set.
    void setSharpFailPollSource(std::function<bool()> source) { m_sharpFailPoll = std::move(source); }

    // A program send runs nested inside another send, which goes on when it ends; a program
    // receive runs nested inside another exchange. Neither posts a result of its own.
    bool NestedSend() const { return bool(m_nestedSendReturn); }
    bool NestedReceive() const { return bool(m_nestedReceiveReturn); }
    // Of the running or last program exchange.
    qint32 BlocksToSend() const { return m_blocksToSend; }
    bool InLine() const { return m_inLine; }
    int BroadcastSetting() const { return m_broadcastSetting; }
    bool LastBlock() const { return m_lastBlock; }
    bool FileAllocRcv() const { return m_fileAllocRcv; }

    // Resends of one data block the register refused or did not answer, before the send fails.
    static constexpr int kBlockResendLimit = 4;
    // Pause after the broadcast job before the line is judged, in ms.
    static constexpr qint64 kBroadcastPauseMs = 5000;
    // Report read: block timer, and the selects it sends before it gives up.
    static constexpr qint64 kReportBlockIntervalMs = 4000;
    static constexpr int kReportSelectLimit = 500;
    // The report job waits this many ticks before its select and before its command, so the
    // register has finished with the read.
    static constexpr qint64 kJobPauseTicks = 20;
    // Of the running or last report read: whether the consolidation and the report job failed.
    bool ConsolidationFailed() const { return m_cnsldtFailed; }
    bool ReportJobFailed() const { return m_jobFailed; }

    int SeqDigit() const { return m_seqDigit; }
    int NakCount() const { return m_nakCount; }
    int RetryCount() const { return m_retryCount; }
    const QByteArray& FramedBlock() const { return m_framedBlock; }

    // --- Blocks -----------------------------------------------------------------------------------
    // Select: block written, "I", State PollSntIdEnq, timer and ACK, NAK and EOT armed.
    void SendSelect(qint32 machineNumber);
    // Command with the next sequence digit: ">", written, digit advanced, timer and ACK, NAK and
    // EOT armed. The caller sets PollSntCmnd.
    void SendCommand(const QByteArray& cmd, const QByteArray& sub, const sharp::CommandParams& params = {});
    // A fixed text framed as it is: ">", written. The caller arms what it waits for.
    void SendRaw(const QByteArray& text);
    // Reads the work file written for a send, so LoadNextBlock can hand its blocks out.
    // workfile::EWorkFile when it cannot be read.
    void OpenSendFile();
    // The next block of the send file into the buffer, framed with the next sequence digit into
    // FramedBlock; false at the end of the file or at a block of length 0.
    bool LoadNextBlock();
    // Asks for a received block again: after a pause, NAK. The fifth NAK for one block is not
    // sent; the exchange fails instead.
    void SendNak();

protected:
    // The status check, entered with State PollGetStatus (or PollCnsldt after a consolidation)
    // from LogOn or from another step machine, which it resumes when it ends.
    void GetStatusStep();
    // Hands over to the status check: `resume` is called when it ends, with State PollGetStatus
    // (or PollCnsldt / PollFailed when entered with PollCnsldt).
    void StartStatusCheck(StepHandler resume, PollState entry = PollState::PollGetStatus);

    // How a nested exchange tells its parent that it has ended (true: it ended in PollDone).
    using NestedReturn = std::function<void(bool done)>;
    // A program receive inside another exchange (the report read): it posts nothing; `resume`
    // is called when it ends, unless the user cancels first.
    void StartNestedReceive(tEcrPrg& prg, NestedReturn resume);
    // Reads the system parameters `srv` before a job whose figures they scale, when what the
    // register holds of them is unknown (tEcrSharp::SrvToRead): the register's settings are
    // learnt (RegisterSettings), and stored in the table only while it holds nothing a user or a
    // receive put there. `resume` learns whether the register gave them.
    void ReadSrvFirst(tEcrPrg& srv, NestedReturn resume);
    // The system parameters to read before `prg` is received or sent: those its figures are
    // scaled by, when what the register holds of them is unknown; nullptr otherwise.
    static tEcrPrg* srvBefore(const tEcrPrg& prg);
    // Why a program scaled by the system parameters `srv` the register did not give is not
    // received or sent (`verb`: "saved from", "sent to").
    static QString srvNotGiven(const tEcrPrg& prg, const tEcrPrg& srv, const QString& verb);

    // The report read, and the consolidation and report job around it.
    void ReadRptStep();
    void CnsldtStep();
    void RptRjeStep();

    // The program receive, the program send and the broadcast job that follows a send in an
    // in-line system.
    void GetPrgStep();
    void SndPrgStep();
    // Sends `prg` once what the register holds of the system parameters that scale its figures
    // is known (read first where it is not); refused, naming why, when the register does not
    // give them.
    void sendOnceScaleKnown(tEcrPrg& prg);
    void RjeBroadcastStep();

    void handleOtherPacket(const serial::PacketEvent& event) override;
    void adpBlkPacket(const QByteArray& packet, bool tooLong);
    void adpEnqPacket();
    void adpBlkTimeout();

    // --- Step rules every select-command-answer exchange shares ---------------------------------
    // How the select or command part of an exchange took one event.
    enum class Reply { Acked, SelectAgain, Failed, Other };
    // PollSntIdEnq. An ACK clears RetryCount and shows "a": the caller sends its command. A NAK
    // or a time-out (and a line fault when `lineFaultRetries`) counts one retry; more than
    // `limit` fails the exchange (State PollFailed), else the caller selects again.
    Reply selectReply(PollMsg msg, int limit, bool lineFaultRetries);
    // Says in the progress that the register does not answer: "No answer from the register: try
    // 12 of 343, about 19 minutes left".
    void noteNoAnswer(int attempt, int most);
    // PollSntCmnd. An EOT refuses the command (" BAD COMMAND ", PollFailed). An ACK clears
    // RetryCount and shows "a". A NAK or a time-out (and a line fault when `lineFaultRetries`)
    // selects again, once per acknowledged select and at most kCommandRetryLimit times in one
    // exchange; beyond that the exchange fails.
    Reply commandReply(PollMsg msg, bool lineFaultRetries);
    // What the two have in common: an ACK clears RetryCount and shows "a" (Acked); a NAK or a
    // time-out (and a line fault when `lineFaultRetries`) is a refusal for the caller to count
    // (nullopt); any other event is Other.
    std::optional<Reply> ackOrOther(PollMsg msg, bool lineFaultRetries);
    // PollNextBlk, a block or an ENQ from the register: "P" or "Q", NAK count cleared, the
    // packets armed, ACK written. True for a block not seen before, which the caller keeps; a
    // block that repeats the sequence character just acknowledged (our ACK was lost) is
    // acknowledged again and dropped.
    bool acknowledgeBlock(PollMsg msg);
    // PollNextBlk, EOT: after the block with the last-block mark "E" and true (the caller goes
    // on to PollGood); before it "#", and the wait goes on (its time-out asks again with NAK).
    bool endOfBlocks(bool lastBlockCame);
    // PollNextBlk, a fault between blocks: a bad block is asked for again with NAK, a time-out
    // shows "T" and does the same, a line fault lets the wait go on. False for any other event.
    bool blockFault(PollMsg msg, bool timerWasRunning);
    // A select or command reply other than Acked, for a step that selects again by re-entering
    // itself: SelectAgain sets `againState` and enters `step`, Other is an unexpected message.
    // True for Failed only (State is PollFailed): the step goes on to its end.
    bool otherReplyFailed(Reply reply, StepHandler step, bool timerWasRunning,
                          PollState againState = PollState::PollInit);
    // A step entered when its exchange is over (PollDone or PollFailed, say after a NAK that
    // could not be written after its pause): ends the exchange with `end` while it runs, else an
    // unexpected message.
    void finishOnEntry(bool running, void (TdmCommSharp::*end)());
    // PollNextBlk of an exchange that receives blocks, for a step that re-enters itself: a new
    // block or ENQ is acknowledged and kept with `store`, and the wait goes on (with "ENABLED_TIMER"
    // in the port log when `logsTimer`); the EOT after the last block enters `step` in PollGood;
    // a fault is handled as blockFault does. False when the step has nothing more to do (it was
    // re-entered, or the event was unexpected).
    bool takeNextBlock(PollMsg msg, bool timerWasRunning, StepHandler step, void (TdmCommSharp::*store)(),
                       bool logsTimer);
    // A new exchange's counters: sequence digit, NAKs, retries, command retries, last block seen.
    void resetExchangeCounters();
    // Entering a step: the block timer is stopped (the result says whether it was running) and
    // the step is written to the port log under `tag` with its State and Msg.
    bool enterStep(const char* tag);
    // EOT hands the line over; a failed write is only logged, the timer or the status check
    // that follows finds out.
    void writeEot();

    template <class Derived> static StepHandler handler(void (Derived::*step)())
    {
        return static_cast<StepHandler>(step);
    }

private:
    void statusInit();
    void statusSelectAgain();
    void inlineErrorCheck();
    void endStatusCheck();
    void armForBlock();
    // After the command's ACK: EOT hands the line to the register, which starts sending its
    // blocks (PollNextBlk, armed for the first one).
    void handOverForBlocks();
    void writeOrFail(const QByteArray& bytes);
    void resumeAfterNakPause();
    void finishLineCheck();
    qint32 machineNumber() const;
    void unexpectedMessage(bool resumeWait);
    // Stops every pause and forgets every exchange that was running or waiting.
    void abandonExchanges();
    // The status check started by a failing send only sends its select; the send does not wait.
    void abandonStatusCheck();

    // Program receive.
    // `unasked`: a read the user did not ask for, which stores into the table only while it
    // holds nothing a user or a receive put there, and otherwise decodes it and leaves it as it
    // was (tEcrPrg::PeekFile).
    void startReceive(tEcrPrg& prg, NestedReturn resume, bool unasked);
    TransferResult peekReceivedTable();
    // After a receive of the system parameters: what the register holds of them.
    void learnRegisterSettings(const RegisterSettings& settings);
    void receiveInit();
    void sendReceiveRequest();
    void storeReceivedBlock();
    void saveReceivedTable();
    void judgeSkippedStatus();
    void endReceive();

    // The register jobs that follow an exchange (the broadcast after a program send, the report
    // job after a report read) share one step machine: entered from the status check in
    // PollGetStatus, a select, one command answered with EOT, and a status check that resumes
    // the exchange. What differs between them is described here.
    struct JobSteps
    {
        const char* logTag;
        StepHandler step;
        bool TdmCommSharp::*running;
        // Cleared when the job starts; nullptr leaves the failure to the job's end.
        bool TdmCommSharp::*failed;
        // The register is given a pause before the select and before the command (and the
        // status check's block interval); without it the timer keeps the exchange's interval.
        bool pauses;
        // A refused or unanswered command shows "t".
        bool showsCommandRetry;
        // Sends the job's command once the select is acknowledged; it sets PollSntCmnd.
        void (TdmCommSharp::*sendJob)();
        void (TdmCommSharp::*end)();
    };
    void jobStep(const JobSteps& job);
    // A job's command sent as a fixed text: written, timer and ACK, NAK and EOT armed.
    void sendRawJob(const QByteArray& text);

    // Program send.
    void startSend(tEcrPrg& prg);
    void beginSendSteps();
    bool sendInit();
    void readInLineSettings();
    void writeDataBlock();
    void allBlocksAcknowledged();
    void endSend();
    void sendBroadcastJob();
    void endBroadcast();
    void finishBroadcast();

    // Report read.
    void readNextAroundReport();
    bool reportInLine(const tEcr& model);
    // Whether the register is in line by the program the model keeps that setting in; throws
    // what reading its table throws.
    static bool inLineByTable(const tEcr& model, const SharpInLineTables& tables);
    const tEcr* reportModel() const;
    bool sendReportRequest();
    void storeReportBlock();
    void importReport();
    void endReportRead();
    void keepUnimportedReport(const QString& why);
    // Consolidation and report job.
    QStringList presetFields(const tEcr& model);
    QByteArray consolidationList();
    bool sendConsolidation();
    void endConsolidation();
    void afterJobPause();
    // Stops the packets and runs `then` after the report job's pause.
    void pauseForJob(std::function<void()> then);
    void sendJobCommand();
    void endJob();

    serial::PacketId adpBlk = -1;
    serial::PacketId adpEnq = -1;

    int m_seqDigit = 0;
    int m_nakCount = 0;
    // Of the selects the register does not answer: where their count started (the status check
    // starts a line without CTS further on), and the minutes left the progress last said.
    int m_silenceFloor = 0;
    int m_minutesLeftShown = -1;
    int m_retryCount = 0;
    QByteArray m_framedBlock;
    int m_statusA = -1;
    int m_statusB = -1;
    // The State the running status check was entered with; -1 when none runs.
    int m_statusCaller = -1;
    StepHandler m_statusReturn = nullptr;
    bool m_statusRunning = false;
    bool m_statusGood = false;
    int m_commandRetries = 0;
    // Sequence character of the block last acknowledged in this exchange; -1 when none.
    int m_lastAckedSeq = -1;
    bool m_rptReading = false;
    std::array<QString, 33> m_registerLabels;
    std::function<bool()> m_sharpFailPoll;

    std::vector<QByteArray> m_sendBlocks;
    std::size_t m_nextSendBlock = 0;

    // Program receive.
    bool m_receiveRunning = false;
    bool m_lastBlock = false;
    bool m_fileAllocRcv = false;
    bool m_receiveUnasked = false;
    // The register gave the table and it was decoded (a refused one ends done, without it).
    bool m_receiveTook = false;
    NestedReturn m_nestedReceiveReturn;

    // Program send and its broadcast.
    bool m_sendRunning = false;
    // The register acknowledged every block of the table being sent.
    bool m_tableDelivered = false;
    // The settings the system parameters being sent give the register, once it has them all.
    std::optional<RegisterSettings> m_sentSettings;
    bool m_broadcastRunning = false;
    bool m_broadcastFailed = false;
    qint32 m_blocksToSend = 0;
    bool m_inLine = false;
    int m_broadcastSetting = 0;
    StepHandler m_rjeReturn = nullptr;
    NestedReturn m_nestedSendReturn;
    // A send nested in this one failed: the whole send's result is a failure.
    bool m_nestedSendFailed = false;
    // Follow-on programs sent since the session's send began; bounded, so that programs naming
    // each other cannot send for ever.
    int m_chainLength = 0;
    // "Send All" passed the program by: it holds nothing the register ever gave.
    bool m_sendPassedBy = false;
    QTimer* m_broadcastPause;

    // Report read.
    bool m_rptRunning = false;
    std::vector<tEcrPrg*> m_aroundReport;
    // The system parameters read before a report that scales its quantities by them, where what
    // the register holds of them is unknown; the report is read whether they come or not.
    tEcrPrg* m_srvBeforeReport = nullptr;
    // The consolidated grand totals read right after the report, for a report that asks for them
    // (ReadsConsolidatedTotalsAfter) on an in-line system; nullptr once read or when none.
    tEcrPrg* m_totalsAfterReport = nullptr;
    // A resetting report's blocks are in the work file and not yet stored.
    bool m_reportDataPending = false;
    // The report was stored: a failure after it must not read it again.
    bool m_reportStored = false;
    // The report's rows are in the tables (not merely kept in "Failed").
    bool m_reportImported = false;
    bool m_cnsldtRunning = false;
    bool m_cnsldtFailed = false;
    StepHandler m_cnsldtReturn = nullptr;
    bool m_jobRunning = false;
    bool m_jobFailed = false;
    QTimer* m_jobPause;
    std::function<void()> m_afterJobPause;

    QTimer* m_nakPause;
    QTimer* m_lineCheckPause;
    std::function<void()> m_afterLineCheck;
};
