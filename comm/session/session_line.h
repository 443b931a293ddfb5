#pragma once

#include "comm/link/link_session.h"
#include "comm/session/session_types.h"
#include "platform/serial/line_signals.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <stdexcept>

class TdmCommBase;
class TfmComCtrl;
class tMachine;

namespace serial {
class Line;
} // namespace serial

// Raised by Connect when the modem named is already dialling or connected for another session.
class EAlreadyOpen : public std::runtime_error
{
public:
    explicit EAlreadyOpen(const QString& device);
};

// The modems running sessions hold, by the name the machine gives.
std::set<QString>& DevicesInUse();

// What one session holds of its register: the line (a serial port opened directly, or a Hayes
// modem that dials the machine), the link object on it, the progress lines, the busy and
// no-activity timers and the session's row in "CommLog.DB". The communicate window shows it;
// it needs none. Everything it reports to the session goes through the controller as a posted
// session message; it never waits.
class SessionLine : public QObject, public LinkWindow
{
    Q_OBJECT

public:
    static constexpr qint64 kNoActivityIntervalMs = 60000;
    static constexpr qint64 kNoActivityAfterCancelMs = 5000;
    static constexpr qint64 kNoActivityCloseMs = 30000;
    static constexpr qint64 kSwitchPauseMs = 1500;
    static constexpr qint64 kModemSettleMs = 2000;
    static constexpr qint64 kCancelAllPauseMs = 2000;
    static constexpr qint64 kStallStepMs = 2000;

    // The lights of the line that blink on what passes (the others show the line's inputs).
    enum class Light { Txd, Rxd, Error };

    // Starts the no-activity watch and appends the session's log row. `controller` receives the
    // posts for `slot` (may be null in tests). `machine` is the session's copy and must outlive
    // the line.
    SessionLine(TfmComCtrl* controller, int slot, tMachine& machine, quint8 kind, QObject* parent = nullptr);
    ~SessionLine() override;

    int Slot() const;
    QString PortName() const;
    // The link made for the line; null before the line is up.
    TdmCommBase* Link() const;
    // The line; null before Connect.
    serial::Line* Port() const;
    // ID of the session's log row; 0 when it could not be written.
    qint64 LogRowId() const;

    // --- Progress lines ---------------------------------------------------------------------------
    // Time, a blank and `text`; then an empty line when `blank`.
    void AddStatusLine(const QString& text, bool blank = false);
    // Added to the end of the last line.
    void ShowStatusMsg(const QString& text);
    QStringList ProgressLines() const;
    // Puts, before its own lines, what the machine's try before this one showed: a retry
    // starts on a new line object, and the user must still see why it is tried again.
    void ShowPreviousTry(const QStringList& lines);
    // The lines of this try, without the ones ShowPreviousTry put before them.
    QStringList OwnProgressLines() const;

    void addProgressLine(const QString& line) override;
    void appendToLastLine(const QString& text) override;
    void addToPortLog(const QByteArray& marker) override;
    void monitorLineStates() override;

    // --- The line ---------------------------------------------------------------------------------
    // "Direct to COM" + n opens the mapped device and starts the log-on at once; any other name
    // is a modem of the settings' [Modems] that dials `dialStr` and starts the log-on once
    // connected. EAlreadyOpen when that modem is in use; a line that cannot be opened raises
    // std::runtime_error naming the port, its device and the settings section to check, which
    // the progress lines also show.
    void Connect(const QString& commPort, const QString& dialStr);
    // Ends the session on the line: the progress text to the error-text file, the log row
    // completed with the result text of `result`, the line closed. A file or table that cannot
    // be written is noted in the progress lines and the rest goes on.
    void EndComm(tMpMessage result);

    // --- Timers -----------------------------------------------------------------------------------
    void startBusyTimer(qint64 ms);
    void stopBusyTimer();
    bool isBusyTimerActive() const;
    void setNoActivityEnabled(bool enabled);
    bool isNoActivityActive() const;
    // Why the line itself failed the try it posted MpmFailed for (the line went quiet, the
    // modem did not connect); empty when it posted none. Taken once.
    QString TakeFailureNote();

    // --- The user's cancels -----------------------------------------------------------------------
    // Stops the exchange, saves the progress so far and tells the session; the watch then
    // closes sooner.
    void Cancel();
    // Stops the exchange and, after a pause for the register, tells the session to cancel every
    // event of the machine. False (nothing done) while a poll is succeeding.
    [[nodiscard]] bool CancelAll();

    // Where CTS, DSR and DCD are read; the line's own inputs unless set (not owned).
    void setLineSignals(const serial::LineSignals* lineSignals);
    serial::LineSignalState LineStates() const;

signals:
    // A session message for the controller (also delivered through it when one is set).
    void sessionMessage(int slot, tMpMessage message);
    // The log-on was started on a line that is up.
    void loggingOn();
    // The progress lines gained a line, or text at the end of the last one.
    void lineAdded(const QString& line);
    void textAppended(const QString& text);
    // The inputs were read again (CTS, DSR, DCD).
    void lineStatesRead(const serial::LineSignalState& state);
    // Something passed: the light goes on.
    void lightOn(SessionLine::Light light);
    // The user may cancel now, or may not (a port switch is being selected).
    void cancelAllowed(bool allowed);
    // The no-activity watch wants the session seen, and later closed.
    void focusRequested();
    void closeRequested();

private:
    // The session's row in "CommLog.DB", started now.
    void openLogRow();
    void StartComm();
    void continueStartComm();
    void CreateCommModule();
    void SelectSwitch(const QByteArray& wake, const QByteArray& select);
    void connectDirect(const QString& commPort);
    void connectModem(const QString& commPort, const QString& dialStr);
    void dialModem();
    void handleModemConnected(int speed);
    void handleModemFailed(int result, const QString& text);
    void handleModemCarrierLost();
    void handleLineError(int error, const QString& text);
    void BusyTimerTimer();
    void NoActivityTimerTimer();
    void NoActivityTimerTimer2();
    void post(tMpMessage message);
    void releaseModem();
    void closeLine();
    void updateLights();

    struct Impl;
    std::unique_ptr<Impl> m;
};
