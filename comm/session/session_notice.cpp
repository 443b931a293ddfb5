/*
 * Turns the finished events of a session into the one warning its user sees afterwards. OutcomeOf
 * copies what matters out of a history event, UserStarted tells whether the event came from a
 * user's request, and NoticeText builds the text from the collected outcomes. An empty text is the
 * signal that nothing failed, and ShowNotice then shows no box. No state is kept between calls.
 */
#include "comm/session/session_notice.h"

#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/send_all_event.h"
#include "platform/ui/notice.h"

#include <QStringList>

#include <algorithm>

namespace sessionnotice {

namespace {

// The requests of the menus and of the history window; their events are named so.
bool namesUserRequest(const QString& eventName)
{
    // Matched whole and case-sensitively, so a request whose event gets a new name must be listed
    // here too, or UserStarted turns it down.
    static const QStringList names{QStringLiteral("Prompted"),     QStringLiteral("Send a Prog"),
                                   QStringLiteral("Save a Prog"),  QStringLiteral("Send Programs"),
                                   QStringLiteral("Save Programs"), QString::fromLatin1(kSendAllEvent),
                                   QStringLiteral("Save All"),     QStringLiteral("User Retry")};
    return names.contains(eventName);
}

// The requests that send or save several programs at once.
bool namesSeveralPrograms(const QString& eventName)
{
    return eventName == QLatin1String("Send Programs") || eventName == QLatin1String("Save Programs") ||
           eventName == QLatin1String(kSendAllEvent) || eventName == QLatin1String("Save All");
}

bool failed(const Outcome& outcome)
{
    return outcome.success == THistoryStatus::Failed;
}

QString reasonOf(const Outcome& outcome)
{
    // A recorded reason wins. Without one, a failure still in the Logon state reads "Logon
    // Failed", and any other falls back to the text of its status.
    if (!outcome.reason.isEmpty())
        return outcome.reason;
    return outcome.state == THistoryStatus::Logon ? QStringLiteral("Logon Failed") : StatusText(outcome.success);
}

bool succeeded(const Outcome& outcome)
{
    return outcome.success == THistoryStatus::Successful || outcome.success == THistoryStatus::SuccessWithRetry;
}

} // namespace

Outcome OutcomeOf(const tHistoryEvent& event)
{
    Outcome outcome;
    outcome.eventName = event.ScriptId;
    outcome.success = event.Success;
    outcome.state = event.State;
    outcome.reason = event.Reason;
    // An event without an action keeps an empty title and target and the kind Report.
    if (const tActn* actn = event.Actn()) {
        outcome.title = actn->DispTitle();
        outcome.target = actn->GetTargetName();
        if (dynamic_cast<const tActnPrgSnd*>(actn) != nullptr)
            outcome.kind = Outcome::Kind::Send;
        else if (dynamic_cast<const tActnPrgRec*>(actn) != nullptr)
            outcome.kind = Outcome::Kind::Receive;
    }
    // The delivered flag keeps its default of true here, so NoticeText counts a successful send as
    // sent unless the caller clears it.
    return outcome;
}

bool UserStarted(const tHistoryEvent& event)
{
    return !event.Calendar && event.SchedId == QLatin1String("User") && namesUserRequest(event.ScriptId);
}

QString NoticeText(const std::vector<Outcome>& outcomes)
{
    QStringList lines;
    // More than one job: each one's fate is told, not only the failures.
    bool several = outcomes.size() > 1;
    for (const Outcome& outcome : outcomes) {
        // A single outcome is enough when its event name covers several programs: one failed "Send
        // Programs" still gets the summary lines.
        several = several || namesSeveralPrograms(outcome.eventName);
        if (failed(outcome))
            lines.append(outcome.title + QStringLiteral(": ") + reasonOf(outcome));
    }
    // Successes and cancels alone give no notice, and neither does an empty list.
    if (lines.isEmpty())
        return {};
    if (several) {
        QStringList sent;
        QStringList received;
        QStringList polled;
        QStringList passedBy;
        QStringList cancelled;
        for (const Outcome& outcome : outcomes) {
            if (outcome.success == THistoryStatus::UserCancel)
                cancelled.append(outcome.target);
            // Failures already have their own line above, so only successes, with or without a
            // retry, go on to the lists by kind.
            if (!succeeded(outcome))
                continue;
            if (outcome.kind == Outcome::Kind::Send)
                (outcome.delivered ? sent : passedBy).append(outcome.target);
            else if (outcome.kind == Outcome::Kind::Receive)
                received.append(outcome.target);
            else
                polled.append(outcome.target);
        }
        const auto list = [](const QStringList& names) {
            return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
        };
        const auto any = [&outcomes](Outcome::Kind kind) {
            return std::any_of(outcomes.begin(), outcomes.end(), [kind](const Outcome& o) { return o.kind == kind; });
        };
        // Tests for the kind among all outcomes, not just the successes, so when every send failed
        // the line reads "Sent: none". With PLU sent and another send failed, it reads "Sent: PLU"
        // below the failure's line.
        if (any(Outcome::Kind::Send))
            lines.append(QStringLiteral("Sent: ") + list(sent));
        if (!passedBy.isEmpty())
            lines.append(QStringLiteral("Nothing to send: ") + list(passedBy));
        if (any(Outcome::Kind::Receive))
            lines.append(QStringLiteral("Received: ") + list(received));
        if (any(Outcome::Kind::Report))
            lines.append(QStringLiteral("Polled: ") + list(polled));
        if (!cancelled.isEmpty())
            lines.append(QStringLiteral("Cancelled: ") + list(cancelled));
    }
    lines.append(QStringLiteral("The session's progress is in Polling Logs."));
    return lines.join(u'\n');
}

void ShowNotice(const QString& machineId, const QString& text)
{
    if (text.isEmpty())
        return;
    ui::notice(ui::MessageKind::Warning, text, QStringLiteral("Communicating with: ") + machineId);
}

} // namespace sessionnotice
