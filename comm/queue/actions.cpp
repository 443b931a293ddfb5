/*
 * Implements the queue's actions: sending a program, receiving one and polling a report, with
 * their editing, copying and streaming. An action may own a machine copy, and its program or
 * report then takes that machine's model as owner. The stream record holds no machine, so reading
 * finds one through a process-wide machine id, which must be set before an action is read or
 * cloned. A busy flag is held while that id is changed or lent to a scope. Registration ties the
 * classes to their read and write functions.
 */
#include "comm/queue/actions.h"

#include "comm/queue/action_select_form.h"
#include "comm/queue/busy_flag.h"
#include "comm/queue/modal_runner.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "platform/base/codepage.h"
#include "platform/ui/prompter.h"

#include <QDialog>

KV_DEFINE_OBJECT(tActn)
KV_DEFINE_OBJECT(tActnWithPrg)
KV_DEFINE_OBJECT(tActnPrgSnd)
KV_DEFINE_OBJECT(tActnPrgRec)
KV_DEFINE_OBJECT(tActnRpt)

namespace {

struct ActnGlobals
{
    // Empty means that actions are read without a machine.
    QString machineId;
    BusyFlag busy{QStringLiteral("the action machine")};
};

ActnGlobals& globals()
{
    // Allocated once and never freed, so the id and the flag stay usable even while other static
    // objects are being destroyed at exit.
    static auto* const g = new ActnGlobals;
    return *g;
}

// The nested program of a program action is written through a stream of its own first, so a
// program that cannot be written leaves a well-formed record (a nil one) instead of half a record
// that would make the whole script or event unreadable.
void writePrgOrNil(TObjectWriter& writer, const tEcrPrg* prg, const QString& failText)
{
    TObjectStream nested;
    try {
        nested.WriteObject(prg);
    } catch (const std::exception&) {
        ui::prompter().error(failText);
        writer.WriteNestedObject(nullptr);
        return;
    }
    // Reached only when the whole program was written, so the record gets either all of its bytes
    // or the nil object above.
    writer.WriteBytes(nested.Data());
}

// The machine copy a read action attaches to: ActnMachineId's machine, or none.
std::unique_ptr<tMachine> machineForRead()
{
    const QString& id = ActnMachineId();
    if (id.isEmpty())
        return nullptr;
    return FindMachine(id);
}

void readWithPrg(tActnWithPrg& actn, TObjectReader& reader)
{
    // The common part must come first: it attaches the machine, and AdoptPrg needs that machine to
    // set the program's owner. It is also the order in which the record is written.
    ReadActn(actn, reader);
    actn.AdoptPrg(reader.ReadNestedAs<tEcrPrg>());
}

void writeWithPrg(const tActnWithPrg& actn, TObjectWriter& writer, const QString& failText)
{
    WriteActn(actn, writer);
    writePrgOrNil(writer, actn.Prg(), failText);
}

void readPrgSnd(tActnPrgSnd& actn, TObjectReader& reader)
{
    readWithPrg(actn, reader);
}
void writePrgSnd(const tActnPrgSnd& actn, TObjectWriter& writer)
{
    writeWithPrg(actn, writer, QStringLiteral("Could not write prog (send action)"));
}
void readPrgRec(tActnPrgRec& actn, TObjectReader& reader)
{
    readWithPrg(actn, reader);
}
void writePrgRec(const tActnPrgRec& actn, TObjectWriter& writer)
{
    writeWithPrg(actn, writer, QStringLiteral("Could not write prog (save)"));
}
void readRpt(tActnRpt& actn, TObjectReader& reader)
{
    ReadActn(actn, reader);
    actn.AdoptRpt(reader.ReadNestedAs<tEcrRpt>());
}
void writeRpt(const tActnRpt& actn, TObjectWriter& writer)
{
    WriteActn(actn, writer);
    writer.WriteNestedObject(actn.Rpt());
}

} // namespace

// ---- tActn ----

tActn::tActn() = default;
tActn::~tActn() = default;

// Makes a blank action of the given class for the model of `ecr`. A machine is copied, and its id
// becomes ActnMachineId as a lasting side effect; with a null machine the id stays as it was. A
// class that is abstract or not an action throws std::invalid_argument.
std::unique_ptr<tActn> tActn::Create(const TClass& cls, const tMachine* machine, const tEcr& ecr)
{
    if (!cls.InheritsFrom(tActn::StaticClass()) || cls.IsAbstract())
        throw std::invalid_argument("tActn::Create needs an action class");
    auto actn = std::unique_ptr<tActn>(static_cast<tActn*>(cls.CreateBlank().release()));
    if (machine != nullptr) {
        actn->m_machine = CloneAs(machine);
        SetActnMachineId(actn->m_machine->MachineId());
    }
    actn->EcrClass = &ecr.ClassType();
    actn->ModelName = ecr.ModelName();
    return actn;
}

QString tActn::GetTargetName() const
{
    return {};
}

QString tActn::GetKindTitle() const
{
    return QStringLiteral("UNDEFINED");
}

bool tActn::EditActn(const tEcr&)
{
    return false;
}

bool tActn::IsAttached() const
{
    return false;
}

bool tActn::MntActnOpts()
{
    return false;
}

QString tActn::DispTitle() const
{
    const QString target = GetTargetName();
    // A send action with a program named "PLU" shows "PROGRAM SEND - PLU"; with no program it
    // shows just "PROGRAM SEND".
    return target.isEmpty() ? GetKindTitle() : GetKindTitle() + QStringLiteral(" - ") + target;
}

tEcr* tActn::machineEcr() const
{
    return m_machine != nullptr ? m_machine->Ecr() : nullptr;
}

// Does not touch a program or report already held, so the machine has to be set before the target
// is adopted for the owner to follow it.
void tActn::setMachine(std::unique_ptr<tMachine> machine)
{
    m_machine = std::move(machine);
}

// An empty `actn` opens the picker; an existing one is edited in place. Either way `actn` is null
// afterwards if the user cancels, so a cancelled edit also drops the action that was passed in.
void tActn::SelectActn(const tMachine* machine, std::unique_ptr<tActn>& actn, const tEcr& ecr)
{
    // Made for its side effect: the machine it is made on becomes ActnMachineId, which the copy
    // of the picked action attaches to.
    const auto temporary = Create(tActn::StaticClass(), machine, ecr);
    if (actn == nullptr) {
        TfmActnSelect dialog(ecr, {&tActnPrgSnd::StaticClass(), &tActnPrgRec::StaticClass(),
                                   &tActnRpt::StaticClass()});
        if (queue::runModal(dialog) == QDialog::Accepted)
            actn = dialog.TakeChosen();
        else
            actn.reset();
        return;
    }
    if (!actn->EditActn(ecr))
        actn.reset();
}

// ---- tActnWithPrg ----

tActnWithPrg::~tActnWithPrg()
{
    // The program goes before the machine copy whose model it names as owner.
    m_prg.reset();
}

void tActnWithPrg::SetPrg(const tEcrPrg* prg)
{
    if (prg == nullptr) {
        m_prg.reset();
        return;
    }
    std::unique_ptr<tEcrPrg> copy = CloneAs(prg);
    // The source's owner is the fallback: it stays when this action has no machine, and AdoptPrg
    // replaces it when there is one.
    copy->SetOwner(prg->Owner());
    AdoptPrg(std::move(copy));
}

// Takes over the program, or clears the current one on null. The owner changes only when a machine
// model exists; otherwise the program keeps the owner it came with.
void tActnWithPrg::AdoptPrg(std::unique_ptr<tEcrPrg> prg)
{
    m_prg = std::move(prg);
    if (m_prg != nullptr && machineEcr() != nullptr)
        m_prg->SetOwner(machineEcr());
}

QString tActnWithPrg::GetTargetName() const
{
    return m_prg != nullptr ? m_prg->PrgName() : QString();
}

bool tActnWithPrg::IsAttached() const
{
    return m_prg != nullptr && m_prg->Owner() != nullptr;
}

bool tActnWithPrg::MntActnOpts()
{
    return m_prg != nullptr && m_prg->MntPrgOpts();
}

// Lets the user pick a program from the given list and then set its options. Picking nothing drops
// the program held before and returns false. Refusing the options also returns false, but the
// newly picked program stays in the action.
bool tActnWithPrg::choosePrg(const tEcr& ecr, int list)
{
    std::unique_ptr<tEcrPrg> chosen = ecr.SelectAPrg(ModelChooser::ProgramList(list));
    if (chosen == nullptr) {
        m_prg.reset();
        return false;
    }
    // The chosen copy keeps the model it was chosen from as owner; with a machine copy it moves
    // to the machine's model.
    AdoptPrg(std::move(chosen));
    return m_prg->MntPrgOpts();
}

QString tActnPrgSnd::GetKindTitle() const
{
    return QStringLiteral("PROGRAM SEND");
}

bool tActnPrgSnd::EditActn(const tEcr& ecr)
{
    return choosePrg(ecr, int(ModelChooser::ProgramList::ToSend));
}

QString tActnPrgRec::GetKindTitle() const
{
    return QStringLiteral("PROGRAM RECEIVE");
}

bool tActnPrgRec::EditActn(const tEcr& ecr)
{
    return choosePrg(ecr, int(ModelChooser::ProgramList::ToSave));
}

// ---- tActnRpt ----

tActnRpt::~tActnRpt()
{
    m_rpt.reset();
}

void tActnRpt::SetRpt(const tEcrRpt* rpt)
{
    if (rpt == nullptr) {
        m_rpt.reset();
        return;
    }
    std::unique_ptr<tEcrRpt> copy = CloneAs(rpt);
    copy->SetOwner(rpt->Owner());
    AdoptRpt(std::move(copy));
}

void tActnRpt::AdoptRpt(std::unique_ptr<tEcrRpt> rpt)
{
    m_rpt = std::move(rpt);
    if (m_rpt != nullptr && machineEcr() != nullptr)
        m_rpt->SetOwner(machineEcr());
}

QString tActnRpt::GetTargetName() const
{
    return m_rpt != nullptr ? m_rpt->RptName() : QString();
}

QString tActnRpt::GetKindTitle() const
{
    return QStringLiteral("REPORT POLL");
}

// Follows the same course as choosing a program: no pick clears the report, while a refusal in the
// options step returns false with the new report kept.
bool tActnRpt::EditActn(const tEcr& ecr)
{
    std::unique_ptr<tEcrRpt> chosen = ecr.SelectARpt();
    if (chosen == nullptr) {
        m_rpt.reset();
        return false;
    }
    AdoptRpt(std::move(chosen));
    return m_rpt->MntRptOpts();
}

bool tActnRpt::IsAttached() const
{
    return m_rpt != nullptr && m_rpt->Owner() != nullptr;
}

bool tActnRpt::MntActnOpts()
{
    return m_rpt != nullptr && m_rpt->MntRptOpts();
}

// ---- ActnMachineId ----

const QString& ActnMachineId()
{
    return globals().machineId;
}

void SetActnMachineId(const QString& machineId)
{
    BusyGuard busy(globals().busy);
    globals().machineId = machineId;
}

BusyFlag& ActnMachineBusy()
{
    return globals().busy;
}

// The flag is taken before the id is replaced. On the way out the destructor body restores the old
// id first, and only then does the guard member release the flag.
ActnMachineScope::ActnMachineScope(const QString& machineId)
    : m_guard(globals().busy)
    , m_previous(globals().machineId)
{
    globals().machineId = machineId;
}

ActnMachineScope::~ActnMachineScope()
{
    globals().machineId = m_previous;
}

// Throws while the id is being set or lent to a scope, for example during CloneActn.
void RefuseNestedActionList()
{
    if (globals().busy.isBusy())
        throw EInvalidObjectType();
}

// Copies an action so that the copy attaches to the machine with the given id, whatever machine
// the original has. An empty id gives a copy without a machine. The previous ActnMachineId is back
// in place when the inner block ends, also if cloning throws.
std::unique_ptr<tActn> CloneActn(const tActn& actn, const QString& machineId)
{
    std::unique_ptr<tActn> copy;
    {
        ActnMachineScope scope(machineId);
        copy = CloneAs(&actn);
    }
    copy->RunOptions = actn.RunOptions;
    return copy;
}

// Treats any two actions as equal, so sorting by it has no order to impose on them.
TCompareResult CompareActns(const TObject*, const TObject*)
{
    return TCompareResult::Equal;
}

// ---- stream ----

void WriteActn(const tActn& actn, TObjectWriter& writer)
{
    writer.WriteString(base::toWin1252(actn.ModelName));
    // A missing class is stored under the base model's name, so the reader still finds a class
    // name here. Name and class must be written in the order ReadActn takes them.
    writer.WriteString(actn.EcrClass != nullptr ? actn.EcrClass->Name() : tEcr::StaticClass().Name());
}

void ReadActn(tActn& actn, TObjectReader& reader)
{
    actn.ModelName = base::fromWin1252(reader.ReadString());
    const TClass* cls = GetStreamableClass(reader.ReadString());
    // A registered class that is not a model is refused before any machine is attached.
    if (!cls->InheritsFrom(tEcr::StaticClass()))
        throw EInvalidObjectType();
    actn.EcrClass = cls;
    // The plain action has no target to attach; the program and report actions do.
    if (actn.Machine() == nullptr && &actn.ClassType() != &tActn::StaticClass())
        actn.setMachine(machineForRead());
}

void registerActionClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the calls below, so a repeated call returns at once and nothing is registered
    // twice.
    registered = true;
    registerMachineClasses();
    registerModelClasses();
    RegisterCompareFunc(QByteArrayLiteral("CompareActns"), &CompareActns);
    RegisterStreamable<tActn>({&ReadActn}, {&WriteActn});
    RegisterStreamable<tActnPrgSnd>({&readPrgSnd}, {&writePrgSnd});
    RegisterStreamable<tActnPrgRec>({&readPrgRec}, {&writePrgRec});
    RegisterStreamable<tActnRpt>({&readRpt}, {&writeRpt});
}
