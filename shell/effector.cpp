/*
 * Carries out the main window's commands: each asks for a machine, script or schedule, or opens a
 * form, and returns quietly when the choice is cancelled. The program commands and the prompted
 * poll share queueForMachine, which passes the chosen machine to one method of the global queue.
 * Scripts and schedules are started directly instead. The dialogs share one parent window, and the
 * module itself is reached through a global pointer that does not own it.
 */
#include "shell/effector.h"

#include "comm/logview/comm_log_viewer.h"
#include "comm/logview/comm_setup.h"
#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/script_forms.h"
#include "comm/queue/scripts.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/machines/machine_list_form.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "shell/all_polls_form.h"
#include "shell/inventory/invt_forms.h"
#include "shell/preferences_form.h"
#include "shell/schedule/schedule.h"

#include <QPointer>

namespace {

// A QPointer turns null by itself when the object is destroyed, so dmEffector() then answers
// nullptr instead of a dangling pointer.
QPointer<TdmEffector>& current()
{
    static QPointer<TdmEffector> effector;
    return effector;
}

} // namespace

TdmEffector* dmEffector()
{
    return current().data();
}

void setDmEffector(TdmEffector* effector)
{
    current() = effector;
}

TdmEffector::TdmEffector(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmEffector"));
}

// Defaulted here and not in the header, where tMachine is only declared: destroying the unique_ptr
// member needs the complete type.
TdmEffector::~TdmEffector() = default;

void TdmEffector::setMachineChooser(MachineChooser chooser)
{
    m_chooser = std::move(chooser);
}

std::unique_ptr<tMachine> TdmEffector::chooseMachine(bool maintOnly)
{
    if (m_chooser)
        return m_chooser(maintOnly, m_dialogParent);
    return SelectMachine(maintOnly, m_dialogParent);
}

template <class Request> void TdmEffector::queueForMachine(Request request)
{
    // The queue exists before the user is asked anything: a command given before the main
    // window's first activation still finds it.
    tHistory& history = EnsureGlobalHistory();
    // The machine is freed when this function returns, so a `request` must not keep a reference to
    // it.
    const std::unique_ptr<tMachine> machine = chooseMachine(false);
    if (machine == nullptr)
        return;
    (history.*request)(*machine);
}

void TdmEffector::PromptedPoll()
{
    queueForMachine(&tHistory::PromptedPoll);
}

void TdmEffector::PollAScript()
{
    const std::unique_ptr<tMachine> machine = chooseMachine(false);
    if (machine == nullptr)
        return;
    const std::unique_ptr<tScrpt> script = SelectScript(machine.get(), machine->Ecr(), false, m_dialogParent);
    if (script == nullptr)
        return;
    script->Execute(*machine, ActnRunOptions{}, {}, false, QStringLiteral("User"));
}

void TdmEffector::PollASchedule()
{
    std::unique_ptr<tSchedule> schedule = SelectSchedule(false, m_dialogParent);
    // Ownership of the schedule passes to the run; nothing here may use it afterwards.
    if (schedule != nullptr)
        tSchedule::Run(std::move(schedule), 0);
}

void TdmEffector::SaveAPrg()
{
    queueForMachine(&tHistory::SaveAPrg);
}

void TdmEffector::SaveSelectedPrgs()
{
    queueForMachine(&tHistory::SaveSelectedPrgs);
}

void TdmEffector::SaveAllPrg()
{
    queueForMachine(&tHistory::SaveAllPrg);
}

void TdmEffector::SendAPrg()
{
    queueForMachine(&tHistory::SendAPrg);
}

void TdmEffector::SendSelectedPrgs()
{
    queueForMachine(&tHistory::SendSelectedPrgs);
}

void TdmEffector::SendAllPrg()
{
    queueForMachine(&tHistory::SendAllPrg);
}

void TdmEffector::TestFm()
{
    const std::unique_ptr<tMachine> machine = chooseMachine(false);
    // The null test must come first, since Ecr() is called on the machine. A machine without an
    // Ecr() has no programs to offer, so the command ends.
    if (machine == nullptr || machine->Ecr() == nullptr)
        return;
    // Each pass works on its own copy of the program; the copy of the pass before is freed as
    // the next one is chosen.
    for (;;) {
        const std::unique_ptr<tEcrPrg> prg = machine->Ecr()->SelectAPrg(ModelChooser::ProgramList::ToMaintain);
        if (prg == nullptr)
            return;
        prg->Maintain();
    }
}

void TdmEffector::DoMachineMaint()
{
    // The former machine stays available through CurrentMachine() while the list is open.
    // Cancelling stores nullptr, so callers must expect null even after an earlier choice.
    m_machine = chooseMachine(true);
}

void TdmEffector::ScriptMaint()
{
    const std::unique_ptr<tMachine> machine = chooseMachine(false);
    if (machine == nullptr)
        return;
    // The returned script is freed at once, as this command runs nothing.
    SelectScript(machine.get(), machine->Ecr(), true, m_dialogParent);
}

void TdmEffector::DoSchedMaint()
{
    (void)SelectSchedule(true, m_dialogParent);
}

void TdmEffector::SetupCommPort()
{
    ShowCommSetup(m_dialogParent);
}

void TdmEffector::ShowLog()
{
    ShowCommLogViewer(m_dialogParent);
}

void TdmEffector::DoFileNames()
{
    // The form lives on the stack, which works because runModal returns only after it has closed.
    TfrmFiles form(m_dialogParent);
    queue::runModal(form);
}

void TdmEffector::DoExports()
{
    ShowInvtUpdt(m_dialogParent);
}

void TdmEffector::DoReports()
{
    TfrmAllPolls form(m_dialogParent);
    queue::runModal(form);
}
