#pragma once

#include "comm/queue/actions.h"
#include "comm/queue/busy_flag.h"
#include "comm/queue/history_status.h"
#include "core/storage/text_key_file.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class TArray;
class tMachine;

// One queued or finished communication with a register: it carries one action, waits in the
// object table "Pending" on the queue of its comm port, and goes to "History" once finished.
//
// Stored form, version 0: HisEvId, MachId, Mode (strings), Calendar (Boolean), SchedId,
// ScriptId (strings), State, Success, DefRetryCount, InitRetryCount (integers), Created (float,
// days since 30 Dec 1899), ComPort (string), the Actions array as a nested record, read against
// the event's own machine. Version 1 (written now) adds Reason (string) after them; version 0
// records read with an empty Reason. LastRetry and the callback are not stored.
class tHistoryEvent : public TObject
{
    KV_OBJECT(tHistoryEvent, TObject)
public:
    tHistoryEvent();
    // A new pending event on a copy of `actn` (its run options go with it), numbered after the
    // last pending event; makes GlobalHistory when there is none yet.
    tHistoryEvent(bool calendar, const QString& schedId, const QString& scriptId, const QString& machId,
                  const QString& comPort, const tActn& actn, EventCallback callback);
    ~tHistoryEvent() override;

    // Holds exactly one action (an owned copy) once the event is made.
    TArray& Actions() const { return *m_actions; }
    // The action, or nullptr when there is none.
    tActn* Actn() const;
    // Replaces the action with a copy of `actn` attached to this event's machine.
    void SetActn(const tActn& actn);

    QString MachId;
    QDateTime Created;
    QString HisEvId;
    qint32 InitRetryCount = -1; // immediate retries used in this round; -1: none
    qint32 DefRetryCount = -1;  // deferred rounds used; -1: none
    THistoryStatus Success = THistoryStatus::Pending;
    bool Calendar = false;
    QString SchedId;  // "User" or the schedule's ID
    QString ScriptId; // the event's name
    QString Mode;     // the port name while pending, "History" once finished
    THistoryStatus State = THistoryStatus::Pending;
    QString ComPort;
    QDateTime LastRetry; // start of the current deferred round; null when none
    // Why its tries failed: the first failure's reason, then each retry's ("...; Retry 2: Logon
    // Failed"); empty while no try has failed.
    QString Reason;
    EventCallback Callback;

    // Adds why the latest try failed to Reason, after the reasons of the tries before it.
    void AddFailureReason(const QString& why);
    // Calls the callback, when there is one, with `result`.
    void CallBack(EventResult result) const;
    // A copy that keeps what the stream does not carry: callback, run options, LastRetry.
    std::unique_ptr<tHistoryEvent> Copy() const;

private:
    friend void ReadHistoryEvent(tHistoryEvent& event, TObjectReader& reader);
    std::unique_ptr<TArray> m_actions;
};

// What a pending event needs beyond its stored record; kept with its ID in the queue.
struct tEventOptions
{
    EventCallback Callback;
    ActnRunOptions Options;
    QDateTime LastRetry;
};

// The record of one port (or of "History"): the event a session took last, whether a session
// runs on it, and its open window.
struct tHisMaint
{
    QString Port;
    QString CurrentEventId;
    bool Busy = false;
    QPointer<QWidget> Window;
};

// Starts a session for one event on its machine's line. The session controller implements it;
// the session keeps its own copies (tHistoryEvent::Copy keeps the callback and options).
class SessionStarter
{
public:
    virtual ~SessionStarter();
    virtual void startSession(const tMachine& machine, const tHistoryEvent& event) = 0;
};

// The one in use (nullptr: no port can start a session). Answers the one installed before.
SessionStarter* sessionStarter();
SessionStarter* setSessionStarter(SessionStarter* starter);

// Makes the history or port window named `name` ("History" or a port). Installed by the layer
// that has the window.
using HistoryWindowFactory = std::function<QWidget*(const QString& name)>;
void setHistoryWindowFactory(HistoryWindowFactory factory);

// The object tables "Pending" and "History": key "HisEvId" (9 characters), primary unique index
// "HisEvId".
class tHisEvFile : public TTextKeyObjectFile
{
public:
    static constexpr const char* kKeyField = "HisEvId";
    static constexpr const char* kIndexName = "HisEvId";
    static constexpr quint8 kKeySize = 10;

    tHisEvFile(TObjectDatabase& database, const QByteArray& tableName);

    // The highest event number stored, or -1 when the table is empty.
    qint64 HighestNumber();

protected:
    QString KeyOf(const TObject& obj) const override;
    void SetKey(TObject& obj, const QString& key) const override;
};

// The decimal text of |number|, left-padded with "0" to `width` characters (never cut).
QString ZeroPad(qint64 number, int width);

// The queue manager: the pending events of every port in queue order, with what each needs at
// run time; the retry settings; and the record of every port.
//
// Nothing here waits: a port is started by handing its next event to the SessionStarter, and the
// session reports back through UpdateEvent, GetNextEvent and SetPortBusy.
class tHistory
{
public:
    static constexpr const char* kHistoryMode = "History";
    static constexpr const char* kPendingTable = "Pending";
    static constexpr const char* kHistoryTable = "History";

    // Loads the pending IDs and reads "InitRetry", "DefRetry" and "WaitTime" (seconds) from the
    // section "History" of the settings file (defaults 1, 1, 30).
    tHistory();
    ~tHistory();
    tHistory(const tHistory&) = delete;
    tHistory& operator=(const tHistory&) = delete;

    int InitRetry() const { return m_initRetry; }
    void SetInitRetry(int value) { m_initRetry = value; }
    int DefRetry() const { return m_defRetry; }
    void SetDefRetry(int value) { m_defRetry = value; }
    int WaitTime() const { return m_waitTime; }
    void SetWaitTime(int value) { m_waitTime = value; }

    // The pending IDs in queue order.
    QStringList PendingList() const;
    // The ID a new event takes: one more than the last pending ID ("000001" when none).
    QString NextPendingId() const;

    // --- The tables -----------------------------------------------------------------------------
    // Adds the event to "Pending" and to the end of the queue, with its callback and options.
    void AddPendingEvent(const tHistoryEvent& event);
    // A pending event (Pending, Active, Retry) is written over its record; any other is moved to
    // "History".
    void UpdateEvent(tHistoryEvent& event);
    // Takes the event off the queue and out of "Pending". Goes on even when the queue is busy.
    void RemovePendingEvent(const tHistoryEvent& event);
    // Out of "Pending", into "History" under the next history number ("000000" when empty).
    void MoveToHistory(tHistoryEvent& event);
    // The finished event (whose HisEvId is still its history ID) goes back to "Pending" under
    // the next pending number ("000000" when empty); its history record is deleted.
    void MoveToPending(tHistoryEvent& event);
    // Copies; nullptr when there is none. A record that cannot be read is reported to the user
    // (once) and left where it is; nullptr is answered.
    std::unique_ptr<tHistoryEvent> FindPendingEvent(const QString& hisEvId);
    std::unique_ptr<tHistoryEvent> FindHistoryEvent(const QString& hisEvId);
    // False when there was none. Also deletes a record that cannot be read (asked for by ID).
    bool DeleteHistoryEvent(const QString& hisEvId);
    // The queued IDs whose records cannot be read (each reported once). No port lists them: the
    // history window does, so that they can be deleted.
    QStringList UnreadablePendingIds();
    // Deletes a pending record that cannot be read and takes it off the queue. False, touching
    // nothing, when there is none or it can be read: a queued event is cancelled, not deleted.
    bool DeleteUnreadablePendingEvent(const QString& hisEvId);
    // Every key of "History" in key order.
    QStringList HistoryIds();
    // Empties "Pending" and "History" (each created empty when missing), unreadable records
    // included, and reloads the queue from the emptied table. The caller makes sure no session
    // runs (AnyPortBusy).
    void ClearAllEvents();

    // --- Running the queue ---------------------------------------------------------------------
    // A free port takes the first of its events with the fewest deferred rounds (never-deferred
    // first; more than DefRetry rounds: never again), marks itself busy and starts a session on
    // it. A missing machine is reported and frees the port; its event stays pending.
    void StartPort(const QString& port);
    // The next event of the same machine on the same line, for the session that finished
    // `event`: searched from the entry after it (from the first when it is not queued or last),
    // without wrapping, among events with no more deferred rounds than it. True with `event`
    // replaced by a copy of the one found (with its callback and options).
    bool GetNextEvent(std::unique_ptr<tHistoryEvent>& event);
    // A log-on failed for `why`: every other queued event of the machine not Active is retried
    // at once, deferred, or failed (callback Failed), by the retry settings; each keeps `why`
    // among its reasons. Answers copies of the events it moved to "History".
    std::vector<std::unique_ptr<tHistoryEvent>> RetryMachineEventsLater(const QString& machineId, const QString& why);
    // Every queued event of the machine that is not Active ends as User Cancel in "History"
    // (callback Failed). CancelAllEvents does the same walking from the head of the queue, after
    // the machine failed for `why`, which each event keeps as its reason; it closes only that
    // machine's events: other machines' events have done nothing wrong. Both answer copies of
    // the events they closed.
    std::vector<std::unique_ptr<tHistoryEvent>> CancelMachineEvents(const QString& machineId);
    std::vector<std::unique_ptr<tHistoryEvent>> CancelAllEvents(const QString& machineId, const QString& why);
    // Start-up: every queued event ends Failed in "History", with the reason that the program
    // ended before it was done. Events that cannot be read are reported and stay in "Pending".
    void FailAllPending();

    // --- Requests of the menus, for one machine (the caller has chosen it) -----------------------
    // Each queues its events under its name with SchedId "User", no callback, and starts the
    // machine's port; a cancelled choice queues nothing.
    void SendAllPrg(const tMachine& machine);
    void SaveAllPrg(const tMachine& machine);
    void SendSelectedPrgs(const tMachine& machine);
    void SaveSelectedPrgs(const tMachine& machine);
    void SendAPrg(const tMachine& machine);
    void SaveAPrg(const tMachine& machine);
    void PromptedPoll(const tMachine& machine);
    // After a "Send a Prog", "Save a Prog" or "Prompted" event: offers the user another program
    // or report of the same kind (a report's option form after it) and returns at once, so the
    // session waits on a callback, never in a nested loop. `done` gets the action picked, or
    // nullptr when the user declined; it may come after the asking session has gone.
    void OfferAnotherActn(const tHistoryEvent& event, const tMachine& machine,
                          std::function<void(std::unique_ptr<tActn>)> done);
    // Queues `actn` as a new event named like `event` and makes `event` the new one (true).
    // False and `event` unchanged when it could not be queued.
    bool ReplaceEventActn(std::unique_ptr<tHistoryEvent>& event, const tMachine& machine, const tActn& actn);

    // --- Ports -----------------------------------------------------------------------------------
    bool IsPortBusy(const QString& port) const;
    // True while a session runs on any port.
    bool AnyPortBusy() const;
    void SetPortBusy(const QString& port, bool busy);
    void SetPortEvent(const QString& port, const QString& hisEvId);
    // The port's record, or nullptr.
    const tHisMaint* PortRecord(const QString& port) const;
    // Position in the port list; -1 when absent.
    int PortIndex(const QString& port) const;
    void ShowHistory(const QString& port);
    void HistoryWindowClosed(const QString& port);
    // Copies of the queued events of `port` in queue order (events that cannot be read are left
    // out).
    std::vector<std::unique_ptr<tHistoryEvent>> ListPortEvents(const QString& port);
    // Each distinct port of the queued events, in queue order.
    QStringList ListPorts();

private:
    // What choosing the next event of a port or of a machine looks at.
    struct EventChoice
    {
        QString port; // the event's Mode
        QString machineId;
        qint32 defRetryCount = 0;
    };
    struct PendingEntry
    {
        QString id;
        std::unique_ptr<tEventOptions> options; // none for the IDs loaded at start
        // Kept here so that choosing an event reads only the one it takes: a stored event is
        // decoded whole, its machine and model with it. Unknown for the IDs loaded at start
        // until first needed.
        std::optional<EventChoice> choice;
    };

    PendingEntry* entry(const QString& id);
    static EventChoice choiceOf(const tHistoryEvent& event);
    // The choice of m_pending[index], read from its stored event when not known yet; nullptr
    // when that event cannot be read.
    const EventChoice* choiceAt(std::size_t index);
    void restoreOptions(tHistoryEvent& event);
    tHisMaint& portRecord(const QString& port);
    void dropPortIfIdle(const QString& port);
    std::unique_ptr<tHistoryEvent> readEvent(tHisEvFile& file, const QString& hisEvId, bool report);
    void queueEvents(const tMachine& machine, std::vector<std::unique_ptr<tActn>> actions,
                     const QString& eventName, const QString& progressCaption);
    // Closes each queued event of the machine that is not Active as `success` in "History",
    // adding `why` to its reasons when given; answers copies of the events closed.
    std::vector<std::unique_ptr<tHistoryEvent>> closeMachineEvents(const QString& machineId, THistoryStatus success,
                                                                   bool fromLast, const QString& progressCaption,
                                                                   const QString& why);

    std::vector<PendingEntry> m_pending;
    std::vector<std::unique_ptr<tHisMaint>> m_ports;
    std::set<QString> m_reported; // unreadable records already reported
    int m_initRetry = 1;
    int m_defRetry = 1;
    int m_waitTime = 30;
};

// The flag that guards "Pending" and the queue.
BusyFlag& HistoryFileBusy();

// The one queue manager, or nullptr before it is made.
tHistory* GlobalHistory();
// Makes it on first use.
tHistory& EnsureGlobalHistory();
// The end of the program: frees it and closes "Pending" and "History", counting their users out
// of the object database.
void FreeGlobalHistory();

// The tables, opened on first use (created when missing), each counted as one user of the
// object database. EOdbDatabaseNotOpened when the object database cannot be opened.
tHisEvFile& OpenPendingFile();
tHisEvFile& OpenHistoryFile();

void WriteHistoryEvent(const tHistoryEvent& event, TObjectWriter& writer);
void ReadHistoryEvent(tHistoryEvent& event, TObjectReader& reader);
void WriteHistoryEventV1(const tHistoryEvent& event, TObjectWriter& writer);
void ReadHistoryEventV1(tHistoryEvent& event, TObjectReader& reader);

// The reason of a read whose figures could not be stored but are kept in "Failed" as `keptFile`:
// it names the copy and says that History imports it ("Import Kept" on the event's row); and the
// copy's file name such a reason names (its last such mention), empty when it names none.
QString KeptInFailedReason(const QString& keptFile);
QString KeptFileOfReason(const QString& reason);

// Registers tHistoryEvent's stream layout and "CompareHistoryEvents", "CompareHistoryMaint"
// (and the action classes). Later calls do nothing.
void registerHistoryClasses();
