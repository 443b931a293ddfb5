#include "core/machines/machine_file.h"

#include "core/machines/machine.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/storage_error.h"

#include <QSet>

#include <map>

namespace {

// The machine unit's state. Made once and never destroyed: CloseMachineFile ends it in order
// at the end of the program, and no destructor at exit may reach a database already gone.
struct MachineGlobals
{
    std::unique_ptr<tMachineFile> file;
    // Copies of the machines read or written lately, by ID, as the file holds them: sessions on
    // many lines ask for their machines in turn, and reading one from the file decodes its
    // whole model.
    std::map<QString, std::unique_ptr<tMachine>> cached;
    bool busy = false;
};

// Machines kept at most; past it the copies start again.
constexpr std::size_t kMostCachedMachines = 256;

MachineGlobals& machineGlobals()
{
    static auto* const g = new MachineGlobals;
    return *g;
}

// Programs left on the default program set take the machine's own.
void applyProgramId(tMachine& machine)
{
    tEcr* ecr = machine.Ecr();
    if (ecr == nullptr)
        return;
    for (qint32 i = 1; i <= ecr->PrgCount(); ++i) {
        tEcrPrg* prg = ecr->Prg(i);
        if (prg->GetPrgId() == QLatin1String(tEcrPrg::kDefaultPrgId))
            prg->SetPrgId(machine.ProgramID());
    }
}

void cacheCopyOf(const tMachine& machine)
{
    MachineGlobals& g = machineGlobals();
    if (g.cached.size() >= kMostCachedMachines && !g.cached.contains(machine.MachineId()))
        g.cached.clear();
    g.cached[machine.MachineId()] = CloneAs(&machine);
}

// Positions the file on `machineId` for a write. A row that is there but cannot be read counts
// as not there: writing over it would destroy what it holds.
void positionForWrite(tMachineFile& file, const QString& machineId)
{
    if (!file.FindByKey(machineId))
        throw EMachineNotStored(machineId);
}

// Failures of reading a stored machine's stream, as opposed to the engine's own failures.
template <class Step> bool readFailed(Step step, QString* reason)
{
    try {
        step();
        return false;
    } catch (const EOdbError&) {
        throw; // the object file's own failure, not the row's
    } catch (const EStorageError& e) {
        *reason = QString::fromUtf8(e.what());
    } catch (const ERangeError& e) {
        *reason = QString::fromUtf8(e.what());
    }
    return true;
}

} // namespace

// ---- tMachineFile ----

tMachineFile::tMachineFile(TObjectDatabase& database)
    : TTextKeyObjectFile(database, kTableName, tMachine::StaticClass(), kKeyField, kKeySize)
{
}

QString tMachineFile::KeyOf(const TObject& obj) const
{
    return static_cast<const tMachine&>(obj).MachineId();
}

void tMachineFile::SetKey(TObject& obj, const QString& key) const
{
    static_cast<tMachine&>(obj).SetMachineId(key);
}

// ---- errors and the busy guard ----

EMachineNotStored::EMachineNotStored(const QString& machineId)
    : std::runtime_error(QStringLiteral("Machine %1 does not exist").arg(machineId).toStdString())
{
}

MachineFileBusyGuard::MachineFileBusyGuard()
{
    MachineGlobals& g = machineGlobals();
    if (g.busy)
        throw EMachineFileBusy();
    g.busy = true;
}

MachineFileBusyGuard::~MachineFileBusyGuard()
{
    machineGlobals().busy = false;
}

bool MachineFileBusy()
{
    return machineGlobals().busy;
}

// ---- the machine file ----

tMachineFile& OpenMachineFile()
{
    MachineGlobals& g = machineGlobals();
    if (g.file == nullptr)
        g.file = settings::OpenUnitObjectFile<tMachineFile>();
    return *g.file;
}

void InitMachineFile()
{
    (void)OpenMachineFile();
}

tMachineFile* MachineFile()
{
    return machineGlobals().file.get();
}

void CloseMachineFile()
{
    MachineGlobals& g = machineGlobals();
    g.cached.clear();
    settings::CloseUnitObjectFile(g.file);
}

std::unique_ptr<tMachine> FindMachine(const QString& machineId)
{
    MachineFileBusyGuard busy;
    MachineGlobals& g = machineGlobals();
    if (const auto hit = g.cached.find(machineId); hit != g.cached.end())
        return CloneAs(hit->second.get());
    tMachineFile& file = OpenMachineFile();
    if (file.IsEmpty() || !file.FindByKey(machineId))
        return nullptr;
    std::unique_ptr<tMachine> found = CloneAs(&file.CurrentAs<tMachine>());
    applyProgramId(*found);
    if (g.cached.size() >= kMostCachedMachines)
        g.cached.clear();
    const tMachine& kept = *(g.cached[machineId] = std::move(found));
    return CloneAs(&kept);
}

void tMachine::Update() const
{
    MachineFileBusyGuard busy;
    tMachineFile& file = OpenMachineFile();
    positionForWrite(file, m_machineId);
    file.SetCurrent(this);
    file.Update();
    cacheCopyOf(*this);
}

void UpdateCurrentMachine(tMachineFile& file)
{
    MachineFileBusyGuard busy;
    file.Update();
    // The row may have held another ID: no copy of it stays.
    DropCachedMachine();
    cacheCopyOf(file.CurrentAs<tMachine>());
}

void DropCachedMachine()
{
    machineGlobals().cached.clear();
}

// ---- the machine list's operations ----

MachineIdList ReadMachineIds(tMachineFile& file)
{
    MachineFileBusyGuard busy;
    MachineIdList list;
    file.SetIndexName(tMachineFile::kIndexName);
    // A row that cannot be read still moves the cursor; the count bounds the walk should the
    // engine itself keep failing.
    const qint32 rows = file.RecordCount();
    bool anyUnreadable = false;
    QString reason;
    bool more = false;
    if (readFailed([&] { more = file.First(); }, &reason)) {
        more = true;
        anyUnreadable = true;
    } else if (more) {
        list.ids.append(file.CurrentAs<tMachine>().MachineId());
    }
    for (qint32 step = 1; more && step < rows; ++step) {
        if (readFailed([&] { more = file.Next(); }, &reason)) {
            more = true;
            anyUnreadable = true;
        } else if (more) {
            list.ids.append(file.CurrentAs<tMachine>().MachineId());
        }
    }
    if (!anyUnreadable)
        return list;

    // Name the rows that could not be read, each with its own reason.
    const QSet<QString> readable(list.ids.cbegin(), list.ids.cend());
    const QStringList keys = file.StoredKeys();
    for (const QString& key : keys) {
        if (readable.contains(key))
            continue;
        QString why;
        if (readFailed([&] { (void)file.FindByKey(key); }, &why))
            list.unreadable.push_back({key, why});
    }
    if (!keys.isEmpty())
        list.ids = keys;
    return list;
}

void AddMachine(tMachineFile& file, const tMachine& machine)
{
    MachineFileBusyGuard busy;
    file.SetCurrent(&machine);
    file.Add();
    // A new machine is a register nothing is known of, whoever had its ID before.
    RegisterSettings::Forget(machine.MachineId());
}

void ReplaceMachine(tMachineFile& file, const QString& oldId, const tMachine& machine)
{
    MachineFileBusyGuard busy;
    positionForWrite(file, oldId);
    file.SetCurrent(&machine);
    file.Update();
    machineGlobals().cached.erase(oldId);
    cacheCopyOf(file.CurrentAs<tMachine>());
    RegisterSettings::Rename(oldId, machine.MachineId());
}

bool DeleteMachine(tMachineFile& file, const QString& machineId)
{
    MachineFileBusyGuard busy;
    DropCachedMachine();
    QString reason;
    bool found = false;
    // A row found whose stream cannot be read is still the row asked for: the cursor stands
    // on it, and the user chose to delete it by its ID.
    if (readFailed([&] { found = file.FindByKey(machineId); }, &reason))
        found = true;
    if (!found)
        return false;
    file.Delete();
    RegisterSettings::Forget(machineId);
    return true;
}
