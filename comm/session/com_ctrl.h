#pragma once

#include "comm/link/link_session.h"
#include "comm/queue/history.h"
#include "comm/session/session_notice.h"
#include "comm/session/session_types.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <array>
#include <vector>

class TPollSession;
class tHistoryEvent;
class tMachine;

// The session controller: holds the running sessions in 128 numbered slots and hands each
// session message to the session of its slot. It is the queue's session starter and the links'
// session target; sessions on different ports run side by side.
//
// A new session takes the slot above the highest one in use; lower free slots are not searched
// until the highest is taken, so a chain of sessions on one port (each ending session starts its
// port's next before it releases its own slot) climbs until its last session ends.
class TfmComCtrl : public QObject, public SessionStarter, public SessionTarget
{
    Q_OBJECT

public:
    static constexpr int kSlotCount = 128;

    // Becomes the queue's session starter for its lifetime.
    explicit TfmComCtrl(QObject* parent = nullptr);
    ~TfmComCtrl() override;

    int HighestSlot() const { return m_highestSlot; }
    // The session in `slot` (1 to 128), or null.
    TPollSession* Session(int slot) const;
    int SessionCount() const;

    // Starts a session for `event` on `machine` (both copied) and runs its first step at once.
    // Answers its slot; 0 when every slot is taken (the port is freed, the event stays pending).
    int StartNewSessionHistory(const tMachine& machine, const tHistoryEvent& event);
    // Frees the session in `slot` with its window; the highest slot in use moves down past
    // empty slots.
    void ReleaseSession(int slot);
    // A session message: the session of `slot` steps on it. A slot without a session drops it.
    void WMPollSession(int slot, tMpMessage message);
    // Posts a session message for the session now in `slot`; it is dropped if that session is
    // gone when the message is delivered.
    void PostPollSession(int slot, tMpMessage message);

    // What a machine's failed try showed, kept for the window of its next try (a new session,
    // so a new window): the user sees there why it is tried again. Taken once.
    void NoteFailedTry(const QString& machineId, const QStringList& lines);
    QStringList TakeFailedTry(const QString& machineId);
    // What a machine's session did for the user when a retry in a later session goes on with
    // the request, kept for the notice of the session that ends it. Taken once.
    void NoteOutcomes(const QString& machineId, std::vector<sessionnotice::Outcome> outcomes);
    std::vector<sessionnotice::Outcome> TakeOutcomes(const QString& machineId);

    void startSession(const tMachine& machine, const tHistoryEvent& event) override;
    void pollSession(int slot, ExchangeResult result) override;

signals:
    void sessionStarted(int slot);
    void sessionReleased(int slot);

private:
    int m_highestSlot = 0;
    std::array<TPollSession*, kSlotCount + 1> m_sessions{}; // index 0 unused
    SessionStarter* m_previousStarter = nullptr;
    QHash<QString, QStringList> m_failedTries; // by machine ID
    QHash<QString, std::vector<sessionnotice::Outcome>> m_outcomes; // by machine ID
};
