#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;
class tMachine;

// The commands of the main window and of its two button menus. Each asks the user what to work
// on (a machine, a program, a script) and hands the work on: the communication commands only
// queue events in the global queue, which starts the machine's port; the maintenance commands
// open the forms that do the editing. A choice the user cancels ends the command quietly;
// errors go to the application's handler.
class TdmEffector : public QObject
{
    Q_OBJECT
public:
    // Asks for a machine (the "Machine List", maintenance-only or not) and answers a copy, or
    // nullptr when the user cancelled.
    using MachineChooser = std::function<std::unique_ptr<tMachine>(bool maintOnly, QWidget* parent)>;

    explicit TdmEffector(QObject* parent = nullptr);
    ~TdmEffector() override;

    // The window the command dialogs belong to.
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }
    // Replaces the machine chooser (SelectMachine by default).
    void setMachineChooser(MachineChooser chooser);

    // The machine DoMachineMaint chose last, kept until the next maintenance replaces it.
    const tMachine* CurrentMachine() const { return m_machine.get(); }

public slots:
    // A machine, then one action for it: one "Prompted" event.
    void PromptedPoll();
    // A machine, then one of its scripts, run with schedule "User".
    void PollAScript();
    // A schedule from the "Schedule List", run as the list was told, in a "Schedule" window.
    void PollASchedule();
    void SaveAPrg();
    void SaveSelectedPrgs();
    void SaveAllPrg();
    void SendAPrg();
    void SendSelectedPrgs();
    void SendAllPrg();
    // "Maintain Programs": a machine, then programs of it to edit one after another until the
    // user chooses none.
    void TestFm();
    void DoMachineMaint();
    void ScriptMaint();
    // The "Schedule List" for maintenance only.
    void DoSchedMaint();
    // The communications setup and the communication log, each a window of its own.
    void SetupCommPort();
    void ShowLog();
    // "Preferences", modal.
    void DoFileNames();
    // The inventory-update export, a window of its own.
    void DoExports();
    // "Polled Data": the all-polls browser, modal.
    void DoReports();

private:
    std::unique_ptr<tMachine> chooseMachine(bool maintOnly);
    // Asks for a machine and hands it to `request` of the global queue.
    template <class Request> void queueForMachine(Request request);

    MachineChooser m_chooser;
    QWidget* m_dialogParent = nullptr;
    std::unique_ptr<tMachine> m_machine;
};

// The command module of the running program; nullptr before start-up made it.
TdmEffector* dmEffector();
void setDmEffector(TdmEffector* effector);
