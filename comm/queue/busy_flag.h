#pragma once

#include <QString>

#include <stdexcept>

// The queue's shared lists and object files (the action machine ID, the script file, the pending
// queue) are each guarded by one busy flag. Everything runs on the UI thread and nothing waits in
// a nested loop, so a flag that is already held can only mean that an operation called back into
// the same list from inside itself; that second caller is refused instead of being made to wait.
class BusyFlag
{
public:
    // `what` names the list in the refusal's text ("the script list").
    explicit BusyFlag(QString what) : m_what(std::move(what)) {}
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

    bool isBusy() const { return m_busy; }
    const QString& what() const { return m_what; }

private:
    friend class BusyGuard;
    QString m_what;
    bool m_busy = false;
};

// Raised when a busy flag is taken while it is held.
class EQueueBusy : public std::runtime_error
{
public:
    explicit EQueueBusy(const QString& what);
};

// Holds a busy flag for its lifetime; every way out of the scope, an exception included,
// releases it.
class BusyGuard
{
public:
    enum class WhenHeld {
        Refuse, // raise EQueueBusy
        GoOn    // proceed without holding it (the pending-event remover must not fail)
    };

    explicit BusyGuard(BusyFlag& flag, WhenHeld whenHeld = WhenHeld::Refuse);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // False when the flag was held by someone else and the guard went on without it.
    bool holds() const { return m_holds; }

private:
    BusyFlag& m_flag;
    bool m_holds = false;
};

// Shows `text` as a warning once no busy flag is held any more, from the event loop: a notice
// found while a list is held (an unreadable event or script) must not hold the list while the
// user reads it, or other sessions' updates and unattended runs would wait on the box. Texts
// queued again before they are shown are shown once.
void WarnWhenReleased(const QString& text);
