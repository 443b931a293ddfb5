/*
 * Runs one session with one register as a state machine: a message comes in through receive,
 * dispatch picks the step for the current state, and the step changes the event, the state or
 * both. Logging on leads to polling, where the event's action runs and further queued events
 * follow on the same line until none can be taken. Retries and cancels pause the session without
 * blocking the event loop, and messages wait in order meanwhile. When a step leaves the state at
 * MpsDone, afterStep starts a two-part end that closes the line, hands over what a retry needs and
 * starts the port's next session.
 */
#include "comm/session/poll_session.h"

#include "comm/link/tdm_comm_base.h"
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/send_all_event.h"
#include "comm/session/com_ctrl.h"
#include "comm/session/comm_log.h"
#include "comm/session/communicate_window.h"
#include "comm/session/session_line.h"
#include "comm/session/session_notice.h"
#include "core/machines/machine.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/object_stream.h"
#include "platform/base/clock.h"
#include "platform/serial/timer_policy.h"
#include "platform/ui/prompter.h"

#include <QTimer>

#include <memory>
#include <utility>

namespace {

using S = THistoryStatus;

const QString& historyMode()
{
    static const QString mode = QString::fromLatin1(tHistory::kHistoryMode);
    return mode;
}

// Whether the machine's model makes a link object; the placeholder models make none.
bool modelHasLink(const tMachine& machine)
{
    // The only way to find out is to make a link object; the unique_ptr deletes it again as soon
    // as the answer is known.
    const tEcr* model = machine.Ecr();
    const std::unique_ptr<QObject> link(model != nullptr ? model->CreateCommDm(nullptr) : nullptr);
    return link != nullptr;
}

// The events after which the user may pick another program or report to run at once.
bool offersAnother(const QString& eventName)
{
    return eventName == QLatin1String("Send a Prog") || eventName == QLatin1String("Save a Prog") ||
           eventName == QLatin1String("Prompted");
}

} // namespace

// The session works on its own copies of the event and the machine, so changes reach the history
// only through update(). Outcomes that an earlier session left with the owner for this machine are
// taken over here, so that one notice can tell the whole story.
TPollSession::TPollSession(TfmComCtrl& owner, int slot, const tMachine& machine, const tHistoryEvent& event)
    : QObject(&owner), m_owner(owner), m_event(event.Copy()), m_machine(CloneAs<tMachine>(&machine)), m_slot(slot),
      m_outcomes(owner.TakeOutcomes(machine.MachineId()))
{
}

TPollSession::~TPollSession()
{
    freeLine();
}

TfrmCommunicate* TPollSession::Form() const
{
    return m_form.data();
}

void TPollSession::freeLine()
{
    // The window first: it shows the line to its last moment.
    if (TfrmCommunicate* form = m_form.data()) {
        // detachSession takes away the close handler, which captures this session, before the
        // window is deleted.
        m_form.clear();
        form->detachSession();
        delete form;
    }
    m_line.reset();
}

tHistory& TPollSession::history()
{
    return EnsureGlobalHistory();
}

// --- Delivery -------------------------------------------------------------------------------------

void TPollSession::receive(tMpMessage message)
{
    // m_msg stays untouched while paused, so the step that began the pause is not mixed up with a
    // later message. resumeWith delivers the waiting ones in order of arrival.
    if (m_paused) {
        m_waiting.push_back(message);
        return;
    }
    m_msg = message;
    StepPollSession();
}

void TPollSession::StepPollSession()
{
    try {
        dispatch();
    } catch (const std::exception& error) {
        // A table or file that failed under a step: said where the user watches the session. The
        // session stays in its state; the no-activity watch ends it if nothing else does.
        line(QString::fromUtf8(error.what()));
    }
    // Also reached after an exception: a step that had already set MpsDone before it failed still
    // gets its end.
    afterStep();
}

void TPollSession::afterStep()
{
    // m_ending lets the end begin once only. m_paused holds it back while a pause is open, so a
    // step may set MpsDone and call pauseThen, and the end begins when the pause is over.
    if (m_state == tMpState::MpsDone && !m_ending && !m_paused)
        beginEnd();
}

void TPollSession::pauseThen(qint64 ms, std::function<void()> rest)
{
    // The pause is a plain flag, not a count, so a step begins one pause at a time. What must
    // happen after the wait belongs in `rest`, since this call returns at once.
    m_paused = true;
    serial::timerPolicy().singleShot(ms, this, [this, rest = std::move(rest)] { resumeWith(rest); });
}

void TPollSession::resumeWith(const std::function<void()>& rest)
{
    // Cleared before `rest` runs, because `rest` may begin a pause of its own, which must stay in
    // force afterwards.
    m_paused = false;
    if (m_ending)
        return; // the session was ended meanwhile (its window closed)
    try {
        rest();
    } catch (const std::exception& error) {
        line(QString::fromUtf8(error.what()));
    }
    afterStep();
    // What came meanwhile is handled now, in order, unless another pause began.
    while (!m_paused && !m_waiting.empty()) {
        // Copied and removed before delivery, since handling it can begin a pause, and the
        // session's state must not depend on an entry still in the queue.
        const tMpMessage next = m_waiting.front();
        m_waiting.pop_front();
        receive(next);
    }
}

void TPollSession::offerAnother()
{
    // The user is awaited, not the register: the stall watch rests while the offer is open,
    // and messages wait as in a pause.
    m_paused = true;
    if (m_line)
        m_line->setNoActivityEnabled(false);
    // The answer may come after the session is gone, so the callback holds a guarded pointer
    // instead of a bare `this`.
    const QPointer<TPollSession> self(this);
    history().OfferAnotherActn(*m_event, *m_machine, [self](std::unique_ptr<tActn> actn) {
        if (self.isNull())
            return; // the session has gone; nothing is queued for it
        // The closure given to resumeWith becomes a std::function, which must be copyable; a
        // unique_ptr could not be captured in it, a shared_ptr can.
        const std::shared_ptr<tActn> picked(std::move(actn));
        self->resumeWith([session = self.data(), picked] {
            // No pick, or a pick the history does not accept, ends the session: afterStep in
            // resumeWith finds MpsDone. Otherwise m_event now carries the picked action and runs
            // on the line that is still open.
            if (picked == nullptr || !session->history().ReplaceEventActn(session->m_event, *session->m_machine, *picked)) {
                session->m_state = tMpState::MpsDone;
                return;
            }
            if (session->m_line)
                session->m_line->setNoActivityEnabled(true);
            session->setStatus(S::Active, S::Polling);
            session->update();
            session->focus();
            session->doAction();
        });
    });
}

void TPollSession::dispatch()
{
    switch (m_state) {
    case tMpState::MpsLogon:
        return stepLogon();
    case tMpState::MpsLoggingOn:
        return stepLoggingOn();
    case tMpState::MpsPolling:
        return stepPolling();
    case tMpState::MpsDone:
        return stepDone();
    case tMpState::MpsAbort:
        saveErrorText();
        m_state = tMpState::MpsClosed;
        return;
    case tMpState::MpsInitial:
    case tMpState::MpsLoggedOn:
    case tMpState::MpsClosed:
        // These states have no step of their own, so a message that arrives in one of them is
        // shown to the user and changes nothing.
        ui::prompter().information(QStringLiteral("Unexpected State:") + mpStateName(m_state) +
                                   QStringLiteral(" Message: ") + mpMessageName(m_msg));
        return;
    }
}

// --- Helpers ---------------------------------------------------------------------------------------

QString TPollSession::takeTryReason(const QString& plain, const std::optional<QString>& noRetry)
{
    // The first text found wins: the session's own detail, the link's reason that cannot be
    // mended, the ban on retrying, the line's failure note, then the silent register. The detail
    // and the note are both taken even when another text wins, so neither can turn up as the
    // reason of a later try.
    QString why = std::exchange(m_tryDetail, QString());
    const QString note = m_line ? m_line->TakeFailureNote() : QString();
    const TdmCommBase* link = m_line ? m_line->Link() : nullptr;
    if (why.isEmpty() && link)
        why = link->CannotMendReason();
    if (why.isEmpty() && noRetry)
        why = *noRetry;
    if (why.isEmpty())
        why = note;
    // With `plain` "Logon Failed" this gives "Logon Failed (no answer from the register)".
    if (why.isEmpty() && link && link->RegisterSilent())
        why = plain + QStringLiteral(" (no answer from the register)");
    return why.isEmpty() ? plain : why;
}

void TPollSession::noteClosed(const std::vector<std::unique_ptr<tHistoryEvent>>& events)
{
    // These are the machine's other events that the queue closed along with this one. They do not
    // pass through callback(), so their outcomes are collected here, and only for those a user
    // started.
    for (const std::unique_ptr<tHistoryEvent>& event : events) {
        if (sessionnotice::UserStarted(*event))
            m_outcomes.push_back(sessionnotice::OutcomeOf(*event));
    }
}

void TPollSession::setStatus(THistoryStatus success, THistoryStatus state)
{
    // Changes the session's copy alone; a caller must follow with update() for the history to
    // learn of it.
    m_event->Success = success;
    m_event->State = state;
}

void TPollSession::update()
{
    history().UpdateEvent(*m_event);
}

void TPollSession::callback(bool succeeded)
{
    // Every finished event comes here once: what became of it is kept for the session's notice.
    if (sessionnotice::UserStarted(*m_event)) {
        // An event can fail after its program has already gone out. The program counts as
        // delivered when its last-sent time is not earlier than the start of the action: started
        // 10:00:00 and sent 10:00:05 is delivered, sent 09:59:00 was an earlier run. Without a
        // valid start time, as when logon never succeeded, it is not delivered.
        sessionnotice::Outcome outcome = sessionnotice::OutcomeOf(*m_event);
        if (const auto* prgActn = dynamic_cast<const tActnPrgSnd*>(m_event->Actn()); prgActn && prgActn->Prg()) {
            const tEcr* model = m_machine->Ecr();
            const tEcrPrg* prg = model != nullptr ? model->FindPrgByClass(prgActn->Prg()->ClassName()) : nullptr;
            outcome.delivered = prg != nullptr && prg->LastSnt().isValid() && m_actionStarted.isValid() &&
                                prg->LastSnt() >= m_actionStarted;
        }
        m_outcomes.push_back(std::move(outcome));
    }
    m_event->CallBack(succeeded ? EventResult::Succeeded : EventResult::Failed);
}

void TPollSession::line(const QString& text)
{
    // Before ConnectSession has made the line there is nowhere to show text, and it is dropped.
    if (m_line)
        m_line->AddStatusLine(text);
}

void TPollSession::focus()
{
    if (m_form)
        m_form->focusWindow();
}

void TPollSession::setCancelEnabled(bool enabled)
{
    if (m_form)
        m_form->setCancelEnabled(enabled);
}

void TPollSession::unexpectedMessage()
{
    ui::prompter().information(QStringLiteral("Unexpected Message: ") + mpMessageName(m_msg) +
                               QStringLiteral(" State: ") + mpStateName(m_state));
}

void TPollSession::saveErrorText()
{
    if (!m_line)
        return;
    try {
        // The false makes the file anew, so it holds the progress of this session alone.
        commlog::WriteErrorFile(commlog::ErrorFilePath(), m_line->ProgressLines(), false);
    } catch (const std::exception& error) {
        // Reported on the line and not passed on, so a file that cannot be written does not stop
        // the step that called.
        line(QString::fromUtf8(error.what()));
    }
}

// --- MpsLogon ----------------------------------------------------------------------------------------

void TPollSession::cancelAllForMachine()
{
    line(QStringLiteral("Cancelling All Events for Machine:"));
    line(QStringLiteral("    ") + m_machine->MachineId());
    // The machine's other events are closed and noted first; this session's own event follows with
    // its own status and callback.
    noteClosed(history().CancelMachineEvents(m_machine->MachineId()));
    setStatus(S::UserCancel, S::Logon);
    m_event->Mode = historyMode();
    update();
    callback(false);
    m_state = tMpState::MpsDone;
}

void TPollSession::stepLogon()
{
    switch (m_msg) {
    case tMpMessage::MpmInitial:
        setStatus(S::Active, S::Logon);
        update();
        // The state moves on before connecting, because connectLine reports a failed connection
        // with MpmFailed, which only the logging-on step handles.
        m_state = tMpState::MpsLoggingOn;
        ConnectSession();
        return;
    case tMpMessage::MpmUserCancel:
        line(QStringLiteral("Cancelling Initializing Communications"));
        // Before logon no single action is running that could be cancelled alone, so Cancel is
        // turned into Cancel All and dispatched again in the same state.
        m_msg = tMpMessage::MpmUserCancelAll;
        return dispatch();
    case tMpMessage::MpmUserCancelAll:
        return cancelAllForMachine();
    case tMpMessage::MpmBusyTimeOut:
        if (m_line) {
            m_line->setNoActivityEnabled(true);
            setStatus(S::Active, S::DeviceBusy);
            update();
            m_line->stopBusyTimer();
            m_state = tMpState::MpsLoggingOn;
            connectLine();
        }
        return;
    default:
        return;
    }
}

// --- MpsLoggingOn ------------------------------------------------------------------------------------

void TPollSession::stepLoggingOn()
{
    tHistory& queue = history();
    switch (m_msg) {
    case tMpMessage::MpmFailed: {
        line(QStringLiteral("Logon Failed"));
        // Taking the ban also clears it, so it rules out a retry for this failure only.
        const std::optional<QString> noRetry = std::exchange(m_noRetry, std::nullopt);
        const bool mayRetry = !noRetry.has_value();
        const QString why = takeTryReason(QStringLiteral("Logon Failed"), noRetry);
        m_event->AddFailureReason(why);
        // The counts start below zero: -1 means no retry yet. With InitRetry() at 3 the test
        // passes at -1, 0 and 1, giving three immediate retries after the first try; at 2 it fails
        // and the deferred retries are considered.
        if (mayRetry && m_event->InitRetryCount < queue.InitRetry() - 1) {
            // Tried again at once, by a new session on the same event.
            m_retryFollows = true;
            setStatus(S::Active, S::Logon);
            ++m_event->InitRetryCount;
            update();
            noteClosed(queue.RetryMachineEventsLater(m_machine->MachineId(), why));
            m_state = tMpState::MpsDone;
            // The state is already MpsDone, but the pause holds the end back. The retry line is
            // therefore written to this window first, and finishEnd then hands the progress to the
            // next session's window.
            pauseThen(kLogonRetryPauseMs, [this] {
                line(QStringLiteral("Retry Number ") + QString::number(m_event->InitRetryCount + 1));
                focus();
            });
        } else if (mayRetry && m_event->DefRetryCount < queue.DefRetry() - 1) {
            m_retryFollows = true;
            noteClosed(queue.RetryMachineEventsLater(m_machine->MachineId(), why));
            // Starts the wait that ConnectSession measures: the later session connects only when
            // WaitTime() seconds have passed since this moment.
            m_event->LastRetry = base::clock().now();
            setStatus(S::Retry, S::Logon);
            // Back to "none yet", so the deferred try has its full set of immediate retries again.
            m_event->InitRetryCount = -1;
            ++m_event->DefRetryCount;
            update();
            m_state = tMpState::MpsDone;
        } else {
            noteClosed(queue.CancelAllEvents(m_machine->MachineId(), why));
            setStatus(S::Failed, S::Logon);
            m_event->Mode = historyMode();
            update();
            callback(false);
            m_state = tMpState::MpsDone;
        }
        return;
    }
    case tMpMessage::MpmSuccessfull:
        // Cancel stays off from here until pollStart has the first action under way.
        setCancelEnabled(false);
        setStatus(S::Active, S::LogonSuccessful);
        update();
        // No message from outside starts polling: the step makes MpmPollStart itself and
        // dispatches again. The state must be MpsPolling by then, or this same step would receive
        // it and report it as unexpected.
        m_msg = tMpMessage::MpmPollStart;
        if (m_line && m_line->Link())
            m_line->Link()->BeginPolling();
        m_state = tMpState::MpsPolling;
        return dispatch();
    case tMpMessage::MpmUserCancel:
        line(QStringLiteral("Cancelling Initializing Communications"));
        m_msg = tMpMessage::MpmUserCancelAll;
        return dispatch();
    case tMpMessage::MpmUserCancelAll:
        return cancelAllForMachine();
    case tMpMessage::MpmBusyTimeOut:
        // Counted from 0, a limit of 3 lets three timeouts reconnect, and the fourth fails the
        // event. The machine's other events are left in the queue here, unlike after a failed
        // logon.
        if (m_busyCount >= kBusyLimit) {
            setStatus(S::Failed, S::PhoneBusy);
            m_event->AddFailureReason(StatusText(S::PhoneBusy));
            m_event->Mode = historyMode();
            update();
            callback(false);
            m_state = tMpState::MpsDone;
            return;
        }
        ++m_busyCount;
        if (m_line)
            m_line->setNoActivityEnabled(true);
        setStatus(S::Active, S::PhoneBusy);
        update();
        if (m_line)
            m_line->stopBusyTimer();
        // Goes through the deferred-retry check again; the line, window and close handler made the
        // first time are reused.
        ConnectSession();
        return;
    case tMpMessage::MpmTapiBusy: {
        m_event->State = S::DeviceBusy;
        const QString why = StatusText(S::DeviceBusy);
        m_event->AddFailureReason(why);
        // A busy device skips the immediate retries and goes straight to a deferred one, with the
        // same counting from -1: DefRetry() at 2 allows two.
        if (m_event->DefRetryCount < queue.DefRetry() - 1) {
            m_retryFollows = true;
            m_event->LastRetry = base::clock().now();
            m_event->Success = S::Retry;
            m_event->InitRetryCount = -1;
            ++m_event->DefRetryCount;
            update();
            noteClosed(queue.RetryMachineEventsLater(m_machine->MachineId(), why));
        } else {
            m_event->Success = S::Failed;
            m_event->Mode = historyMode();
            update();
            callback(false);
            noteClosed(queue.CancelAllEvents(m_machine->MachineId(), why));
        }
        m_state = tMpState::MpsDone;
        return;
    }
    default:
        unexpectedMessage();
        return;
    }
}

void TPollSession::ConnectSession()
{
    if (!m_line) {
        // One line and one log row for the session, however often it reconnects; a window
        // gone meanwhile leaves the session to go on without one.
        m_line = std::make_unique<SessionLine>(&m_owner, m_slot, *m_machine, m_kind);
        // Made without a parent, so no other widget deletes it; freeLine does so when the session
        // goes.
        auto* form = new TfrmCommunicate(*m_line, *m_machine);
        m_form = form;
        if (const QStringList before = m_owner.TakeFailedTry(m_machine->MachineId()); !before.isEmpty())
            m_line->ShowPreviousTry(before);
        form->setCloseHandler([this] {
            // The window was closed under a running session: the event fails where it stands
            // and the session ends; the end steps free the window.
            if (m_ending)
                return;
            // Messages held back by a pause belong to the event that is being closed and must not
            // be handled after it.
            m_waiting.clear();
            // In MpsDone the event is already settled, perhaps with a retry to follow; closing the
            // window then only hurries the end and must not turn the retry into a failure.
            if (m_state != tMpState::MpsDone) {
                setStatus(S::Failed, m_event->State);
                m_event->AddFailureReason(takeTryReason(QStringLiteral("The window was closed")));
                m_event->Mode = historyMode();
                update();
                callback(false);
                m_msg = tMpMessage::MpmFailed;
                m_state = tMpState::MpsDone;
            }
            // Lifting the pause lets afterStep begin the end now. The pause's timer still fires
            // later, but resumeWith sees m_ending and does nothing.
            m_paused = false;
            afterStep();
        });
        form->show();
    }
    const tHistory& queue = history();
    // An event that was never deferred counts as having waited long enough and connects at once.
    // With WaitTime() at 300 and a last retry 120 seconds ago, 180 seconds remain and the timer
    // gets 180000 ms.
    qint64 elapsed = queue.WaitTime();
    if (m_event->LastRetry.isValid())
        elapsed = m_event->LastRetry.secsTo(base::clock().now());
    if (elapsed >= queue.WaitTime()) {
        connectLine();
    } else {
        const qint64 rest = queue.WaitTime() - elapsed;
        line(QStringLiteral("Waiting for Deferred Retry in ") + QString::number(rest) +
             QStringLiteral(" seconds"));
        m_line->startBusyTimer(rest * 1000);
        // Silence is expected during the wait, so the no-activity watch must not end the session.
        m_line->setNoActivityEnabled(false);
    }
}

void TPollSession::connectLine()
{
    // A model without a link (the placeholder models) is never connected: nothing goes on the
    // line, and trying again cannot mend that.
    if (!modelHasLink(*m_machine)) {
        const QString why = QStringLiteral("The register model of this machine cannot communicate");
        line(why);
        // The ban makes the logging-on step skip both kinds of retry, and m_tryDetail makes this
        // text the recorded reason.
        ForbidRetry(why);
        m_tryDetail = why;
        m_owner.PostPollSession(m_slot, tMpMessage::MpmFailed);
        return;
    }
    try {
        m_line->Connect(m_machine->CommPort(), m_machine->DialStr());
        focus();
    } catch (const EAlreadyOpen&) {
        // A port that is already open is not a failed try: no retry is used up, and the session
        // waits on the busy timer with the no-activity watch off.
        line(QStringLiteral("Device Busy"));
        m_line->startBusyTimer(kDeviceBusyWaitMs);
        m_line->setNoActivityEnabled(false);
    } catch (const std::exception& error) {
        // The window has said why (the device, and where it is set). Nothing will come from a
        // line that is not open: the try fails now, and the retry settings decide what follows.
        m_tryDetail = QString::fromUtf8(error.what());
        m_owner.PostPollSession(m_slot, tMpMessage::MpmFailed);
    }
}

// --- MpsPolling ----------------------------------------------------------------------------------

void TPollSession::stepPolling()
{
    switch (m_msg) {
    case tMpMessage::MpmPollStart:
        return pollStart();
    case tMpMessage::MpmSuccessfull:
        return pollSucceeded();
    case tMpMessage::MpmFailed:
        return pollFailed();
    case tMpMessage::MpmUserCancel:
        return pollUserCancel();
    case tMpMessage::MpmUserCancelAll:
        line(QStringLiteral("Cancelling All Events for Machine:"));
        line(QStringLiteral("    ") + m_machine->MachineId());
        setStatus(S::UserCancel, S::Logon);
        m_event->Mode = historyMode();
        update();
        noteClosed(history().CancelMachineEvents(m_machine->MachineId()));
        callback(false);
        m_state = tMpState::MpsDone;
        return;
    case tMpMessage::MpmTapiClosed:
        setStatus(S::Failed, S::Polling);
        m_event->AddFailureReason(QStringLiteral("Modem Connection Lost"));
        m_event->Mode = historyMode();
        update();
        if (m_line && m_line->Link())
            m_line->Link()->ClearHandler();
        callback(false);
        runNext();
        return;
    default:
        unexpectedMessage();
        return;
    }
}

void TPollSession::pollStart()
{
    try {
        // A machine that cannot be updated is reported on the line, but the action still runs.
        m_machine->Update();
    } catch (const std::exception& error) {
        line(QString::fromUtf8(error.what()));
    }
    setStatus(S::Active, S::Polling);
    update();
    reloadWhenUnattached();
    focus();
    doAction();
    setCancelEnabled(true);
}

void TPollSession::pollSucceeded()
{
    setCancelEnabled(false);
    try {
        m_machine->Update();
    } catch (const std::exception& error) {
        line(QString::fromUtf8(error.what()));
    }
    m_event->Mode = historyMode();
    // Either count above -1 means that at least one retry was needed, in this session or an
    // earlier one.
    m_event->Success = (m_event->InitRetryCount >= 0 || m_event->DefRetryCount >= 0) ? S::SuccessWithRetry
                                                                                     : S::Successful;
    m_event->State = S::Polling;
    update();
    // Must come before takeNextEvent, which puts another event in m_event; afterwards the finished
    // one could no longer be reported.
    callback(true);
    if (takeNextEvent()) {
        setStatus(S::Active, S::Polling);
        update();
        reloadWhenUnattached();
        focus();
        doAction();
    } else if (m_event->Mode == historyMode() && offersAnother(m_event->ScriptId)) {
        offerAnother();
    } else {
        m_state = tMpState::MpsDone;
    }
    setCancelEnabled(true);
}

void TPollSession::pollFailed()
{
    setCancelEnabled(false);
    line(QStringLiteral("Failed"));
    tHistory& queue = history();
    const std::optional<QString> noRetry = std::exchange(m_noRetry, std::nullopt);
    const bool mayRetry = !noRetry.has_value();
    if (noRetry)
        line(*noRetry);
    // Kept with the event, after the reasons of its earlier tries: the history says what failed
    // first and why it was not tried again.
    m_event->AddFailureReason(takeTryReason(QStringLiteral("Failed"), noRetry));
    if (mayRetry && m_event->InitRetryCount < queue.InitRetry() - 1) {
        ++m_event->InitRetryCount;
        setStatus(S::Active, S::Polling);
        update();
        // The line stays open and the state stays MpsPolling, so the action is repeated without a
        // new logon. Cancel remains off until the repeat has started.
        pauseThen(kActionRetryPauseMs, [this] {
            line(QStringLiteral("Retry Number ") + QString::number(m_event->InitRetryCount + 1));
            focus();
            doAction();
            setCancelEnabled(true);
        });
        return;
    }
    if (mayRetry && m_event->DefRetryCount < queue.DefRetry() - 1) {
        // The event waits for a later session.
        m_actionDeferred = true;
        // Only this event is put off; runNext goes on with the others, since a failed action does
        // not mean a lost line. m_actionDeferred makes finishEnd keep the outcomes for the later
        // session, but not the progress text, which goes over only after a failed logon.
        m_event->LastRetry = base::clock().now();
        m_event->Success = S::Retry;
        m_event->InitRetryCount = -1;
        ++m_event->DefRetryCount;
    } else {
        m_event->Success = S::Failed;
        m_event->Mode = historyMode();
        callback(false);
    }
    m_event->State = S::Polling;
    update();
    runNext();
    setCancelEnabled(true);
}

void TPollSession::pollUserCancel()
{
    setStatus(S::UserCancel, S::Polling);
    m_event->Mode = historyMode();
    update();
    // The name of the report or program the action carries; for other actions it stays empty.
    QString target;
    if (const tActn* actn = m_event->Actn()) {
        if (const auto* rptActn = dynamic_cast<const tActnRpt*>(actn); rptActn && rptActn->Rpt())
            target = rptActn->Rpt()->RptName();
        else if (const auto* prgActn = dynamic_cast<const tActnWithPrg*>(actn); prgActn && prgActn->Prg())
            target = prgActn->Prg()->PrgName();
    }
    line(QStringLiteral("Cancelling ") + target);
    callback(false);
    pauseThen(kCancelPauseMs, [this] {
        runNext();
        // The click on Cancel turned the buttons off. They come back only if runNext found another
        // event; otherwise the session is ending and there is nothing left to cancel.
        if (m_state == tMpState::MpsPolling)
            setCancelEnabled(true);
    });
}

bool TPollSession::takeNextEvent()
{
    tHistory& queue = history();
    // This replaces m_event, even when the wait test below then answers false, so a caller must
    // have finished with the old event.
    if (!queue.GetNextEvent(m_event))
        return false;
    // An event deferred moments ago (this session's own, when it is the last of the queue) is
    // not run again on this line before its wait is over: the port's next session takes it and
    // waits out the rest.
    const QDateTime& lastRetry = m_event->LastRetry;
    // With WaitTime() at 300, an event deferred 2 seconds ago is refused, and one deferred 300
    // seconds ago or more is taken.
    return !(lastRetry.isValid() && lastRetry.secsTo(base::clock().now()) < queue.WaitTime());
}

void TPollSession::runNext()
{
    if (takeNextEvent()) {
        focus();
        setStatus(S::Active, S::Polling);
        update();
        doAction();
    } else {
        m_state = tMpState::MpsDone;
    }
}

void TPollSession::doAction()
{
    const tActn* actn = m_event->Actn();
    TdmCommBase* link = m_line ? m_line->Link() : nullptr;
    if (actn == nullptr || link == nullptr) {
        // Nothing can run it; the session must still hear an answer.
        line(QStringLiteral("No action to perform"));
        // The message takes the normal failure path in pollFailed, so the retry settings and the
        // next event are dealt with as for any failed action.
        m_owner.PostPollSession(m_slot, tMpMessage::MpmFailed);
        return;
    }
    link->SetSendAll(m_event->ScriptId == QLatin1String(kSendAllEvent));
    link->SetUnattended(!sessionnotice::UserStarted(*m_event));
    // Stamped before the action starts, because callback() compares programs' last-sent times with
    // it; a later stamp could miss one sent at once.
    m_actionStarted = base::clock().now();
    link->DoAction(*actn);
}

void TPollSession::reloadWhenUnattached()
{
    const tActn* actn = m_event->Actn();
    if (actn == nullptr || actn->IsAttached())
        return;
    // Brings in the event as the history holds it now. When it is no longer pending there, the
    // session keeps the copy it has.
    std::unique_ptr<tHistoryEvent> fresh = history().FindPendingEvent(m_event->HisEvId);
    if (fresh == nullptr)
        return;
    // What the table does not carry stays with the session.
    fresh->Callback = m_event->Callback;
    fresh->LastRetry = m_event->LastRetry;
    // `actn` belongs to the old event, so its options are copied before the assignment below frees
    // it.
    if (fresh->Actn() != nullptr)
        fresh->Actn()->RunOptions = actn->RunOptions;
    m_event = std::move(fresh);
}

// --- MpsDone and the end --------------------------------------------------------------------------

void TPollSession::stepDone()
{
    // These can still arrive after the session has settled, from a late cancel or a line going
    // down, and need no answer. Anything else is reported, with the progress saved to the error
    // file first.
    switch (m_msg) {
    case tMpMessage::MpmFailed:
    case tMpMessage::MpmUserCancel:
    case tMpMessage::MpmUserCancelAll:
    case tMpMessage::MpmTapiBusy:
    case tMpMessage::MpmTapiClosed:
        return;
    default:
        saveErrorText();
        unexpectedMessage();
        return;
    }
}

void TPollSession::beginEnd()
{
    // Set before the line is touched, so nothing that happens while it closes can begin a second
    // end.
    m_ending = true;
    if (m_line) {
        m_line->setNoActivityEnabled(false);
        m_line->stopBusyTimer();
        m_line->EndComm(m_msg);
    }
    // The line settles before the port's next session opens it.
    serial::timerPolicy().singleShot(serial::TimerPolicy::ticksToMs(kEndPauseTicks), this, [this] { finishEnd(); });
}

void TPollSession::finishEnd()
{
    // The failed try's text and the outcomes go to the owner before the port is started, because a
    // new session for the machine takes them from there. Handing over the outcomes empties
    // m_outcomes, so the notice at the end does not tell them twice.
    tHistory& queue = history();
    // The retry's window shows why this try failed; this window goes with this session.
    if (m_retryFollows && m_line)
        m_owner.NoteFailedTry(m_machine->MachineId(), m_line->OwnProgressLines());
    // A retry in a later session goes on with the user's request: its notice tells what this
    // session did too, so what went through before a failure is not lost with this window.
    if (m_retryFollows || m_actionDeferred)
        m_owner.NoteOutcomes(m_machine->MachineId(), std::exchange(m_outcomes, {}));
    // Given free before StartPort, so that the port is not still marked busy by this session when
    // the next one is due.
    queue.SetPortBusy(m_event->ComPort, false);
    // A failure to start the next session is shown and goes no further: this session must still
    // reach MpsClosed and emit finished.
    try {
        queue.StartPort(m_machine->CommPort());
    } catch (const std::exception& error) {
        ui::prompter().error(QString::fromUtf8(error.what()));
    }
    // The window goes with the session: a failure the user asked about is told where it stays.
    sessionnotice::ShowNotice(m_machine->MachineId(), sessionnotice::NoticeText(m_outcomes));
    m_state = tMpState::MpsClosed;
    emit finished(m_slot);
}
