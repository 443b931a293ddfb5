/*
 * Drives the commands behind the main menu as a user would and checks what they leave behind. A
 * menu action, button click or direct call starts a command, a replaced machine chooser answers
 * which machine to use, and a modal runner answers each dialog in code. Results are read from the
 * global history of pending events, from the port starts a fake starter recorded, and from the
 * effector's current machine. The fakes have to be in place before the command starts, since the
 * checks follow directly after the trigger, click or call.
 */
#include "shell/effector.h"

#include "comm/queue/action_select_form.h"
#include "comm/queue/script_forms.h"
#include "comm/queue/scripts.h"
#include "core/machines/machine.h"
#include "shell/button_menus.h"
#include "shell/main_menu.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/names.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using shelltest::ShellTest;

using testsupport::kCom1;

class EffectorTest : public ShellTest
{
protected:
    // M1 is on file before any command runs, so FindMachine in the chooser has something to
    // return. The chooser captures the fixture and reads chosenMachine each time it is asked, so a
    // test can change the answer later without installing it again.
    void SetUp() override
    {
        ShellTest::SetUp();
        addMachine(QStringLiteral("M1"), kCom1);
        start();
        startup->effector().setMachineChooser([this](bool maintOnly, QWidget*) {
            machineAsks.push_back(maintOnly);
            // An empty name plays the user cancelling: the chooser hands back null instead of a
            // machine.
            return chosenMachine.isEmpty() ? nullptr : FindMachine(chosenMachine);
        });
    }

    TfrmMainMenu& form() { return startup->mainForm(); }

    QString chosenMachine = QStringLiteral("M1");
    // One entry for each ask, holding the flag the command passed. Comparing the whole vector
    // checks the flag and the number of asks together.
    std::vector<bool> machineAsks;
};

TEST_F(EffectorTest, PromptedPollFromTheMenuQueuesOnePromptedEventAndStartsThePort)
{
    queuetest::FakeStarter starter;
    FakeChooser chooser;
    chooser.reportAnswer = QStringLiteral("Sales");
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        // A cast to a reference throws std::bad_cast on any other dialog, so a wrong one is not
        // answered as if it were the action list.
        auto& select = dynamic_cast<TfmActnSelect&>(dialog);
        select.lbActnClick(2); // REPORT POLL
        return select.result();
    });
    // Before the first activation: the command makes the queue itself.
    ASSERT_EQ(GlobalHistory(), nullptr);

    QAction* prompted = form().menuAction(QStringLiteral("Communicate > Prompted"));
    ASSERT_NE(prompted, nullptr);
    prompted->trigger();

    // The braces make a list with one element, so this reads: asked once, with maintOnly false.
    EXPECT_EQ(machineAsks, std::vector<bool>{false});
    ASSERT_NE(GlobalHistory(), nullptr);
    const QStringList pending = GlobalHistory()->PendingList();
    // Has to stop the test on a mismatch, because pending[0] is read next.
    ASSERT_EQ(pending.size(), 1);
    const auto event = GlobalHistory()->FindPendingEvent(pending[0]);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ScriptId, QStringLiteral("Prompted"));
    EXPECT_EQ(event->SchedId, QStringLiteral("User"));
    EXPECT_EQ(event->MachId, QStringLiteral("M1"));
    EXPECT_EQ(event->ComPort, kCom1);
    EXPECT_FALSE(event->Calendar);
    ASSERT_NE(event->Actn(), nullptr);
    // The part after the dash is the answer FakeChooser gave when the action asked for a report.
    EXPECT_EQ(event->Actn()->DispTitle(), QStringLiteral("REPORT POLL - Sales"));
    ASSERT_EQ(starter.started.size(), 1u);
    // The start must carry the id of the very event that was queued, not just the right port.
    EXPECT_EQ(starter.started[0].hisEvId, pending[0]);
    EXPECT_EQ(starter.started[0].port, kCom1);
}

TEST_F(EffectorTest, CommunicationsMenuRunsAScriptOnTheChosenMachine)
{
    {
        // Machine and script live only in this scope. Both are gone when the button is clicked, so
        // the command has to find them again by itself.
        const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M1"));
        auto script = tScrpt::Create(machine->Ecr());
        script->ScrptID = QStringLiteral("Nightly");
        script->AddAction(reportAction(QStringLiteral("M1")));
        script->AddAction(reportAction(QStringLiteral("M1")));
        AddScript(*script);
    }
    queuetest::FakeStarter starter;
    QStringList dialogs;
    // This runner is entered a second time while its first call is still running: the click on
    // btnScript opens the script list from inside the menu. Titles are therefore recorded
    // outermost first.
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        dialogs.append(dialog.windowTitle());
        // The pointer cast gives null for the script list, which then falls through to the code
        // below.
        if (auto* menu = qobject_cast<TfrmCommMenu*>(&dialog)) {
            QTest::mouseClick(menu->btnScript(), Qt::LeftButton);
            // The menu stays open after a command; the user closes it.
            EXPECT_FALSE(menu->isHidden() && menu->result() == QDialog::Accepted);
            return int(QDialog::Rejected);
        }
        auto& list = dynamic_cast<TfmScrptSelct&>(dialog);
        list.ScrptList()->setCurrentRow(0);
        list.SelectClick();
        return list.result();
    });

    QTest::mouseClick(form().bbtnComm(), Qt::LeftButton);

    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("Communications Menu"), QStringLiteral("Script List")}));
    ASSERT_NE(GlobalHistory(), nullptr);
    const QStringList pending = GlobalHistory()->PendingList();
    // The script holds two actions, and each becomes a pending event of its own under the same
    // script name.
    ASSERT_EQ(pending.size(), 2);
    for (const QString& id : pending) {
        const auto event = GlobalHistory()->FindPendingEvent(id);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->ScriptId, QStringLiteral("Nightly"));
        EXPECT_EQ(event->SchedId, QStringLiteral("User"));
        EXPECT_FALSE(event->Calendar);
    }
    // One session takes the machine's events one after another.
    EXPECT_EQ(starter.started.size(), 1u);
}

// Every command that asks for a machine ends quietly when the user cancels that choice.
struct CancelCase
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    void (TdmEffector::*command)();
    // The flag the command must hand to the chooser; in the list below it is true only for
    // DoMachineMaint.
    bool maintOnly;
};

class CancelledMachineTest : public EffectorTest, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P(CancelledMachineTest, QueuesAndOpensNothing)
{
    const CancelCase& c = GetParam();
    chosenMachine.clear();
    queuetest::FakeStarter starter;
    // A dialog that opens against expectation is reported and then rejected, so the command can
    // still return and the checks below still run.
    queue::ScopedModalRunner runner([](QDialog& dialog) {
        ADD_FAILURE() << "no dialog expected, got " << dialog.windowTitle().toStdString();
        return int(QDialog::Rejected);
    });
    FakeChooser chooser; // fails nothing, but any program or report choice would be recorded

    (startup->effector().*c.command)();

    EXPECT_EQ(machineAsks, std::vector<bool>{c.maintOnly});
    // A null history counts as an empty queue, because a command cancelled this early need not
    // have made one.
    EXPECT_TRUE(GlobalHistory() == nullptr || GlobalHistory()->PendingList().isEmpty());
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(chooser.programNames.isEmpty());
    EXPECT_TRUE(chooser.reportNames.isEmpty());
    EXPECT_EQ(startup->effector().CurrentMachine(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CancelledMachineTest,
    ::testing::Values(CancelCase{"PromptedPoll", &TdmEffector::PromptedPoll, false},
                      CancelCase{"PollAScript", &TdmEffector::PollAScript, false},
                      CancelCase{"SaveAPrg", &TdmEffector::SaveAPrg, false},
                      CancelCase{"SaveSelectedPrgs", &TdmEffector::SaveSelectedPrgs, false},
                      CancelCase{"SaveAllPrg", &TdmEffector::SaveAllPrg, false},
                      CancelCase{"SendAPrg", &TdmEffector::SendAPrg, false},
                      CancelCase{"SendSelectedPrgs", &TdmEffector::SendSelectedPrgs, false},
                      CancelCase{"SendAllPrg", &TdmEffector::SendAllPrg, false},
                      CancelCase{"TestFm", &TdmEffector::TestFm, false},
                      CancelCase{"ScriptMaint", &TdmEffector::ScriptMaint, false},
                      CancelCase{"DoMachineMaint", &TdmEffector::DoMachineMaint, true}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(EffectorTest, SetupMenuMachinesKeepsTheChosenMachineUntilTheNextMaintenance)
{
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& menu = dynamic_cast<TfmSetup&>(dialog);
        QTest::mouseClick(menu.btnMachMaint(), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(form().bbtnSetup(), Qt::LeftButton);
    EXPECT_EQ(machineAsks, std::vector<bool>{true});
    ASSERT_NE(startup->effector().CurrentMachine(), nullptr);
    EXPECT_EQ(startup->effector().CurrentMachine()->MachineId(), QStringLiteral("M1"));

    // The second run is cancelled at the choice of machine. That must drop M1, kept from the first
    // run, rather than leave it as the current machine.
    chosenMachine.clear();
    startup->effector().DoMachineMaint();
    EXPECT_EQ(startup->effector().CurrentMachine(), nullptr);
}

TEST_F(EffectorTest, SetupMenuOpensPreferencesAndTheExport)
{
    QStringList opened;
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        // Recorded before the cast, so the list shows the order of opening. Preferences and the
        // file name dialog open inside the menu's own call, and each is rejected before the next
        // click.
        opened << dialog.windowTitle();
        if (auto* menu = dynamic_cast<TfmSetup*>(&dialog)) {
            QTest::mouseClick(menu->btnFlNames(), Qt::LeftButton);
            QTest::mouseClick(menu->btnExprts(), Qt::LeftButton);
        }
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(form().bbtnSetup(), Qt::LeftButton);
    // The export has no file on record yet and asks for one; left without it, it shows nothing.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Setup Menu"), QStringLiteral("Preferences"),
                                   QStringLiteral("Change File Name")}));
}

} // namespace
