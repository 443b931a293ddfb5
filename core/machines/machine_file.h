#pragma once

#include "core/storage/text_key_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

class tMachine;

// The object table "Machine": one row per machine, keyed by its MachineId (at most 31
// characters) under the primary, unique index "MachineId".
class tMachineFile : public TTextKeyObjectFile
{
public:
    static constexpr const char* kTableName = "Machine";
    static constexpr const char* kKeyField = "MachineId";
    static constexpr const char* kIndexName = "MachineId";
    static constexpr quint8 kKeySize = 32;

    explicit tMachineFile(TObjectDatabase& database);

protected:
    QString KeyOf(const TObject& obj) const override;
    void SetKey(TObject& obj, const QString& key) const override;
};

// Raised when an operation on the machine file starts while another one is under way. The
// program runs one thread and waits in no nested loop, so this happens only when an operation
// calls back into the machine file from inside itself; the second caller is refused, never
// made to wait.
class EMachineFileBusy : public std::runtime_error
{
public:
    EMachineFileBusy() : std::runtime_error("The machine list is in use; try again when the current operation has ended.") {}
};

// A machine written back whose ID no stored machine has any more (deleted or renamed meanwhile).
class EMachineNotStored : public std::runtime_error
{
public:
    explicit EMachineNotStored(const QString& machineId);
};

// Marks the machine file and the cached machines as in use for its lifetime. Taking it while
// it is held raises EMachineFileBusy; leaving the scope by any path, an exception included,
// releases it.
class MachineFileBusyGuard
{
public:
    MachineFileBusyGuard();
    ~MachineFileBusyGuard();
    MachineFileBusyGuard(const MachineFileBusyGuard&) = delete;
    MachineFileBusyGuard& operator=(const MachineFileBusyGuard&) = delete;
};

// Whether an operation holds the machine file now.
bool MachineFileBusy();

// The machine file, opened on first use on the object database (a missing table is created)
// and counted as one user of it. EOdbDatabaseNotOpened when the object database cannot be
// opened (the user has been told); other opening errors pass on.
tMachineFile& OpenMachineFile();
// Start-up opens the machine file with this.
void InitMachineFile();
// The machine file when open, else nullptr.
tMachineFile* MachineFile();
// The end of the program: closes and frees the machine file, counts its user out of the object
// database (closing that when it was the last) and drops the cached machines.
void CloseMachineFile();

// A copy of the stored machine `machineId` (the ID matches exactly), or nullptr when there is
// none; the caller owns it. Answers from the machines cached (read or written lately) when it is
// one of them.
// Programs of the machine's model whose program set is the default one carry the machine's
// ProgramID in the copy. Takes MachineFileBusyGuard.
std::unique_ptr<tMachine> FindMachine(const QString& machineId);

// Writes `file`'s current object over the row under its cursor and caches a copy of it. The
// caller has positioned the file and given it the new object. Takes MachineFileBusyGuard.
void UpdateCurrentMachine(tMachineFile& file);

// Forgets the cached machines (a machine was deleted).
void DropCachedMachine();

// --- What the machine list does to the file (each takes MachineFileBusyGuard) ---------------

// A stored machine that cannot be read: its ID (from the table's key column) and why.
struct UnreadableMachine
{
    QString machineId;
    QString reason;
};

struct MachineIdList
{
    QStringList ids; // every stored machine, in the order of the "MachineId" index
    std::vector<UnreadableMachine> unreadable; // those among them that cannot be read
};

// The IDs of every stored machine. A machine that cannot be read is listed too (it stays in
// its table, and the user can see and delete it) and named in `unreadable`.
MachineIdList ReadMachineIds(tMachineFile& file);

// Stores a new machine. A key that is taken raises the engine's duplicate-key error; the file
// is then as it was.
void AddMachine(tMachineFile& file, const tMachine& machine);

// Writes `machine` over the stored machine `oldId` (its ID may have changed) and caches a copy.
// EMachineNotStored, touching nothing, when no machine `oldId` is stored any more.
void ReplaceMachine(tMachineFile& file, const QString& oldId, const tMachine& machine);

// Deletes the stored machine `machineId`, also when its stream cannot be read (the user asked
// for it by name), and drops the cached machines. False when there was no such machine.
bool DeleteMachine(tMachineFile& file, const QString& machineId);
