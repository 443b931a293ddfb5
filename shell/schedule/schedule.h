#pragma once

#include "comm/queue/busy_flag.h"
#include "comm/queue/history_status.h"
#include "core/storage/text_key_file.h"
#include "shell/schedule/event_runs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TArray;
class TfmSchedule;
class TObjectReader;
class TObjectWriter;
class tMachine;
class tScrpt;

// The state of one event of a running schedule. Stored nowhere; the values are those the
// schedule window colours by.
enum class tSchStatus : quint8 {
    Pending = 0,
    InProcess = 1,
    Successfull = 2,
    Partial = 3,
    Failed = 4,
};

// "Pending", "In Process", "Successfull", "Partial", "Failed"; "UNDEFINED" for any other value.
// Only the low seven bits of `status` count.
QString SchedStatusText(quint8 status);
inline QString SchedStatusText(tSchStatus status)
{
    return SchedStatusText(quint8(status));
}

// One timed poll of a schedule: run script ScrptId on machine MachId at PollTime of the day.
//
// Stored form: MachId, ScrptId (strings), PollTime (float, a fraction of a day).
class tSchEvent : public TObject
{
    KV_OBJECT(tSchEvent, TObject)
public:
    // Told once when the event has finished (every step of its script reported, or the event
    // failed at its start).
    using Callback = std::function<void(tSchStatus status)>;

    tSchEvent();
    ~tSchEvent() override;

    QString MachId;
    QString ScrptId;
    // The moment a run starts the event.
    QDateTime NextRun;
    tSchStatus Status = tSchStatus::Pending;
    // The combined result of the steps reported so far in the current run.
    tSchStatus RunStatus = tSchStatus::Pending;
    // The machine's comm port, copied when the event starts.
    QString CommPort;
    // Not stored. In a run at the events' own times (as scheduled, or as the calendar plans it):
    // the moment the event is due, its key in the record of runs (schedruns), and its hold on
    // that moment against every other open run. Null, empty and none in a run as a list.
    schedruns::DueMoment Due;
    QString RunKey;
    std::unique_ptr<schedruns::RunHold> Hold;

    // The time of day, as a fraction of a day (the stored value's whole days never count).
    double PollTime() const;
    // Keeps only the time of day of `days` (days since 30 Dec 1899).
    void SetPollTime(double days);
    QTime PollTimeOfDay() const;
    void SetPollTimeOfDay(const QTime& time);

    // The event's own copy of its script, read at its first start and kept for the run.
    const tScrpt* Script() const { return m_script.get(); }

    // The schedule window's line: "2001/09/27  14:05:00   MachId  ScrptId  Pending".
    QString DisplayText() const;
    // The maintenance form's and the listing's line: MachId and ScrptId each padded to 20
    // characters, then PollTime in the locale's time format.
    QString SortKey() const;

    // "Scheduled Event" on this event; true when it closed with OK.
    bool Edit(QWidget* parent = nullptr);

    // Starts the event: its script's steps are queued on its machine's port with the run's
    // options. A machine that is gone, or a script that is gone or cannot be read, fails the
    // event at once (and the user is told without a modal box, so an unattended run goes on); a
    // script without steps has nothing to do and the event succeeds at once.
    void Execute(bool autoReport, bool autoExport, Callback callback, bool appendToFile,
                 const QString& exportFile, bool calendar, const QString& schedId);
    // One finished step of the script, with its result and the number of steps reported so far.
    void EventDone(EventResult code, int count);

private:
    void finish(tSchStatus status);

    double m_pollTime = 0.0;
    std::unique_ptr<tScrpt> m_script;
    Callback m_callback;
    // The queued steps reach the event through this; the destructor revokes it, so a step that
    // ends after the event is gone reaches nothing.
    std::shared_ptr<tSchEvent*> m_self;
};

// A named list of timed polls with what to do with the reports they read.
//
// Stored form, current: the marker "VERSION2(9-27-2001)", ScheduleId, FileName (strings),
// AppendFile (integer), AutoExport, AutoReport (Booleans), the Events array as a nested record,
// ExportProcId (string). The older form has no marker, FileName or AppendFile: its first string
// is the ScheduleId and the Booleans follow.
class tSchedule : public TObject
{
    KV_OBJECT(tSchedule, TObject)
public:
    static constexpr const char* kFormatMarker = "VERSION2(9-27-2001)";
    static constexpr int kMaxIdLength = 32;

    enum RunModes : qint32 {
        RunAsScheduled = 0,
        RunAsListNow = 1,
        RunAsListLater = 2,    // now + Delay
        RunIntervalsLater = 3, // the events' intervals, from now + Delay
    };
    enum AppendModes : qint32 { OverwriteFile = 0, AppendToFile = 1, NewFilePerRun = 2 };

    tSchedule();
    ~tSchedule() override;

    QString ScheduleId;
    bool AutoExport = false;
    bool AutoReport = false;
    qint32 AppendFile = OverwriteFile;
    QString FileName;
    QString ExportProcId; // stored and read back only

    // Not stored: how the "Schedule List" asked the schedule to run, and the hours of modes 2
    // and 3 as a fraction of a day.
    qint32 RunMode = RunAsScheduled;
    double Delay = 0.0;
    // Not stored: 1 when the calendar started the run.
    quint8 Calendar = 0;

    // Owned events in the order they were added (element class tSchEvent, "CompareSchEvent").
    TArray& Events() const { return *m_events; }
    qint32 EventCount() const;
    tSchEvent* Event(qint32 index) const; // 1-based
    void AddEvent(std::unique_ptr<tSchEvent> event);
    void ClearEvents();
    void SetEvents(std::unique_ptr<TArray> events);
    // Takes the events `drop` picks out of the schedule, the others keeping their order.
    std::vector<std::unique_ptr<tSchEvent>> TakeEvents(const std::function<bool(tSchEvent&)>& drop);
    static std::unique_ptr<TArray> NewEventList();

    // "Schedule Maintenance" on this schedule; `scheduleIds` are the IDs in use. True when it
    // closed with OK; the schedule then holds the edited values.
    bool Maint(const QStringList& scheduleIds, QWidget* parent = nullptr);

    // Runs `schedule`: Calendar := `calendar` (1 when the calendar starts it), each event gets
    // its run moment by RunMode, the export file is prepared by AppendFile, and a "Schedule"
    // window, shown but not modal, takes the schedule and starts each event at its moment.
    // Returns at once with the window, which frees itself when closed.
    static TfmSchedule* Run(std::unique_ptr<tSchedule> schedule, quint8 calendar);
    // The same for events whose moments are set already (NextRun, and Due and RunKey where they
    // run for a due moment, as the calendar plans them). An event whose due moment ran already,
    // or is held by another open run, is left out and the user told why.
    static TfmSchedule* RunAsPlanned(std::unique_ptr<tSchedule> schedule, quint8 calendar);

private:
    std::unique_ptr<TArray> m_events;
};

// A text that cannot be part of a schedule's ID: the calendar files separate IDs by TAB, keys
// from values by "=", and lines by CR LF.
bool IsValidScheduleId(const QString& scheduleId);

// The object table "Sched": key "SchedId" (32), primary unique index "SchedId".
class tSchedFile : public TTextKeyObjectFile
{
public:
    static constexpr const char* kTableName = "Sched";
    static constexpr const char* kKeyField = "SchedId";
    static constexpr const char* kIndexName = "SchedId";
    static constexpr quint8 kKeySize = 32;

    explicit tSchedFile(TObjectDatabase& database);

protected:
    QString KeyOf(const TObject& obj) const override;
    void SetKey(TObject& obj, const QString& key) const override;
};

// The flag that guards the schedule file.
BusyFlag& SchedFileBusy();

// The schedule file, opened on first use (a missing table is created) and counted as one user
// of the object database.
tSchedFile& OpenSchedFile();
tSchedFile* SchedFile();
// The end of the program: closes the file and counts its user out of the object database.
void CloseSchedFile();

// A copy of the stored schedule `scheduleId`, or nullptr when there is none (an empty table
// included). A schedule that cannot be read is reported to the user and answers nullptr.
std::unique_ptr<tSchedule> FindSchedule(const QString& scheduleId);

// A stored schedule, or an event of one, that cannot be read: the schedule's ID and why.
struct UnreadableSchedule
{
    QString scheduleId;
    QString reason;
};

struct ScheduleIdList
{
    QStringList ids; // in the order of the index "SchedId"
    std::vector<UnreadableSchedule> unreadable;
};

// The ID of every stored schedule, repairing the table on the way: an event whose machine, or
// whose machine's script, is gone is dropped and its schedule written back; a schedule left with
// no events is deleted. What cannot be read (a schedule, a machine, a script) is kept, listed and
// reported once the schedule file is released.
ScheduleIdList LoadAllSchedules();
void LoadAllSchedules(QStringList& strings);

// Stores a new schedule; the engine's duplicate-key error passes on when the ID is taken.
void AddSchedule(const tSchedule& schedule);
// Writes `schedule` over the stored schedule `oldId` (its ID may have changed). False, touching
// nothing, when no schedule `oldId` can be read any more.
bool ReplaceSchedule(const QString& oldId, const tSchedule& schedule);
// Deletes the stored schedule `scheduleId`, also one that cannot be read. False when none.
bool DeleteSchedule(const QString& scheduleId);

// The user's message naming schedules that cannot be read.
QString UnreadableSchedulesText(const std::vector<UnreadableSchedule>& schedules);

// The "Schedule List": a schedule chosen to run (with RunMode and Delay set; the caller owns
// it), or nullptr. With `maintain` set the list offers no choice and answers nullptr.
std::unique_ptr<tSchedule> SelectSchedule(bool maintain, QWidget* parent = nullptr);

void WriteSchEvent(const tSchEvent& event, TObjectWriter& writer);
void ReadSchEvent(tSchEvent& event, TObjectReader& reader);
void WriteSchedule(const tSchedule& schedule, TObjectWriter& writer);
void ReadSchedule(tSchedule& schedule, TObjectReader& reader);

// Registers the stream layouts of tSchedule and tSchEvent and "CompareSchEvent" (and the
// script classes). Later calls do nothing.
void registerScheduleClasses();
