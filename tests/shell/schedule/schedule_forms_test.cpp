/*
 * Tests the schedule dialogs from the list down to the editor for a single event, then the printed
 * listing and the setup menu's button that opens the list. Dialogs opened from another dialog are
 * handed to a queue::ScopedModalRunner callback, which plays the user and returns the dialog's
 * result. Messages are answered by a ScriptedPrompter, so runner and answers have to be in place
 * before the click that needs them. Results are checked in the widgets and, where something is
 * saved, in the stored schedules too.
 */
#include "shell/schedule/schedule_forms.h"

#include "comm/queue/modal_runner.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/report/painter_renderer.h"
#include "platform/report/report.h"
#include "shell/button_menus.h"
#include "shell/effector.h"
#include "shell/schedule/schedule_listing.h"
#include "tests/shell/schedule/schedule_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using schedtest::ScheduleTest;

using testsupport::kCom1;

// Gives each test two machines, REG1 and REG2, and two scripts, Daily and Weekly, both made on
// REG1.
class ScheduleFormsTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        addMachine(QStringLiteral("REG1"), kCom1);
        addMachine(QStringLiteral("REG2"), kCom1);
        // Scripts come after the machines, because addScript looks up its machine and uses it at
        // once.
        addScript(QStringLiteral("Daily"), QStringLiteral("REG1"));
        addScript(QStringLiteral("Weekly"), QStringLiteral("REG1"));
    }

    // Stores a schedule whose events are one minute apart from 06:00 on; with events = 2 they fall
    // at 06:00 and 06:01.
    static void store(const QString& id, int events = 1)
    {
        auto s = schedule(id);
        for (int i = 0; i < events; ++i)
            s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(6, 0).addSecs(60 * i)));
        AddSchedule(*s);
    }

    // Returns the texts in display order, so comparing them checks the sorting as well as the
    // content.
    static QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
};

// Editing a schedule under another id must not leave the old record beside the new one. Both the
// list and the stored schedules are checked for that.
TEST_F(ScheduleFormsTest, EditUnderANewIdReplacesTheRow)
{
    store(QStringLiteral("Nightly"));
    store(QStringLiteral("Alpha"));
    queue::ScopedModalRunner runner([](QDialog& dialog) {
        // A cast to a reference throws std::bad_cast if another kind of dialog is opened, so the
        // wrong form cannot pass unnoticed.
        auto& form = dynamic_cast<TfmScheduleMaint&>(dialog);
        EXPECT_EQ(form.edSchId()->text(), QStringLiteral("Nightly"));
        form.edSchId()->setText(QStringLiteral("Zulu"));
        form.btnAcptClick();
        return form.result();
    });
    TfmSchedSelct list(true);
    EXPECT_FALSE(list.btnSelect()->isEnabled());
    EXPECT_TRUE(list.rgMode()->isHidden());
    EXPECT_EQ(list.height(), TfmSchedSelct::kMaintainHeight);
    ASSERT_EQ(items(list.SchedList()), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Nightly")}));
    // The list is sorted, so row 1 is Nightly although it was stored first.
    list.SchedList()->setCurrentRow(1);
    list.btnEditClick();
    EXPECT_EQ(items(list.SchedList()), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zulu")}));
    EXPECT_EQ(FindSchedule(QStringLiteral("Nightly")), nullptr);
    EXPECT_NE(FindSchedule(QStringLiteral("Zulu")), nullptr);
    EXPECT_EQ(LoadAllSchedules().ids, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zulu")}));
}

// One id typed into the form, with the message it should raise.
struct AcceptCase
{
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // googletest accepts there, without spaces.
    const char* name;
    const char* id;
    const char* message; // nullptr: accepted
};

// WithParamInterface adds GetParam() to a fixture that already derives from ::testing::Test.
class ScheduleMaintAcceptTest : public ScheduleFormsTest, public ::testing::WithParamInterface<AcceptCase>
{
};

TEST_P(ScheduleMaintAcceptTest, RefusesWhatCannotBeSaved)
{
    const AcceptCase& c = GetParam();
    auto mine = schedule(QStringLiteral("Mine"));
    mine->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(6, 0)));
    // The list stands for the ids in use and includes the schedule's own, which must not count as
    // a clash with itself.
    TfmScheduleMaint form(*mine, {QStringLiteral("Taken"), QStringLiteral("Mine")});
    form.edSchId()->setText(QString::fromUtf8(c.id));
    testsupport::ScriptedPrompter prompter;
    // The kind of message follows from its text: a missing id is a warning, the other refusals are
    // information. An accepted id queues nothing.
    if (c.message != nullptr)
        prompter.expect(QString::fromUtf8(c.message) == "Schedule ID required" ? ui::MessageKind::Warning
                                                                               : ui::MessageKind::Information,
                        QString::fromUtf8(c.message), ui::Button::Ok);
    form.btnAcptClick();
    EXPECT_EQ(form.result(), c.message == nullptr ? QDialog::Accepted : QDialog::Rejected);
    // The form works on the caller's schedule and changes its id only on acceptance: "MINE"
    // replaces "Mine", while after the refused "tAKEN" it is still "Mine".
    EXPECT_EQ(mine->ScheduleId, c.message == nullptr ? QString::fromUtf8(c.id) : QStringLiteral("Mine"));
}

// The cases show that ids are compared without regard to case: "tAKEN" clashes with "Taken", while
// "MINE" is still the schedule's own id.
INSTANTIATE_TEST_SUITE_P(
    Ids, ScheduleMaintAcceptTest,
    ::testing::Values(
        AcceptCase{"OwnId", "Mine", nullptr}, AcceptCase{"OwnIdOtherCase", "MINE", nullptr},
        AcceptCase{"NewId", "Fresh", nullptr},
        AcceptCase{"TakenOtherCase", "tAKEN", "This Schedule Id is already in use."},
        AcceptCase{"Empty", "", "Schedule ID required"},
        AcceptCase{"Tab", "Night\tly", "A Schedule Id can not contain a Tab, \"=\" or a line break."},
        AcceptCase{"Equals", "a=b", "A Schedule Id can not contain a Tab, \"=\" or a line break."}),
    [](const ::testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

// Both schedules have a usable id, so each refusal comes from one cause: the first has no events,
// and the second has an event but no file name for its export.
TEST_F(ScheduleFormsTest, AcceptChecksEventsAndExportNameFirst)
{
    auto empty = schedule(QStringLiteral("Empty"));
    TfmScheduleMaint form(*empty, {});
    testsupport::ScriptedPrompter prompter;
    prompter.expect(
        ui::MessageKind::Information,
        QStringLiteral("This schedule contains no events.  You can not save a schedule with no events.  If "
                       "you wish to delete this schedule, please click Cancel and delete the schedule from "
                       "the schedule list window."),
        ui::Button::Ok);
    form.btnAcptClick();
    EXPECT_EQ(form.result(), QDialog::Rejected);

    auto withEvent = schedule(QStringLiteral("Export"));
    withEvent->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(6, 0)));
    TfmScheduleMaint second(*withEvent, {});
    EXPECT_FALSE(second.edtFileName()->isEnabled());
    // The click turns Auto Export on, which enables the name field and the browse button. The name
    // is still empty, and that is what accepting then objects to.
    second.cbxAutoExport()->click();
    EXPECT_TRUE(second.edtFileName()->isEnabled());
    EXPECT_TRUE(second.btnBrowse()->isEnabled());
    prompter.expect(ui::MessageKind::Information,
                    QStringLiteral("You must have a filename selected if you plan on using Auto Export."),
                    ui::Button::Ok);
    second.btnAcptClick();
    EXPECT_EQ(second.result(), QDialog::Rejected);
}

// A stored export-file choice outside the three items shows as one more item and is written back
// unchanged; a choice the user makes is written; opening and accepting changes nothing else.
TEST_F(ScheduleFormsTest, AcceptKeepsAStoredExportChoiceOutsideTheItems)
{
    struct Row
    {
        const char* name;
        qint32 stored;
        int clicked; // the item the user picks; -1 none
        qint32 written;
    };
    const Row rows[] = {
        {"beyond the items", 7, -1, 7},
        {"below the items", -1, -1, -1},
        {"an item", 1, -1, 1},
        {"changed by the user", 7, 2, 2},
    };
    // The items are numbered 0 to 2. A stored 7 or -1 therefore gives four buttons and a stored 1
    // gives three; if item 2 is clicked over a stored 7, 2 is written.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = schedule(QStringLiteral("Kept"));
        s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(6, 0)));
        s->AppendFile = row.stored;
        // The export choice can be made only with Auto Export on.
        s->AutoExport = true;
        // With Auto Export on, an empty file name would be refused, and the form would never get
        // as far as writing the choice.
        s->FileName = QStringLiteral("/tmp/Sales.txt");
        TfmScheduleMaint form(*s, {});
        const auto items = form.rgpExportFile()->findChildren<QRadioButton*>();
        const bool outside = row.stored < 0 || row.stored > 2;
        EXPECT_EQ(items.size(), outside ? 4 : 3);
        if (row.clicked >= 0)
            form.rgpExportFileItem(row.clicked)->click();
        form.btnAcptClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(s->AppendFile, row.written);
    }
}

// The ending is compared without regard to case and is added, not exchanged, so "Sales.xls"
// becomes "Sales.xls.txt". An empty name stays empty; a bare ".txt" would get past the check for a
// missing file name.
TEST_F(ScheduleFormsTest, FileNameGetsTxtUnlessItEndsInTxtOrCsv)
{
    auto s = schedule(QStringLiteral("S"));
    s->AutoExport = true;
    TfmScheduleMaint form(*s, {});
    const std::pair<const char*, const char*> cases[] = {{"/tmp/Sales", "/tmp/Sales.txt"},
                                                         {"/tmp/Sales.CSV", "/tmp/Sales.CSV"},
                                                         {"/tmp/Sales.Txt", "/tmp/Sales.Txt"},
                                                         {"/tmp/Sales.xls", "/tmp/Sales.xls.txt"},
                                                         {"", ""}};
    for (const auto& [typed, expected] : cases) {
        form.edtFileName()->setText(QString::fromLatin1(typed));
        // Calls the leave handler directly, so the test needs neither a visible window nor the
        // focus.
        form.edtFileNameExit();
        EXPECT_EQ(form.edtFileName()->text(), QString::fromLatin1(expected)) << typed;
    }
}

// One press of Add opens the event editor again and again until it is rejected. Three events are
// accepted at 08:00, 07:00 and 06:00, and the fourth editor is cancelled.
TEST_F(ScheduleFormsTest, AddedEventsStartFromTheOneBeforeAndAcceptKeepsThemSorted)
{
    auto s = schedule(QStringLiteral("Three"));
    TfmScheduleMaint form(*s, {});
    int shown = 0;
    QStringList offered;
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& editor = dynamic_cast<TfmSchedEventMaint&>(dialog);
        // Records what the editor offers before anything is changed: empty choices and 00:00 the
        // first time, then the machine, script and time of the event just added.
        offered.append(editor.cbMachId()->currentText() + u'/' + editor.cbScrptId()->currentText() + u'/' +
                       editor.DateTimePicker1()->time().toString(QStringLiteral("HH:mm")));
        if (++shown > 3) {
            editor.reject();
            return int(QDialog::Rejected);
        }
        // Machine and script are picked only in the first editor. Later ones have to bring them
        // along, or the recorded offers would not match.
        if (shown == 1) {
            editor.cbMachId()->setCurrentIndex(editor.cbMachId()->findText(QStringLiteral("REG1")));
            editor.cbScrptId()->setCurrentIndex(editor.cbScrptId()->findText(QStringLiteral("Weekly")));
        }
        // Gives 08:00, 07:00 and 06:00 for the first three editors, the reverse of the order
        // expected after sorting.
        editor.DateTimePicker1()->setTime(QTime(9 - shown, 0));
        editor.btnAcceptClick();
        return editor.result();
    });
    form.btnAddClick();
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("//00:00"), QStringLiteral("REG1/Weekly/08:00"),
                           QStringLiteral("REG1/Weekly/07:00"), QStringLiteral("REG1/Weekly/06:00")}));
    ASSERT_EQ(form.lbSchEvents()->count(), 3);

    form.edSchId()->setText(QStringLiteral("Three"));
    form.btnAcptClick();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(s->EventCount(), 3);
    // In the list's order: machine, script, then time.
    EXPECT_EQ(s->Event(1)->PollTimeOfDay(), QTime(6, 0));
    EXPECT_EQ(s->Event(3)->PollTimeOfDay(), QTime(8, 0));
}

// An event can outlive the machine or script it names. The editor reports this while it is being
// constructed, so the answer has to be queued before the editor is created.
TEST_F(ScheduleFormsTest, EventOfADeletedMachineOrScriptSaysSoAndSelectsNothing)
{
    tSchEvent gone;
    gone.MachId = QStringLiteral("GONE");
    gone.ScrptId = QStringLiteral("Daily");
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, QStringLiteral("GONE was deleted, select a new machine."),
                    ui::Button::Ok);
    TfmSchedEventMaint editor(gone);
    EXPECT_EQ(editor.cbMachId()->currentIndex(), -1);
    // The editor works on the caller's event and clears the unknown machine there too, so the
    // stale id is not kept.
    EXPECT_TRUE(gone.MachId.isEmpty());
    EXPECT_EQ(editor.cbMachId()->count(), 2);

    tSchEvent noScript;
    noScript.MachId = QStringLiteral("REG2");
    noScript.ScrptId = QStringLiteral("Removed");
    prompter.expect(ui::MessageKind::Information, QStringLiteral("Removed was deleted, select a new Script."),
                    ui::Button::Ok);
    // The machine still exists and is selected; only the script is missing. Accepting without
    // choosing another one is refused.
    TfmSchedEventMaint second(noScript);
    EXPECT_EQ(second.cbMachId()->currentText(), QStringLiteral("REG2"));
    EXPECT_EQ(second.cbScrptId()->currentIndex(), -1);
    prompter.expect(ui::MessageKind::Information, QStringLiteral("Script must be specified"), ui::Button::Ok);
    second.btnAcceptClick();
    EXPECT_EQ(second.result(), QDialog::Rejected);
}

// In select mode the first schedule is already chosen. Grey marks a time field the current run
// mode does not use, and mode 2 turns the list time white.
TEST_F(ScheduleFormsTest, SelectReturnsTheScheduleWithItsRunModeAndDelay)
{
    store(QStringLiteral("Nightly"));
    TfmSchedSelct list(false);
    EXPECT_EQ(list.height(), TfmSchedSelct::kSelectHeight);
    EXPECT_EQ(list.SchedList()->currentRow(), 0);
    EXPECT_EQ(list.edtListTime()->palette().color(QPalette::Base), QColor(192, 192, 192));
    list.rgModeItem(2)->click();
    EXPECT_EQ(list.edtListTime()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(list.edtSchedTime()->palette().color(QPalette::Base), QColor(192, 192, 192));
    list.edtListTime()->setText(QStringLiteral("01:30"));
    list.btnSelectClick();
    ASSERT_EQ(list.result(), QDialog::Accepted);
    // The chosen schedule is handed over as a unique_ptr, so the caller owns it from here on.
    const std::unique_ptr<tSchedule> chosen = list.TakeResult();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->RunMode, 2);
    // The delay is a fraction of a day: 01:30 is 1.5 hours, and 1.5 / 24 = 0.0625. The tolerance
    // allows for rounding in floating point.
    EXPECT_NEAR(chosen->Delay, 1.5 / 24.0, 1e-12);
}

TEST_F(ScheduleFormsTest, ABlankInATimeEditReadsAsZero)
{
    TfmSchedSelct list(false);
    list.edtListTime()->setText(QStringLiteral("12:45"));
    list.edtListTime()->setCursorPosition(1);
    // With the cursor behind the first digit, Backspace removes the 1 of "12:45". Its place then
    // shows 0, which gives "02:45", and the cursor moves to the front.
    QTest::keyClick(list.edtListTime(), Qt::Key_Backspace);
    EXPECT_EQ(list.edtListTime()->displayText(), QStringLiteral("02:45"));
    EXPECT_EQ(list.edtListTime()->cursorPosition(), 0);
}

// Mode 3 takes its time from the schedule time field, and 25:00 is not a time of day. The dialog
// must then neither accept nor hand out a schedule.
TEST_F(ScheduleFormsTest, ATimeThatIsNoneChoosesNothing)
{
    store(QStringLiteral("Nightly"));
    TfmSchedSelct list(false);
    list.setModeIndex(3);
    list.edtSchedTime()->setText(QStringLiteral("25:00"));
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Error, QStringLiteral("'25:00' is not a valid time"), ui::Button::Ok);
    list.btnSelectClick();
    EXPECT_NE(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.TakeResult(), nullptr);
    // The failed selection must not leave the schedule file marked as busy.
    EXPECT_FALSE(SchedFileBusy().isBusy());
}

// Duplicating opens the maintenance form on a copy, and the copy is stored once it has been given
// an id. The original stays until it is deleted in the second half.
TEST_F(ScheduleFormsTest, AddDuplicateAndDeleteFromTheList)
{
    store(QStringLiteral("Nightly"), 2);
    int maintained = 0;
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfmScheduleMaint&>(dialog);
        ++maintained;
        // A duplicate comes with no ID and the original's events.
        EXPECT_TRUE(form.edSchId()->text().isEmpty());
        EXPECT_EQ(form.lbSchEvents()->count(), 2);
        form.edSchId()->setText(QStringLiteral("Copy"));
        form.btnAcptClick();
        return form.result();
    });
    TfmSchedSelct list(true);
    list.SchedList()->setCurrentRow(0);
    list.btnDupClick();
    // Shows that the callback ran, and with it the checks inside it.
    EXPECT_EQ(maintained, 1);
    EXPECT_EQ(items(list.SchedList()), (QStringList{QStringLiteral("Copy"), QStringLiteral("Nightly")}));
    ASSERT_NE(FindSchedule(QStringLiteral("Copy")), nullptr);
    EXPECT_EQ(FindSchedule(QStringLiteral("Copy"))->EventCount(), 2);

    // The new entry sorts before the original, so Nightly has moved from row 0 to row 1.
    list.SchedList()->setCurrentRow(1);
    list.btnDeleteClick();
    EXPECT_EQ(items(list.SchedList()), QStringList{QStringLiteral("Copy")});
    EXPECT_EQ(FindSchedule(QStringLiteral("Nightly")), nullptr);
}

// The listing is checked at two levels: the texts of the laid-out first page, and then the PDF
// file made from the same document.
TEST_F(ScheduleFormsTest, ListingPrintsEveryScheduleToPdf)
{
    store(QStringLiteral("Nightly"), 2);
    auto s = schedule(QStringLiteral("Exporting"));
    s->AutoExport = true;
    s->FileName = QStringLiteral("/tmp/x.txt");
    s->AddEvent(event(QStringLiteral("REG2"), QStringLiteral("Weekly"), QTime(18, 0)));
    AddSchedule(*s);

    // The listing gets ids and not schedule objects, so both schedules have to be stored before it
    // is built.
    TQrSchedule listing({QStringLiteral("Exporting"), QStringLiteral("Nightly")});
    EXPECT_EQ(listing.report().title(), QStringLiteral("Schedule Listing"));
    const report::Document document = report::layout(listing.report());
    ASSERT_GE(document.pageCount(), 1);
    const QString page = document.texts(0).join(u'\n');
    for (const char* text : {"Schedule Listing", "Schedule Id", "Auto Export", "Auto Report", "Events",
                             "Exporting", "Nightly", "True", "False"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(page.contains(QStringLiteral("REG2"))) << page.toStdString();

    const QString pdf = QDir(root.path()).filePath(QStringLiteral("schedules.pdf"));
    report::writePdf(document, pdf);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF-", so the first five bytes are enough to show that the output
    // has the right format.
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
}

TEST_F(ScheduleFormsTest, ListingLeavesOutWhatDoesNotFitThePage)
{
    auto s = schedule(QStringLiteral("Long"));
    for (int i = 0; i < 60; ++i)
        s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(0, i)));
    // Letter: 792 points. The band starts at 31 and grows by 17 from the second event on; it
    // holds events while 31 + 17 (n - 1) + 34 stays within 742.
    const QStringList lines = TQrSchedule::EventLines(*s, 792);
    // For n = 40 the sum is 31 + 17 * 39 + 34 = 728, which fits within 742; for n = 41 it is 745,
    // which does not. So 40 events are listed, and one more line says that some were left out.
    ASSERT_EQ(lines.size(), 40 + 1);
    EXPECT_EQ(lines.last(), QStringLiteral("More Events Not Listed."));
    auto shortOne = schedule(QStringLiteral("Short"));
    shortOne->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(1, 0)));
    // When all events fit, no closing line is added.
    EXPECT_EQ(TQrSchedule::EventLines(*shortOne, 792).size(), 1);
}

} // namespace

namespace {

// The button has to be disabled while the list is open and enabled again afterwards, even if the
// list ends with an exception. The callback runs while the list counts as open, so it can record
// the button's state at that moment.
TEST_F(ScheduleFormsTest, SetupMenuSchedulesButtonIsOffWhileItsListIsOpen)
{
    TdmEffector effector;
    TfmSetup setup(effector);
    std::vector<bool> enabledInside;
    bool fail = false;
    // The callback holds references to setup, enabledInside and fail. They are declared before the
    // runner and so outlive it.
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Schedule List"));
        EXPECT_FALSE(dynamic_cast<TfmSchedSelct&>(dialog).btnSelect()->isEnabled());
        enabledInside.push_back(setup.btnSched()->isEnabled());
        if (fail)
            throw std::runtime_error("the list failed");
        return int(QDialog::Rejected);
    });
    setup.btnSched()->click();
    EXPECT_TRUE(setup.btnSched()->isEnabled());
    fail = true;
    // The handler is called directly, because Qt does not support an exception passing through a
    // signal and slot connection, as it would with click().
    EXPECT_THROW(setup.btnSchedClick(), std::runtime_error);
    EXPECT_TRUE(setup.btnSched()->isEnabled());
    // Two entries show that the list was opened both times, and that the button was off each time.
    EXPECT_EQ(enabledInside, (std::vector<bool>{false, false}));
}

} // namespace
