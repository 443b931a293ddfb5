/*
 * Stores schedules in an object table, checks their events against the stored machines and
 * scripts, and runs single events. The Write and Read functions define the stored layout, and
 * look-ups hand out clones, so a change reaches the table only through AddSchedule,
 * ReplaceSchedule or the repair in LoadAllSchedules. tSchEvent::Execute queues a script's steps
 * and returns; each step reports to EventDone, which combines the results until finish tells the
 * callback. The open file and its busy flag are shared by the whole process.
 */
#include "shell/schedule/schedule.h"

#include "comm/queue/actions.h"
#include "comm/queue/queue_support.h"
#include "comm/queue/scripts.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/time_of_day.h"
#include "core/settings/databases.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "platform/base/codepage.h"
#include "platform/base/locale_profile.h"
#include "shell/schedule/schedule_notice.h"

#include <QTime>

#include <cmath>

KV_DEFINE_OBJECT(tSchEvent)
KV_DEFINE_OBJECT(tSchedule)

using queue::detail::readFailed;

namespace {

struct ScheduleGlobals
{
    std::unique_ptr<tSchedFile> file;
    BusyFlag busy{QStringLiteral("the schedule list")};
};

ScheduleGlobals& globals()
{
    // Never destroyed, so the end of the program does not close the file by itself; CloseSchedFile
    // has to be called while the object database is still there.
    static auto* const g = new ScheduleGlobals;
    return *g;
}

TCompareResult CompareSchEvent(const TObject*, const TObject*)
{
    // Every pair is equal, so the array keeps the order the events were added in.
    return TCompareResult::Equal;
}

// What a look-up of an event's machine or script found.
enum class Presence { Present, Gone, Unreadable };

Presence machinePresence(const QString& machineId, QString* reason)
{
    std::unique_ptr<tMachine> machine;
    // A failed read must stay apart from Gone: LoadAllSchedules drops an event for Gone but keeps
    // it for Unreadable.
    if (readFailed([&] { machine = FindMachine(machineId); }, reason))
        return Presence::Unreadable;
    return machine != nullptr ? Presence::Present : Presence::Gone;
}

// FindScript tells the user itself about a script that cannot be read; the key column says
// whether it is still stored.
Presence scriptPresence(const QString& machineId, const QString& scrptId, QString* reason)
{
    // The machine has to be set first, because FindScript is given only the script's ID.
    SetScrptMachineId(machineId);
    if (FindScript(scrptId) != nullptr)
        return Presence::Present;
    BusyGuard busy(ScriptFileBusy());
    if (OpenScriptFile().StoredKeys().contains(scrptId)) {
        *reason = QStringLiteral("script %1 cannot be read").arg(scrptId);
        return Presence::Unreadable;
    }
    return Presence::Gone;
}

// Whether the event still names a stored machine and script: false only when one of them is known
// to be gone. One that cannot be read keeps the event and is noted in `unreadable`.
bool eventStillValid(const tSchedule& schedule, const tSchEvent& event,
                     std::vector<UnreadableSchedule>& unreadable)
{
    if (event.MachId.isEmpty())
        return false;
    QString reason;
    Presence presence = machinePresence(event.MachId, &reason);
    // The script is looked up only under a machine that was found; otherwise the machine's own
    // result decides. Each unreadable event adds its own entry, so one schedule can be listed
    // several times.
    if (presence == Presence::Present)
        presence = scriptPresence(event.MachId, event.ScrptId, &reason);
    if (presence == Presence::Unreadable) {
        unreadable.push_back({schedule.ScheduleId, reason});
        return true;
    }
    return presence == Presence::Present;
}

} // namespace

// ---- tSchStatus ----

QString SchedStatusText(quint8 status)
{
    // The top bit is masked off: 0x82 reads as 2, "Successfull", while 0x85 reads as 5 and falls
    // to the default.
    switch (status & 0x7F) {
    case 0:
        return QStringLiteral("Pending");
    case 1:
        return QStringLiteral("In Process");
    case 2:
        return QStringLiteral("Successfull");
    case 3:
        return QStringLiteral("Partial");
    case 4:
        return QStringLiteral("Failed");
    default:
        return QStringLiteral("UNDEFINED");
    }
}

// ---- tSchEvent ----

tSchEvent::tSchEvent() : m_self(std::make_shared<tSchEvent*>(this)) {}

tSchEvent::~tSchEvent()
{
    *m_self = nullptr;
}

double tSchEvent::PollTime() const
{
    return m_pollTime - std::trunc(m_pollTime);
}

void tSchEvent::SetPollTime(double days)
{
    // Whole days and the sign are both dropped: 37161.25 and -1.25 each give 0.25. In this date
    // format the fraction counts forward from midnight even when the day number is negative, hence
    // the absolute value.
    if (days != m_pollTime)
        m_pollTime = std::fabs(days - std::trunc(days));
}

QTime tSchEvent::PollTimeOfDay() const
{
    return timeFromDays(PollTime());
}

void tSchEvent::SetPollTimeOfDay(const QTime& time)
{
    SetPollTime(dateTimeToDays(time));
}

QString tSchEvent::DisplayText() const
{
    const QString stamp = DateTimeStamp(NextRun);
    // The stamp is cut by position, as four digits of year and then two each for month, day, hour,
    // minute and second: 20010927140500 becomes "2001/09/27  14:05:00".
    const QString moment = stamp.left(4) + u'/' + stamp.mid(4, 2) + u'/' + stamp.mid(6, 2) +
                           QStringLiteral("  ") + stamp.mid(8, 2) + u':' + stamp.mid(10, 2) + u':' +
                           stamp.mid(12, 2);
    return moment + QStringLiteral("   ") + MachId + QStringLiteral("  ") + ScrptId + QStringLiteral("  ") +
           SchedStatusText(Status);
}

QString tSchEvent::SortKey() const
{
    // Padding does not shorten: an ID longer than 20 characters stays whole and pushes the later
    // columns to the right.
    return MachId.leftJustified(20) + u' ' + ScrptId.leftJustified(20) + u' ' +
           base::localeProfile().timeText(PollTimeOfDay());
}

void tSchEvent::Execute(bool autoReport, bool autoExport, Callback callback, bool appendToFile,
                        const QString& exportFile, bool calendar, const QString& schedId)
{
    // Stored before the first check, so that a start that fails below still reaches the callback
    // through finish. The port is cleared for the same reason: a failed start must not show the
    // port of an earlier one.
    m_callback = std::move(callback);
    CommPort.clear();
    std::unique_ptr<tMachine> machine;
    QString reason;
    if (readFailed([&] { machine = FindMachine(MachId); }, &reason)) {
        ShowScheduleNotice(QStringLiteral("Machine %1 cannot be read: %2").arg(MachId, reason));
        finish(tSchStatus::Failed);
        return;
    }
    if (machine == nullptr) {
        ShowScheduleNotice(QStringLiteral("Machine ") + MachId + QStringLiteral(" does not exist"));
        finish(tSchStatus::Failed);
        return;
    }
    CommPort = machine->CommPort();
    // A script found by an earlier start is used again, so later edits to the stored script do not
    // change this event.
    if (m_script == nullptr) {
        SetScrptMachineId(machine->MachineId());
        m_script = FindScript(ScrptId);
    }
    if (m_script == nullptr) {
        // Deleted since the schedule was read (or unreadable, which FindScript has said): a
        // missing script runs nothing.
        ShowScheduleNotice(QStringLiteral("Script ") + ScrptId + QStringLiteral(" does not exist"));
        finish(tSchStatus::Failed);
        return;
    }
    if (Status == tSchStatus::Pending)
        Status = tSchStatus::InProcess;
    // Set on every start, before any step can report. A result left from an earlier run would
    // otherwise be combined with the new steps in EventDone.
    RunStatus = tSchStatus::InProcess;
    // No step would ever report: done with nothing to do, so the run can let the schedule go.
    if (m_script->ActionCount() == 0) {
        finish(tSchStatus::Successfull);
        return;
    }

    const ActnRunOptions options{autoReport, autoExport, quint8(appendToFile ? 1 : 0), exportFile};
    // The steps capture a shared copy of m_self, not the event's address. The cell outlives the
    // event for as long as a step keeps it, and the destructor sets the pointer in it to null,
    // which the test below sees.
    m_script->Execute(
        *machine, options,
        [self = m_self](EventResult code, int count) {
            if (*self != nullptr)
                (*self)->EventDone(code, count);
        },
        calendar, schedId);
}

void tSchEvent::EventDone(EventResult code, int count)
{
    // The number is taken over unchanged, so the values of EventResult have to match those of
    // tSchStatus.
    const auto reported = tSchStatus(qint32(code));
    // The first report replaces InProcess as it stands. A later one that differs turns the result
    // into Partial, which then stays: Successfull, Failed, Successfull ends as Partial, while
    // Failed, Failed stays Failed.
    switch (RunStatus) {
    case tSchStatus::Successfull:
        if (reported != tSchStatus::Successfull)
            RunStatus = tSchStatus::Partial;
        break;
    case tSchStatus::Failed:
        if (reported != tSchStatus::Failed)
            RunStatus = tSchStatus::Partial;
        break;
    case tSchStatus::Partial:
        break;
    default:
        RunStatus = reported;
        break;
    }
    // The event is finished by the report whose count equals the number of steps in its own copy
    // of the script; lower counts only update RunStatus.
    if (m_script != nullptr && count == m_script->ActionCount())
        finish(RunStatus);
}

void tSchEvent::finish(tSchStatus status)
{
    // Set before the callback, which may look at the event. Nothing here or in the callers may
    // touch a member once the callback has returned, since the event may be gone by then.
    Status = status;
    if (m_callback) {
        // The callback may end the run that holds this event: call a copy.
        const Callback callback = m_callback;
        callback(status);
    }
}

// ---- tSchedule ----

tSchedule::tSchedule() : m_events(NewEventList()) {}

// Defined here because the header only declares TArray, and freeing the list needs the full type.
tSchedule::~tSchedule() = default;

std::unique_ptr<TArray> tSchedule::NewEventList()
{
    // The single place that builds an event list, so the element class is the one ReadSchedule
    // checks for and the compare function the one that is registered.
    return std::make_unique<TArray>(&tSchEvent::StaticClass(), &CompareSchEvent, 1, 1);
}

qint32 tSchedule::EventCount() const
{
    return m_events->Count();
}

tSchEvent* tSchedule::Event(qint32 index) const
{
    return m_events->ItemsAs<tSchEvent>(index);
}

void tSchedule::AddEvent(std::unique_ptr<tSchEvent> event)
{
    m_events->AddOwned(std::move(event));
}

void tSchedule::ClearEvents()
{
    m_events->Clear();
}

void tSchedule::SetEvents(std::unique_ptr<TArray> events)
{
    // A null list becomes an empty one. m_events is therefore never null, which Events and
    // EventCount rely on.
    m_events = events != nullptr ? std::move(events) : NewEventList();
}

std::vector<std::unique_ptr<tSchEvent>> tSchedule::TakeEvents(const std::function<bool(tSchEvent&)>& drop)
{
    std::vector<std::unique_ptr<tSchEvent>> taken;
    std::unique_ptr<TArray> kept = NewEventList();
    // The events change hands: the old list lets them go without freeing them.
    m_events->SetOwnsObjects(false);
    // The index runs from 1 to Count inclusive. Each event goes to exactly one new owner, either
    // the returned vector or the new list, before the old list is emptied.
    for (qint32 i = 1; i <= m_events->Count(); ++i) {
        tSchEvent* event = Event(i);
        if (drop(*event))
            taken.emplace_back(event);
        else
            kept->Add(event);
    }
    m_events->Clear();
    m_events = std::move(kept);
    return taken;
}

bool IsValidScheduleId(const QString& scheduleId)
{
    // Only the characters are tested: an empty ID passes, and kMaxIdLength is not looked at.
    for (const QChar c : scheduleId) {
        if (c == u'\t' || c == u'=' || c == u'\r' || c == u'\n')
            return false;
    }
    return true;
}

// ---- stream ----

void WriteSchEvent(const tSchEvent& event, TObjectWriter& writer)
{
    // The fields carry no names in the stream, so ReadSchEvent has to read them in this same
    // order.
    writer.WriteString(base::toWin1252(event.MachId));
    writer.WriteString(base::toWin1252(event.ScrptId));
    writer.WriteFloat(Extended::fromDouble(event.PollTime()));
}

void ReadSchEvent(tSchEvent& event, TObjectReader& reader)
{
    event.MachId = base::fromWin1252(reader.ReadString());
    event.ScrptId = base::fromWin1252(reader.ReadString());
    // Going through SetPollTime drops whole days from a stored value: 2.75 is read as 0.75.
    event.SetPollTime(reader.ReadFloat().toDouble());
}

void WriteSchedule(const tSchedule& schedule, TObjectWriter& writer)
{
    // The marker goes first because ReadSchedule chooses the layout by the first string. Writing
    // always uses the current form, so a schedule read in the older form is converted once it is
    // stored again.
    writer.WriteString(tSchedule::kFormatMarker);
    writer.WriteString(base::toWin1252(schedule.ScheduleId));
    writer.WriteString(base::toWin1252(schedule.FileName));
    writer.WriteInteger(schedule.AppendFile);
    writer.WriteBoolean(schedule.AutoExport);
    writer.WriteBoolean(schedule.AutoReport);
    writer.WriteNestedObject(&schedule.Events());
    writer.WriteString(base::toWin1252(schedule.ExportProcId));
}

void ReadSchedule(tSchedule& schedule, TObjectReader& reader)
{
    const QByteArray first = reader.ReadString();
    // Compared as raw bytes, before any decoding, since the same string is the ID in the older
    // form. From AutoExport on, both forms are read alike.
    if (first == tSchedule::kFormatMarker) {
        schedule.ScheduleId = base::fromWin1252(reader.ReadString());
        schedule.FileName = base::fromWin1252(reader.ReadString());
        schedule.AppendFile = reader.ReadInteger();
    } else {
        // The older form: the first string is the ID, and there is no file name.
        schedule.ScheduleId = base::fromWin1252(first);
        schedule.FileName.clear();
        schedule.AppendFile = tSchedule::OverwriteFile;
    }
    schedule.AutoExport = reader.ReadBoolean();
    schedule.AutoReport = reader.ReadBoolean();
    std::unique_ptr<TArray> events = reader.ReadNestedAs<TArray>();
    // Event hands out every element as a tSchEvent, so a list of another class is refused before
    // it gets into the schedule. A missing list passes, and SetEvents makes it empty. When this
    // throws, the fields read above are already set.
    if (events != nullptr && (events->ElementClass() == nullptr ||
                              !events->ElementClass()->InheritsFrom(tSchEvent::StaticClass())))
        throw EInvalidObjectType();
    schedule.SetEvents(std::move(events));
    schedule.ExportProcId = base::fromWin1252(reader.ReadString());
}

void registerScheduleClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerScriptClasses();
    RegisterCompareFunc(QByteArrayLiteral("CompareSchEvent"), &CompareSchEvent);
    RegisterStreamable<tSchEvent>({&ReadSchEvent}, {&WriteSchEvent});
    RegisterStreamable<tSchedule>({&ReadSchedule}, {&WriteSchedule});
}

// ---- tSchedFile ----

tSchedFile::tSchedFile(TObjectDatabase& database)
    : TTextKeyObjectFile(database, kTableName, tSchedule::StaticClass(), kKeyField, kKeySize)
{
}

QString tSchedFile::KeyOf(const TObject& obj) const
{
    // The cast relies on the constructor, which names tSchedule as the class of the table's
    // objects.
    return static_cast<const tSchedule&>(obj).ScheduleId;
}

void tSchedFile::SetKey(TObject& obj, const QString& key) const
{
    static_cast<tSchedule&>(obj).ScheduleId = key;
}

// ---- the file ----

BusyFlag& SchedFileBusy()
{
    return globals().busy;
}

tSchedFile& OpenSchedFile()
{
    ScheduleGlobals& g = globals();
    // Opened on the first call and then kept. The functions here that use the file take
    // SchedFileBusy before they call this.
    if (g.file == nullptr)
        g.file = settings::OpenUnitObjectFile<tSchedFile>();
    return *g.file;
}

tSchedFile* SchedFile()
{
    // Does not open anything: null until OpenSchedFile has succeeded.
    return globals().file.get();
}

void CloseSchedFile()
{
    settings::CloseUnitObjectFile(globals().file);
}

QString UnreadableSchedulesText(const std::vector<UnreadableSchedule>& schedules)
{
    QStringList lines;
    for (const UnreadableSchedule& schedule : schedules)
        lines.append(
            QStringLiteral("Schedule %1 cannot be read: %2.").arg(schedule.scheduleId, schedule.reason));
    // Added once after all the schedules, and also for an empty list, so callers ask for the text
    // only when there is something to report.
    lines.append(
        QStringLiteral("It is kept in the schedule list; delete it there when it is no longer needed."));
    return lines.join(u'\n');
}

std::unique_ptr<tSchedule> FindSchedule(const QString& scheduleId)
{
    BusyGuard busy(SchedFileBusy());
    tSchedFile& file = OpenSchedFile();
    TCurrentObjectClearer clear(file);
    // An empty table has no current object to key the search by.
    if (file.IsEmpty())
        return nullptr;
    QString reason;
    bool found = false;
    if (readFailed([&] { found = file.FindByKey(scheduleId); }, &reason)) {
        // The busy flag is still held here, so the message is put off until it is released.
        WarnWhenReleased(UnreadableSchedulesText({{scheduleId, reason}}));
        return nullptr;
    }
    // The clone is made before the guard above clears the file's current object, so the caller's
    // schedule does not depend on the file.
    return found ? CloneAs(&file.CurrentAs<tSchedule>()) : nullptr;
}

ScheduleIdList LoadAllSchedules()
{
    ScheduleIdList list;
    {
        // The inner block ends the busy state and the wait window before the warning below is
        // raised.
        BusyGuard busy(SchedFileBusy());
        tSchedFile& file = OpenSchedFile();
        queue::detail::WaitWindow wait(QStringLiteral("Loading Schedules..."));
        TCurrentObjectClearer clear(file);
        for (const QString& key : file.StoredKeys()) {
            QString reason;
            bool found = false;
            if (readFailed([&] { found = file.FindByKey(key); }, &reason)) {
                list.unreadable.push_back({key, reason});
                // Its ID is listed all the same, so that the user can see the schedule and delete
                // it.
                list.ids.append(key);
                continue;
            }
            if (!found)
                continue;
            std::unique_ptr<tSchedule> schedule = CloneAs(&file.CurrentAs<tSchedule>());
            std::unique_ptr<TArray> kept = tSchedule::NewEventList();
            bool changed = false;
            for (qint32 i = 1; i <= schedule->EventCount(); ++i) {
                const tSchEvent& event = *schedule->Event(i);
                if (eventStillValid(*schedule, event, list.unreadable))
                    kept->AddOwned(CloneAs(&event));
                else
                    changed = true;
            }
            // An ID already listed is passed over before any repair, so such a record is neither
            // written, deleted nor listed twice.
            if (list.ids.contains(schedule->ScheduleId))
                continue;
            if (changed)
                schedule->SetEvents(std::move(kept));
            // With two events, one of them gone, the count is 1 and the record is updated below;
            // with both gone it is 0 and the record is deleted. A schedule stored without events
            // is deleted as well. Delete works on the record FindByKey found, so the file must not
            // be moved to another one in between.
            if (schedule->EventCount() == 0) {
                // Every event named a machine or script that is gone.
                file.Delete();
                continue;
            }
            if (changed) {
                // The repaired copy has to become the current object first, because Update takes
                // no object of its own.
                file.SetCurrent(schedule.get());
                file.Update();
            }
            list.ids.append(schedule->ScheduleId);
        }
    }
    if (!list.unreadable.empty())
        WarnWhenReleased(UnreadableSchedulesText(list.unreadable));
    return list;
}

void LoadAllSchedules(QStringList& strings)
{
    // Replaces what the list held. The unreadable entries are not passed on, but the call has
    // already warned about them.
    strings = LoadAllSchedules().ids;
}

void AddSchedule(const tSchedule& schedule)
{
    // The function that opens the file is passed, not the file, so the helper can take the busy
    // flag before opening it.
    queue::detail::AddKeyed(SchedFileBusy(), OpenSchedFile, schedule);
}

bool ReplaceSchedule(const QString& oldId, const tSchedule& schedule)
{
    return queue::detail::ReplaceKeyed(SchedFileBusy(), OpenSchedFile, oldId, schedule);
}

bool DeleteSchedule(const QString& scheduleId)
{
    return queue::detail::DeleteKeyed(SchedFileBusy(), OpenSchedFile, scheduleId);
}
