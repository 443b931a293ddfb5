// Every list of the program that the user chooses from, chosen from as a keyboard user does and
// as a mouse user does: Return, the keypad's Enter and a double-click choose; Space and the letters
// typed ahead only move, so a name with a blank in it chooses nothing on the way.

#include "comm/queue/action_select_form.h"
#include "comm/queue/actions.h"
#include "comm/queue/script_forms.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/machines/machine_list_form.h"
#include "core/model/forms/selection_forms.h"
#include "core/settings/comm_port_picker.h"
#include "platform/ini/ini_file.h"
#include "shell/schedule/schedule.h"
#include "shell/schedule/schedule_forms.h"
#include "tests/shell/schedule/schedule_fixture.h"
#include "tests/support/qt_printers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using ProgramList = ModelChooser::ProgramList;

// A selection list as a test drives it: its window, the list, what it chose (empty for nothing),
// and the line to choose.
struct OpenList
{
    // What the window works on, kept until it has gone.
    std::shared_ptr<void> keep;
    // Members are destroyed in reverse order, so the window goes before `keep`, which it works on.
    std::unique_ptr<QDialog> window;
    QListWidget* list = nullptr;
    // Reads the form through a raw pointer, so it may be called only while `window` is alive. It
    // must give an empty QString for as long as nothing has been chosen.
    std::function<QString()> chosen;
    // Must match the text of exactly one item. Its first two letters also serve as the typed-ahead
    // text.
    QString line;
};

// One row of the table that both tests run over. `name` becomes part of the gtest name, so it has
// to be unique and made of letters and digits.
struct SelectionListCase
{
    const char* name;
    // A factory and not a ready window: it runs inside the test, after SetUp() has stored the
    // data, and each call gives a fresh window. The table itself is built during static
    // initialisation, when no widget may be made.
    std::function<OpenList()> open;
    // What choosing `line` gives.
    const char* expected;
};

// gtest finds this by argument lookup and prints the case by name; without it a failure would show
// the bytes of the struct.
void PrintTo(const SelectionListCase& c, std::ostream* os)
{
    *os << c.name;
}

enum class Way { Return, KeypadEnter, DoubleClick };

const char* nameOf(Way way)
{
    switch (way) {
    case Way::Return:
        return "Return";
    case Way::KeypadEnter:
        return "keypad Enter";
    case Way::DoubleClick:
        return "double-click";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new Way is not handled.
    return "";
}

// The positions matter as well as the names: the SelectModel case stores them as item numbers and
// looks the name up again by number.
const QStringList kNames{QStringLiteral("PLU"), QStringLiteral("Department"), QStringLiteral("Clerk")};

class SelectionLists : public schedtest::ScheduleTest, public testing::WithParamInterface<SelectionListCase>
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the records below are added to what it sets up.
        ScheduleTest::SetUp();
        // Each list filled from stored records gets two entries, so that a case must choose the
        // right one: Back Till beside Front Till, Daily beside Weekly, Nightly beside Weekend.
        addMachine(QStringLiteral("Back Till"), QStringLiteral("Direct to COM2"));
        addMachine(QStringLiteral("Front Till"), QStringLiteral("Direct to COM1"));
        addScript(QStringLiteral("Daily"), QStringLiteral("Front Till"));
        addScript(QStringLiteral("Weekly"), QStringLiteral("Front Till"));
        for (const char* id : {"Nightly", "Weekend"}) {
            const std::unique_ptr<tSchedule> stored = schedule(QString::fromLatin1(id));
            stored->AddEvent(event(QStringLiteral("Front Till"), QStringLiteral("Daily"), QTime(6, 0)));
            AddSchedule(*stored);
        }
        // Supplies the second half of the "REPORT POLL - Sales" that the SelectAction case
        // expects.
        chooser.reportAnswer = QStringLiteral("Sales");
    }

    // Opens the window, makes `line` current and chooses it in the given way. The function returns
    // void because the ASSERT macros need that; a failed one leaves only this function, and the
    // calling test goes on to its own checks.
    static void choose(OpenList& open, Way way)
    {
        // No match would leave found[0] without an item, and two matches would leave open which
        // row is meant.
        const QList<QListWidgetItem*> found = open.list->findItems(open.line, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << open.line.toStdString();
        open.window->show();
        // The list has its final layout only once the window is up, and the double-click takes its
        // point from that layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(open.window.get()));
        open.list->setFocus();
        // Return and Enter act on the current item, so it is set without a click, which could
        // itself choose.
        open.list->setCurrentItem(found[0]);
        switch (way) {
        case Way::Return:
            QTest::keyClick(open.list, Qt::Key_Return);
            break;
        case Way::KeypadEnter:
            // Qt gives the keypad's Enter a key code of its own, so a list that handles Key_Return
            // alone would fail here.
            QTest::keyClick(open.list, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Way::DoubleClick: {
            // A press and release, then a second press seen as a double-click: the first click
            // has chosen already where one click chooses, and closed the list.
            const QPoint at = open.list->visualItemRect(found[0]).center();
            // visualItemRect() answers in viewport coordinates, and the viewport is the widget
            // that takes the mouse events, so both clicks go to it.
            QTest::mouseClick(open.list->viewport(), Qt::LeftButton, {}, at);
            if (open.list->isVisible())
                QTest::mouseDClick(open.list->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        }
    }

    FakeChooser chooser;
};

TEST_P(SelectionLists, ChoosesTheCurrentLineByKeyAndByDoubleClick)
{
    for (Way way : {Way::Return, Way::KeypadEnter, Way::DoubleClick}) {
        SCOPED_TRACE(nameOf(way));
        // Opened anew for each way, since a successful choice closes the window.
        OpenList open = GetParam().open();
        choose(open, way);
        // A QDialog's result stays Rejected until the dialog is accepted, so a window that was
        // merely closed fails here.
        EXPECT_EQ(open.window->result(), QDialog::Accepted);
        EXPECT_FALSE(open.window->isVisible());
        // Compares what the form hands over, which can differ from the line clicked: "REPORT POLL"
        // gives "REPORT POLL - Sales".
        EXPECT_EQ(open.chosen(), QString::fromLatin1(GetParam().expected));
    }
}

// A name typed ahead with a blank in it ("PGM 2") and Space alone move in the list and choose
// nothing.
TEST_P(SelectionLists, SpaceAndTypeAheadOnlyMove)
{
    OpenList open = GetParam().open();
    open.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(open.window.get()));
    open.list->setFocus();
    // A known starting row, so that Space has a current item it could wrongly choose.
    open.list->setCurrentRow(0);
    QTest::keyClick(open.list, Qt::Key_Space);
    EXPECT_TRUE(open.window->isVisible());
    // The blank comes straight after two letters, as within a typed name: for "Front Till" the
    // keys are "Fr ", for "PLU" they are "PL ".
    QTest::keyClicks(open.list, open.line.left(2) + QStringLiteral(" "));
    EXPECT_TRUE(open.window->isVisible());
    // Asked while the window is still open, which is why every reader in the table has an empty
    // answer for no choice.
    EXPECT_EQ(open.chosen(), QString());
}

// Each case takes the raw pointer `f` before the form is moved into OpenList, because `form` is
// null afterwards. The move changes the owner and not the address, so `f` stays good for the list
// and the reader.
const SelectionListCase kLists[] = {
    {"SelectModel",
     [] {
         // Items go in with their index in kNames: Department is added with 1, and the reader
         // turns the 1 it gets back into kNames.value(1).
         auto form = std::make_unique<TfmEcrGet>(QStringLiteral("Model"));
         for (int i = 0; i < kNames.size(); ++i)
             form->addItem(kNames[i], i);
         TfmEcrGet* f = form.get();
         return OpenList{nullptr, std::move(form), f->lbMfgGet(),
                         [f] { return f->chosen() ? kNames.value(*f->chosen()) : QString(); },
                         QStringLiteral("Department")};
     },
     "Department"},
    {"ProgramSelector",
     [] {
         auto form =
             std::make_unique<TfmEcrPrgSlct>(TfmEcrPrgSlct::Mode::Single, ProgramList::ToSend, kNames);
         TfmEcrPrgSlct* f = form.get();
         return OpenList{nullptr, std::move(form), f->lbPrgSlct(),
                         [f] { return f->chosenProgram().value_or(QString()); }, QStringLiteral("Clerk")};
     },
     "Clerk"},
    {"ProgramsToSend",
     [] {
         // The same form in its other mode, which can give several programs. They are joined with
         // commas, so a second program chosen by mistake would make the text differ from "PLU".
         auto form =
             std::make_unique<TfmEcrPrgSlct>(TfmEcrPrgSlct::Mode::Multiple, ProgramList::ToSend, kNames);
         TfmEcrPrgSlct* f = form.get();
         return OpenList{nullptr, std::move(form), f->lbPrgSlct(),
                         [f] { return f->chosenPrograms().join(u','); }, QStringLiteral("PLU")};
     },
     "PLU"},
    {"ReportSelection",
     [] {
         auto form = std::make_unique<TfmEcrRptSlct>(kNames);
         TfmEcrRptSlct* f = form.get();
         return OpenList{nullptr, std::move(form), f->lbRptSlct(),
                         [f] { return f->chosenReport().value_or(QString()); }, QStringLiteral("PLU")};
     },
     "PLU"},
    // A report poll on the machine's model; the report comes from the report selection.
    {"SelectAction",
     [] {
         // The form is built on this machine's Ecr(), so the machine travels in `keep`. A
         // shared_ptr<void> made from it still destroys it as a tMachine.
         std::shared_ptr<tMachine> machine = FindMachine(QStringLiteral("Front Till"));
         auto form = std::make_unique<TfmActnSelect>(*machine->Ecr(),
                                                     std::vector<const TClass*>{&tActnPrgSnd::StaticClass(),
                                                                                &tActnPrgRec::StaticClass(),
                                                                                &tActnRpt::StaticClass()});
         TfmActnSelect* f = form.get();
         return OpenList{machine, std::move(form), f->lbActn(),
                         [f] {
                             // Ownership of the action passes to the reader, which takes the title
                             // before the action is destroyed on return.
                             const std::unique_ptr<tActn> chosen = f->TakeChosen();
                             return chosen ? chosen->DispTitle() : QString();
                         },
                         QStringLiteral("REPORT POLL")};
     },
     "REPORT POLL - Sales"},
    {"MachineList",
     [] {
         auto form = std::make_unique<TfmMachSelct>(OpenMachineFile(), false);
         TfmMachSelct* f = form.get();
         return OpenList{nullptr, std::move(form), f->MachineList(),
                         [f] { return f->ChosenMachine() ? f->ChosenMachine()->MachineId() : QString(); },
                         QStringLiteral("Front Till")};
     },
     "Front Till"},
    {"ScriptList",
     [] {
         auto form = std::make_unique<TfmScrptSelct>(false, nullptr, nullptr);
         TfmScrptSelct* f = form.get();
         // TakeResult() gives the script away, so its id is stored outside the call; a later call
         // that gets null still returns the stored id. It is shared because std::function needs a
         // lambda that can be copied.
         auto result = std::make_shared<QString>();
         return OpenList{nullptr, std::move(form), f->ScrptList(),
                         [f, result] {
                             if (const std::unique_ptr<tScrpt> script = f->TakeResult())
                                 *result = script->ScrptID;
                             return *result;
                         },
                         QStringLiteral("Weekly")};
     },
     "Weekly"},
    {"ScheduleList",
     [] {
         auto form = std::make_unique<TfmSchedSelct>(false);
         TfmSchedSelct* f = form.get();
         auto result = std::make_shared<QString>();
         return OpenList{nullptr, std::move(form), f->SchedList(),
                         [f, result] {
                             // The schedule lives only as long as this `if`, so its id is copied
                             // out here.
                             if (const std::unique_ptr<tSchedule> schedule = f->TakeResult())
                                 *result = schedule->ScheduleId;
                             return *result;
                         },
                         QStringLiteral("Weekend")};
     },
     "Weekend"},
    {"SelectDevice",
     [] {
         // Shared so that `keep` can hold the settings for as long as the form works on them.
         auto settings = std::make_shared<ini::IniFile>();
         settings->setContent("[Ports]\r\nCOM1=/dev/ttyS0\r\n[Modems]\r\nShop Modem=/dev/ttyACM0,ATZ\r\n");
         auto form = std::make_unique<settings::TfmGetCommPort>(*settings);
         settings::TfmGetCommPort* f = form.get();
         // Finds the list by type, so the form needs to have a QListWidget: the lines below use
         // the pointer unchecked.
         auto* list = f->findChild<QListWidget*>();
         // The line to choose is read from the last entry as displayed, while the expected value
         // is the modem's key in the settings, "Shop Modem".
         return OpenList{settings, std::move(form), list,
                         [f] { return f->result() == QDialog::Accepted ? f->acceptedPortText() : QString(); },
                         list->item(list->count() - 1)->text()};
     },
     "Shop Modem"},
};

// Runs both tests for each row, under names such as
// EveryList/SelectionLists.SpaceAndTypeAheadOnlyMove/MachineList.
INSTANTIATE_TEST_SUITE_P(EveryList, SelectionLists, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<SelectionListCase>& info) {
                             return info.param.name;
                         });

} // namespace
