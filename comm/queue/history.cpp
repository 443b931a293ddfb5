/*
 * Keeps the queue of communication events. One database table holds the pending events, another
 * the finished ones, and an in-memory list gives the order of the pending ones. A request becomes
 * one event per action, AddPendingEvent stores it, and StartPort hands the first one due on a free
 * port to the session starter; GetNextEvent then finds further work for the same machine.
 * UpdateEvent writes an event back or moves it to the finished table, depending on its status.
 * Callbacks and run-time options are not part of the stored record, so restoreOptions must follow
 * a read that needs them.
 */
#include "comm/queue/history.h"

#include "comm/queue/queue_support.h"
#include "comm/queue/send_all_event.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/send_all.h"
#include "core/model/tecr.h"
#include "core/model/tecr_fnct.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/ui/prompter.h"

#include <QFileInfo>

#include <algorithm>

KV_DEFINE_OBJECT(tHistoryEvent)

using queue::detail::readFailed;

namespace {

// The schedule ID of events that come from a menu request or a replaced action instead of a
// schedule.
const QString kUserSchedId = QStringLiteral("User");

// The history and both tables are made on first use, so their slots can be empty. `starter` is not
// owned: whoever sets it keeps it alive for as long as it is set.
struct HistoryGlobals
{
    std::unique_ptr<tHistory> history;
    std::unique_ptr<tHisEvFile> pending;
    std::unique_ptr<tHisEvFile> finished;
    // Taken around work on the pending table. The flag does not count nested holds, so a method
    // that holds it must not call one that takes it in Refuse mode, such as FindPendingEvent.
    BusyFlag busy{QStringLiteral("the communication queue")};
    SessionStarter* starter = nullptr;
    HistoryWindowFactory windowFactory;
};

HistoryGlobals& globals()
{
    // Allocated once and not deleted, so no destructor runs for it at program exit;
    // FreeGlobalHistory is what drops the history and closes the tables.
    static auto* const g = new HistoryGlobals;
    return *g;
}

// An event stores its action in an array, although SetActn puts exactly one into it.
std::unique_ptr<TArray> newEventActions(const TClass* elementClass)
{
    return std::make_unique<TArray>(elementClass, &CompareActns, 1, 1);
}

// Later calls get the file object already in `slot`, so all users of a table share one cursor.
tHisEvFile& openEventFile(std::unique_ptr<tHisEvFile>& slot, const char* tableName)
{
    if (slot == nullptr)
        slot = settings::OpenUnitObjectFile<tHisEvFile>(QByteArray(tableName));
    return *slot;
}

void closeEventFile(std::unique_ptr<tHisEvFile>& slot)
{
    settings::CloseUnitObjectFile(slot);
}

// Text that is not a number counts as 0: "000042" gives 42, "abc" gives 0.
qint64 idNumber(const QString& id)
{
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    return ok ? n : 0;
}

QString unreadableEventText(const QString& table, const QString& id, const QString& reason)
{
    return QStringLiteral("Event %1 in \"%2\" cannot be read: %3.\nIt is kept in \"%2\".").arg(id, table, reason);
}

} // namespace

// ---- tHistoryEvent ----

tHistoryEvent::tHistoryEvent() : m_actions(newEventActions(&tActn::StaticClass())) {}

// Takes the ID after the last pending one but does not reserve it: two events built before either
// is queued get the same ID, so each must go through AddPendingEvent before the next is built.
// Mode and ComPort both start as the port. Mode is what the queue selects by and becomes
// kHistoryMode when the event is closed, while ComPort goes on naming the port.
tHistoryEvent::tHistoryEvent(bool calendar, const QString& schedId, const QString& scriptId, const QString& machId,
                             const QString& comPort, const tActn& actn, EventCallback callback)
    : MachId(machId)
    , Created(base::clock().now())
    , HisEvId(EnsureGlobalHistory().NextPendingId())
    , Calendar(calendar)
    , SchedId(schedId)
    , ScriptId(scriptId)
    , Mode(comPort)
    , ComPort(comPort)
    , Callback(std::move(callback))
    , m_actions(newEventActions(&tActn::StaticClass()))
{
    // Needs MachId, set by the initializers above, to attach the copied action to the right
    // machine.
    SetActn(actn);
}

tHistoryEvent::~tHistoryEvent() = default;

// nullptr when the event holds no action, as after reading a record whose action was written as
// nil. The array counts from 1.
tActn* tHistoryEvent::Actn() const
{
    return m_actions->Count() > 0 ? m_actions->ItemsAs<tActn>(1) : nullptr;
}

// The new array is filled before it replaces the old one, so the event keeps its previous action
// when the copy throws.
void tHistoryEvent::SetActn(const tActn& actn)
{
    auto actions = newEventActions(&actn.ClassType());
    actions->AddOwned(CloneActn(actn, MachId));
    m_actions = std::move(actions);
}

// Appends `why` with the number of tries already told. Calls with "No answer", "No answer" and
// "Logon Failed" leave "No answer; Retry 1: the same; Retry 2: Logon Failed".
void tHistoryEvent::AddFailureReason(const QString& why)
{
    // The first failure says what went wrong; the retries' reasons follow it, numbered, so a
    // last "Logon Failed" never hides what failed first. A retry that failed as the try before
    // it says so in two words: the device and where it is set are told once.
    static const QString retry = QStringLiteral("; Retry ");
    static const QString same = QStringLiteral("the same");
    if (Reason.isEmpty()) {
        Reason = why;
        return;
    }
    // One piece per try, which holds as long as no reason contains the separator itself.
    const QStringList tries = Reason.split(retry);
    QString before = tries.first();
    // Finds the last reason that was spelled out. Each piece reads "n: text"; section drops only
    // what precedes the first ": ", so a reason with a colon of its own stays whole.
    for (const QString& told : tries.mid(1)) {
        const QString text = told.section(QStringLiteral(": "), 1);
        if (text != same)
            before = text;
    }
    Reason += retry + QString::number(tries.size()) + QStringLiteral(": ") + (why == before ? same : why);
}

namespace {

// Shared by the writer and the parser below. It ends with the quote that opens the file name,
// which is where KeptFileOfReason starts reading; with another wording, the file names in reasons
// already stored would not be found.
const QString kKeptAs = QStringLiteral("Not retried: the data read are kept in \"Failed\" as \"");

} // namespace

// Only the file's name goes into the text, not its folder.
QString KeptInFailedReason(const QString& keptFile)
{
    return kKeptAs + QFileInfo(keptFile).fileName() +
           QStringLiteral("\"; History imports them: select this event and press \"Import Kept\"");
}

// Searches from the end, so the latest mention wins when several tries are told. From a text
// ending in as "M1.dat"; and so on, it returns M1.dat. The result is empty when the phrase or the
// closing quote is missing or nothing stands between the quotes.
QString KeptFileOfReason(const QString& reason)
{
    const qsizetype at = reason.lastIndexOf(kKeptAs);
    if (at < 0)
        return {};
    const qsizetype from = at + kKeptAs.size();
    const qsizetype end = reason.indexOf(u'"', from);
    return end > from ? reason.mid(from, end - from) : QString();
}

// An event just read from a table has no callback until restoreOptions puts it back; without one
// this does nothing.
void tHistoryEvent::CallBack(EventResult result) const
{
    if (Callback)
        Callback(result);
}

// The clone carries the stored fields only, so the callback, the last retry time and the action's
// run-time options are copied by hand. Another field kept only in memory would have to be added
// here too.
std::unique_ptr<tHistoryEvent> tHistoryEvent::Copy() const
{
    std::unique_ptr<tHistoryEvent> copy = CloneAs(this);
    copy->Callback = Callback;
    copy->LastRetry = LastRetry;
    if (Actn() != nullptr && copy->Actn() != nullptr)
        copy->Actn()->RunOptions = Actn()->RunOptions;
    return copy;
}

// The order of the calls is the stored layout, and ReadHistoryEvent must follow it exactly. Reason
// is not part of it; WriteHistoryEventV1 adds that.
void WriteHistoryEvent(const tHistoryEvent& event, TObjectWriter& writer)
{
    writer.WriteString(base::toWin1252(event.HisEvId));
    writer.WriteString(base::toWin1252(event.MachId));
    writer.WriteString(base::toWin1252(event.Mode));
    writer.WriteBoolean(event.Calendar);
    writer.WriteString(base::toWin1252(event.SchedId));
    writer.WriteString(base::toWin1252(event.ScriptId));
    writer.WriteInteger(qint32(event.State));
    writer.WriteInteger(qint32(event.Success));
    writer.WriteInteger(event.DefRetryCount);
    writer.WriteInteger(event.InitRetryCount);
    writer.WriteFloat(Extended::fromDouble(dateTimeToDays(event.Created)));
    writer.WriteString(base::toWin1252(event.ComPort));
    // Written through a stream of its own first, so an action that cannot be written leaves a
    // well-formed (nil) record instead of half a record.
    TObjectStream nested;
    try {
        nested.WriteObject(&event.Actions());
    } catch (const std::exception&) {
        ui::prompter().error(QStringLiteral("could not write action"));
        writer.WriteNestedObject(nullptr);
        return;
    }
    // The bytes of the separate stream stand where a nested record would, so the reader treats
    // this and the nil record alike.
    writer.WriteBytes(nested.Data());
}

// Mirrors WriteHistoryEvent field by field. MachId has to be known before the actions are read,
// since an action's record does not carry its machine and attaches to the one named by the scope.
void ReadHistoryEvent(tHistoryEvent& event, TObjectReader& reader)
{
    event.HisEvId = base::fromWin1252(reader.ReadString());
    event.MachId = base::fromWin1252(reader.ReadString());
    event.Mode = base::fromWin1252(reader.ReadString());
    event.Calendar = reader.ReadBoolean();
    event.SchedId = base::fromWin1252(reader.ReadString());
    event.ScriptId = base::fromWin1252(reader.ReadString());
    event.State = THistoryStatus(reader.ReadInteger());
    event.Success = THistoryStatus(reader.ReadInteger());
    event.DefRetryCount = reader.ReadInteger();
    event.InitRetryCount = reader.ReadInteger();
    event.Created = dateTimeFromDays(reader.ReadFloat().toDouble());
    event.ComPort = base::fromWin1252(reader.ReadString());
    event.m_actions.reset();
    std::unique_ptr<TArray> actions;
    RefuseNestedActionList();
    {
        // The block ends the scope right after the read, which restores the previous machine ID
        // before the result is looked at.
        ActnMachineScope scope(event.MachId);
        actions = reader.ReadNestedAs<TArray>();
    }
    // A nil record becomes an empty array, so that Actn() can ask for its count and return
    // nullptr. An array of another class is refused because Actn() takes its elements to be
    // actions.
    if (actions == nullptr) {
        actions = newEventActions(&tActn::StaticClass());
    } else if (actions->ElementClass() == nullptr || !actions->ElementClass()->InheritsFrom(tActn::StaticClass())) {
        throw EInvalidObjectType();
    }
    event.m_actions = std::move(actions);
}

// The shared layout with Reason appended, so both layouts use the same code for the other fields.
void WriteHistoryEventV1(const tHistoryEvent& event, TObjectWriter& writer)
{
    WriteHistoryEvent(event, writer);
    writer.WriteString(base::toWin1252(event.Reason));
}

void ReadHistoryEventV1(tHistoryEvent& event, TObjectReader& reader)
{
    ReadHistoryEvent(event, reader);
    event.Reason = base::fromWin1252(reader.ReadString());
}

// Calls every pair equal, so it gives a list no order by content.
TCompareResult CompareHistoryEvents(const TObject*, const TObject*)
{
    return TCompareResult::Equal;
}

TCompareResult CompareHistoryMaint(const TObject*, const TObject*)
{
    return TCompareResult::Equal;
}

// Only the first call does the work. In the two lists below, the reader and the writer at the same
// position belong to the same layout and must stay in step.
void registerHistoryClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerActionClasses();
    RegisterCompareFunc(QByteArrayLiteral("CompareHistoryEvents"), &CompareHistoryEvents);
    RegisterCompareFunc(QByteArrayLiteral("CompareHistoryMaint"), &CompareHistoryMaint);
    RegisterStreamable<tHistoryEvent>({&ReadHistoryEvent, &ReadHistoryEventV1},
                                      {&WriteHistoryEvent, &WriteHistoryEventV1});
}

// ---- tHisEvFile ----

tHisEvFile::tHisEvFile(TObjectDatabase& database, const QByteArray& tableName)
    : TTextKeyObjectFile(database, tableName, tHistoryEvent::StaticClass(), kKeyField, kKeySize)
{
}

// The event's ID is its key in the table, so an event whose HisEvId is changed refers to another
// row.
QString tHisEvFile::KeyOf(const TObject& obj) const
{
    return static_cast<const tHistoryEvent&>(obj).HisEvId;
}

void tHisEvFile::SetKey(TObject& obj, const QString& key) const
{
    static_cast<tHistoryEvent&>(obj).HisEvId = key;
}

// Works from the keys alone, so records that cannot be read count too and their numbers are not
// given out again. An empty table gives -1, which makes the first number 0 for callers that add 1.
qint64 tHisEvFile::HighestNumber()
{
    qint64 highest = -1;
    for (const QString& key : StoredKeys())
        highest = std::max(highest, idNumber(key));
    return highest;
}

// Drops the sign and does not shorten long numbers: 42 at width 6 gives "000042", 1234567 stays as
// it is. Keys of equal width sort as text in the order of their numbers.
QString ZeroPad(qint64 number, int width)
{
    return QString::number(number < 0 ? -number : number).rightJustified(width, u'0');
}

// ---- starter and window hooks ----

SessionStarter::~SessionStarter() = default;

SessionStarter* sessionStarter()
{
    return globals().starter;
}

// Returns the starter set before, so a caller can put it back.
SessionStarter* setSessionStarter(SessionStarter* starter)
{
    return std::exchange(globals().starter, starter);
}

void setHistoryWindowFactory(HistoryWindowFactory factory)
{
    globals().windowFactory = std::move(factory);
}

// ---- globals ----

BusyFlag& HistoryFileBusy()
{
    return globals().busy;
}

// Does not create the history: nullptr before the first EnsureGlobalHistory and after
// FreeGlobalHistory.
tHistory* GlobalHistory()
{
    return globals().history.get();
}

// The pointer is set only once the constructor has returned, so nothing in tHistory's constructor
// may lead back here, or a second history would be built inside the first.
tHistory& EnsureGlobalHistory()
{
    HistoryGlobals& g = globals();
    if (g.history == nullptr)
        g.history = std::make_unique<tHistory>();
    return *g.history;
}

// The history goes before the tables it works on. A later EnsureGlobalHistory builds the list
// again from the pending table, and the callbacks and run-time options held until now are lost.
void FreeGlobalHistory()
{
    HistoryGlobals& g = globals();
    g.history.reset();
    closeEventFile(g.pending);
    closeEventFile(g.finished);
}

tHisEvFile& OpenPendingFile()
{
    return openEventFile(globals().pending, tHistory::kPendingTable);
}

tHisEvFile& OpenHistoryFile()
{
    return openEventFile(globals().finished, tHistory::kHistoryTable);
}

// ---- tHistory ----

tHistory::tHistory()
{
    {
        // The block releases the queue before the settings are read. Events already in the table
        // get entries without options and without a cached choice; choiceAt reads the choice when
        // it is first needed.
        BusyGuard busy(HistoryFileBusy());
        for (const QString& id : OpenPendingFile().StoredKeys())
            m_pending.push_back({id, nullptr, std::nullopt});
    }
    const auto ini = settings::OpenSettingsFile(QStringLiteral("History"));
    m_initRetry = ini->readInteger(QStringLiteral("InitRetry"), 1);
    m_defRetry = ini->readInteger(QStringLiteral("DefRetry"), 1);
    m_waitTime = ini->readInteger(QStringLiteral("WaitTime"), 30);
}

tHistory::~tHistory() = default;

// A copy of the IDs. The loops that update or close events walk such a copy because m_pending can
// shrink under them.
QStringList tHistory::PendingList() const
{
    QStringList ids;
    for (const PendingEntry& e : m_pending)
        ids.append(e.id);
    return ids;
}

// One past the last entry: "000042" after "000041", and "000001" for an empty list. This relies on
// the last entry having the highest number.
QString tHistory::NextPendingId() const
{
    return ZeroPad((m_pending.empty() ? 0 : idNumber(m_pending.back().id)) + 1, 6);
}

// The pointer leads into m_pending and is void once an entry is added or removed.
tHistory::PendingEntry* tHistory::entry(const QString& id)
{
    const auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingEntry& e) { return e.id == id; });
    return it != m_pending.end() ? &*it : nullptr;
}

// The fields StartPort and GetNextEvent pick by. Caching them spares reading every record on every
// look, but the cache must be renewed when a record changes, as UpdateEvent does.
tHistory::EventChoice tHistory::choiceOf(const tHistoryEvent& event)
{
    return {event.Mode, event.MachId, event.DefRetryCount};
}

// Reads the record the first time an entry is looked at and answers from the cache afterwards.
// `index` must be in range on entry. The result is void once the list changes.
const tHistory::EventChoice* tHistory::choiceAt(std::size_t index)
{
    if (!m_pending[index].choice) {
        const QString id = m_pending[index].id;
        const std::unique_ptr<tHistoryEvent> event = FindPendingEvent(id);
        // Reading may tell the user of a damaged record; the list is looked at again after it.
        if (event == nullptr || index >= m_pending.size() || m_pending[index].id != id)
            return nullptr;
        m_pending[index].choice = choiceOf(*event);
    }
    return &*m_pending[index].choice;
}

// Entries made from the table at start-up have no options; their events stay as they were read.
void tHistory::restoreOptions(tHistoryEvent& event)
{
    const PendingEntry* e = entry(event.HisEvId);
    if (e == nullptr || e->options == nullptr)
        return;
    event.Callback = e->options->Callback;
    event.LastRetry = e->options->LastRetry;
    if (event.Actn() != nullptr)
        event.Actn()->RunOptions = e->options->Options;
}

// Serves both tables and returns nullptr for a missing and an unreadable event alike. It takes no
// busy flag, so callers working on the pending table hold it themselves.
std::unique_ptr<tHistoryEvent> tHistory::readEvent(tHisEvFile& file, const QString& hisEvId, bool report)
{
    TCurrentObjectClearer clear(file);
    if (file.IsEmpty())
        return nullptr;
    QString reason;
    bool found = false;
    if (readFailed([&] { found = file.FindByKey(hisEvId); }, &reason)) {
        // Reported once per run: the queue looks at its events again and again.
        const QString key = base::fromWin1252(file.TableName()) + u'/' + hisEvId;
        // insert(...).second is true only the first time a key is seen. The table name in the key
        // keeps equal IDs of the two tables apart.
        if (report && m_reported.insert(key).second)
            WarnWhenReleased(unreadableEventText(base::fromWin1252(file.TableName()), hisEvId, reason));
        return nullptr;
    }
    if (!found)
        return nullptr;
    // The event as read, its action attached to the event's own machine.
    return file.TakeCurrentAs<tHistoryEvent>();
}

// Stores the event under the ID it already has. The list entry comes last, so when the table
// throws, the list does not name an event that was not stored.
void tHistory::AddPendingEvent(const tHistoryEvent& event)
{
    BusyGuard busy(HistoryFileBusy());
    auto options = std::make_unique<tEventOptions>();
    options->Callback = event.Callback;
    options->LastRetry = event.LastRetry;
    if (event.Actn() != nullptr)
        options->Options = event.Actn()->RunOptions;
    tHisEvFile& file = OpenPendingFile();
    TCurrentObjectClearer clear(file);
    file.SetCurrent(&event);
    file.Add();
    m_pending.push_back({event.HisEvId, std::move(options), choiceOf(event)});
}

// An event whose Success no longer keeps it pending goes to the finished table, and its HisEvId
// changes with that. This is settled before the flag is taken, because MoveToHistory sees to the
// flag on its own.
void tHistory::UpdateEvent(tHistoryEvent& event)
{
    if (!StaysPending(event.Success)) {
        MoveToHistory(event);
        return;
    }
    BusyGuard busy(HistoryFileBusy());
    tHisEvFile& file = OpenPendingFile();
    TCurrentObjectClearer clear(file);
    // An event whose row is gone is left alone; an update does not add it again.
    if (file.IsEmpty() || !file.FindByKey(event.HisEvId))
        return;
    file.SetCurrent(&event);
    file.Update();
    if (PendingEntry* e = entry(event.HisEvId); e != nullptr) {
        // The port or the retry count may have changed, and the queue picks by this cached copy.
        e->choice = choiceOf(event);
        if (e->options != nullptr)
            e->options->LastRetry = event.LastRetry;
    }
}

// The list entry goes first, so the event is not offered again even when its row cannot be read
// and stays behind. A missing entry or row is not an error.
void tHistory::RemovePendingEvent(const tHistoryEvent& event)
{
    BusyGuard busy(HistoryFileBusy(), BusyGuard::WhenHeld::GoOn);
    // An ID is queued once: the entries after it move up by one.
    if (const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                     [&](const PendingEntry& e) { return e.id == event.HisEvId; });
        it != m_pending.end())
        m_pending.erase(it);
    tHisEvFile& file = OpenPendingFile();
    TCurrentObjectClearer clear(file);
    if (file.IsEmpty())
        return;
    QString reason;
    bool found = false;
    if (readFailed([&] { found = file.FindByKey(event.HisEvId); }, &reason))
        found = false; // a record that cannot be read is not this event's any more
    if (found)
        file.Delete();
}

// Removal must come before the renumbering, as it looks the event up by its pending ID. The event
// then takes the next number of the finished table: "000042" when the highest is 41, "000000" when
// the table is empty. The caller's object keeps the new ID.
void tHistory::MoveToHistory(tHistoryEvent& event)
{
    RemovePendingEvent(event);
    tHisEvFile& file = OpenHistoryFile();
    TCurrentObjectClearer clear(file);
    event.HisEvId = ZeroPad(file.HighestNumber() + 1, 6);
    file.SetCurrent(&event);
    file.Add();
}

// The old ID is saved because the event is renumbered for the pending table. The event is added
// there before its finished record is deleted, so a failure in between does not lose it.
void tHistory::MoveToPending(tHistoryEvent& event)
{
    const QString oldId = event.HisEvId;
    {
        tHisEvFile& pending = OpenPendingFile();
        event.HisEvId = ZeroPad(pending.HighestNumber() + 1, 6);
    }
    AddPendingEvent(event);
    (void)DeleteHistoryEvent(oldId);
}

// Builds a new object on each call, without callback or run-time options. EQueueBusy when the flag
// is already held.
std::unique_ptr<tHistoryEvent> tHistory::FindPendingEvent(const QString& hisEvId)
{
    BusyGuard busy(HistoryFileBusy());
    return readEvent(OpenPendingFile(), hisEvId, true);
}

std::unique_ptr<tHistoryEvent> tHistory::FindHistoryEvent(const QString& hisEvId)
{
    return readEvent(OpenHistoryFile(), hisEvId, true);
}

// A record that cannot be read is deleted as well: the lookup then fails, but the stored keys
// still tell whether the ID exists. False when there is no such event.
bool tHistory::DeleteHistoryEvent(const QString& hisEvId)
{
    tHisEvFile& file = OpenHistoryFile();
    TCurrentObjectClearer clear(file);
    if (file.IsEmpty())
        return false;
    QString reason;
    bool found = false;
    if (readFailed([&] { found = file.FindByKey(hisEvId); }, &reason))
        found = file.StoredKeys().contains(hisEvId);
    if (!found)
        return false;
    file.Delete();
    return true;
}

// Uses readEvent directly, since FindPendingEvent would take the flag that is held here and raise
// EQueueBusy. Entries without a row are left out by the key check, because readEvent returns
// nullptr for them too.
QStringList tHistory::UnreadablePendingIds()
{
    BusyGuard busy(HistoryFileBusy());
    tHisEvFile& file = OpenPendingFile();
    const QStringList stored = file.StoredKeys();
    QStringList ids;
    for (const PendingEntry& e : m_pending) {
        if (stored.contains(e.id) && readEvent(file, e.id, true) == nullptr)
            ids.append(e.id);
    }
    return ids;
}

// Acts only when reading the record fails. If the lookup works, whether or not it finds the ID,
// nothing is deleted and the result is false.
bool tHistory::DeleteUnreadablePendingEvent(const QString& hisEvId)
{
    BusyGuard busy(HistoryFileBusy());
    tHisEvFile& file = OpenPendingFile();
    TCurrentObjectClearer clear(file);
    if (file.IsEmpty())
        return false;
    QString reason;
    bool found = false;
    if (!readFailed([&] { found = file.FindByKey(hisEvId); }, &reason))
        return false;
    // The cursor stands on the row that could not be read.
    file.Delete();
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const PendingEntry& e) { return e.id == hisEvId; }),
                    m_pending.end());
    return true;
}

QStringList tHistory::HistoryIds()
{
    return OpenHistoryFile().StoredKeys();
}

namespace {

// Deletes every row, also those whose object cannot be read (Delete takes the row under the
// cursor whether or not its object was read).
void emptyEventFile(tHisEvFile& file)
{
    while (!file.IsEmpty()) {
        // A row that cannot be read leaves the cursor on it; it goes like any other.
        QString reason;
        (void)readFailed([&] { file.First(); }, &reason);
        file.Delete();
    }
}

} // namespace

// Both tables and the list are emptied under one hold of the flag. m_reported is cleared because
// numbers start again, and an unreadable event under a reused ID must be reported anew.
void tHistory::ClearAllEvents()
{
    BusyGuard busy(HistoryFileBusy());
    emptyEventFile(OpenPendingFile());
    emptyEventFile(OpenHistoryFile());
    m_pending.clear();
    m_reported.clear();
    for (const QString& id : OpenPendingFile().StoredKeys())
        m_pending.push_back({id, nullptr, std::nullopt});
}

// ---- running the queue ----

void tHistory::StartPort(const QString& port)
{
    if (IsPortBusy(port) || m_pending.empty())
        return;
    // Set before anything is read or shown, so a call for the same port that arrives meanwhile
    // turns back at the check above.
    SetPortBusy(port, true);
    // Whatever happens below, a port that started no session is free again.
    bool started = false;
    // Refers to `started` instead of copying it, so its value on leaving the function counts, by a
    // return or an exception. When it is true the port stays busy for the session.
    struct FreeUnlessStarted
    {
        tHistory& history;
        const QString& port;
        const bool& started;
        ~FreeUnlessStarted()
        {
            if (!started)
                history.SetPortBusy(port, false);
        }
    } freeUnlessStarted{*this, port, started};

    // Events deferred less often go first. Round -1 takes counts up to -1, round 0 adds those with
    // 0, and so on: an event with a count of 1 gets its turn only after the whole list was
    // searched for lower counts.
    for (int round = -1; round <= m_defRetry; ++round) {
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            const EventChoice* choice = choiceAt(i);
            if (choice == nullptr || choice->port != port || choice->defRetryCount > round)
                continue;
            // The cached choice only preselects. The record is read in full and checked again
            // before a session gets it.
            std::unique_ptr<tHistoryEvent> event = FindPendingEvent(m_pending[i].id);
            if (event == nullptr || event->Mode != port || event->DefRetryCount > round)
                continue;
            const std::unique_ptr<tMachine> machine = FindMachine(event->MachId);
            if (machine == nullptr) {
                ui::prompter().information(QStringLiteral("Machine %1 does not exist").arg(event->MachId));
                return;
            }
            restoreOptions(*event);
            SessionStarter* starter = sessionStarter();
            if (starter == nullptr)
                return;
            starter->startSession(*machine, *event);
            // Set after the call has returned, so a session that throws while starting leaves the
            // port free.
            started = true;
            return;
        }
    }
}

// Replaces `event` with the next pending event of the same machine; on false `event` is unchanged.
// Events deferred more often are passed over: while the current one has a count of 0, one with 1
// has to wait.
bool tHistory::GetNextEvent(std::unique_ptr<tHistoryEvent>& event)
{
    if (m_pending.empty() || event == nullptr)
        return false;
    const auto at = std::find_if(m_pending.begin(), m_pending.end(),
                                 [&](const PendingEntry& e) { return e.id == event->HisEvId; });
    // The search starts behind the current event: at index 2 when it is the second of three. If it
    // is the last entry or not in the list any more, the search starts at 0.
    const std::size_t start =
        (at == m_pending.end() || at + 1 == m_pending.end()) ? 0 : std::size_t(at - m_pending.begin()) + 1;
    for (std::size_t i = start; i < m_pending.size(); ++i) {
        const EventChoice* choice = choiceAt(i);
        if (choice == nullptr || choice->machineId != event->MachId ||
            choice->defRetryCount > event->DefRetryCount)
            continue;
        std::unique_ptr<tHistoryEvent> next = FindPendingEvent(m_pending[i].id);
        if (next == nullptr || next->MachId != event->MachId || next->DefRetryCount > event->DefRetryCount)
            continue;
        // The next event has to run on the port already in use; one that waits on another port
        // ends the search.
        if (next->Mode != event->ComPort)
            return false;
        SetPortEvent(next->Mode, next->HisEvId);
        restoreOptions(*next);
        event = std::move(next);
        return true;
    }
    return false;
}

// Notes the failure on the machine's waiting events and gives each an immediate retry, a deferred
// one, or a final failure. Returns those that failed for good. Unreadable events and those marked
// Active are left as they are.
std::vector<std::unique_ptr<tHistoryEvent>> tHistory::RetryMachineEventsLater(const QString& machineId,
                                                                             const QString& why)
{
    std::vector<std::unique_ptr<tHistoryEvent>> closed;
    if (m_pending.empty())
        return closed;
    queue::detail::ProgressWindow progress(QStringLiteral("History List to Retry Later"));
    const QStringList ids = PendingList();
    const qsizetype n = ids.size();
    // Goes backwards through the copied IDs while the progress rises: with 4 events, i = 3 shows
    // 25 and i = 0 shows 100.
    for (qsizetype i = n - 1; i >= 0; --i) {
        progress.setPercent(int((n - i) * 100 / n));
        std::unique_ptr<tHistoryEvent> event = FindPendingEvent(ids[i]);
        if (event == nullptr)
            continue;
        // Needed for the callback below, and also because UpdateEvent copies LastRetry back to the
        // list entry: without this the time remembered there would be overwritten.
        restoreOptions(*event);
        if (event->MachId != machineId || event->Success == THistoryStatus::Active)
            continue;
        event->AddFailureReason(why);
        // With m_initRetry 3, a count of 0 becomes 1, then 2; at 2 the test 2 < 2 fails and a
        // deferred retry is considered. With both limits at their default of 1 and both counts at
        // 0, each test is 0 < 0 and the event fails at once.
        if (event->InitRetryCount < m_initRetry - 1) {
            ++event->InitRetryCount;
            event->Success = THistoryStatus::Retry;
            UpdateEvent(*event);
        } else if (event->DefRetryCount < m_defRetry - 1) {
            event->LastRetry = base::clock().now();
            // Opens a new series of immediate retries: even with m_initRetry 1 the test above then
            // reads -1 < 0 and holds. The higher DefRetryCount puts the event behind less deferred
            // ones in StartPort.
            event->InitRetryCount = -1;
            ++event->DefRetryCount;
            event->Success = THistoryStatus::Retry;
            UpdateEvent(*event);
        } else {
            event->Success = THistoryStatus::Failed;
            // Takes the event off its port, so searches by Mode no longer match it. Set before
            // UpdateEvent so that the stored record says the same.
            event->Mode = QString::fromLatin1(kHistoryMode);
            UpdateEvent(*event);
            // Comes after UpdateEvent, which has stored the outcome and released the flag, so the
            // callback finds the queue up to date.
            event->CallBack(EventResult::Failed);
            closed.push_back(std::move(event));
        }
    }
    return closed;
}

// The common part of the two cancel methods. It skips unreadable events and those marked Active,
// and returns the ones it closed. The callback is told Failed whatever `success` is, so a
// cancelled event counts as failed for whoever waits on it.
std::vector<std::unique_ptr<tHistoryEvent>> tHistory::closeMachineEvents(const QString& machineId,
                                                                         THistoryStatus success, bool fromLast,
                                                                         const QString& progressCaption,
                                                                         const QString& why)
{
    std::vector<std::unique_ptr<tHistoryEvent>> closed;
    queue::detail::ProgressWindow progress(progressCaption);
    const QStringList ids = PendingList();
    const qsizetype n = ids.size();
    for (qsizetype step = 0; step < n; ++step) {
        progress.setPercent(int((step + 1) * 100 / n));
        // `step` always counts up, for the progress; with n = 3 and fromLast the indexes are 2, 1,
        // 0.
        const QString& id = ids[fromLast ? n - 1 - step : step];
        std::unique_ptr<tHistoryEvent> event = FindPendingEvent(id);
        if (event == nullptr)
            continue;
        restoreOptions(*event);
        if (event->MachId != machineId || event->Success == THistoryStatus::Active)
            continue;
        event->Success = success;
        event->Mode = QString::fromLatin1(kHistoryMode);
        // Without this check an empty text would be added as a further, blank retry.
        if (!why.isEmpty())
            event->AddFailureReason(why);
        UpdateEvent(*event);
        event->CallBack(EventResult::Failed);
        closed.push_back(std::move(event));
    }
    return closed;
}

// Works from the last event to the first and adds no reason.
std::vector<std::unique_ptr<tHistoryEvent>> tHistory::CancelMachineEvents(const QString& machineId)
{
    return closeMachineEvents(machineId, THistoryStatus::UserCancel, true, QStringLiteral("Cancelling History List"),
                              {});
}

// Covers the events of one machine, not the whole queue. Works from first to last and adds `why`
// to each event it closes.
std::vector<std::unique_ptr<tHistoryEvent>> tHistory::CancelAllEvents(const QString& machineId, const QString& why)
{
    return closeMachineEvents(machineId, THistoryStatus::UserCancel, false, QStringLiteral("Failing History List"),
                              why);
}

// Unlike the cancel methods this covers every machine, includes events marked Active and calls no
// callback.
void tHistory::FailAllPending()
{
    const QStringList ids = PendingList();
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        std::unique_ptr<tHistoryEvent> event = FindPendingEvent(ids[i]);
        if (event == nullptr)
            continue; // reported; it stays in "Pending"
        event->Success = THistoryStatus::Failed;
        event->Mode = QString::fromLatin1(kHistoryMode);
        event->AddFailureReason(QStringLiteral("The program ended before the event was done"));
        UpdateEvent(*event);
    }
}

// ---- requests of the menus ----

void tHistory::queueEvents(const tMachine& machine, std::vector<std::unique_ptr<tActn>> actions,
                           const QString& eventName, const QString& progressCaption)
{
    // Also returns before StartPort, so a choice the user cancelled starts nothing.
    if (actions.empty())
        return;
    {
        // The block ends before StartPort, which closes the progress window before a session
        // begins.
        std::unique_ptr<queue::detail::ProgressWindow> progress;
        if (!progressCaption.isEmpty())
            progress = std::make_unique<queue::detail::ProgressWindow>(progressCaption);
        const std::size_t n = actions.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Built and queued in the same pass, so the next event finds this one's ID as the last
            // in the list and takes the number after it.
            const tHistoryEvent event(false, kUserSchedId, eventName, machine.MachineId(), machine.CommPort(),
                                      *actions[i], {});
            AddPendingEvent(event);
            if (progress != nullptr)
                progress->setPercent(int((i + 1) * 100 / n));
        }
    }
    StartPort(machine.CommPort());
}

namespace {

// Makes one action per name, in the order of `names`. A name the model gives no program for is
// skipped, so there can be fewer actions than names. SetPrg copies the program, which is why `prg`
// may end with each pass.
template <class Actn>
std::vector<std::unique_ptr<tActn>> programActions(const tMachine& machine, const QStringList& names)
{
    std::vector<std::unique_ptr<tActn>> actions;
    const tEcr* ecr = machine.Ecr();
    if (ecr == nullptr)
        return actions;
    for (const QString& name : names) {
        const std::unique_ptr<tEcrPrg> prg = ecr->ClonePrgByName(name);
        if (prg == nullptr)
            continue;
        auto actn = tActn::Create<Actn>(&machine, *ecr);
        actn->SetPrg(prg.get());
        actions.push_back(std::move(actn));
    }
    return actions;
}

// A cancelled dialog or a machine without a model gives an empty list, which queueEvents ignores.
template <class Actn>
std::vector<std::unique_ptr<tActn>> chosenActions(const tMachine& machine, ModelChooser::ProgramList list)
{
    std::vector<std::unique_ptr<tActn>> actions;
    const tEcr* ecr = machine.Ecr();
    if (ecr == nullptr)
        return actions;
    auto chosen = ecr->SelectPrgs(list);
    if (!chosen)
        return actions;
    for (const tEcr::SelectedPrg& pick : *chosen) {
        if (pick.program == nullptr)
            continue;
        auto actn = tActn::Create<Actn>(&machine, *ecr);
        actn->SetPrg(pick.program.get());
        actions.push_back(std::move(actn));
    }
    return actions;
}

// The single-choice form of chosenActions: the result holds one action or none.
template <class Actn>
std::vector<std::unique_ptr<tActn>> oneChosenAction(const tMachine& machine, ModelChooser::ProgramList list)
{
    std::vector<std::unique_ptr<tActn>> actions;
    const tEcr* ecr = machine.Ecr();
    if (ecr == nullptr)
        return actions;
    const std::unique_ptr<tEcrPrg> prg = ecr->SelectAPrg(list);
    if (prg == nullptr)
        return actions;
    auto actn = tActn::Create<Actn>(&machine, *ecr);
    actn->SetPrg(prg.get());
    actions.push_back(std::move(actn));
    return actions;
}

// Whether the user still wants a send of `prg` they chose: a table with no rows would clear the
// register's own, so that is asked first, "No" the default.
bool sendConfirmed(const tEcrPrg& prg)
{
    // A table with rows passes without a question. For an empty one, any answer other than Yes
    // drops the send.
    return !HoldsNoRows(prg) || ui::prompter().message(ui::MessageKind::Confirmation, EmptySendQuestion(prg),
                                                       ui::Button::Yes | ui::Button::No,
                                                       ui::Button::No) == ui::Button::Yes;
}

// The sends the user chose, less those of empty tables they did not confirm.
std::vector<std::unique_ptr<tActn>> confirmedSends(std::vector<std::unique_ptr<tActn>> actions)
{
    // Asks once for each empty table. Actions that are not sends, or have no program, are kept
    // without asking.
    std::erase_if(actions, [](const std::unique_ptr<tActn>& actn) {
        const auto* send = dynamic_cast<const tActnPrgSnd*>(actn.get());
        return send != nullptr && send->Prg() != nullptr && !sendConfirmed(*send->Prg());
    });
    return actions;
}

} // namespace

void tHistory::SendAllPrg(const tMachine& machine)
{
    // Stays empty for a machine without a model, and nothing is queued then.
    QStringList names;
    if (machine.Ecr() != nullptr)
        machine.Ecr()->PrgsToSendAll(names);
    queueEvents(machine, programActions<tActnPrgSnd>(machine, names), QString::fromLatin1(kSendAllEvent),
                QStringLiteral("Getting Program List"));
}

void tHistory::SaveAllPrg(const tMachine& machine)
{
    QStringList names;
    if (machine.Ecr() != nullptr)
        machine.Ecr()->PrgsToSave(names);
    queueEvents(machine, programActions<tActnPrgRec>(machine, names), QStringLiteral("Save All"),
                QStringLiteral("Getting Program List"));
}

void tHistory::SendSelectedPrgs(const tMachine& machine)
{
    // The questions about empty tables come before the first event is queued, so a refused table
    // does not enter the queue.
    queueEvents(machine, confirmedSends(chosenActions<tActnPrgSnd>(machine, ModelChooser::ProgramList::ToSend)),
                QStringLiteral("Send Programs"), {});
}

void tHistory::SaveSelectedPrgs(const tMachine& machine)
{
    queueEvents(machine, chosenActions<tActnPrgRec>(machine, ModelChooser::ProgramList::ToSave),
                QStringLiteral("Save Programs"), {});
}

void tHistory::SendAPrg(const tMachine& machine)
{
    queueEvents(machine, confirmedSends(oneChosenAction<tActnPrgSnd>(machine, ModelChooser::ProgramList::ToSend)),
                QStringLiteral("Send a Prog"), {});
}

void tHistory::SaveAPrg(const tMachine& machine)
{
    queueEvents(machine, oneChosenAction<tActnPrgRec>(machine, ModelChooser::ProgramList::ToSave),
                QStringLiteral("Save a Prog"), {});
}

void tHistory::PromptedPoll(const tMachine& machine)
{
    if (machine.Ecr() == nullptr)
        return;
    // Still nullptr after SelectActn when the user cancels; the list stays empty and nothing is
    // queued.
    std::unique_ptr<tActn> actn;
    tActn::SelectActn(&machine, actn, *machine.Ecr());
    std::vector<std::unique_ptr<tActn>> actions;
    if (actn != nullptr)
        actions.push_back(std::move(actn));
    queueEvents(machine, std::move(actions), QStringLiteral("Prompted"), {});
}

// Offers another action of the same kind as the event's: a send, a receive or a report. `done`
// gets the new action, or nullptr on a cancel, a refused empty table, a missing model or an action
// of another kind. It may be called after this method has returned.
void tHistory::OfferAnotherActn(const tHistoryEvent& event, const tMachine& machine,
                                std::function<void(std::unique_ptr<tActn>)> done)
{
    if (event.Actn() == nullptr || machine.Ecr() == nullptr)
        return done(nullptr);
    const QByteArray& kind = event.Actn()->ClassName();
    // The answer may come after the session that asked has ended: it works on a copy of its own.
    const std::shared_ptr<const tMachine> owner(CloneAs<tMachine>(&machine));
    const tEcr& ecr = *owner->Ecr();
    if (kind == tActnPrgSnd::StaticClass().Name() || kind == tActnPrgRec::StaticClass().Name()) {
        const bool send = kind == tActnPrgSnd::StaticClass().Name();
        const auto list = send ? ModelChooser::ProgramList::ToSend : ModelChooser::ProgramList::ToSave;
        QStringList names;
        ecr.PrgsForList(list, names);
        // The answer captures `owner` and `done` by value but neither `event` nor `machine`, which
        // may be gone when it comes.
        modelChooser().offerProgram(list, names, [owner, send, done](const std::optional<QString>& name) {
            const std::unique_ptr<tEcrPrg> prg = name ? owner->Ecr()->ClonePrgByName(*name) : nullptr;
            if (prg == nullptr || (send && !sendConfirmed(*prg)))
                return done(nullptr);
            auto actn = send ? std::unique_ptr<tActnWithPrg>(tActn::Create<tActnPrgSnd>(owner.get(), *owner->Ecr()))
                             : std::unique_ptr<tActnWithPrg>(tActn::Create<tActnPrgRec>(owner.get(), *owner->Ecr()));
            actn->SetPrg(prg.get());
            done(std::move(actn));
        });
        return;
    }
    if (kind != tActnRpt::StaticClass().Name())
        return done(nullptr);
    QStringList names;
    ecr.MakeRptLstBx(names);
    modelChooser().offerReport(names, [owner, done](const std::optional<QString>& name) {
        // Kept by the option form's answer, which outlives this call.
        const std::shared_ptr<tEcrRpt> rpt(name ? owner->Ecr()->CloneRptByName(*name) : nullptr);
        if (rpt == nullptr)
            return done(nullptr);
        // The second question: the action is made only after the options are accepted, so it
        // copies the report with the options as set.
        rpt->MntRptOptsThen([owner, rpt, done](bool accepted) {
            if (!accepted)
                return done(nullptr);
            auto actn = tActn::Create<tActnRpt>(owner.get(), *owner->Ecr());
            actn->SetRpt(rpt.get());
            done(std::move(actn));
        });
    });
}

// Queues `actn` as a new event that keeps the ScriptId but has its own ID, the user's schedule ID
// and no callback. The row of the old event is not touched here. On false, `event` still holds the
// old one.
bool tHistory::ReplaceEventActn(std::unique_ptr<tHistoryEvent>& event, const tMachine& machine, const tActn& actn)
{
    if (event == nullptr)
        return false;
    const tHistoryEvent replacement(false, kUserSchedId, event->ScriptId, machine.MachineId(), machine.CommPort(),
                                    actn, {});
    AddPendingEvent(replacement);
    // Hands the caller the event as stored; restoreOptions then adds the run-time options, which
    // the record lacks.
    std::unique_ptr<tHistoryEvent> stored = FindPendingEvent(replacement.HisEvId);
    if (stored == nullptr)
        return false;
    restoreOptions(*stored);
    event = std::move(stored);
    return true;
}

// ---- ports ----

tHisMaint& tHistory::portRecord(const QString& port)
{
    // Finds the port's record or adds one. Records are held by pointer, so a reference stays good
    // while others are added, until dropPortIfIdle removes that record.
    for (const auto& record : m_ports) {
        if (record->Port == port)
            return *record;
    }
    m_ports.push_back(std::make_unique<tHisMaint>());
    m_ports.back()->Port = port;
    return *m_ports.back();
}

// Looks only and adds nothing. IsPortBusy takes a port without a record as free.
const tHisMaint* tHistory::PortRecord(const QString& port) const
{
    for (const auto& record : m_ports) {
        if (record->Port == port)
            return record.get();
    }
    return nullptr;
}

void tHistory::dropPortIfIdle(const QString& port)
{
    // A record stays while its port is busy or has a window. Dropping it also forgets
    // CurrentEventId.
    m_ports.erase(std::remove_if(m_ports.begin(), m_ports.end(),
                                 [&](const std::unique_ptr<tHisMaint>& r) {
                                     return r->Port == port && !r->Busy && r->Window.isNull();
                                 }),
                  m_ports.end());
}

bool tHistory::AnyPortBusy() const
{
    return std::any_of(m_ports.begin(), m_ports.end(),
                       [](const std::unique_ptr<tHisMaint>& record) { return record->Busy; });
}

bool tHistory::IsPortBusy(const QString& port) const
{
    const tHisMaint* record = PortRecord(port);
    return record != nullptr && record->Busy;
}

void tHistory::SetPortBusy(const QString& port, bool busy)
{
    // Freeing a port can delete its record in the next call, so references to it must not be used
    // afterwards.
    portRecord(port).Busy = busy;
    dropPortIfIdle(port);
}

void tHistory::SetPortEvent(const QString& port, const QString& hisEvId)
{
    portRecord(port).CurrentEventId = hisEvId;
}

// -1 when the port has no record. The index shifts when an earlier record is dropped, so it should
// not be kept.
int tHistory::PortIndex(const QString& port) const
{
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        if (m_ports[i]->Port == port)
            return int(i);
    }
    return -1;
}

void tHistory::ShowHistory(const QString& port)
{
    tHisMaint& record = portRecord(port);
    // A port has one window at most: an open one is raised instead of making another.
    if (!record.Window.isNull()) {
        record.Window->raise();
        return;
    }
    const HistoryWindowFactory& factory = globals().windowFactory;
    if (!factory)
        return;
    record.Window = factory(port);
    if (!record.Window.isNull())
        record.Window->show();
}

void tHistory::HistoryWindowClosed(const QString& port)
{
    // Checked first, since portRecord would add a record for an unknown port.
    if (PortRecord(port) == nullptr)
        return;
    portRecord(port).Window.clear();
    dropPortIfIdle(port);
}

// The readable pending events whose Mode is `port`, in queue order and with their run-time
// options.
std::vector<std::unique_ptr<tHistoryEvent>> tHistory::ListPortEvents(const QString& port)
{
    std::vector<std::unique_ptr<tHistoryEvent>> events;
    for (const QString& id : PendingList()) {
        std::unique_ptr<tHistoryEvent> event = FindPendingEvent(id);
        if (event == nullptr || event->Mode != port)
            continue;
        restoreOptions(*event);
        events.push_back(std::move(event));
    }
    return events;
}

// The Mode values of the readable pending events, each once, in the order they first appear in the
// queue.
QStringList tHistory::ListPorts()
{
    QStringList ports;
    for (const QString& id : PendingList()) {
        const std::unique_ptr<tHistoryEvent> event = FindPendingEvent(id);
        if (event != nullptr && !ports.contains(event->Mode))
            ports.append(event->Mode);
    }
    return ports;
}
