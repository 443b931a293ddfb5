#pragma once

#include "comm/queue/history_status.h"

#include <QString>

#include <vector>

class tHistoryEvent;

// What a session the user started leaves behind when something in it failed: one notice, after
// the session has ended, so that the reason does not go with the session's window. A run nobody
// watches (a script, a schedule, the calendar) leaves none: its events and the polling log say
// it.
namespace sessionnotice {

// What became of one event the session finished.
struct Outcome
{
    enum class Kind { Report, Send, Receive };
    Kind kind = Kind::Report;
    QString eventName; // the event's name ("Send Programs", ...)
    QString title;     // the action's DispTitle ("PROGRAM SEND - PLU")
    QString target;    // the program's or report's name
    THistoryStatus success = THistoryStatus::Successful;
    THistoryStatus state = THistoryStatus::Polling;
    QString reason;         // why its tries failed, the first failure's reason first
    bool delivered = true;  // a send: the register took the table (not passed by as empty)
};

// The outcome of `event`, which has just finished (its Success set).
Outcome OutcomeOf(const tHistoryEvent& event);

// Whether the user asked for `event` from the menus or the history window (a prompted poll, a
// send or save of programs, a retry), as opposed to a script, a schedule or the calendar.
bool UserStarted(const tHistoryEvent& event);

// The notice's text for the user-started outcomes of a session; empty when none of them failed.
// Each failure with its reasons (the first failure's, then the retries'); when the session had
// more than one job, or a send or save of several programs, what was sent, received, polled or
// cancelled besides.
QString NoticeText(const std::vector<Outcome>& outcomes);

// Shows the notice for the machine's session (caption "Communicating with: " and the ID); nothing
// when `text` is empty.
void ShowNotice(const QString& machineId, const QString& text);

} // namespace sessionnotice
