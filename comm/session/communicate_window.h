#pragma once

#include "comm/link/link_session.h"
#include "comm/session/session_types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

class QCloseEvent;
class TdmCommBase;
class TfmComCtrl;
class tMachine;

namespace serial {
class Line;
class LineSignals;
} // namespace serial

// Raised by Connect when the modem named is already dialling or connected for another session.
class EAlreadyOpen : public std::runtime_error
{
public:
    explicit EAlreadyOpen(const QString& device);
};

// The modems running sessions hold, by the name the machine gives.
std::set<QString>& DevicesInUse();

// One session's window: "Communicating with: " + machine ID. It owns the session's line (a
// serial port opened directly, or a Hayes modem that dials the machine), its status lights, the
// progress memo, the busy and no-activity timers, the link object and the session's row in
// "CommLog.DB". Everything it reports to the session goes through the controller as a posted
// session message; it never waits.
class TfrmCommunicate : public QWidget, public LinkWindow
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

    // Placement by the port's place in the queue, the no-activity watch, and the session's log
    // row (appended now). `controller` receives the posts for `slot` (may be null in tests that
    // only look at the window). `machine` is the session's copy and must outlive the window.
    TfrmCommunicate(TfmComCtrl* controller, int slot, tMachine& machine, quint8 kind, QWidget* parent = nullptr);
    ~TfrmCommunicate() override;

    int Slot() const;
    QString PortName() const;
    // The link made for the line; null before the line is up.
    TdmCommBase* Link() const;
    // The line; null before Connect.
    serial::Line* Port() const;
    // ID of the session's log row; 0 when it could not be written.
    qint64 LogRowId() const;

    // --- Progress memo ----------------------------------------------------------------------------
    // Time, a blank and `text`; then an empty line when `blank`.
    void AddStatusLine(const QString& text, bool blank = false);
    // Added to the end of the last line.
    void ShowStatusMsg(const QString& text);
    QStringList ProgressLines() const;
    // Shows, before its own lines, what the machine's try before this one showed: a retry
    // starts in a new window, and the user must still see why it is tried again.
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
    // the memo also shows.
    void Connect(const QString& commPort, const QString& dialStr);
    // Ends the session on the window: the progress text to the error-text file, the log row
    // completed with the result text of `result`, the line closed. A file or table that cannot
    // be written is noted in the memo and the rest goes on.
    void EndComm(tMpMessage result);

    // --- What the session drives ----------------------------------------------------------------------
    void startBusyTimer(qint64 ms);
    void stopBusyTimer();
    bool isBusyTimerActive() const;
    void setNoActivityEnabled(bool enabled);
    bool isNoActivityActive() const;
    // Why the window itself failed the try it posted MpmFailed for (the line went quiet, the
    // modem did not connect); empty when it posted none. Taken once.
    QString TakeFailureNote();
    void setCancelEnabled(bool enabled);
    bool isCancelEnabled() const;
    bool isCancelAllEnabled() const;
    void focusWindow();

    // Called when the user or the no-activity watch closes the window while a session owns it;
    // the close itself is refused, since the session frees the window when its end steps run.
    void setCloseHandler(std::function<void()> handler);
    // The session lets the window go (no more close handler, closing allowed).
    void detachSession();

    // --- User commands ------------------------------------------------------------------------------
    void btnCancelClick();
    void btnCancelAllClick();
    void btPrintClick();

    // Where CTS, DSR and DCD are read; the line's own inputs unless set (not owned).
    void setLineSignals(const serial::LineSignals* lineSignals);

signals:
    // A session message for the controller (also delivered through it when one is set).
    void sessionMessage(int slot, tMpMessage message);
    // The log-on was started on a line that is up.
    void loggingOn();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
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
    // The memo shows a new line, or text at the end of its last line, on the loop's next turn.
    void showLater(bool newLine, const QString& text);
    void showProgress();

    struct Impl;
    std::unique_ptr<Impl> m;
};
