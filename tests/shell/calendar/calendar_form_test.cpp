/*
 * Drives the schedule calendar editor through its widgets and compares the text files it reads and
 * writes. A typical test writes calendar, colour or auto set lines into the data folder, passes
 * its steps to edit(), and reads the files once edit() has returned. The steps run inside the
 * modal runner, while the editor is shown, so the saved result can only be checked after it
 * closes. Days are named by their offset from 15 March 2024: 0 is that Friday, 1 the Saturday, 3
 * the Monday. Message boxes and colour choices are answered by a ScriptedPrompter, whose answers
 * must be queued before the click that needs them.
 */
#include "shell/calendar/calendar_form.h"

#include "comm/queue/modal_runner.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "shell/calendar/auto_schedule_forms.h"
#include "shell/button_menus.h"
#include "shell/calendar/schedule_list_box.h"
#include "shell/effector.h"
#include "shell/help_service.h"
#include "tests/shell/schedule/schedule_fixture.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

using base::WinColor;
using calendar::CalendarEditor;
using calendar::TfrmCalendar;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

using testsupport::s;

// Goes through the calendar's own date writer, so the expected lines follow the file format
// without repeating it here.
QString formDate(int y, int m, int d)
{
    return CalendarRoutines::CalendarDateText(QDate(y, m, d));
}

QStringList listItems(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// CellOfDay gives the column in x and the row in y, while QTableWidget::item takes the row first,
// hence the swap. The result is in the coordinates of the grid's viewport, so mouse events have to
// go to the viewport and not to the grid itself.
QPoint cellCentre(const TfrmCalendar& form, int day)
{
    const QPoint cell = form.CellOfDay(day);
    QTableWidget* grid = form.grdCalendarDays();
    return grid->visualItemRect(grid->item(cell.y(), cell.x())).center();
}

// Presses on the item `text` of `list`, moves past the drag distance and lets go over `pos` of
// `target`, as a hand on the mouse does.
void drag(QListWidget* list, const QString& text, QWidget* target, const QPoint& pos)
{
    // The name must match exactly one item. A failed ASSERT leaves only this helper, and the
    // calling test goes on without the drag.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QWidget* viewport = list->viewport();
    const QPoint from = list->visualItemRect(found.front()).center();
    // The events all go to the list that was pressed, as they do while a button is held, so the
    // target point is translated through screen coordinates into that list's own. It may well lie
    // outside the viewport.
    const QPoint to = viewport->mapFromGlobal(target->mapToGlobal(pos));
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The first move only passes the start distance so that the drag begins; the second carries it
    // to the target.
    QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// The editor from the data folder, as "&Calendar" opens it, on a Friday: 15 March 2024, 09:30.
class CalendarFormTest : public schedtest::ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        // A schedule without events is no schedule: each one polls once.
        addMachine(s("REG1"), s("Direct to COM1"));
        addScript(s("One"), s("REG1"));
        // These three names are the schedules the calendar lines in the tests refer to. An auto
        // set that names none of them is dropped when the editor opens.
        for (const char* id : {"Morning", "Night", "Weekly"}) {
            const std::unique_ptr<tSchedule> stored = schedule(s(id));
            stored->AddEvent(event(s("REG1"), s("One"), QTime(10, 0)));
            AddSchedule(*stored);
        }
        // The schedules must be stored before the editor opens, and the editor is pointed at this
        // same data folder.
        m_folder = settings::GetAliasDirectory(settings::GetDataAlias());
    }

    QString path(const char* name) const { return QDir(m_folder).filePath(QString::fromLatin1(name)); }

    void write(const char* name, const QStringList& lines) const
    {
        CalendarRoutines::WriteCalendarFile(path(name), lines);
    }
    QStringList read(const char* name) const { return CalendarRoutines::ReadCalendarFile(path(name)); }

    // Opens the editor on the files; `steps` act while it is shown, then it closes. Dialogs it
    // opens go to `nested`.
    void edit(const std::function<void(TfrmCalendar&)>& steps)
    {
        // Set only when the calendar form itself comes up, so a test whose steps were never run
        // fails instead of passing unnoticed.
        bool ran = false;
        // Takes the place of the modal loop for as long as it is in scope, so it has to exist
        // before EditCalendarFiles is called. It is entered again for a dialog opened from within
        // the steps.
        queue::ScopedModalRunner runner([&](QDialog& dialog) {
            auto* form = qobject_cast<TfrmCalendar*>(&dialog);
            // Any dialog other than the editor belongs to `nested`. Without a handler it counts as
            // a failure and is rejected, so the test does not hang on it.
            if (form == nullptr) {
                EXPECT_TRUE(nested) << "unexpected dialog " << dialog.windowTitle().toStdString();
                return nested ? nested(dialog) : int(QDialog::Rejected);
            }
            ran = true;
            form->show();
            // Positions and visibility are only dependable once the window is really on screen,
            // and the drags and isVisible() checks rely on both.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
            // A failed ASSERT inside the steps returns from the steps alone: the form is still
            // hidden, the files are still written, and the checks after edit() still run.
            steps(*form);
            form->hide();
            return int(QDialog::Accepted);
        });
        calendar::EditCalendarFiles(m_folder);
        EXPECT_TRUE(ran);
    }

    QString m_folder;
    // Answers dialogs opened on top of the editor and returns their modal result. It must be set
    // before edit() is called.
    std::function<int(QDialog&)> nested;
};

TEST_F(CalendarFormTest, ClosingAtOnceOnAnEmptyDataFolderWritesThreeEmptyFiles)
{
    // The folder holds no calendar files yet, so the editor has to start from nothing: no colour
    // sets, and a window that cannot go back before today.
    edit([](TfrmCalendar& form) {
        EXPECT_EQ(form.windowTitle(), s("Schedule Calendar"));
        EXPECT_EQ(listItems(form.lstSchedules()), (QStringList{s("Morning"), s("Night"), s("Weekly")}));
        EXPECT_FALSE(form.btnPrev()->isEnabled());
        EXPECT_TRUE(form.pnlColorBrowser()->isHidden());
        EXPECT_EQ(form.pnlColorScheme()->text(), s("No sets available"));
    });
    // Without a single entry even the reference date line is left out, so the calendar file is
    // present but has zero bytes.
    for (const char* name :
         {CalendarRoutines::kCalendarFile, CalendarRoutines::kColorsFile, CalendarRoutines::kAutoSetsFile}) {
        QFile file(path(name));
        EXPECT_TRUE(file.exists()) << name;
        EXPECT_EQ(file.size(), 0) << name;
    }
}

TEST_F(CalendarFormTest, TheGridShowsTheWindowFromTodayUnderItsMonthBars)
{
    edit([](TfrmCalendar& form) {
        QTableWidget* grid = form.grdCalendarDays();
        EXPECT_EQ(grid->item(0, 0)->text(), s("Sun"));
        EXPECT_EQ(grid->item(0, 0)->foreground().color(), QColor(Qt::red));
        // CellDay and CellColor take the row first. Row 0 holds the weekday names and column 0 is
        // Sunday, so column 5 is Friday the 15th, day 0 of the window.
        EXPECT_EQ(form.CellDay(2, 5), 0);
        EXPECT_EQ(grid->item(2, 5)->text(), s("15"));
        EXPECT_EQ(form.pnlMonthName(1)->text(), s("March 2024"));
        // The window runs from 15 March to 14 May, which touches three months. The bars are
        // numbered from 1, so the fourth has nothing to show and is hidden.
        EXPECT_EQ(form.pnlMonthName(3)->text(), s("May 2024"));
        EXPECT_TRUE(form.pnlMonthName(4)->isHidden());
        EXPECT_EQ(form.CellColor(2, 5), WinColor(CalendarEditor::kEmptyDayColor));

        form.btnNext()->click();
        EXPECT_TRUE(form.btnPrev()->isEnabled());
        // Next moves on by the 61 days of a window: 16 days to 31 March, 30 more to 30 April and
        // 15 more to 15 May.
        EXPECT_EQ(form.Editor().BaseDate(), QDate(2024, 5, 15));
        EXPECT_EQ(form.pnlMonthName(1)->text(), s("May 2024"));
        form.btnPrev()->click();
        EXPECT_FALSE(form.btnPrev()->isEnabled());
        EXPECT_EQ(form.Editor().BaseDate(), QDate(2024, 3, 15));
    });
}

// Windows of 61 days take different numbers of grid rows; the form keeps its size through them,
// and the grid shows only the rows of the window.
TEST_F(CalendarFormTest, TheFormKeepsItsSizeOnNextAndPrev)
{
    edit([](TfrmCalendar& form) {
        // Layout changes are carried out by posted events, so the size is only settled, here and
        // after each click, once those have been processed.
        QCoreApplication::processEvents();
        const QSize size = form.size();
        QSet<int> gridHeights{form.grdCalendarDays()->height()};
        for (int i = 0; i < 6; ++i) {
            form.btnNext()->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(form.size(), size) << "after Next " << i + 1;
            gridHeights.insert(form.grdCalendarDays()->height());
        }
        form.btnPrev()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.size(), size);
        // Guards the test itself: if the windows walked had equal row counts, a constant form size
        // would prove nothing.
        EXPECT_GT(gridHeights.size(), 1) << "the windows walked all take the same rows";
    });
}

TEST_F(CalendarFormTest, SchedulesAreDraggedOntoDaysAndFromDayToDay)
{
    edit([](TfrmCalendar& form) {
        QWidget* grid = form.grdCalendarDays()->viewport();
        drag(form.lstSchedules(), s("Morning"), grid, cellCentre(form, 1));
        EXPECT_EQ(form.Editor().DaySchedules(1), QStringList{s("Morning")});
        // Dropping on a day also selects it, which opens the list of that day's schedules beside
        // the grid.
        EXPECT_EQ(form.SelectedDay(), 1);
        EXPECT_TRUE(form.lstSchedulesOnDay()->isVisible());
        EXPECT_EQ(listItems(form.lstSchedulesOnDay()), QStringList{s("Morning")});
        // Kept as a cell because its colour is read again after the schedule has moved on. While a
        // day is selected, the selection colour covers the colour of its set.
        const QPoint saturday = form.CellOfDay(1);
        EXPECT_EQ(form.CellColor(saturday.y(), saturday.x()), WinColor(CalendarEditor::kSelectedDayColor));

        // From the day's list to Monday; the list hides as the drag begins.
        drag(form.lstSchedulesOnDay(), s("Morning"), grid, cellCentre(form, 3));
        EXPECT_FALSE(form.lstSchedulesOnDay()->isVisible());
        // A drag from the day's list moves the schedule and does not copy it, so Saturday loses
        // its set and its colour.
        EXPECT_TRUE(form.Editor().DaySet(1).none());
        EXPECT_EQ(form.CellColor(saturday.y(), saturday.x()), WinColor(CalendarEditor::kEmptyDayColor));
        const QPoint monday = form.CellOfDay(3);
        // Monday received the schedule but is not selected, so the colour of the set shows.
        EXPECT_EQ(form.CellColor(monday.y(), monday.x()), WinColor(0x8080FF));

        // A click shows the day; a press on the form hides it again.
        QTest::mouseClick(grid, Qt::LeftButton, {}, cellCentre(form, 3));
        EXPECT_EQ(form.SelectedDay(), 3);
        EXPECT_TRUE(form.lstSchedulesOnDay()->isVisible());
        EXPECT_EQ(form.CellColor(monday.y(), monday.x()), WinColor(CalendarEditor::kSelectedDayColor));
        // The point lies just inside the form's corner, away from the grid and the lists.
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(form.lstSchedulesOnDay()->isVisible());
        EXPECT_EQ(form.CellColor(monday.y(), monday.x()), WinColor(0x8080FF));

        // Let go outside the grid, or over the weekday names: nothing happens.
        drag(form.lstSchedules(), s("Night"), &form, QPoint(1, 1));
        // Row 0 holds the weekday names, so this drop lands inside the grid but on no day.
        drag(form.lstSchedules(), s("Night"), grid,
             form.grdCalendarDays()->visualItemRect(form.grdCalendarDays()->item(0, 3)).center());
        // Goes through the whole window, since a stray drop could have landed on any day and not
        // just near the pointer.
        for (int day = 0; day < CalendarEditor::kDays; ++day)
            EXPECT_FALSE(form.Editor().DaySchedules(day).contains(s("Night"))) << day;
    });
    // The first line is the reference date and the number before the equals sign counts days from
    // it: 15 March plus 3 is Monday the 18th.
    EXPECT_EQ(read(CalendarRoutines::kCalendarFile), (QStringList{formDate(2024, 3, 15), s("3=Morning")}));
    // Colours are stored as decimal numbers: 8421631 is 0x8080FF, the colour seen on Monday's
    // cell.
    EXPECT_EQ(read(CalendarRoutines::kColorsFile), QStringList{s("Morning=8421631")});
}

TEST_F(CalendarFormTest, TheGridMenuCutsAndPastesWholeDays)
{
    // Schedules on the same day are separated by tabs; day 1 starts out with two of them.
    write(CalendarRoutines::kCalendarFile, {formDate(2024, 3, 15), s("1=Morning\tNight")});
    edit([](TfrmCalendar& form) {
        QWidget* grid = form.grdCalendarDays()->viewport();
        QTest::mousePress(grid, Qt::RightButton, {}, cellCentre(form, 2));
        ASSERT_TRUE(form.mnuGridPopup()->isVisible());
        // The right press fixes the day that the menu's actions work on, whether or not that day
        // is selected.
        EXPECT_EQ(form.MenuDay(), 2);
        EXPECT_FALSE(form.gridAction(0)->isEnabled()) << "Cut, on a day without schedules";
        EXPECT_FALSE(form.gridAction(1)->isEnabled());
        // Paste is offered although nothing has been cut yet; the other three need a day that has
        // schedules.
        EXPECT_TRUE(form.gridAction(2)->isEnabled());
        EXPECT_FALSE(form.gridAction(3)->isEnabled());
        // The popup is closed before going on, because from here the menu is prepared by direct
        // calls without being shown.
        form.mnuGridPopup()->hide();

        // PrepareGridMenu takes row and column, sets the day for the actions and enables them to
        // suit. It has to run again before acting on another day, or the action would hit the
        // previous one.
        ASSERT_TRUE(form.PrepareGridMenu(form.CellOfDay(1).y(), form.CellOfDay(1).x()));
        EXPECT_TRUE(form.gridAction(0)->isEnabled());
        form.gridAction(0)->trigger(); // Cut
        EXPECT_TRUE(form.Editor().DaySet(1).none());
        ASSERT_TRUE(form.PrepareGridMenu(form.CellOfDay(4).y(), form.CellOfDay(4).x()));
        form.gridAction(2)->trigger(); // Paste
        // Cut and Paste carry the whole set of the day, so both names arrive together on Tuesday.
        EXPECT_EQ(form.Editor().DaySchedules(4), (QStringList{s("Morning"), s("Night")}));
        const QPoint tuesday = form.CellOfDay(4);
        EXPECT_EQ(form.CellColor(tuesday.y(), tuesday.x()), WinColor(0x8080FF));

        // Right press off the days offers nothing.
        EXPECT_FALSE(form.PrepareGridMenu(0, 0));
    });
    EXPECT_EQ(read(CalendarRoutines::kCalendarFile), (QStringList{formDate(2024, 3, 15), s("4=Morning\tNight")}));
}

TEST_F(CalendarFormTest, TheDayListMenuWorksOnTheChosenSchedule)
{
    write(CalendarRoutines::kCalendarFile, {formDate(2024, 3, 15), s("1=Morning\tNight")});
    edit([](TfrmCalendar& form) {
        const QPoint saturday = form.CellOfDay(1);
        form.SelectCell(saturday.y(), saturday.x());
        // Selecting the day may leave an item current, and the actions below must find none.
        form.lstSchedulesOnDay()->setCurrentItem(nullptr);
        form.lstSchedulesOnDay()->clearSelection();
        form.PrepareDayMenu();
        // This action takes the whole set of the day, so it needs no chosen item.
        EXPECT_TRUE(form.dayAction(4)->isEnabled());

        ScriptedPrompter prompter;
        for (int i = 0; i < 3; ++i)
            prompter.expect(MessageKind::Error, s("No item selected!"), Button::Ok);
        // Each of these works on one schedule and so asks for a chosen item. Paste, number 2, and
        // the whole-day action 4 are left out because they do not need one.
        for (int action : {0, 1, 3})
            form.dayAction(action)->trigger();
        EXPECT_TRUE(prompter.isDone());

        // Row 1 is Night, as the list holds Morning first. The assertion makes sure the rest of
        // the test cuts the intended name.
        form.lstSchedulesOnDay()->setCurrentRow(1);
        ASSERT_EQ(form.lstSchedulesOnDay()->currentItem()->text(), s("Night"));
        form.dayAction(0)->trigger(); // Cut
        EXPECT_EQ(listItems(form.lstSchedulesOnDay()), QStringList{s("Morning")});
        EXPECT_EQ(form.Editor().ScheduleClipboard(), s("Night"));
        form.dayAction(2)->trigger(); // Paste
        // Pasting a name the day already has must change nothing: the list still ends up with two
        // entries, not three.
        form.dayAction(2)->trigger(); // the day has it already
        EXPECT_EQ(listItems(form.lstSchedulesOnDay()), (QStringList{s("Morning"), s("Night")}));

        form.lstSchedulesOnDay()->setCurrentRow(0);
        form.dayAction(3)->trigger(); // Delete
        // After the first deletion the remaining schedule has moved up to row 0, so the same row
        // is chosen again.
        form.lstSchedulesOnDay()->setCurrentRow(0);
        form.dayAction(3)->trigger();
        form.PrepareDayMenu();
        // With the day empty, Cut and the whole-day action have nothing to work on, while Paste
        // can still fill it.
        EXPECT_FALSE(form.dayAction(0)->isEnabled());
        EXPECT_FALSE(form.dayAction(4)->isEnabled());
        EXPECT_TRUE(form.dayAction(2)->isEnabled());
    });
    // Losing the last entry also removes the reference date line, so the file reads back with no
    // lines at all.
    EXPECT_TRUE(read(CalendarRoutines::kCalendarFile).isEmpty());
}

TEST_F(CalendarFormTest, AutoScheduleThisSetMakesASetOfTheDaysSchedules)
{
    write(CalendarRoutines::kCalendarFile, {formDate(2024, 3, 15), s("1=Weekly\tMorning")});
    // Runs while the editor's steps are still in progress. The reference cast throws if some other
    // dialog arrives.
    nested = [](QDialog& dialog) {
        auto& options = dynamic_cast<calendar::TfrmAutoSchedule&>(dialog);
        // The names come in the order Morning, Weekly although the calendar line has Weekly first,
        // and the auto set is saved in that same order.
        EXPECT_EQ(options.setIds(), (QStringList{s("Morning"), s("Weekly")}));
        EXPECT_TRUE(options.rgpDaily()->isChecked());
        EXPECT_TRUE(options.NoWeekdayTicked());
        EXPECT_EQ(options.cbxStartDate()->date(), QDate(2024, 3, 15));
        // Ticks Monday to Friday; indexes 0 and 6 are the weekend.
        for (int day = 1; day <= 5; ++day)
            options.cbxWeekday(day)->setChecked(true);
        options.cbxEndDate()->setDate(QDate(2024, 3, 31));
        // The handler is called directly, and the result it leaves in the dialog is passed back as
        // the modal result.
        options.btnOKClick();
        return options.result();
    };
    edit([](TfrmCalendar& form) {
        const QPoint saturday = form.CellOfDay(1);
        form.SelectCell(saturday.y(), saturday.x());
        form.dayAction(4)->trigger();
        // Monday to Friday up to the 31st carry the set now.
        EXPECT_EQ(form.Editor().DaySchedules(3), (QStringList{s("Morning"), s("Weekly")}));
        // Day 2 is Sunday the 17th, inside the dates but not a ticked weekday.
        EXPECT_TRUE(form.Editor().DaySet(2).none());
        // Day 17 is a Monday, so its weekday would match: 15 March plus 17 is 1 April, and only
        // the end date of the 31st keeps the set off it.
        EXPECT_TRUE(form.Editor().DaySet(17).none()) << "1 April is past the end";
        const QPoint monday = form.CellOfDay(3);
        // Both days hold Morning and Weekly, and equal sets share one colour.
        EXPECT_EQ(form.CellColor(monday.y(), monday.x()), form.CellColor(saturday.y(), saturday.x()));
    });
    // The last field has one digit for each weekday from Sunday on, so 0111110 is Monday to
    // Friday.
    EXPECT_EQ(read(CalendarRoutines::kAutoSetsFile),
              QStringList{s("Morning\tWeekly=") + formDate(2024, 3, 15) + u',' + formDate(2024, 3, 31) +
                          s(",1,0,0111110")});
}

TEST_F(CalendarFormTest, ClearAsksAndLeavesTheAutoScheduledSets)
{
    // Day 300 lies far beyond the 61 days shown, so the empty file at the end proves that Clear
    // reaches past the visible window.
    write(CalendarRoutines::kCalendarFile, {formDate(2024, 3, 15), s("2=Morning"), s("300=Night")});
    // The dates run from 1 March to 30 April, so Weekly falls on Sunday the 17th next to the
    // Morning entered by hand.
    write(CalendarRoutines::kAutoSetsFile, {s("Weekly=03/01/2024,04/30/2024,1,1")});
    edit([](TfrmCalendar& form) {
        ScriptedPrompter prompter;
        const QString question = s("Are you sure you want To clear the contents of the calendar?");
        prompter.expect(MessageKind::Confirmation, question, Button::Cancel);
        form.btnClear()->click();
        // Cancel leaves both the entry made by hand and the one from the auto set in place.
        EXPECT_EQ(form.Editor().DaySchedules(2), (QStringList{s("Morning"), s("Weekly")}));
        prompter.expect(MessageKind::Confirmation, question, Button::Ok);
        form.btnClear()->click();
        // Only the schedule that comes from the auto set remains, so the cell keeps a colour
        // instead of turning empty.
        EXPECT_EQ(form.Editor().DaySchedules(2), QStringList{s("Weekly")});
        const QPoint sunday = form.CellOfDay(2);
        EXPECT_NE(form.CellColor(sunday.y(), sunday.x()), WinColor(CalendarEditor::kEmptyDayColor));
        EXPECT_TRUE(prompter.isDone());
    });
    EXPECT_TRUE(read(CalendarRoutines::kCalendarFile).isEmpty());
    EXPECT_EQ(read(CalendarRoutines::kAutoSetsFile).size(), 1);
}

TEST_F(CalendarFormTest, ColoursAreChosenThroughTheColourDialogAndChecked)
{
    // Two days with different sets make two colour schemes, which the clash check and the browser
    // need.
    write(CalendarRoutines::kCalendarFile, {formDate(2024, 3, 15), s("1=Morning"), s("2=Night")});
    edit([](TfrmCalendar& form) {
        ScriptedPrompter prompter;
        const QPoint saturday = form.CellOfDay(1);
        // Prepared once: the four colour choices that follow all apply to the Saturday fixed here.
        ASSERT_TRUE(form.PrepareGridMenu(saturday.y(), saturday.x()));
        // The colour is picked first and judged afterwards, so each refusal takes two answers: one
        // for the colour dialog and one for the message.
        prompter.expectColor(QColor(Qt::white));
        prompter.expect(MessageKind::Error, s("This color is reserved by the system!"), Button::Ok);
        form.gridAction(3)->trigger();
        prompter.expectColor(WinColor(0x80FFFF).toQColor()); // Night's
        prompter.expect(MessageKind::Error, s("Color already in use"), Button::Ok);
        form.gridAction(3)->trigger();
        // No value stands for a cancelled colour dialog: nothing changes and no message may
        // appear.
        prompter.expectColor(std::nullopt);
        form.gridAction(3)->trigger();
        prompter.expectColor(WinColor(0x102030).toQColor());
        form.gridAction(3)->trigger();
        EXPECT_EQ(form.CellColor(saturday.y(), saturday.x()), WinColor(0x102030));

        // The browser shows the schemes one by one and changes the one shown.
        form.btnShowColorBrowser()->click();
        EXPECT_FALSE(form.pnlColorBrowser()->isHidden());
        EXPECT_EQ(form.btnShowColorBrowser()->text(), s("Hide &browser"));
        // The label counts from 1, and the browser starts at the first scheme, where Previous is
        // off.
        EXPECT_EQ(form.pnlColorScheme()->text(), s("Set 1 of 2"));
        EXPECT_FALSE(form.btnPrevSet()->isEnabled());
        EXPECT_EQ(listItems(form.lstColorsSchedules()), QStringList{s("Morning")});
        form.btnNextSet()->click();
        EXPECT_EQ(form.pnlColorScheme()->text(), s("Set 2 of 2"));
        EXPECT_FALSE(form.btnNextSet()->isEnabled());
        prompter.expectColor(QColor(Qt::cyan)); // the grid's own selection colour
        prompter.expect(MessageKind::Error, s("This color is reserved by the system!"), Button::Ok);
        form.btnChangeColor()->click();
        prompter.expectColor(WinColor(0x203040).toQColor());
        form.btnChangeColor()->click();
        const QPoint sunday = form.CellOfDay(2);
        // Changing a scheme in the browser recolours the days that use it; Sunday holds Night,
        // which is set 2.
        EXPECT_EQ(form.CellColor(sunday.y(), sunday.x()), WinColor(0x203040));
        EXPECT_TRUE(prompter.isDone());
    });
    // The file holds decimal numbers: 0x102030 is written as 1056816 and 0x203040 as 2109504.
    EXPECT_EQ(read(CalendarRoutines::kColorsFile), (QStringList{s("Morning=") + QString::number(0x102030),
                                                                s("Night=") + QString::number(0x203040)}));
}

TEST_F(CalendarFormTest, DeletingASetInTheBrowserDeletesItsDays)
{
    write(CalendarRoutines::kCalendarFile, {formDate(2024, 3, 15), s("1=Morning"), s("2=Night")});
    // 255 is 0x0000FF and 65280 is 0x00FF00, two distinct colours, so each set starts with its
    // own.
    write(CalendarRoutines::kColorsFile, {s("Morning=255"), s("Night=65280")});
    edit([](TfrmCalendar& form) {
        ScriptedPrompter prompter;
        form.btnShowColorBrowser()->click();
        const QString question = s("Are you sure you want To delete this set?");
        prompter.expect(MessageKind::Confirmation, question, Button::Cancel);
        form.btnDeleteSet()->click();
        EXPECT_EQ(form.Editor().SchemeCount(), 2);
        // Moves to Night's set, so the deletion hits the last one and the browser has to fall back
        // to the one before it.
        form.btnNextSet()->click();
        prompter.expect(MessageKind::Confirmation, question, Button::Ok);
        form.btnDeleteSet()->click();
        // SchemeIndex counts from 0 while the label counts from 1.
        EXPECT_EQ(form.SchemeIndex(), 0);
        EXPECT_EQ(form.pnlColorScheme()->text(), s("Set 1 of 1"));
        EXPECT_TRUE(form.Editor().DaySet(2).none());
        EXPECT_TRUE(prompter.isDone());
    });
    // Deleting the set takes its day out of the calendar file and its line out of the colour file.
    EXPECT_EQ(read(CalendarRoutines::kCalendarFile), (QStringList{formDate(2024, 3, 15), s("1=Morning")}));
    EXPECT_EQ(read(CalendarRoutines::kColorsFile), QStringList{s("Morning=255")});
}

TEST_F(CalendarFormTest, TheStartTimeIsReadAndWritten)
{
    // The time is stored as a fraction of a day: 0.25 is 06:00, and the 18:00 set below comes back
    // as 0.75.
    settings::OpenSettingsFile(s("CalendarFiles"))->writeFloat(s("Start Time"), 0.25);
    edit([](TfrmCalendar& form) {
        EXPECT_EQ(form.edtLoadTime()->time(), QTime(6, 0));
        form.edtLoadTime()->setTime(QTime(18, 0));
    });
    EXPECT_DOUBLE_EQ(settings::OpenSettingsFile(s("CalendarFiles"))->readFloat(s("Start Time")), 0.75);
}

TEST_F(CalendarFormTest, HelpOpensTheFormsTopics)
{
    // Holds empty pages under the expected names; only the names matter to this test.
    QTemporaryDir helpFolder;
    for (const char* page : {"setup__calendar_index.htm", "setup__cal_func_show_browser.htm"}) {
        QFile file(QDir(helpFolder.path()).filePath(QString::fromLatin1(page)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList pages;
    // Records the file name of each requested page and reports success, so no browser is started.
    shell::HelpService help(helpFolder.path(), [&](const QUrl& page) {
        pages.append(QFileInfo(page.toLocalFile()).fileName());
        return true;
    });
    help.install();
    edit([](TfrmCalendar& form) {
        form.btnHelp()->click();
        form.btnShowColorBrowser()->click();
        form.btnBrowserHelp()->click();
    });
    EXPECT_EQ(pages, (QStringList{s("setup__calendar_index.htm"), s("setup__cal_func_show_browser.htm")}));
}

TEST_F(CalendarFormTest, AnUnreadableCalendarIsRefusedAndTheFilesStay)
{
    // The first line has to be a date, so this one cannot be read, while the line after it is well
    // formed.
    write(CalendarRoutines::kCalendarFile, {s("sometime"), s("1=Morning")});
    write(CalendarRoutines::kColorsFile, {s("Morning=255")});
    // Any dialog here is a failure: the files must be read, and refused, before a form is shown.
    queue::ScopedModalRunner runner([](QDialog& dialog) {
        ADD_FAILURE() << "the editor opened: " << dialog.windowTitle().toStdString();
        return int(QDialog::Rejected);
    });
    EXPECT_THROW(calendar::EditCalendarFiles(m_folder), CalendarRoutines::CalendarLineError);
    // Both files are compared, because an editor that started from empty data and saved on the way
    // out would wipe them.
    EXPECT_EQ(read(CalendarRoutines::kCalendarFile), (QStringList{s("sometime"), s("1=Morning")}));
    EXPECT_EQ(read(CalendarRoutines::kColorsFile), QStringList{s("Morning=255")});
}

TEST_F(CalendarFormTest, AutoSetsThatNameNoScheduleAreDroppedOnOpening)
{
    // Ghost alone names no known schedule. The second set does, since "night" matches Night
    // regardless of case.
    write(CalendarRoutines::kAutoSetsFile,
          {s("Ghost=03/01/2024,03/31/2024,1,1"), s("night\tGhost=03/01/2024,03/31/2024,1,1")});
    edit([](TfrmCalendar& form) { EXPECT_EQ(form.Editor().AutoSets().size(), 1); });
    // The kept set is written back as it stood, with its lower case name and the unknown Ghost
    // beside it.
    EXPECT_EQ(read(CalendarRoutines::kAutoSetsFile),
              QStringList{s("night\tGhost=03/01/2024,03/31/2024,1,1")});
}

TEST_F(CalendarFormTest, TheSetupMenusCalendarButtonIsOffWhileTheEditorIsOpenAndSaysWhatFailed)
{
    // The form takes the effector by reference, so the effector is declared first and destroyed
    // last.
    TdmEffector effector;
    TfmSetup setup(effector);
    std::vector<bool> enabledInside;
    // edit() is not used here because the editor has to be opened by the button itself.
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), s("Schedule Calendar"));
        enabledInside.push_back(setup.btnCal()->isEnabled());
        return int(QDialog::Rejected);
    });
    setup.btnCal()->click();
    EXPECT_TRUE(setup.btnCal()->isEnabled());
    // A single false entry shows two things: the editor opened exactly once, and the button was
    // off meanwhile.
    EXPECT_EQ(enabledInside, std::vector<bool>{false});
    // The dialog was rejected, yet the files are written: closing the editor saves whatever the
    // modal result.
    EXPECT_TRUE(QFile::exists(path(CalendarRoutines::kColorsFile)));

    write(CalendarRoutines::kCalendarFile, {s("sometime")});
    ScriptedPrompter prompter;
    // Opened from the button, the read error ends up in a message that quotes the bad line, and
    // the button must be usable again afterwards.
    prompter.expect(MessageKind::Error, s("The reference date of calendar.txt cannot be read: sometime"),
                    Button::Ok);
    setup.btnCal()->click();
    EXPECT_TRUE(setup.btnCal()->isEnabled());
    EXPECT_TRUE(prompter.isDone());
    EXPECT_EQ(read(CalendarRoutines::kCalendarFile), QStringList{s("sometime")});
}

} // namespace
