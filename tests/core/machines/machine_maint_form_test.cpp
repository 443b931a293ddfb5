/*
 * Tests the form that edits one machine: how it fills its controls, what it refuses, and what
 * reaches the machine on Save or Cancel. The form works on the caller's tMachine by reference, so
 * the tests look at the same object before and after. Save checks the fields first and copies them
 * over only when they pass. The program IDs of the model are the exception, as they change while
 * the user types and Cancel puts them back. No machine file is opened here; the IDs in use are
 * handed in as a list.
 */
#include "core/machines/machine_maint_form.h"

#include "core/machines/machine.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "tests/core/machines/machine_fixture.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/core/model/test_model.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using machinetest::makeMachine;
using ui::Button;
using ui::MessageKind;

// The IDs already in use. "Front" is among them although many tests edit the machine of that ID,
// so the form has to tell a machine's own ID from a taken one.
const QStringList kExisting{QStringLiteral("Front"), QStringLiteral("Back")};

class TfmMachineMaintTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        testsupport::ensureApplication();
        registerTestModelClasses();
        registerMachineClasses();
    }

    static void typeInto(QLineEdit* edit, const QString& text)
    {
        // The keys go in one at a time, so a validator or input mask judges each of them, while
        // setText would pass a validator by. An empty `text` just leaves the field cleared.
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    static bool saved(TfmMachineMaint& form)
    {
        QTest::mouseClick(form.btnSave(), Qt::LeftButton);
        // The click runs the whole save before it returns. The result is Rejected until the form
        // accepts, so a refused Save gives false.
        return form.result() == QDialog::Accepted;
    }

    // The data database that addPoll leaves open is closed while `root`, and with it the data
    // folder, still exists.
    void TearDown() override { CloseDataDatabase(); }

    // A row of the poll index for the machine, read at `when`.
    static void addPoll(const QString& machineId, const QDateTime& when)
    {
        db::Database* database = OpenDataDatabase();
        ASSERT_NE(database, nullptr);
        // A fresh data folder has no poll table yet, so this has to run before the table is
        // opened; an empty answer means success.
        ASSERT_TRUE(db::ensureTable(*database, AllPollsTableDef()).isEmpty());
        db::Table polls(*database, QString::fromLatin1(allpolls::kTableName));
        polls.open();
        polls.append();
        polls.setValue(QString::fromLatin1(allpolls::kEcrRptClass), QStringLiteral("tEcrRptTest"));
        polls.setValue(QString::fromLatin1(allpolls::kMachineId), machineId);
        polls.setValue(QString::fromLatin1(allpolls::kPollDate), when);
        polls.post();
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedPrompter prompter;
};

TEST_F(TfmMachineMaintTest, FillsEveryControlFromTheMachine)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"), 12);
    TfmMachineMaint form(*machine, false, kExisting);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Machine Maintenance"));
    EXPECT_EQ(form.edtMachineID()->text(), QStringLiteral("Front"));
    EXPECT_EQ(form.edtMachineID()->maxLength(), 24);
    EXPECT_EQ(form.edtStoreNumber()->text(), QStringLiteral("12"));
    EXPECT_EQ(form.mskZip()->text(), QStringLiteral("12207"));
    EXPECT_EQ(form.mskPhone()->displayText(), QStringLiteral("(518)555-1212"));
    EXPECT_EQ(form.mskFax()->displayText(), QStringLiteral("(   )   -    "));
    EXPECT_EQ(form.EdtComPort()->text(), QStringLiteral("Direct to COM1"));
    EXPECT_TRUE(form.EdtComPort()->isReadOnly());
    EXPECT_EQ(form.cbBaudRate()->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(form.cbSwtchTyp()->currentText(), QStringLiteral("4 Port"));
    EXPECT_EQ(form.edtCurrency()->text(), QStringLiteral("2"));
    EXPECT_EQ(form.edtManufacturer()->text(), QStringLiteral("Testmaker"));
    EXPECT_EQ(form.edtModel()->text(), QStringLiteral("T1"));
    EXPECT_EQ(form.edtROMVersion()->text(), QStringLiteral("ROM UNDEFINED"));
    EXPECT_TRUE(form.edtManufacturer()->isReadOnly());

    // A rate or switch type the lists do not hold: no rate, and the switch shows "None".
    machine->SetBaudRate(300);
    machine->SetSwitchType(QStringLiteral("16 Port"));
    // The machine was changed behind the form, so the controls have to be filled again; index -1
    // means that no entry is selected.
    form.MachineToForm();
    EXPECT_EQ(form.cbBaudRate()->currentIndex(), -1);
    EXPECT_EQ(form.cbSwtchTyp()->currentText(), QStringLiteral("None"));
}

// "Historical Information" shows the machine's latest poll in the poll index and the model's
// latest table save and send, in the form "Edit ECR" shows them, and "Never" where there is none.
TEST_F(TfmMachineMaintTest, HistoryShowsTheLatestPollSaveAndSend)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    tEcr& ecr = *machine->Ecr();
    // Programs are numbered from 1, and the test needs two of them to tell the latest time from
    // the first one found.
    ASSERT_GE(ecr.PrgCount(), 2);
    {
        // No data alias yet: nothing has been read, and looking writes none.
        TfmMachineMaint form(*machine, false, kExisting);
        for (QLineEdit* field : {form.edtLastPoll(), form.edtLastSave(), form.edtLastSend()}) {
            EXPECT_EQ(field->text(), QStringLiteral("Never"));
            EXPECT_TRUE(field->isReadOnly());
        }
        EXPECT_FALSE(QFile::exists(root.paths().aliasesFile()));
    }
    const QDateTime early(QDate(2026, 3, 2), QTime(9, 5));
    const QDateTime late(QDate(2026, 3, 4), QTime(17, 30));
    // Program 1 was sent late and program 2 early, so Last Send has to show the later of the two.
    // Only program 2 was saved, so the missing date of program 1 must not hide it.
    ecr.Prg(1)->SetLastSnt(late);
    ecr.Prg(2)->SetLastSnt(early);
    ecr.Prg(2)->SetLastSvd(early);
    // The polls of this machine, under any spelling of its ID, and a later one of another.
    addPoll(QStringLiteral("Front"), early);
    // The latest poll of this machine is the second row written, followed by an older one and by a
    // newer one of "Back". Neither the last row nor the newest overall is right, and March 4 is
    // found only if FRONT counts as Front.
    addPoll(QStringLiteral("FRONT"), late);
    addPoll(QStringLiteral("Front"), QDateTime(QDate(2026, 3, 3), QTime(8, 0)));
    addPoll(QStringLiteral("Back"), QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    TfmMachineMaint form(*machine, false, kExisting);
    EXPECT_EQ(form.edtLastPoll()->text(), QStringLiteral("Wednesday, March 4, 2026, 05:30 PM"));
    EXPECT_EQ(form.edtLastSave()->text(), QStringLiteral("Monday, March 2, 2026, 09:05 AM"));
    EXPECT_EQ(form.edtLastSend()->text(), QStringLiteral("Wednesday, March 4, 2026, 05:30 PM"));

    // The longest date fits its field.
    form.edtLastPoll()->setText(QStringLiteral("Wednesday, September 30, 2026, 12:00 PM"));
    // The form is shown so that its layout gives the field its real width before that is measured.
    form.show();
    QLineEdit* field = form.edtLastPoll();
    EXPECT_GE(field->contentsRect().width(),
              field->fontMetrics().horizontalAdvance(field->text()) + 4);
}

TEST_F(TfmMachineMaintTest, SaveCopiesTheFormIntoTheMachine)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    TfmMachineMaint form(*machine, false, kExisting);
    typeInto(form.edtMachineID(), QStringLiteral("Till 3"));
    typeInto(form.edtStoreNumber(), QStringLiteral("41"));
    typeInto(form.edtMachineNumber(), QStringLiteral("3"));
    typeInto(form.edtSwitchNumber(), QStringLiteral("5"));
    typeInto(form.edtCurrency(), QStringLiteral("3"));
    typeInto(form.edtDialStr(), QStringLiteral("9,5551000"));
    typeInto(form.edtContact2(), QStringLiteral("Bob"));
    form.mskPhone()->setCursorPosition(0);
    // The mask's brackets and dash stay when the field is cleared, and the typed digits fill the
    // blanks between them: 2125550000 becomes (212)555-0000.
    typeInto(form.mskPhone(), QStringLiteral("2125550000"));
    form.cbBaudRate()->setCurrentText(QStringLiteral("19200"));
    form.cbSwtchTyp()->setCurrentText(QStringLiteral("CAS-81"));
    ASSERT_TRUE(saved(form));

    EXPECT_EQ(machine->MachineId(), QStringLiteral("Till 3"));
    EXPECT_EQ(machine->StoreNumber(), 41);
    EXPECT_EQ(machine->MachineNumber(), 3);
    EXPECT_EQ(machine->SwitchNumber(), 5);
    EXPECT_EQ(machine->Currency(), 3);
    EXPECT_EQ(machine->DialStr(), QStringLiteral("9,5551000"));
    EXPECT_EQ(machine->Contact2(), QStringLiteral("Bob"));
    EXPECT_EQ(machine->Phone(), QStringLiteral("(212)555-0000"));
    // Fax, Zip and the port were not touched on the form and must come back as they were,
    // including a fax that is nothing but its mask.
    EXPECT_EQ(machine->Fax(), QStringLiteral("(   )   -    "));
    EXPECT_EQ(machine->Zip(), 12207);
    EXPECT_EQ(machine->BaudRate(), 19200);
    EXPECT_EQ(machine->SwitchType(), QStringLiteral("CAS-81"));
    EXPECT_EQ(machine->CommPort(), QStringLiteral("Direct to COM1"));
}

// A program moved to another program set keeps no time of an exchange: they were of the other
// set's table. A program left in its set keeps them.
TEST_F(TfmMachineMaintTest, SavedInAnotherProgramSetAProgramForgetsItsExchanges)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6));
    for (const bool moved : {false, true}) {
        std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
        tEcrPrg& prg = *machine->Ecr()->Prg(1);
        // The program gets no ID of its own. In the first pass a plain Save under STORE keeps both
        // times; in the second the Program ID goes from STORE to EAST, and both must be gone.
        prg.SetPrgId(QString());
        prg.SetLastSvd(when);
        prg.SetLastSnt(when);
        TfmMachineMaint form(*machine, false, kExisting);
        if (moved)
            typeInto(form.edtProgramID(), QStringLiteral("EAST"));
        ASSERT_TRUE(saved(form));
        EXPECT_EQ(prg.LastSvd().isValid(), !moved) << moved;
        EXPECT_EQ(prg.LastSnt().isValid(), !moved) << moved;
    }
}

TEST_F(TfmMachineMaintTest, ProgramIdFollowsTypingAndCancelPutsItBack)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    // One program has no ID and the other has its own, so Cancel must give back two different
    // values and cannot just copy one over both.
    machine->Ecr()->Prg(1)->SetPrgId(QString());
    machine->Ecr()->Prg(2)->SetPrgId(QStringLiteral("Weekend"));
    TfmMachineMaint form(*machine, false, kExisting);
    // Filling the form changes no program.
    EXPECT_EQ(machine->Ecr()->Prg(1)->PrgId(), QString());

    typeInto(form.edtProgramID(), QStringLiteral("NEW"));
    // Typing writes straight into the programs before any Save, even over the "Weekend" that
    // program 2 had.
    EXPECT_EQ(machine->Ecr()->Prg(1)->PrgId(), QStringLiteral("NEW"));
    EXPECT_EQ(machine->Ecr()->Prg(2)->PrgId(), QStringLiteral("NEW"));

    QTest::mouseClick(form.btnCancel(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(machine->Ecr()->Prg(1)->PrgId(), QString());
    EXPECT_EQ(machine->Ecr()->Prg(2)->PrgId(), QStringLiteral("Weekend"));
    EXPECT_EQ(machine->ProgramID(), QStringLiteral("STORE"));
}

// One way in which Save must refuse. `name` becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct SaveCheckCase
{
    const char* name;
    bool newMachine;
    const char* machineId;                         // the machine's own ID before editing
    std::function<void(TfmMachineMaint&)> edit;    // what the user does
    MessageKind kind;
    const char* message;
    const char* focus;                             // the control given the focus
};

class TfmMachineMaintSaveCheck : public TfmMachineMaintTest, public ::testing::WithParamInterface<SaveCheckCase>
{
};

TEST_P(TfmMachineMaintSaveCheck, RefusesWithItsMessageAndFocus)
{
    const SaveCheckCase& c = GetParam();
    std::unique_ptr<tMachine> machine = makeMachine(QString::fromLatin1(c.machineId));
    TfmMachineMaint form(*machine, c.newMachine, kExisting);
    // Shown, because isVisible is checked below to prove that the refused form stayed open.
    form.show();
    c.edit(form);
    prompter.expect(c.kind, QString::fromLatin1(c.message), Button::Ok);
    EXPECT_FALSE(saved(form));
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].buttons, ui::Buttons(Button::Ok));
    // focusWidget gives the child that last took the focus within the form, so the check does not
    // need the window to be active.
    ASSERT_NE(form.focusWidget(), nullptr);
    EXPECT_EQ(form.focusWidget()->objectName(), QString::fromLatin1(c.focus));
    // Nothing reached the machine.
    EXPECT_EQ(machine->MachineId(), QString::fromLatin1(c.machineId));
}

// Each row breaks one rule on a machine that is otherwise complete, so just one message can come.
// IDs are compared ignoring case, and this holds for a machine's own ID too: Front to FRONT is
// refused, while an unchanged Front passes in KeepingItsOwnIdIsNoConflict. The edits use setText,
// clear or setCurrentIndex and not typed keys, so it is Save that has to catch them.
const SaveCheckCase kSaveChecks[] = {
    {"NewIdInUseIgnoringCase", true, "", [](TfmMachineMaint& f) { f.edtMachineID()->setText(QStringLiteral("FRONT")); },
     MessageKind::Error, "This Machine ID is already being used", "edtMachineID"},
    {"RenameOnlyInLetterCase", false, "Front", [](TfmMachineMaint& f) { f.edtMachineID()->setText(QStringLiteral("FRONT")); },
     MessageKind::Error, "This Machine ID is already being used", "edtMachineID"},
    {"RenameOntoAnother", false, "Front", [](TfmMachineMaint& f) { f.edtMachineID()->setText(QStringLiteral("back")); },
     MessageKind::Error, "This Machine ID is already being used", "edtMachineID"},
    {"BlankMachineId", true, "", [](TfmMachineMaint&) {}, MessageKind::Warning, "Please enter a Machine ID",
     "edtMachineID"},
    {"BlankProgramId", false, "Front", [](TfmMachineMaint& f) { f.edtProgramID()->clear(); }, MessageKind::Warning,
     "Please enter a Program ID", "edtProgramID"},
    // The Program ID names tables and their text files: it may not lead out of their folder.
    {"ProgramIdWithAPath", false, "Front", [](TfmMachineMaint& f) { f.edtProgramID()->setText(QStringLiteral("../Store")); },
     MessageKind::Warning, "The Program ID may not contain \"/\", \"\\\", \"..\" or control characters.",
     "edtProgramID"},
    {"BlankCommPort", false, "Front", [](TfmMachineMaint& f) { f.EdtComPort()->clear(); }, MessageKind::Warning,
     "Please enter a Comm Port", "EdtComPort"},
    {"NoBaudRate", false, "Front", [](TfmMachineMaint& f) { f.cbBaudRate()->setCurrentIndex(-1); },
     MessageKind::Warning, "Please enter a Baud Rate", "cbBaudRate"},
};

INSTANTIATE_TEST_SUITE_P(Checks, TfmMachineMaintSaveCheck, ::testing::ValuesIn(kSaveChecks),
                         [](const ::testing::TestParamInfo<SaveCheckCase>& info) { return std::string(info.param.name); });

TEST_F(TfmMachineMaintTest, KeepingItsOwnIdIsNoConflict)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    TfmMachineMaint form(*machine, false, kExisting);
    EXPECT_TRUE(saved(form));
}

TEST_F(TfmMachineMaintTest, NumberThatIsNoIntegerKeepsTheFormOpen)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    TfmMachineMaint form(*machine, false, kExisting);
    form.show();
    // A valid new ID is typed first, so that a form copying field by field up to the faulty one
    // would be caught by the MachineId check.
    typeInto(form.edtMachineID(), QStringLiteral("Side"));
    // Letters cannot be typed; a field left empty is what Save still meets. The message names
    // the field, and the focus goes there.
    typeInto(form.edtStoreNumber(), QString());
    prompter.expect(MessageKind::Error, QStringLiteral("Store Number: '' is not a valid integer value"),
                    Button::Ok);
    EXPECT_FALSE(saved(form));
    EXPECT_EQ(form.focusWidget(), form.edtStoreNumber());
    // Numbers are judged before anything is copied: the machine is as it was given.
    EXPECT_EQ(machine->MachineId(), QStringLiteral("Front"));
    EXPECT_EQ(machine->StoreNumber(), 1);

    typeInto(form.edtStoreNumber(), QStringLiteral("12"));
    // 256 has three digits and so can be typed, but it is one above what Currency takes; 255 is
    // the highest value that passes.
    typeInto(form.edtCurrency(), QStringLiteral("256"));
    prompter.expect(MessageKind::Error, QStringLiteral("Currency Decimal Places: Range check error"),
                    Button::Ok);
    EXPECT_FALSE(saved(form));
    EXPECT_EQ(form.focusWidget(), form.edtCurrency());
    typeInto(form.edtCurrency(), QStringLiteral("255"));
    EXPECT_TRUE(saved(form));
    EXPECT_EQ(machine->Currency(), 255);
}

// Keys typed into one number field, and the text that stays. The field is given as a pointer to
// the form's accessor, since no form exists yet when the table is built.
struct TypedNumberCase
{
    const char* name;
    QLineEdit* (TfmMachineMaint::*field)() const;
    const char* typed;
    const char* kept;
};

class TfmMachineMaintTypedNumber : public TfmMachineMaintTest,
                                   public ::testing::WithParamInterface<TypedNumberCase>
{
};

TEST_P(TfmMachineMaintTypedNumber, RefusesWhatNoIntegerHoldsAsItIsTyped)
{
    const TypedNumberCase& c = GetParam();
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    TfmMachineMaint form(*machine, false, kExisting);
    QLineEdit* field = (form.*c.field)();
    // A refused key is dropped and the next ones still count: for "4-2" the 4 stays, the minus is
    // refused after a digit, and the 2 follows, which leaves 42.
    typeInto(field, QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.kept));
}

// Store Number takes a sign in front, while Currency takes none and stops at three digits. That
// still lets 256 through, so the range is left to Save.
INSTANTIATE_TEST_SUITE_P(
    Fields, TfmMachineMaintTypedNumber,
    ::testing::Values(
        TypedNumberCase{"MachineNumberLetters", &TfmMachineMaint::edtMachineNumber, "1x2y3", "123"},
        TypedNumberCase{"StoreNumberNegative", &TfmMachineMaint::edtStoreNumber, "-7", "-7"},
        TypedNumberCase{"StoreNumberSignInside", &TfmMachineMaint::edtStoreNumber, "4-2", "42"},
        TypedNumberCase{"SwitchNumberLetterFirst", &TfmMachineMaint::edtSwitchNumber, "x4", "4"},
        TypedNumberCase{"CurrencyLetters", &TfmMachineMaint::edtCurrency, "2a", "2"},
        TypedNumberCase{"CurrencyNoSign", &TfmMachineMaint::edtCurrency, "-1", "1"},
        TypedNumberCase{"CurrencyThreeDigits", &TfmMachineMaint::edtCurrency, "1234", "123"}),
    [](const ::testing::TestParamInfo<TypedNumberCase>& info) { return std::string(info.param.name); });

TEST_F(TfmMachineMaintTest, MachineWithoutModelChoosesOneFirst)
{
    {
        // The constructor throws when the choice is cancelled, and the machine is left without a
        // model. The block ends the chooser's life before another selection is set.
        FakeChooser chooser; // answers every question with Cancel
        tMachine machine;
        EXPECT_THROW(TfmMachineMaint(machine, true, kExisting), settings::EUserAbort);
        EXPECT_EQ(machine.Ecr(), nullptr);
    }
    const TfmMachineMaint::ModelSelection previous =
        TfmMachineMaint::setModelSelection([] { return tEcr::CreateModel<tEcrTest>(); });
    // Declared before the form, which works on it by reference and so has to be destroyed first.
    // The form's constructor puts the chosen model into the machine.
    tMachine machine;
    TfmMachineMaint form(machine, true, kExisting);
    ASSERT_NE(machine.Ecr(), nullptr);
    EXPECT_EQ(form.edtModel()->text(), QStringLiteral("T1"));
    // A new machine shows its zeros and no baud rate.
    EXPECT_EQ(form.edtStoreNumber()->text(), QStringLiteral("0"));
    EXPECT_EQ(form.cbBaudRate()->currentIndex(), -1);
    EXPECT_EQ(form.cbSwtchTyp()->currentText(), QStringLiteral("None"));
    // The selection is static and would otherwise carry over into later tests.
    TfmMachineMaint::setModelSelection(previous);
}

TEST_F(TfmMachineMaintTest, CommPortComesFromThePicker)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    TfmMachineMaint form(*machine, false, kExisting);
    QString offered;
    // The picker gets the current port in `port`, writes the new one there and returns whether it
    // is to be taken.
    form.setPortPicker([&](QString& port, QWidget*) {
        offered = port;
        port = QStringLiteral("Direct to COM3");
        return true;
    });
    QTest::mouseClick(form.EdtComPort(), Qt::LeftButton);
    EXPECT_EQ(offered, QStringLiteral("Direct to COM1"));
    EXPECT_EQ(form.EdtComPort()->text(), QStringLiteral("Direct to COM3"));

    form.setPortPicker([](QString& port, QWidget*) {
        // The port is changed although the picker reports a cancel, to show that the form goes by
        // the returned flag and not by the text.
        port = QStringLiteral("Hayes");
        return false; // cancelled
    });
    QTest::mouseClick(form.EdtComPort(), Qt::LeftButton);
    EXPECT_EQ(form.EdtComPort()->text(), QStringLiteral("Direct to COM3"));
    ASSERT_TRUE(saved(form));
    EXPECT_EQ(machine->CommPort(), QStringLiteral("Direct to COM3"));
}

// A keyboard user reaches the picker from the field: Return, Space, F4 and Alt+Down open it.
TEST_F(TfmMachineMaintTest, CommPortPickerOpensFromTheKeyboard)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    TfmMachineMaint form(*machine, false, kExisting);
    int opened = 0;
    form.setPortPicker([&](QString& port, QWidget*) {
        ++opened;
        // Each opening gives a new port, the first COM2 and the fifth COM6, so the final text also
        // shows that the last pick arrived.
        port = QStringLiteral("Direct to COM%1").arg(opened + 1);
        return true;
    });
    QTest::keyClick(form.EdtComPort(), Qt::Key_Return);
    QTest::keyClick(form.EdtComPort(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form.EdtComPort(), Qt::Key_Space);
    QTest::keyClick(form.EdtComPort(), Qt::Key_F4);
    QTest::keyClick(form.EdtComPort(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(form.EdtComPort()->text(), QStringLiteral("Direct to COM6"));
    // Other keys leave the field as it is.
    QTest::keyClick(form.EdtComPort(), Qt::Key_A);
    // Down without Alt must not open the picker, so the count stays at 5.
    QTest::keyClick(form.EdtComPort(), Qt::Key_Down);
    EXPECT_EQ(opened, 5);
}

TEST_F(TfmMachineMaintTest, EditEcrAndHelp)
{
    FakeChooser chooser;
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("Front"));
    TfmMachineMaint form(*machine, false, kExisting);
    typeInto(form.edtProgramID(), QStringLiteral("EAST"));
    // Edit ECR is offered the Program ID as it stands in the field, although it has not been saved
    // yet.
    QTest::mouseClick(form.btnEditECR(), Qt::LeftButton);
    EXPECT_EQ(chooser.editProgramIdsCalls, 1);
    EXPECT_EQ(chooser.editDefaultId, QStringLiteral("EAST"));

    QSignalSpy help(&form, &TfmMachineMaint::helpRequested);
    QTest::mouseClick(form.btnHelp(), Qt::LeftButton);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 48);
}

} // namespace
