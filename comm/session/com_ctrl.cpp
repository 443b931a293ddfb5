/*
 * Drives the running sessions through a table of numbered slots: a started event gets a slot and a
 * session that steps at once, messages reach a session by slot number, and a finished session
 * gives its slot back. Results from a link come in through pollSession, which may first forbid a
 * retry. Notes that must outlast one session are kept by machine ID for a later one to take. Slots
 * are reused, so a slot number alone does not identify a session over time.
 */
#include "comm/session/com_ctrl.h"

#include "comm/link/tdm_comm_base.h"
#include "comm/queue/history.h"
#include "comm/session/poll_session.h"
#include "comm/session/session_line.h"
#include "core/machines/machine.h"
#include "platform/ui/prompter.h"

#include <QPointer>

#include <iterator>
#include <optional>

namespace {

// Why a read is not tried again; `kept`: where the figures of a read that could not be stored
// are kept (empty when they could not be kept), none when the read had no such figures.
QString noRetryText(ExchangeResult result, const std::optional<QString>& kept)
{
    // When kept is none, even this result goes on to the switch and gets the default text.
    if (result == ExchangeResult::MpmFailedNoRetry && kept.has_value()) {
        if (!kept->isEmpty())
            return KeptInFailedReason(*kept);
        return QStringLiteral(
            "Not retried: the figures read could not be kept (\"Failed\" cannot be written); "
            "the register was not reset");
    }
    switch (result) {
    case ExchangeResult::MpmFailedStoredCheck:
        return QStringLiteral("Not retried: the report was stored; the closing status check failed");
    case ExchangeResult::MpmFailedCannotMend:
        return QStringLiteral("Not retried: trying again later cannot mend this");
    case ExchangeResult::MpmFailedStoredNotReset:
        return QStringLiteral("Not retried: the report was stored but the register was not reset; "
                              "polling it again stores the same totals again");
    default:
        return QStringLiteral("Not retried: the data read are kept in \"Failed\"");
    }
}

} // namespace

TfmComCtrl::TfmComCtrl(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fmComCtrl"));
    m_previousStarter = setSessionStarter(this);
}

TfmComCtrl::~TfmComCtrl()
{
    // Another starter may have been set since; putting the old one back then would displace it.
    if (sessionStarter() == this)
        setSessionStarter(m_previousStarter);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (TPollSession* session = m_sessions[std::size_t(slot)]) {
            // Emptied before the delete, so that a call by slot number during the session's
            // destruction finds no session.
            m_sessions[std::size_t(slot)] = nullptr;
            delete session;
        }
    }
}

TPollSession* TfmComCtrl::Session(int slot) const
{
    if (slot < 1 || slot > kSlotCount)
        return nullptr;
    return m_sessions[std::size_t(slot)];
}

int TfmComCtrl::SessionCount() const
{
    int count = 0;
    for (const TPollSession* session : m_sessions)
        count += session != nullptr ? 1 : 0;
    return count;
}

int TfmComCtrl::StartNewSessionHistory(const tMachine& machine, const tHistoryEvent& event)
{
    // With 5 as the highest slot the new session gets 6 even if 2 is free. At 128 the search
    // starts from 1 and takes 2, and m_highestSlot stays 128.
    int slot = m_highestSlot + 1;
    if (slot > kSlotCount) {
        // Only when the top slot is taken are the lower ones looked at.
        slot = 0;
        for (int free = 1; free <= kSlotCount; ++free) {
            if (m_sessions[std::size_t(free)] == nullptr) {
                slot = free;
                break;
            }
        }
        if (slot == 0) {
            ui::prompter().error(QStringLiteral("No free communication session; %1 waits").arg(machine.MachineId()));
            if (tHistory* history = GlobalHistory())
                history->SetPortBusy(event.ComPort, false);
            return 0;
        }
    } else {
        m_highestSlot = slot;
    }
    auto* session = new TPollSession(*this, slot, machine, event);
    // Entered before the signal and the first step, since both can lead to calls that look the
    // session up by slot.
    m_sessions[std::size_t(slot)] = session;
    connect(session, &TPollSession::finished, this, [this](int ended) {
        // Qt does not support exceptions leaving a slot through signal delivery, so they are
        // caught and reported here.
        try {
            ReleaseSession(ended);
        } catch (const std::exception&) {
            ui::prompter().error(QStringLiteral("Error releasing session"));
        }
    });
    emit sessionStarted(slot);
    session->StepPollSession();
    return slot;
}

void TfmComCtrl::ReleaseSession(int slot)
{
    TPollSession* session = Session(slot);
    if (session == nullptr)
        return;
    m_sessions[std::size_t(slot)] = nullptr;
    // If slots 1 and 4 are in use and 4 ends, the mark moves past the empty 3 and 2 down to 1.
    // Releasing 1 instead would leave it at 4.
    if (slot == m_highestSlot) {
        while (m_highestSlot > 0 && m_sessions[std::size_t(m_highestSlot)] == nullptr)
            --m_highestSlot;
    }
    // The window and the line go now: nothing of the session may post to a slot another session
    // can take. The session itself goes once the call that ended it has returned.
    session->freeLine();
    session->deleteLater();
    emit sessionReleased(slot);
}

void TfmComCtrl::WMPollSession(int slot, tMpMessage message)
{
    if (TPollSession* session = Session(slot))
        session->receive(message);
}

void TfmComCtrl::PostPollSession(int slot, tMpMessage message)
{
    // The pointer remembers which session was meant. It turns null once that session is deleted;
    // the comparison on delivery also covers a session that is released but still waiting for
    // deleteLater.
    const QPointer<TPollSession> target = Session(slot);
    if (target.isNull())
        return;
    QMetaObject::invokeMethod(
        this,
        [this, slot, message, target] {
            // A session released meanwhile (its slot possibly taken by another) gets nothing.
            if (!target.isNull() && Session(slot) == target.data())
                WMPollSession(slot, message);
        },
        Qt::QueuedConnection);
}

void TfmComCtrl::NoteFailedTry(const QString& machineId, const QStringList& lines)
{
    // Replaces the lines of an earlier try, so just the latest are kept; NoteOutcomes appends
    // instead.
    m_failedTries.insert(machineId, lines);
}

QStringList TfmComCtrl::TakeFailedTry(const QString& machineId)
{
    return m_failedTries.take(machineId);
}

void TfmComCtrl::NoteOutcomes(const QString& machineId, std::vector<sessionnotice::Outcome> outcomes)
{
    std::vector<sessionnotice::Outcome>& kept = m_outcomes[machineId];
    kept.insert(kept.end(), std::make_move_iterator(outcomes.begin()), std::make_move_iterator(outcomes.end()));
}

std::vector<sessionnotice::Outcome> TfmComCtrl::TakeOutcomes(const QString& machineId)
{
    return m_outcomes.take(machineId);
}

void TfmComCtrl::startSession(const tMachine& machine, const tHistoryEvent& event)
{
    StartNewSessionHistory(machine, event);
}

void TfmComCtrl::pollSession(int slot, ExchangeResult result)
{
    if (forbidsRetry(result)) {
        if (TPollSession* session = Session(slot)) {
            const TdmCommBase* link = session->Line() != nullptr ? session->Line()->Link() : nullptr;
            // Has to come before WMPollSession below, because the session steps on that message
            // and the ban must be in place by then.
            session->ForbidRetry(noRetryText(result, link != nullptr ? link->KeptReport() : std::nullopt));
        }
    }
    // A result other than MpmSuccessfull reaches the session as MpmFailed. The call is direct, not
    // posted, so the session has received the message when this returns.
    WMPollSession(slot, result == ExchangeResult::MpmSuccessfull ? tMpMessage::MpmSuccessfull : tMpMessage::MpmFailed);
}
