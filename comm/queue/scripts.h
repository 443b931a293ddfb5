#pragma once

#include "comm/queue/actions.h"
#include "comm/queue/busy_flag.h"
#include "comm/queue/history_status.h"
#include "core/storage/text_key_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TArray;
class tEcr;
class tMachine;

// A named, ordered list of actions for one register model class ("read two reports, then save a
// program"). Scripts live in the object table "Scripts"; running one on a machine queues one
// communication event per action and starts the machine's port.
//
// Stored form (one version): ScrptID (string), the Actions array as a nested record, the class
// name of the model class (string). The actions are read against the machine ScrptMachineId()
// names. A model class name this program does not know reads as tEcr.
class tScrpt : public TObject
{
    KV_OBJECT(tScrpt, TObject)
public:
    // Called once per finished event of a run, with the event's result and the number of events
    // of that run reported so far.
    using Callback = std::function<void(EventResult result, int count)>;

    tScrpt();
    ~tScrpt() override;

    // A new script with no actions for the model class of `ecr`; with none, the user picks the
    // model (maker, model, ROM version). settings::EUserAbort when the user cancels.
    static std::unique_ptr<tScrpt> Create(const tEcr* ecr);

    QString ScrptID;
    const TClass* EcrClass = nullptr;

    // Owned actions in their order (element class tActn, "CompareActns").
    TArray& Actions() const { return *m_actions; }
    qint32 ActionCount() const;
    tActn* Action(qint32 index) const; // 1-based
    void AddAction(std::unique_ptr<tActn> actn);
    void ClearActions();
    void SetActions(std::unique_ptr<TArray> actions);
    static std::unique_ptr<TArray> NewActionList();

    // Opens "Script Maintenance" on this script for `machine`; true when it closed with OK (the
    // script then holds what the form shows).
    bool Maint(const tMachine* machine, QWidget* parent = nullptr);

    // The callback each event of a run reports to: counts the event and passes it on.
    void ScrptCallBack(EventResult result);
    int CallbackCount() const;

    // Runs the script on `machine`: one pending event per action, in order, each named after the
    // script and carrying `options`, then starts the machine's port. With a callback each event
    // reports through ScrptCallBack; the run's reports keep reaching the callback when this
    // script object is gone.
    void Execute(const tMachine& machine, const ActnRunOptions& options, Callback callback, bool calendar,
                 const QString& schedId);

private:
    struct RunState;

    std::unique_ptr<TArray> m_actions;
    std::shared_ptr<RunState> m_run;
};

// The object table "Scripts": key "ScrptId" (31 characters), primary unique index "ScrptId".
class tScrptFile : public TTextKeyObjectFile
{
public:
    static constexpr const char* kTableName = "Scripts";
    static constexpr const char* kKeyField = "ScrptId";
    static constexpr const char* kIndexName = "ScrptId";
    static constexpr quint8 kKeySize = 32;

    explicit tScrptFile(TObjectDatabase& database);

protected:
    QString KeyOf(const TObject& obj) const override;
    void SetKey(TObject& obj, const QString& key) const override;
};

// The flag that guards the script file.
BusyFlag& ScriptFileBusy();
// The machine stored scripts are read against (their actions attach to its copy).
const QString& ScrptMachineId();
void SetScrptMachineId(const QString& machineId);

// The script file, opened on first use (a missing table is created) and counted as one user of
// the object database. EOdbDatabaseNotOpened when the object database cannot be opened.
tScrptFile& OpenScriptFile();
tScrptFile* ScriptFile();
// The end of the program: closes the file and counts its user out of the object database.
void CloseScriptFile();

// A stored script that cannot be read: its ID (from the key column) and why.
struct UnreadableScript
{
    QString scrptId;
    QString reason;
};

struct ScriptIdList
{
    QStringList ids;
    std::vector<UnreadableScript> unreadable;
};

// The IDs of the scripts made for the model class of `ecr` (exactly that class), or of every
// script when `ecr` is nullptr, in key order. A script that cannot be read (or whose model class
// is not known) is listed too, so that the user can see and delete it, and named in
// `unreadable`; the user is told about those. Nothing is ever deleted here.
ScriptIdList ListScriptIds(const tEcr* ecr);
void ListScriptIds(QStringList& strings, const tEcr* ecr);

// A copy of the stored script `scrptId`, or nullptr when there is none. A script that cannot be
// read is reported to the user and answers nullptr; its row stays.
std::unique_ptr<tScrpt> FindScript(const QString& scrptId);

// Stores a new script; the engine's duplicate-key error passes on when the ID is taken.
void AddScript(const tScrpt& script);
// Writes `script` over the stored script `oldId` (its ID may have changed). False, touching
// nothing, when no script `oldId` can be read any more.
bool ReplaceScript(const QString& oldId, const tScrpt& script);
// Deletes the stored script `scrptId`, also when it cannot be read (the user asked for it by
// name). False when there was none.
bool DeleteScript(const QString& scrptId);

// The user's message naming scripts that cannot be read.
QString UnreadableScriptsText(const std::vector<UnreadableScript>& scripts);

void WriteScrpt(const tScrpt& script, TObjectWriter& writer);
void ReadScrpt(tScrpt& script, TObjectReader& reader);

// Registers tScrpt's stream layout (and the action classes). Later calls do nothing.
void registerScriptClasses();
