// The calendar from the editor to the register: the Setup Menu's "&Calendar" opens the editor,
// where a schedule is dragged onto tomorrow and an auto scheduled set of another schedule is made
// for the weekdays; closing it writes the three calendar files. The main form's timer then reads
// them: on the program's clock moved to tomorrow, the schedule's window opens 10 minutes ahead and
// polls the simulated register through a real session, while the weekday set stays quiet on the
// Sunday.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/queue/modal_runner.h"
#include "comm/queue/scripts.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/settings_file.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "shell/button_menus.h"
#include "shell/calendar/auto_schedule_forms.h"
#include "shell/calendar/calendar_form.h"
#include "shell/calendar/schedule_list_box.h"
#include "shell/calendar_routines.h"
#include "shell/main_menu.h"
#include "shell/schedule/schedule.h"
#include "shell/schedule/schedule_window.h"
#include "shell/startup.h"
#include "tests/comm/session/session_rig.h"
#include "tests/e2e/e2e_model.h"
#include "tests/sim/sharp750_reports.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testsupport::kCom1;
const QString kEditorMachine = QStringLiteral("REG750");
const QString kEditorScript = QStringLiteral("Departments");

using testsupport::s;

// Gives the first schedule window that is visible, or null while there is none, so the test can
// use it as the condition to wait for. A window that exists but is hidden does not count as
// opened.
TfmSchedule* editorScheduleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TfmSchedule*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Presses on `text` in `list`, moves past the drag distance and lets go over `pos` of `target`.
void drag(QListWidget* list, const QString& text, QWidget* target, const QPoint& pos)
{
    // The text must match one item exactly; with none or several the drag stops here, before any
    // mouse event is sent.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QWidget* viewport = list->viewport();
    const QPoint from = list->visualItemRect(found.front()).center();
    // All the mouse events go to the list's own viewport, where the button was pressed, even when
    // the pointer is over another widget. The drop point is therefore converted from the target's
    // coordinates through global ones to the viewport's, and may lie outside its rectangle.
    const QPoint to = viewport->mapFromGlobal(target->mapToGlobal(pos));
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The first move goes just beyond Qt's drag distance, so that the press counts as a drag and
    // not a click before the pointer jumps to the target.
    QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

void showAndWait(QDialog& dialog)
{
    // A drag needs real geometry: item rectangles and global positions are reliable only after the
    // dialog has been shown and laid out. Dialogs in which only buttons are clicked do without
    // this.
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << dialog.windowTitle().toStdString();
}

class CalendarEditorEndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        e2e::registerAsTheProgramDoes();
    }

    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_EQ(shell::PrepareDataFolder(), QString());
        // Saturday 16 March 2024, 09:30.
        m_time.emplace(QDateTime(QDate(2024, 3, 16), QTime(9, 30)));
        // The port comes first because its device path is what COM1 is mapped to; the responder
        // behind it answers for the register, with two departments in report 1.
        m_sim = std::make_unique<sim::SimPort>();
        m_sim->setResponder(&m_reg);
        m_reg.setReport(1, sim::sharp750DeptReport({{1, "GROCERY", 1250, 3}, {2, "DELI", 425, 1}}));
        sessiontest::mapCom(1, m_sim->devicePath());

        tMachine machine;
        machine.SetMachineId(kEditorMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(3);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();

        // The script and its action are built on the machine as found again by its id, not on the
        // local object above, so they refer to what the machine file holds.
        const std::unique_ptr<tMachine> stored = FindMachine(kEditorMachine);
        ASSERT_NE(stored, nullptr);
        SetScrptMachineId(kEditorMachine);
        auto script = tScrpt::Create(stored->Ecr());
        script->ScrptID = kEditorScript;
        auto actn = tActn::Create<tActnRpt>(stored.get(), *stored->Ecr());
        actn->SetRpt(stored->Ecr()->FindRptByClass("tEcrRptSharp750Dept"));
        // An unknown report class would leave the action without a report; stopping here shows
        // that as a set-up failure rather than a failed poll later.
        ASSERT_NE(actn->Rpt(), nullptr);
        script->AddAction(std::move(actn));
        AddScript(*script);

        // Morning reads the departments at 10:00, Evening at 18:00.
        for (const auto& [id, at] : {std::pair{"Morning", QTime(10, 0)}, {"Evening", QTime(18, 0)}}) {
            tSchedule schedule;
            schedule.ScheduleId = s(id);
            auto event = std::make_unique<tSchEvent>();
            event->MachId = kEditorMachine;
            event->ScrptId = kEditorScript;
            event->SetPollTimeOfDay(at);
            schedule.AddEvent(std::move(event));
            AddSchedule(schedule);
        }
        // Only the switch is set here. No calendar file is written, so whatever the test later
        // reads from them comes from the editor.
        settings::OpenSettingsFile(s("CalendarFiles"))->writeBool(s("Active"), true);

        shell::Startup::Options options;
        options.helpOpener = [](const QUrl&) { return true; };
        options.noticeFolder = m_scratch.filePath(s("notice"));
        m_startup = std::make_unique<shell::Startup>(std::move(options));
        m_startup->mainForm().FormActivate();
    }

    void TearDown() override
    {
        // topLevelWidgets returns a list of its own, so deleting windows does not disturb the
        // loop. The schedule windows go before the start-up objects and the stores are closed
        // last.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfmSchedule*>(widget) != nullptr)
                delete widget;
        }
        m_startup.reset();
        CloseSchedFile();
        CloseScriptFile();
        SetScrptMachineId({});
        sessiontest::closeSessionStores();
    }

    // The Setup Menu, its "&Calendar", and in the editor: Morning dragged onto tomorrow, then a
    // new auto scheduled set of Evening on the weekdays to the end of March; then "E&xit".
    QStringList editFromTheSetupMenu()
    {
        // The dialogs nest: each click that opens one returns only after the runner has dealt with
        // it, calling this same lambda again. Titles are noted on entry, so the list runs from the
        // outermost dialog to the innermost.
        QStringList dialogs;
        queue::ScopedModalRunner runner([&](QDialog& dialog) {
            dialogs.append(dialog.windowTitle());
            if (auto* setup = qobject_cast<TfmSetup*>(&dialog)) {
                setup->btnCal()->click();
                // By now the calendar has been opened and closed from inside the click, so the
                // menu just ends as rejected.
                return int(QDialog::Rejected);
            }
            if (auto* form = qobject_cast<calendar::TfrmCalendar*>(&dialog)) {
                showAndWait(*form);
                QTableWidget* grid = form->grdCalendarDays();
                // Days count from today as 0: with the clock on Saturday the 16th, day 1 is Sunday
                // the 17th. The point holds the column in x and the row in y, hence the swapped
                // order in the call to item.
                const QPoint sunday = form->CellOfDay(1);
                drag(form->lstSchedules(), s("Morning"), grid->viewport(),
                     grid->visualItemRect(grid->item(sunday.y(), sunday.x())).center());
                form->btnAutoScheduleSets()->click();
                form->btnExit()->click();
                return form->result();
            }
            if (auto* browser = qobject_cast<calendar::TAutoBrowser*>(&dialog)) {
                browser->btnNew()->click();
                browser->btnClose()->click();
                return browser->result();
            }
            // Any dialog not handled above must be the options form; another type makes the
            // reference cast throw std::bad_cast instead of being passed over.
            auto& options = dynamic_cast<calendar::TfrmAutoSchedule&>(dialog);
            showAndWait(options);
            drag(options.lstAllSchedules(), s("Evening"), options.lstSchedulesInSet()->viewport(),
                 options.lstSchedulesInSet()->viewport()->rect().center());
            // Sunday is 0 here, so 1 to 5 are Monday to Friday; these become the ones in the
            // "0111110" that the test expects.
            for (int day = 1; day <= 5; ++day)
                options.cbxWeekday(day)->setChecked(true);
            options.cbxEndDate()->setDate(QDate(2024, 3, 31));
            options.btnOK()->click();
            return options.result();
        });
        // The runner must still be in scope at this click, since the whole chain of dialogs runs
        // inside it.
        QTest::mouseClick(m_startup->mainForm().bbtnSetup(), Qt::LeftButton);
        return dialogs;
    }

    QStringList read(const char* name) const
    {
        return CalendarRoutines::ReadCalendarFile(
            QDir(m_startup->mainForm().DataDirectory()).filePath(QString::fromLatin1(name)));
    }

    TfmComCtrl& controller() { return dynamic_cast<TfmComCtrl&>(*m_startup->sessionController()); }

    // Declared first, so the temporary data folder is made before the other members and destroyed
    // after them.
    testsupport::TempDataRoot m_root;
    QTemporaryDir m_scratch;
    std::optional<testsupport::VirtualTime> m_time;
    std::unique_ptr<sim::SimPort> m_sim;
    sim::SharpRegisterResponder m_reg;
    std::unique_ptr<shell::Startup> m_startup;
};

TEST_F(CalendarEditorEndToEnd, WhatTheEditorWritesRunsOnTheRegisterTomorrow)
{
    // The editor has to finish before the clock is run on: the timer can only list what these
    // files already hold.
    EXPECT_EQ(editFromTheSetupMenu(),
              (QStringList{s("Setup Menu"), s("Schedule Calendar"), s("Auto scheduled sets browser"),
                           s("Auto Schedule options")}));
    // The first line is the date the day numbers count from, so "1=Morning" means 17 March.
    EXPECT_EQ(read(CalendarRoutines::kCalendarFile), (QStringList{s("03/16/2024"), s("1=Morning")}));
    // The start date was never entered in the form, so it is the form's own default, today; only
    // the end date was set.
    EXPECT_EQ(read(CalendarRoutines::kAutoSetsFile),
              QStringList{s("Evening=03/16/2024,03/31/2024,1,0,0111110")});
    // Colors are stored as decimal numbers: 0x8080FF is written as 8421631 and 0x80FFFF as
    // 8454143.
    EXPECT_EQ(read(CalendarRoutines::kColorsFile), (QStringList{s("Morning=") + QString::number(0x8080FF),
                                                                s("Evening=") + QString::number(0x80FFFF)}));

    // The lists of Friday and Saturday are empty; Sunday's, built after midnight, holds Morning.
    ASSERT_TRUE(m_time->runUntil([] { return editorScheduleWindow() != nullptr; }, 120000));
    const QDateTime opened = m_time->now();
    // Ten minutes before 10:00 is 09:50; the minute of slack allows for the timer's tick not
    // falling exactly on it.
    EXPECT_GE(opened, QDateTime(QDate(2024, 3, 17), QTime(9, 50)));
    EXPECT_LT(opened, QDateTime(QDate(2024, 3, 17), QTime(9, 51)));
    const QStringList log = m_startup->mainForm().Memo1()->toPlainText().split(u'\n');
    // One "Loaded" line and one schedule. If the weekday set were wrongly applied to Sunday,
    // Evening would add a third line, and this is the check that would notice: the test ends long
    // before 18:00.
    ASSERT_EQ(log.size(), 2) << log.join(u'|').toStdString();
    EXPECT_TRUE(log[0].startsWith(s("Loaded - 03/17/2024 12:00"))) << log[0].toStdString();
    EXPECT_EQ(log[1], s("Morning10:00:00 AM"));

    ASSERT_NE(GlobalHistory(), nullptr);
    ASSERT_TRUE(m_time->runUntil(
        [&] {
            // A history event alone does not prove that the poll is over, so the wait also
            // requires that no session is open and nothing is left pending.
            return !GlobalHistory()->HistoryIds().isEmpty() && controller().SessionCount() == 0 &&
                   GlobalHistory()->PendingList().isEmpty();
        },
        120000));
    const QStringList ids = GlobalHistory()->HistoryIds();
    ASSERT_EQ(ids.size(), 1);
    const std::unique_ptr<tHistoryEvent> done = GlobalHistory()->FindHistoryEvent(ids.first());
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->Calendar);
    EXPECT_EQ(done->SchedId, s("Morning"));
    EXPECT_EQ(done->Success, THistoryStatus::Successful);

    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    db::Table& polls = index.tblAllPolls();
    int count = 0;
    for (bool more = polls.first(); more; more = polls.next()) {
        // The loop would pass without checking anything on an empty table; the count makes sure
        // that exactly one poll was stored.
        ++count;
        EXPECT_EQ(polls.field(QString::fromLatin1(allpolls::kMachineId)).asString(), kEditorMachine);
    }
    index.CloseAllPolls();
    EXPECT_EQ(count, 1);
}

} // namespace
