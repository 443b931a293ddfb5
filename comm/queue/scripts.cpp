/*
 * Keeps named lists of actions in an object table and turns them into queued communication events.
 * The functions that read or change stored scripts go through one process-wide file, opened on
 * demand, and a busy flag that guards it. Reading attaches the actions to the machine named by a
 * global ID, so that ID has to be set before a script is read for a particular machine. Execute
 * queues the events first and starts the port last; the events share a counter through which they
 * report to the caller.
 */
#include "comm/queue/scripts.h"

#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/queue_support.h"
#include "comm/queue/script_forms.h"
#include "core/machines/machine.h"
#include "core/model/tecr.h"
#include "core/settings/databases.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "platform/base/codepage.h"
#include "platform/ui/prompter.h"

#include <QDialog>

KV_DEFINE_OBJECT(tScrpt)

using queue::detail::readFailed;

namespace {

struct ScriptGlobals
{
    std::unique_ptr<tScrptFile> file;
    QString machineId;
    BusyFlag busy{QStringLiteral("the script list")};
};

// Allocated once and not deleted, so no destructor closes the file at program exit;
// CloseScriptFile has to do it.
ScriptGlobals& scriptGlobals()
{
    static auto* const g = new ScriptGlobals;
    return *g;
}


// ReadScrpt sets plain tEcr when the stored class name is not registered or is no register model,
// so tEcr itself counts as unknown here, just like a null class.
bool modelUnknown(const tScrpt& script)
{
    return script.EcrClass == nullptr || script.EcrClass == &tEcr::StaticClass();
}

const QString kUnknownModel = QStringLiteral("its register model is not known to this program");

} // namespace

// ---- tScrpt ----

struct tScrpt::RunState
{
    Callback callback;
    int count = 0;
};

// An empty run state exists from the start, so ScrptCallBack and CallbackCount can use m_run
// before Execute has been called.
tScrpt::tScrpt() : m_actions(NewActionList()), m_run(std::make_shared<RunState>()) {}

tScrpt::~tScrpt() = default;

std::unique_ptr<TArray> tScrpt::NewActionList()
{
    return std::make_unique<TArray>(&tActn::StaticClass(), &CompareActns, 1, 1);
}

std::unique_ptr<tScrpt> tScrpt::Create(const tEcr* ecr)
{
    auto script = std::make_unique<tScrpt>();
    if (ecr != nullptr) {
        script->EcrClass = &ecr->ClassType();
    } else {
        const std::unique_ptr<tEcr> chosen = tEcr::CreateSelect();
        if (chosen == nullptr)
            throw settings::EUserAbort();
        script->EcrClass = &chosen->ClassType();
    }
    return script;
}

qint32 tScrpt::ActionCount() const
{
    return m_actions->Count();
}

tActn* tScrpt::Action(qint32 index) const
{
    return m_actions->ItemsAs<tActn>(index);
}

void tScrpt::AddAction(std::unique_ptr<tActn> actn)
{
    m_actions->AddOwned(std::move(actn));
}

void tScrpt::ClearActions()
{
    m_actions->Clear();
}

void tScrpt::SetActions(std::unique_ptr<TArray> actions)
{
    m_actions = actions != nullptr ? std::move(actions) : NewActionList();
}

bool tScrpt::Maint(const tMachine* machine, QWidget* parent)
{
    // Set before the form is built, so that scripts read while it is open attach their actions to
    // this machine. The ID stays set after the form closes.
    SetScrptMachineId(machine != nullptr ? machine->MachineId() : QString());
    TfrmScrptMaint form(*this, machine, parent);
    return queue::runModal(form) == QDialog::Accepted;
}

void tScrpt::ScrptCallBack(EventResult result)
{
    RunState& run = *m_run;
    ++run.count;
    if (run.callback)
        run.callback(result, run.count);
}

int tScrpt::CallbackCount() const
{
    return m_run->count;
}

// Replacing m_run separates the runs: events of an earlier Execute keep counting in their own
// state, while CallbackCount answers for the latest run. Without a callback the events get an
// empty one and do not count.
void tScrpt::Execute(const tMachine& machine, const ActnRunOptions& options, Callback callback, bool calendar,
                     const QString& schedId)
{
    // A run of its own: the events hold the run's state, not the script, so their reports still
    // arrive after the script object is gone.
    m_run = std::make_shared<RunState>();
    m_run->callback = std::move(callback);
    EventCallback eventCallback;
    if (m_run->callback) {
        eventCallback = [run = m_run](EventResult result) {
            ++run->count;
            if (run->callback)
                run->callback(result, run->count);
        };
    }

    tHistory& history = EnsureGlobalHistory();
    {
        queue::detail::ProgressWindow progress(QStringLiteral("Getting Script List"));
        const qint32 n = ActionCount();
        for (qint32 i = 1; i <= n; ++i) {
            tActn& actn = *Action(i);
            actn.RunOptions = options;
            const tHistoryEvent event(calendar, schedId, ScrptID, machine.MachineId(), machine.CommPort(), actn,
                                      eventCallback);
            event.Actn()->RunOptions = options;
            history.AddPendingEvent(event);
            // For 3 actions this shows 33, 66 and 100. With no actions the loop body is not
            // entered, so n = 0 does not divide.
            progress.setPercent(int(i * 100 / n));
        }
    }
    // Comes after the loop so that the whole list is pending before this call starts the port; it
    // also runs for a script with no actions.
    history.StartPort(machine.CommPort());
}

// ---- stream ----

void WriteScrpt(const tScrpt& script, TObjectWriter& writer)
{
    // ReadScrpt takes these three parts back in the same order, so a change here needs the same
    // change there.
    writer.WriteString(base::toWin1252(script.ScrptID));
    writer.WriteNestedObject(&script.Actions());
    writer.WriteString(script.EcrClass != nullptr ? script.EcrClass->Name() : tEcr::StaticClass().Name());
}

void ReadScrpt(tScrpt& script, TObjectReader& reader)
{
    script.ScrptID = base::fromWin1252(reader.ReadString());
    RefuseNestedActionList();
    {
        ActnMachineScope scope(ScrptMachineId());
        // An action that cannot be read makes the script unreadable: it is reported and kept,
        // never stored back with its actions missing.
        std::unique_ptr<TArray> actions = reader.ReadNestedAs<TArray>();
        // Action hands the items out as tActn, so an array of another element class, or of none,
        // is refused before the script takes it. A null array passes, and SetActions turns it into
        // an empty list.
        if (actions != nullptr
            && (actions->ElementClass() == nullptr || !actions->ElementClass()->InheritsFrom(tActn::StaticClass())))
            throw EInvalidObjectType();
        script.SetActions(std::move(actions));
    }
    const QByteArray className = reader.ReadString();
    try {
        const TClass* cls = GetStreamableClass(className);
        script.EcrClass = cls->InheritsFrom(tEcr::StaticClass()) ? cls : &tEcr::StaticClass();
    } catch (const EClassNotRegistered&) {
        script.EcrClass = &tEcr::StaticClass();
    }
}

void registerScriptClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerActionClasses();
    RegisterStreamable<tScrpt>({&ReadScrpt}, {&WriteScrpt});
}

// ---- tScrptFile ----

tScrptFile::tScrptFile(TObjectDatabase& database)
    : TTextKeyObjectFile(database, kTableName, tScrpt::StaticClass(), kKeyField, kKeySize)
{
}

QString tScrptFile::KeyOf(const TObject& obj) const
{
    return static_cast<const tScrpt&>(obj).ScrptID;
}

void tScrptFile::SetKey(TObject& obj, const QString& key) const
{
    static_cast<tScrpt&>(obj).ScrptID = key;
}

// ---- globals ----

BusyFlag& ScriptFileBusy()
{
    return scriptGlobals().busy;
}

const QString& ScrptMachineId()
{
    return scriptGlobals().machineId;
}

void SetScrptMachineId(const QString& machineId)
{
    scriptGlobals().machineId = machineId;
}

tScrptFile& OpenScriptFile()
{
    ScriptGlobals& g = scriptGlobals();
    if (g.file == nullptr)
        g.file = settings::OpenUnitObjectFile<tScrptFile>();
    return *g.file;
}

tScrptFile* ScriptFile()
{
    return scriptGlobals().file.get();
}

void CloseScriptFile()
{
    settings::CloseUnitObjectFile(scriptGlobals().file);
}

// ---- the script list ----

QString UnreadableScriptsText(const std::vector<UnreadableScript>& scripts)
{
    QStringList lines;
    for (const UnreadableScript& script : scripts)
        lines.append(QStringLiteral("Script %1 cannot be read: %2.").arg(script.scrptId, script.reason));
    lines.append(QStringLiteral("It is kept in the script list; delete it there when it is no longer needed."));
    return lines.join(u'\n');
}

// Walks the stored keys and reads the object behind each one, which is then listed, listed with a
// reason, or skipped. The warning comes once at the end for the whole list, not per script.
ScriptIdList ListScriptIds(const tEcr* ecr)
{
    BusyGuard busy(ScriptFileBusy());
    queue::detail::WaitWindow wait(QStringLiteral("Loading Scripts..."));
    tScrptFile& file = OpenScriptFile();
    TCurrentObjectClearer clear(file);
    ScriptIdList list;
    for (const QString& key : file.StoredKeys()) {
        QString reason;
        bool found = false;
        if (readFailed([&] { found = file.FindByKey(key); }, &reason)) {
            list.unreadable.push_back({key, reason});
            list.ids.append(key);
            continue;
        }
        if (!found)
            continue;
        const tScrpt& script = file.CurrentAs<tScrpt>();
        if (modelUnknown(script)) {
            list.unreadable.push_back({key, kUnknownModel});
            list.ids.append(key);
            continue;
        }
        // The class pointers are compared for identity, so a script for a base or derived model
        // class does not match ecr. Unreadable scripts were added above without this test, since
        // their model cannot be compared.
        if ((ecr == nullptr || script.EcrClass == &ecr->ClassType()) && !list.ids.contains(script.ScrptID))
            list.ids.append(script.ScrptID);
    }
    if (!list.unreadable.empty())
        WarnWhenReleased(UnreadableScriptsText(list.unreadable));
    return list;
}

void ListScriptIds(QStringList& strings, const tEcr* ecr)
{
    for (const QString& id : ListScriptIds(ecr).ids) {
        if (!strings.contains(id))
            strings.append(id);
    }
}

// Hands out a copy that belongs to the caller, so later reads through the shared file do not
// change it. Unlike ListScriptIds it does not test the model class: a script of an unknown model
// is returned with EcrClass set to tEcr.
std::unique_ptr<tScrpt> FindScript(const QString& scrptId)
{
    BusyGuard busy(ScriptFileBusy());
    tScrptFile& file = OpenScriptFile();
    TCurrentObjectClearer clear(file);
    if (file.IsEmpty())
        return nullptr;
    QString reason;
    bool found = false;
    if (readFailed([&] { found = file.FindByKey(scrptId); }, &reason)) {
        WarnWhenReleased(UnreadableScriptsText({{scrptId, reason}}));
        return nullptr;
    }
    return found ? CloneAs(&file.CurrentAs<tScrpt>()) : nullptr;
}

void AddScript(const tScrpt& script)
{
    queue::detail::AddKeyed(ScriptFileBusy(), OpenScriptFile, script);
}

bool ReplaceScript(const QString& oldId, const tScrpt& script)
{
    return queue::detail::ReplaceKeyed(ScriptFileBusy(), OpenScriptFile, oldId, script);
}

bool DeleteScript(const QString& scrptId)
{
    return queue::detail::DeleteKeyed(ScriptFileBusy(), OpenScriptFile, scrptId);
}
