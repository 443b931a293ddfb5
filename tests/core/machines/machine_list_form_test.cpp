/*
 * Drives the machine list dialog as a user would, by clicks on its buttons, and checks both the
 * list on screen and the records left in the machine file. Add, Duplicate and Edit open the edit
 * form modally, so the click does not return until that form ends; answerEditForm therefore has to
 * be called before the click. Messages are scripted the same way, with prompter.expect before the
 * step that raises them. The model choice is replaced in SetUp and put back in TearDown, because
 * it is static state of the edit form's class and would carry over into later tests.
 */
#include "core/machines/machine_list_form.h"

#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/machines/machine_maint_form.h"
#include "core/model/tecr.h"
#include "tests/core/machines/machine_fixture.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/core/model/test_model.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using machinetest::makeMachine;
using ui::Button;
using ui::MessageKind;

class TfmMachSelctTest : public machinetest::MachineFileTest
{
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls only the most derived SetUpTestSuite, so the base version with its
        // class and driver registration has to be called here.
        MachineFileTest::SetUpTestSuite();
        testsupport::ensureApplication();
    }

    void SetUp() override
    {
        MachineFileTest::SetUp();
        m_previousSelection = TfmMachineMaint::setModelSelection([] { return tEcr::CreateModel<tEcrTest>(); });
    }

    void TearDown() override
    {
        TfmMachineMaint::setModelSelection(m_previousSelection);
        MachineFileTest::TearDown();
    }

    // The next machine edit form that opens is handed to `answer` (which ends it); a form that
    // never opens fails the test.
    void answerEditForm(std::function<void(TfmMachineMaint&)> answer)
    {
        m_formSeen = false;
        auto* timer = new QTimer(qApp);
        timer->setInterval(0);
        // With interval 0 the timer fires on each pass of the event loop, also inside the modal
        // loop of the edit form, which is where the form can be found. The timer is the context of
        // the connection too, so deleting it ends the lambda. `tries` lives in the lambda, which
        // is why that is mutable.
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, answer, tries = 0]() mutable {
            if (auto* form = qobject_cast<TfmMachineMaint*>(QApplication::activeModalWidget())) {
                // The deletion waits until control is back in the event loop, so the lambda and
                // its captured `answer` can still be used below.
                timer->deleteLater();
                m_formSeen = true;
                answer(*form);
            } else if (++tries > 200) {
                // After 200 ticks without a form the timer gives up, and m_formSeen stays false
                // for the test to assert on.
                timer->deleteLater();
            }
        });
        timer->start();
    }

    static void saveAs(TfmMachineMaint& form, const QString& id)
    {
        // Sets the four fields that Save insists on. A new machine has no baud rate chosen, so
        // index 0 takes the first in the list.
        form.edtMachineID()->setText(id);
        form.edtProgramID()->setText(QStringLiteral("STORE"));
        form.EdtComPort()->setText(QStringLiteral("Direct to COM2"));
        form.cbBaudRate()->setCurrentIndex(0);
        QTest::mouseClick(form.btnSave(), Qt::LeftButton);
    }

    static void select(TfmMachSelct& list, const QString& id)
    {
        // MatchExactly keeps "A" from matching "A copy". A failed assert returns from this helper
        // only, so the calling test would run on with the earlier selection.
        const QList<QListWidgetItem*> items = list.MachineList()->findItems(id, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list.MachineList()->setCurrentItem(items.first());
    }

    testsupport::ScriptedPrompter prompter;
    bool m_formSeen = false;

private:
    TfmMachineMaint::ModelSelection m_previousSelection;
};

TEST_F(TfmMachSelctTest, ListsStoredMachinesAndSelectsTheFirst)
{
    store(*makeMachine(QStringLiteral("b")));
    store(*makeMachine(QStringLiteral("A")));
    TfmMachSelct list(file(), false);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Machine List"));
    EXPECT_EQ(list.Entries(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(list.MachineList()->currentRow(), 0);
    EXPECT_EQ(list.btnSelect()->text(), QStringLiteral("&Select"));
    EXPECT_EQ(list.btnDup()->text(), QStringLiteral("D&uplicate"));
    EXPECT_EQ(list.btnAddMachine()->text(), QStringLiteral("&Add Machine"));
    EXPECT_EQ(list.btnListing()->text(), QStringLiteral("&Print Listing"));
    EXPECT_EQ(list.btnDeleteMachine()->text(), QStringLiteral("&Delete Machine"));
}

TEST_F(TfmMachSelctTest, SelectHandsOutACopy)
{
    store(*makeMachine(QStringLiteral("A"), 4));
    store(*makeMachine(QStringLiteral("B"), 5));
    TfmMachSelct list(file(), false);
    // The first row is selected at the start, so B has to be picked; store number 5 and not 4
    // shows which record came out.
    select(list, QStringLiteral("B"));
    QTest::mouseClick(list.btnSelect(), Qt::LeftButton);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    std::unique_ptr<tMachine> chosen = list.TakeChosenMachine();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->StoreNumber(), 5);
}

TEST_F(TfmMachSelctTest, MaintenanceOnlyStillChoosesOnDoubleClick)
{
    store(*makeMachine(QStringLiteral("A")));
    TfmMachSelct list(file(), true);
    EXPECT_FALSE(list.btnSelect()->isEnabled());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QListWidgetItem* item = list.MachineList()->item(0);
    // The layout is forced so that visualItemRect gives the item's real place, which the clicks
    // below aim at.
    list.MachineList()->doItemsLayout();
    const QRect rect = list.MachineList()->visualItemRect(item);
    ASSERT_FALSE(rect.isEmpty());
    // A double click is a press and release followed by a second press seen as a double click.
    QTest::mouseClick(list.MachineList()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list.MachineList()->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_NE(list.ChosenMachine(), nullptr);
    EXPECT_EQ(list.ChosenMachine()->MachineId(), QStringLiteral("A"));

    // Cancel also clears a choice already made, so a caller that reads ChosenMachine afterwards
    // gets null.
    QTest::mouseClick(list.btnCancel(), Qt::LeftButton);
    EXPECT_EQ(list.ChosenMachine(), nullptr);
}

TEST_F(TfmMachSelctTest, AddStoresTheNewMachineAndKeepsTheListSorted)
{
    store(*makeMachine(QStringLiteral("b")));
    TfmMachSelct list(file(), false);
    answerEditForm([](TfmMachineMaint& form) { saveAs(form, QStringLiteral("C")); });
    QTest::mouseClick(list.btnAddMachine(), Qt::LeftButton);
    ASSERT_TRUE(m_formSeen);
    answerEditForm([](TfmMachineMaint& form) { saveAs(form, QStringLiteral("a")); });
    QTest::mouseClick(list.btnAddMachine(), Qt::LeftButton);

    // Plain character order would give C, a, b, since 'C' is 67 and 'a' is 97; the list ignores
    // case. The machine added last becomes the current one.
    EXPECT_EQ(list.Entries(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")}));
    EXPECT_EQ(list.MachineList()->currentItem()->text(), QStringLiteral("a"));
    const std::unique_ptr<tMachine> stored = FindMachine(QStringLiteral("C"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->CommPort(), QStringLiteral("Direct to COM2"));
    EXPECT_EQ(stored->Ecr()->ClassName(), "tEcrTest");
}

TEST_F(TfmMachSelctTest, CancelledModelChoiceEndsAddSilently)
{
    // An empty pointer stands for a cancelled choice. No answer is armed, as no edit form may
    // open: a modal one would hold the click for ever.
    TfmMachineMaint::setModelSelection([] { return std::unique_ptr<tEcr>(); });
    store(*makeMachine(QStringLiteral("A")));
    TfmMachSelct list(file(), false);
    QTest::mouseClick(list.btnAddMachine(), Qt::LeftButton);
    EXPECT_EQ(list.Entries(), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(TfmMachSelctTest, DuplicateStartsWithoutAnIdAndStoresACopy)
{
    store(*makeMachine(QStringLiteral("A"), 9));
    TfmMachSelct list(file(), false);
    answerEditForm([this](TfmMachineMaint& form) {
        EXPECT_TRUE(form.edtMachineID()->text().isEmpty());
        // The refused Save leaves the form open, so the same form can be given an ID and saved
        // again. The other required fields came over from the original.
        prompter.expect(MessageKind::Warning, QStringLiteral("Please enter a Machine ID"), Button::Ok);
        QTest::mouseClick(form.btnSave(), Qt::LeftButton);
        form.edtMachineID()->setText(QStringLiteral("A copy"));
        QTest::mouseClick(form.btnSave(), Qt::LeftButton);
    });
    QTest::mouseClick(list.btnDup(), Qt::LeftButton);
    ASSERT_TRUE(m_formSeen);
    EXPECT_EQ(list.Entries(), (QStringList{QStringLiteral("A"), QStringLiteral("A copy")}));
    EXPECT_EQ(FindMachine(QStringLiteral("A copy"))->StoreNumber(), 9);
    EXPECT_EQ(FindMachine(QStringLiteral("A"))->StoreNumber(), 9);
}

TEST_F(TfmMachSelctTest, EditWritesOverTheStoredMachineAndRenamesTheEntry)
{
    store(*makeMachine(QStringLiteral("A"), 1));
    store(*makeMachine(QStringLiteral("B"), 2));
    TfmMachSelct list(file(), false);
    select(list, QStringLiteral("A"));
    answerEditForm([](TfmMachineMaint& form) {
        form.edtMachineID()->setText(QStringLiteral("Z"));
        form.edtStoreNumber()->setText(QStringLiteral("77"));
        QTest::mouseClick(form.btnSave(), Qt::LeftButton);
    });
    QTest::mouseClick(list.btnEdit(), Qt::LeftButton);
    ASSERT_TRUE(m_formSeen);
    // Z stays in the place of A: the entry is renamed where it is, while sorting would have given
    // B, Z. The record under the old ID is gone, so the rename does not leave two machines.
    EXPECT_EQ(list.Entries(), (QStringList{QStringLiteral("Z"), QStringLiteral("B")}));
    EXPECT_EQ(FindMachine(QStringLiteral("A")), nullptr);
    EXPECT_EQ(FindMachine(QStringLiteral("Z"))->StoreNumber(), 77);
    EXPECT_EQ(FindMachine(QStringLiteral("B"))->StoreNumber(), 2);
}

TEST_F(TfmMachSelctTest, MachineWithUnreadableModelIsNotOpenedForEditing)
{
    storeRawRow(QStringLiteral("OLD"), machinetest::machineStreamWithUnknownModel(QStringLiteral("OLD")));
    // Opening the list raises no message here, as the one message counted below comes from Edit.
    // Only the model record is unreadable; FindMachine still returns the machine, marked as such.
    TfmMachSelct list(file(), false);
    prompter.expect(MessageKind::Error, Button::Ok);
    QTest::mouseClick(list.btnEdit(), Qt::LeftButton);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Machine OLD cannot be read")));
    prompter.expect(MessageKind::Error, Button::Ok);
    QTest::mouseClick(list.btnDup(), Qt::LeftButton);
    EXPECT_EQ(list.Entries(), QStringList{QStringLiteral("OLD")});
    EXPECT_TRUE(FindMachine(QStringLiteral("OLD"))->ModelUnreadable());
}

TEST_F(TfmMachSelctTest, UnreadableMachineIsReportedWhenListed)
{
    store(*makeMachine(QStringLiteral("A")));
    // 300 is above the 255 that Currency can hold, so reading the row fails with the range check.
    // The message is expected before the dialog is built, since the constructor already reports
    // it.
    storeRawRow(QStringLiteral("BAD"), machinetest::machineStreamWithCurrency(QStringLiteral("BAD"), 300));
    prompter.expect(MessageKind::Error,
                    QStringLiteral("Machine BAD cannot be read and is left as it is stored.\nRange check error"),
                    Button::Ok);
    TfmMachSelct list(file(), false);
    EXPECT_EQ(list.Entries(), (QStringList{QStringLiteral("A"), QStringLiteral("BAD")}));
    EXPECT_EQ(file().RecordCount(), 2);
}

TEST_F(TfmMachSelctTest, DeleteAsksFirstThenRemovesTheMachine)
{
    store(*makeMachine(QStringLiteral("A")));
    store(*makeMachine(QStringLiteral("B")));
    TfmMachSelct list(file(), false);
    // Looking A up first puts it in the cache, so the null result at the end shows that deleting
    // clears the cache too and not just the table.
    ASSERT_NE(FindMachine(QStringLiteral("A")), nullptr); // cached

    const QString warning = QStringLiteral("Deleting this machine will also delete schedules associated with it");
    prompter.expect(MessageKind::Warning, warning, Button::Cancel);
    QTest::mouseClick(list.btnDeleteMachine(), Qt::LeftButton);
    EXPECT_EQ(list.Entries().size(), 2);
    EXPECT_EQ(prompter.shown()[0].buttons, Button::Ok | Button::Cancel);

    prompter.expect(MessageKind::Warning, warning, Button::Ok);
    QTest::mouseClick(list.btnDeleteMachine(), Qt::LeftButton);
    EXPECT_EQ(list.Entries(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(FindMachine(QStringLiteral("A")), nullptr);
    EXPECT_EQ(file().RecordCount(), 1);
}

TEST_F(TfmMachSelctTest, HelpAsksForItsTopic)
{
    TfmMachSelct list(file(), false);
    QSignalSpy help(&list, &TfmMachSelct::helpRequested);
    QTest::mouseClick(list.btnHelp(), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toString(), QStringLiteral("Setup__Machines"));
}

} // namespace
