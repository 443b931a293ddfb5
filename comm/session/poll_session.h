#pragma once

#include "comm/queue/history_status.h"
#include "comm/session/session_notice.h"
#include "comm/session/session_types.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SessionLine;
class TfmComCtrl;
class TfrmCommunicate;
class tHistory;
class tHistoryEvent;
class tMachine;

// One connection to one register: it opens the line, logs on, runs the actions of the machine's
// pending events one after another on that line, retries or gives up by the queue's retry
// settings, and ends by completing its log row, freeing its port and starting the port's next
// session.
//
// Everything happens in StepPollSession, one step per session message. A pause inside a step is
// a timer: the step's remainder runs when it fires, and messages that arrive meanwhile wait
// until it has run, in their order.
class TPollSession : public QObject
{
    Q_OBJECT

public:
    // Busy-timer reconnects before the event fails as Phone Busy.
    static constexpr int kBusyLimit = 5;
    static constexpr qint64 kLogonRetryPauseMs = 1000;
    static constexpr qint64 kActionRetryPauseMs = 3000;
    static constexpr qint64 kCancelPauseMs = 2000;
    static constexpr qint64 kEndPauseTicks = 18;
    static constexpr qint64 kDeviceBusyWaitMs = 20000;

    // Takes copies of `machine` and `event` (the event's callback and run options with it).
    TPollSession(TfmComCtrl& owner, int slot, const tMachine& machine, const tHistoryEvent& event);
    ~TPollSession() override;

    tMpState State() const { return m_state; }
    tMpMessage Msg() const { return m_msg; }
    int Slot() const { return m_slot; }
    int BusyCount() const { return m_busyCount; }
    quint8 Kind() const { return m_kind; }
    const tHistoryEvent& Event() const { return *m_event; }
    const tMachine& Machine() const { return *m_machine; }
    // The session's line; null until it first connects, and after it is freed.
    SessionLine* Line() const { return m_line.get(); }
    // The window that shows the line; null until it first connects, and once it is gone.
    TfrmCommunicate* Form() const;
    bool isEnding() const { return m_ending; }

    // A session message, as the controller delivers it.
    void receive(tMpMessage message);
    // The next failure of the running action must not be tried again (a resetting report would
    // reset the register a second time, a stored one be stored twice); `why` ends its lines.
    void ForbidRetry(const QString& why) { m_noRetry = why; }
    // One step on the current Msg.
    void StepPollSession();

    // Frees the window, then the line and the link on it. The controller calls it when it
    // releases the slot: nothing of this session may post to a slot another session can take.
    void freeLine();

signals:
    // The end steps are done; the controller releases the slot next.
    void finished(int slot);

private:
    void dispatch();
    void stepLogon();
    void stepLoggingOn();
    void stepPolling();
    void stepDone();

    void cancelAllForMachine();
    void pollStart();
    void pollSucceeded();
    void pollFailed();
    void pollUserCancel();
    void ConnectSession();
    // Opens the line; a line that cannot be opened fails the try at once.
    void connectLine();
    void runNext();
    bool takeNextEvent();
    void doAction();
    void reloadWhenUnattached();
    void beginEnd();
    void finishEnd();

    // Why the try that just failed failed, in the most telling words known: what the session
    // found connecting, the link's or `noRetry`'s reason, what the window noticed, else `plain`.
    QString takeTryReason(const QString& plain, const std::optional<QString>& noRetry = std::nullopt);
    // The user-started events the queue closed for this session join its notice.
    void noteClosed(const std::vector<std::unique_ptr<tHistoryEvent>>& events);
    void setStatus(THistoryStatus success, THistoryStatus state);
    void update();
    void callback(bool succeeded);
    void line(const QString& text);
    void focus();
    void setCancelEnabled(bool enabled);
    void unexpectedMessage();
    void saveErrorText();
    tHistory& history();
    // Runs `rest` after `ms` (scaled); messages wait until it has run.
    void pauseThen(qint64 ms, std::function<void()> rest);
    // Ends a pause: runs `rest`, then the messages that waited.
    void resumeWith(const std::function<void()>& rest);
    // Offers the user another program or report after the event; the session waits, paused,
    // for the answer.
    void offerAnother();
    void afterStep();

    TfmComCtrl& m_owner;
    tMpState m_state = tMpState::MpsLogon;
    std::unique_ptr<tHistoryEvent> m_event;
    std::unique_ptr<tMachine> m_machine;
    int m_busyCount = 0;
    quint8 m_kind = kSessionKind;
    tMpMessage m_msg = tMpMessage::MpmInitial;
    int m_slot = 0;
    // The session's, not the window's: a window the user or the no-activity watch closes, or
    // that is gone, takes neither the line nor the session's log row with it. It goes before
    // the machine copy it uses.
    std::unique_ptr<SessionLine> m_line;
    QPointer<TfrmCommunicate> m_form;

    bool m_ending = false;
    // Set while the running action's failure must not be retried: why not.
    std::optional<QString> m_noRetry;
    bool m_retryFollows = false; // the log-on failed and the machine is tried again
    bool m_actionDeferred = false; // an action failed and waits for a later session
    // Why connecting failed (the line would not open, the model has no link), for the try's reason.
    QString m_tryDetail;
    bool m_paused = false;
    std::deque<tMpMessage> m_waiting;
    // When the running action began; a send after it delivered its table.
    QDateTime m_actionStarted;
    // The user-started events the session finished, for the notice it leaves when one failed;
    // it starts with those of the machine's sessions before it whose retry it is.
    std::vector<sessionnotice::Outcome> m_outcomes;
};
