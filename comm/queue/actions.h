#pragma once

#include "comm/queue/busy_flag.h"
#include "core/storage/compare.h"
#include "core/storage/tobject.h"

#include <QString>

#include <memory>

class TObjectReader;
class TObjectWriter;
class tEcr;
class tEcrPrg;
class tEcrRpt;
class tMachine;

// What a schedule or a script run asks of a report read: print the poll, export it, how the
// export file is written and its name. They travel with a queued event, never in a stored action.
struct ActnRunOptions
{
    bool AutoReport = false;
    bool AutoExport = false;
    quint8 AppendFile = 0;
    QString FileName;

    friend bool operator==(const ActnRunOptions&, const ActnRunOptions&) = default;
};

// One step of work on one register: send one program table, receive (save) one, or poll one
// report. An action owns a copy of its machine and of its program or report object, so it can be
// stored and run later without the user. The program or report object is made part of the machine
// copy's model (its owner), so it reaches its model and sibling programs; the action is then
// "attached".
//
// Stored form (one version): ModelName (string), the class name of the model class (string); the
// program and report actions follow with their program or report as a nested record. Reading
// does not store the machine: a program or report action read with no machine takes a copy of
// the machine named by ActnMachineId() (none when there is no such machine).
class tActn : public TObject
{
    KV_OBJECT(tActn, TObject)
public:
    tActn();
    ~tActn() override;

    // The virtual constructor: a new action of class `cls` (a tActn) on a copy of `machine` (none
    // when nullptr) for the model `ecr`. Sets ActnMachineId to the machine's ID when there is one.
    static std::unique_ptr<tActn> Create(const TClass& cls, const tMachine* machine, const tEcr& ecr);
    template <class T> static std::unique_ptr<T> Create(const tMachine* machine, const tEcr& ecr)
    {
        return std::unique_ptr<T>(static_cast<T*>(Create(T::StaticClass(), machine, ecr).release()));
    }

    QString ModelName;
    const TClass* EcrClass = nullptr;
    // Run-time options, not stored.
    ActnRunOptions RunOptions;

    // The action's own machine copy; nullptr when it has none.
    tMachine* Machine() const { return m_machine.get(); }

    virtual QString GetTargetName() const; // empty
    virtual QString GetKindTitle() const;  // "UNDEFINED"
    // Lets the user choose the action's target among the tables of `ecr` and set its options;
    // false when the user cancels (or, here, always).
    virtual bool EditActn(const tEcr& ecr);
    virtual bool IsAttached() const;
    // The options form of the action's program or report; false when it has none.
    virtual bool MntActnOpts();
    // The kind title, then " - " and the target name when there is one. Lists show this.
    QString DispTitle() const;

    // The "Select Action" choice. With no action: the dialog offers a new action of each kind on
    // `ecr`; `actn` becomes the one picked and edited, or stays nullptr. With an action: its
    // EditActn runs again; `actn` is dropped (nullptr) when that is cancelled. The temporary action
    // made on `machine` sets ActnMachineId, so the picked copy attaches to that machine.
    static void SelectActn(const tMachine* machine, std::unique_ptr<tActn>& actn, const tEcr& ecr);

protected:
    // The model object of the machine copy (where the program or report goes), or nullptr.
    tEcr* machineEcr() const;
    void setMachine(std::unique_ptr<tMachine> machine);

private:
    friend void ReadActn(tActn& actn, TObjectReader& reader);
    std::unique_ptr<tMachine> m_machine;
};

// The send and receive actions: one program.
class tActnWithPrg : public tActn
{
    KV_OBJECT(tActnWithPrg, tActn)
public:
    ~tActnWithPrg() override;

    tEcrPrg* Prg() const { return m_prg.get(); }
    // The action takes a copy of `prg` and makes it part of the machine copy's model (it keeps
    // the owner of `prg` when the action has no machine). The caller keeps `prg`.
    void SetPrg(const tEcrPrg* prg);
    // Takes `prg` itself (read or chosen), attaching it to the machine copy's model when there
    // is one.
    void AdoptPrg(std::unique_ptr<tEcrPrg> prg);

    QString GetTargetName() const override;
    bool IsAttached() const override;
    bool MntActnOpts() override;

protected:
    bool choosePrg(const tEcr& ecr, int list);

private:
    std::unique_ptr<tEcrPrg> m_prg;
};

class tActnPrgSnd : public tActnWithPrg
{
    KV_OBJECT(tActnPrgSnd, tActnWithPrg)
public:
    QString GetKindTitle() const override; // "PROGRAM SEND"
    bool EditActn(const tEcr& ecr) override;
};

class tActnPrgRec : public tActnWithPrg
{
    KV_OBJECT(tActnPrgRec, tActnWithPrg)
public:
    QString GetKindTitle() const override; // "PROGRAM RECEIVE"
    bool EditActn(const tEcr& ecr) override;
};

class tActnRpt : public tActn
{
    KV_OBJECT(tActnRpt, tActn)
public:
    ~tActnRpt() override;

    tEcrRpt* Rpt() const { return m_rpt.get(); }
    void SetRpt(const tEcrRpt* rpt);
    void AdoptRpt(std::unique_ptr<tEcrRpt> rpt);

    QString GetTargetName() const override;
    QString GetKindTitle() const override; // "REPORT POLL"
    bool EditActn(const tEcr& ecr) override;
    bool IsAttached() const override;
    bool MntActnOpts() override;

private:
    std::unique_ptr<tEcrRpt> m_rpt;
};

// The machine whose copy stored actions attach to while they are read. Readers of stored
// scripts and events set it for the length of the read with ActnMachineScope.
const QString& ActnMachineId();
// Sets it outright (what a new action on a machine does). EQueueBusy while a scope holds it.
void SetActnMachineId(const QString& machineId);

// The flag that guards ActnMachineId.
BusyFlag& ActnMachineBusy();

// Sets ActnMachineId for its lifetime under ActnMachineBusy, and puts the previous value back
// afterwards. EQueueBusy when another scope holds it.
class ActnMachineScope
{
public:
    explicit ActnMachineScope(const QString& machineId);
    ~ActnMachineScope();
    ActnMachineScope(const ActnMachineScope&) = delete;
    ActnMachineScope& operator=(const ActnMachineScope&) = delete;

private:
    BusyGuard m_guard;
    QString m_previous;
};

// For the readers of scripts and history events, before they take their ActnMachineScope: an
// action list holds actions only, so a script or event met while a scope is held lies inside
// another one's action list. Such a record is damaged: EInvalidObjectType, as for any record
// the stream cannot hold, instead of the refusal of a busy queue.
void RefuseNestedActionList();

// A copy of `actn` attached to a copy of the machine `machineId` (copies are made through the
// stream, which does not carry the machine); the run-time options go with it.
std::unique_ptr<tActn> CloneActn(const tActn& actn, const QString& machineId);

// The compare function registered as "CompareActns": every pair is equal, so an array of
// actions keeps the order they were added in.
TCompareResult CompareActns(const TObject* item1, const TObject* item2);

void WriteActn(const tActn& actn, TObjectWriter& writer);
void ReadActn(tActn& actn, TObjectReader& reader);

// Registers the action classes' stream layouts and "CompareActns" (and the model and machine
// classes they need). Later calls do nothing.
void registerActionClasses();
