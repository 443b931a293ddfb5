#pragma once

#include "comm/link/sharp_frame.h"
#include "comm/link/tdm_comm_base.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QTimer;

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
    void ResetPackets() override;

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

    void handleOtherPacket(const serial::PacketEvent& event) override;
    void adpBlkPacket(const QByteArray& packet, bool tooLong);
    void adpEnqPacket();
    void adpBlkTimeout();

    template <class Derived> static StepHandler handler(void (Derived::*step)())
    {
        return static_cast<StepHandler>(step);
    }

    // The model name of the machine's register model ("" without one).
    QString modelName() const;

private:
    void statusInit();
    void statusSelectAgain();
    void inlineErrorCheck();
    void endStatusCheck();
    void armForBlock();
    void writeOrFail(const QByteArray& bytes);
    void resumeAfterNakPause();
    void finishLineCheck();

    serial::PacketId adpBlk = -1;
    serial::PacketId adpEnq = -1;

    int m_seqDigit = 0;
    int m_nakCount = 0;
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

    QTimer* m_nakPause;
    QTimer* m_lineCheckPause;
    std::function<void()> m_afterLineCheck;
};
